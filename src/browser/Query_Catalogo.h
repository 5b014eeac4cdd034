#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include "browser/Indice_Catalogo.h"
#include "browser/Ordini_Catalogo.h"
#include "platform/db/Database.h"
#include "platform/files/InstallFolder.h"
#include "session/Formati.h"
#include "session/Testi.h"
#include "widgets/Colonne.h"

namespace velmora {

// One row of the catalogue query, as the grid needs it. The notes (MEMO) are not read here:
// the detail pane reads them for the current row only.
struct Riga_Catalogo {
    QString codice;
    QString descrizione;
    QString um;
    QString iva;
    QString gr;
    QString sg;
    QString gruppone;
    QVariant prezzo;
    QVariant sc1;
    QVariant sc2;
    QVariant netto;
    QVariant prezzoList;
    QVariant sconto;
    QString image;
    QVariant dataList;
    QString barcode;
    QString stato;
    QString preferiti;
    QString scQta;
    QString scQtaCum;
    QVariant metri1;
    QVariant metri2;
    QVariant metri3;
    QVariant peso;
    QVariant qtaConf;
    bool grNull = false;
    bool sgNull = false;
    bool grupponeNull = false;
    // Calculated per row.
    QString vediCodice;  // PROGR of an order line with this code, empty when none
};

// The catalogue filter: applied to the rows the query returns, without re-running it.
struct Filtro_Catalogo {
    bool attivo = false;
    bool soloPreferiti = false;
    QString filtroGruppone;
    QString filtroGruppo;
    QString filtroSottogruppo;
    double filtroPrezzoIn = 0;
    double filtroPrezzoFin = 0;

    bool Passa(const Riga_Catalogo& riga) const;
    // Whether the active filter holds a criterion that leaves articles out: the previously
    // ordered view, a big group, a group, or a price range narrower than the panel's own.
    bool Restringe() const;
    // Azzera_Filtro: no criteria, inactive.
    void Azzera() { *this = Filtro_Catalogo{}; }
};

// The columns of LISTINO a catalogue row is read from, in the order Leggi_Riga_Catalogo takes them
// (MEMO is not among them).
QStringList Campi_Riga_Catalogo();
// A catalogue row from the current row of a statement; `indici` gives the position of each of
// those columns in it (-1: not selected). The in-order mark is left empty.
Riga_Catalogo Leggi_Riga_Catalogo(const db::Statement& q, const std::vector<int>& indici);

// The parameter of the search orders for a search box's text: "%%" (or the empty text without
// pattern search) for a blank text, otherwise the text without trailing blanks, wrapped in "%"
// with pattern search.
QString Parametro_Ricerca(const QString& testo, bool ricercaParziale);

// The catalogue query of the current order: opened with its parameter, read forward in batches
// as the grid needs rows, never all at once. Rows that fail the filter are skipped as they
// arrive. The order lines' codes are read once per opening for the "already in the order" mark.
//
// With a current in-memory index of LISTINO the index answers instead of the order's statement:
// the same rows in the same order, each then read by its record key. An index that the table
// has moved away from is dropped at the next opening (indiceSuperato tells the owner), and an
// opening under way goes on with the statement from the row it had reached.
class Query_Catalogo {
public:
    explicit Query_Catalogo(db::Connection& connection);

    // Loads the order's statement (Seleziona_Ordine does this; the parameter is set by apri).
    void Imposta_Ordine(Ordinamento ordine);
    Ordinamento Ordine() const { return m_ordine; }
    // Closes, then opens with the parameter (ignored by the orders that take none).
    void Apri(const QString& parametro);
    void Chiudi();
    // Closes and lets go of the prepared statement, so that the table can be dropped.
    void Rilascia();
    bool Aperta() const { return m_aperta; }
    // Fetches up to `quante` more rows that pass the filter; returns how many were added.
    int Carica(int quante);
    bool Finita() const { return !m_aperta || m_finita; }
    // No more rows are fetched in this opening; those fetched stay.
    void Interrompi();
    // Refreshes the mark of the rows fetched: for one line just added (its code and number), or,
    // without a code, from the order lines' codes read again.
    void Aggiorna_In_Ordine(const QString& codice = QString(), int progr = 0);
    const std::vector<Riga_Catalogo>& Righe() const { return m_righe; }
    const QString& Parametro() const { return m_parametro; }

    // The filter; after a change, riapplica() evaluates it again over the rows fetched so far
    // (the query is not run again).
    Filtro_Catalogo& Filtro() { return m_filtro; }
    void Riapplica();

    // The search that ignores case and accents (Ricerca_Tollerante) in the code and description
    // orders. Only the index answers it: without a current index an opening shows no rows and
    // waits (In_Attesa_Indice) until the owner opens it again with an index.
    void Imposta_Tollerante(bool tollerante) { m_tollerante = tollerante; }
    bool Tollerante() const { return m_tollerante; }
    bool In_Attesa_Indice() const { return m_attesaIndice; }

    // The index the openings use while it is current; none: the statements always.
    void Usa_Indice(std::shared_ptr<const Indice_Catalogo> indice) { m_indice = std::move(indice); }
    const std::shared_ptr<const Indice_Catalogo>& Indice() const { return m_indice; }
    // Whether the rows of this opening come from the index.
    bool Dall_Indice() const { return m_ricerca != nullptr; }
    // Called when an opening finds the index out of date.
    std::function<void()> indiceSuperato;

private:
    Riga_Catalogo Leggi(const db::Statement& q, const std::vector<int>& indici) const;
    void Leggi_In_Ordine();
    bool Apri_Dall_Indice();
    bool Cerca_Tollerante() const { return m_tollerante && Ordinamento_Di_Testo(m_ordine); }
    void Apri_Statement();
    // Drops the outdated index and tells the owner.
    void Lascia_Indice();
    void Passa_Allo_Statement();
    int Carica_Dall_Indice(int quante);

    db::Connection& m_connessione;
    Ordinamento m_ordine = Ordinamento::Codice;
    // The statement of each order, prepared the first time the order is used.
    std::array<std::unique_ptr<db::Statement>, kNumeroOrdinamenti> m_statements;
    db::Statement* m_query = nullptr;
    std::array<std::vector<int>, kNumeroOrdinamenti> m_indiciOrdine;
    db::Statement m_ordini;  // the order lines' codes
    QString m_parametro;
    bool m_aperta = false;
    bool m_finita = true;
    Filtro_Catalogo m_filtro;
    std::vector<Riga_Catalogo> m_tutte;    // every row a statement fetched, filtered or not
    std::vector<Riga_Catalogo> m_righe;    // the rows shown
    QHash<QString, QString> m_inOrdine;    // CODICE -> PROGR of ORDINI
    std::vector<int>* m_indici = nullptr;  // column positions of the current statement
    std::shared_ptr<const Indice_Catalogo> m_indice;
    std::unique_ptr<Indice_Catalogo::Ricerca> m_ricerca;
    db::Statement m_perChiave;        // one row by its record key
    std::vector<int> m_indiciChiave;  // column positions of m_perChiave
    bool m_riapriPerFiltro = false;   // a filter change opens again (m_tutte lacks rows)
    size_t m_saltare = 0;             // rows the statement gives that were already shown
    bool m_tollerante = false;
    bool m_attesaIndice = false;
};

// The fields a catalogue column can show: the columns of LISTINO the grid reads, then the
// calculated ones.
enum class Campo_Catalogo {
    Codice,
    Descrizione,
    Um,
    Iva,
    Gr,
    Sg,
    Gruppone,
    Prezzo,
    Sc1,
    Sc2,
    Netto,
    Prezzo_List,
    Sconto,
    Image,
    Data_List,
    Barcode,
    Stato,
    Preferiti,
    Sc_Qta,
    Sc_Qta_Cum,
    Metri_1,
    Metri_2,
    Metri_3,
    Peso,
    Qta_Conf,
    Vedi_Sconto,
    InOrdine,
    Flag_Immagine,
    Vedi_Stato,
    Vedi_Codice,
};

// The field a column name stands for, matched without regard to case; none for a name the
// catalogue cannot show.
std::optional<Campo_Catalogo> Campo_Da_Nome(const QString& nome);
// Every field name a catalogue column may show, as a saved layout may name them.
QStringList Campi_Catalogo();

// What a catalogue grid shows for a field of a row: display text, the raw value (number, date
// or text; null when empty), image index (0 none, 1 exclamation mark, 2 tick) and alignment.
struct Cella {
    QString testo;
    QVariant valore;
    int immagine = 0;
    bool destra = false;
};

// The calculated fields and the display masks of the catalogue grid. Vedi_Stato reads a message
// text, so a missing code throws db::DatabaseError.
Cella Cella_Catalogo(const Riga_Catalogo& riga, Campo_Catalogo campo, const Maschere& maschere,
                     const Testi& testi);
QString Vedi_Sconto(const QVariant& sconto);
QString Vedi_Stato(const QString& stato, const Testi& testi);
QString Path_Immagine(const QString& cartella, const QString& codice);
// The article's picture file in the installation folder's IMAGES, found whatever its case;
// empty when the code cannot name a file (it holds a "/").
QString File_Immagine(const InstallFolder& cartella, const QString& codice);

// The catalogue grid's own column list, titles still as "campoNNN" markers.
Colonne Colonne_Catalogo();

}  // namespace velmora
