#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QHash>
#include <QString>
#include <QVariant>

#include "platform/db/Database.h"
#include "session/Cliente_Corrente.h"

namespace velmora {

// What every part of a price-list build reads once and uses for every article: the customer,
// the price settings of T_PROGR and the big group of each group. A plain copy, so that each
// part can keep its own on its own thread.
struct Dati_Listino {
    int cliente = 0;           // CLI_CODICE of the customer's row
    int listino = 0;           // CLI_LISTINO
    int lingua = 0;            // the current language
    bool senzaSconto = false;  // customer 1792: no overall discount
    Precisione precisione;
    std::array<std::int64_t, 7> ean{};   // EAN13_1 to EAN13_7
    QHash<QString, QVariant> grupponi;  // GR_CODICE -> GR_GRUPPONE
};

// A part of the articles a build reads: from `da` (included; empty: from the first) up to `a`
// (not included; empty: to the last), in code order.
struct Intervallo_Articoli {
    QString da;
    QString a;
};

// One part of the price-list build on one connection: every article of an interval, its price,
// bands, description and list price worked out and its row inserted into LISTINO, each statement
// prepared once. Everything goes into the connection's transaction; the caller commits.
// Apri, then Esegui.
class Quota_Listino {
public:
    Quota_Listino(db::Connection& connection, Dati_Listino dati);

    // Opens the article query: every article the build reads, or only those of `parte`.
    void Apri(const Intervallo_Articoli* parte = nullptr);
    // Builds the rows of the articles opened, one per article from its first row, and returns
    // how many were written. `avanza` is called after every article, written or not; when it returns false the part stops there. An
    // error from the price, the description, the list price or the insert stops the part at that
    // article.
    int Esegui(const std::function<bool()>& avanza);

    // The article query of a build: the articles between :Art_In and :Art_Fin that are not in
    // state 1, in code order; with `parte`, only those of the part (from :Da, before :A or, for
    // the last part, up to :Art_Fin). Each comes with its description in language :Lingua and in
    // language 2 and its list price in list :Listino; an article with more than one of these
    // comes in as many rows, the first of them with the ones stored first.
    static QString Testo_Articoli(const Intervallo_Articoli* parte = nullptr);
    // The condition of the article query, for counting the articles.
    static QString Condizione_Articoli();
    // The condition of a part's article query.
    static QString Condizione_Parte(bool ultima);

private:
    db::Connection& m_connessione;
    Dati_Listino m_dati;
    std::unique_ptr<db::Statement> m_articoli;
};

}  // namespace velmora
