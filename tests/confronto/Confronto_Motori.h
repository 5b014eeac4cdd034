#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "browser/Query_Catalogo.h"

// Compares the catalogue's two ways of answering a search, the in-memory index and the
// statements, row by row. The tests run it on the fixtures; bench_indice runs it on a demo
// catalogue of any size.
namespace velmora::confronto {

// Search texts made from the catalogue's own codes and descriptions: prefixes and infixes,
// with "%" and "_" inside, blanks at both ends, other cases, letters of other alphabets, texts
// longer than the columns, the empty text and short random texts. The same seed gives the
// same texts.
QStringList Testi_Di_Prova(db::Connection& connessione, int quanti, quint32 seme);

// The filters to combine with the searches: none, favourites only, a big group, a group with
// its subgroup, a price range (values taken from the catalogue).
struct Filtro_Di_Prova {
    QString nome;
    Filtro_Catalogo filtro;
};
std::vector<Filtro_Di_Prova> Filtri_Di_Prova(db::Connection& connessione);

// The rows of one search (code, description and barcode of each), or the error it ends with.
struct Esito {
    QStringList righe;
    QString errore;
    bool dallIndice = false;
};
Esito Cerca(db::Connection& connessione, const std::shared_ptr<const Indice_Catalogo>& indice, Ordinamento ordine,
            const QString& testo, const Filtro_Catalogo& filtro);

// The first difference between the engines for one search, described (text, order, filter,
// first differing row); none when they agree. `usatoIndice` tells whether the index answered.
std::optional<QString> Differenza(db::Connection& connessione,
                                  const std::shared_ptr<const Indice_Catalogo>& indice, Ordinamento ordine,
                                  const QString& testo, const Filtro_Di_Prova& filtro,
                                  bool* usatoIndice = nullptr);

}  // namespace velmora::confronto
