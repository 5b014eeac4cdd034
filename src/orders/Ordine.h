#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/Database.h"
#include "session/Sessione.h"

namespace velmora {

// The quantity typed for an order line, read as the quantity box reads it: an optional sign,
// digits with the decimal comma, blanks around allowed; no thousands separators, no exponent.
// Nothing for any other text, and for a magnitude the order files cannot carry (100,000,000
// and more).
std::optional<double> Leggi_Quantita(const QString& testo);

// A line whose numbers the tables that carry the order across a database update
// (App_Ordini.DBF, N fields of 18 characters with 9 decimals) could not hold: such a line is
// refused, as a quantity that cannot be read is, so that every stored order can be carried.
class Riga_Non_Riportabile : public std::runtime_error {
public:
    explicit Riga_Non_Riportabile(const QString& campo);
    // The column that does not fit: QTA, IMPORTO, PESO, MC, PREZZO, SC1 or SC2.
    const QString& Campo() const { return m_campo; }

private:
    QString m_campo;
};

// What a new order line takes from the article's price-list row.
struct Articolo_Ordine {
    QString codice;
    QString descrizione;
    QVariant um;
    QVariant iva;
    QVariant netto;  // the customer's net unit price
};

// The article's pack data in LISTINO that a line's weight and volume are worked out from; all 0
// for an article that has left the price list.
struct Dati_Pacco {
    double conf = 0;              // QTA_CONF, units per pack
    double peso = 0;              // PESO of a pack
    double metri[3] = {0, 0, 0};  // METRI_1, METRI_2, METRI_3
};

// A line to add in a batch: the article as read from the price list with its pack data, the
// quantity and the line note (null for none).
struct Nuova_Riga {
    Articolo_Ordine articolo;
    Dati_Pacco pacco;
    double quantita = 0;
    QVariant nota;
};

// One row of ORDINI. Numbers are doubles or null.
struct Riga_Ordine {
    int cliente = 0;
    int progr = 0;
    QString codice;
    QVariant descrizione;
    QVariant memo;
    QVariant um;
    QVariant iva;
    QVariant prezzo;
    QVariant sc1;
    QVariant sc2;
    QVariant qta;
    QVariant importo;
    QVariant noteRiga;
    QVariant peso;
    QVariant mc;
};

// The first column of the line that the order-saving tables cannot hold; empty when all fit.
QString Campo_Non_Riportabile(const Riga_Ordine& riga);

// A new line of the customer's order with the given number, for the article with the quantity and
// the line note (null for none), not yet worked out (Ordine::Calcola_Riga). The one place a line
// is made from a price-list row, whether it is stored or only tried out first.
Riga_Ordine Componi_Riga(int cliente, int progr, const Articolo_Ordine& articolo, double quantita,
                         const QVariant& nota = QVariant());

// How an order line stands against the current price list: an order carried into a new
// database keeps its lines as stored, and those whose article has left the price list, or whose
// description or net price the price list now gives otherwise, are marked.
enum class Segno_Riga {
    Nessuno,
    Fuori_Listino,  // no article of the price list has the line's code
    Diversa,        // the price list gives another description or net price
};

struct Confronto_Listino {
    Segno_Riga segno = Segno_Riga::Nessuno;
    QVariant descrizione;  // the price list's description and net price, when the line differs
    QVariant netto;
};

// The comparison of a line with its article of the price list (none: not in the price list).
// Descriptions are compared without trailing blanks, prices at the nine decimals the order files
// keep.
Confronto_Listino Confronta_Riga(const Riga_Ordine& riga, const std::optional<Articolo_Ordine>& articolo);

// How many lines of the order are marked, by kind.
struct Riepilogo_Segni {
    int fuoriListino = 0;
    int diverse = 0;
    int Totale() const { return fuoriListino + diverse; }
};

// The mark as the command line prints it: empty, "not-in-price-list" or "differs".
QString Parola_Segno(Segno_Riga segno);

// The order's totals and the texts of the three boxes of the totals panel.
struct Totali_Ordine {
    double importo = 0;
    double peso = 0;
    double mc = 0;
    QString testoImporto;  // ",0.00" and " € "
    QString testoPeso;     // " Kg "
    QString testoMc;       // " m³ "
};

// The order header: the customer's row of T_ORDINI.
struct Testata_Ordine {
    bool presente = false;
    QVariant destinatario;
    QVariant note;
};

// The order in the local database: its lines (ORDINI, in the order of the unique index) and its
// header (T_ORDINI). Every store of a line goes through Memorizza_Riga or Aggiungi_Ordine, which
// work the line out (amount, weight, volume) unless the computation is suspended, and every
// finished change is made durable at once: a line is either wholly stored or absent after a
// crash. Statements are prepared once.
class Ordine {
public:
    explicit Ordine(Sessione& sessione);

    // The switch that keeps stored values as they are while a saved order is copied back.
    void Sospendi_Calcolo(bool sospeso) { m_sospeso = sospeso; }
    bool Calcolo_Sospeso() const { return m_sospeso; }

    // Works out IMPORTO, PESO and MC of a line from its price, discounts and quantity and from
    // the article's pack data in LISTINO. A failure of the weight or of the volume gives 0 for
    // that field only; a failure of the amount or of the article lookup is thrown, and so is a
    // line the order-saving tables cannot hold (Riga_Non_Riportabile).
    void Calcola_Riga(Riga_Ordine& riga);
    // The same with the article's pack data already read from LISTINO.
    void Calcola_Riga(Riga_Ordine& riga, const Dati_Pacco& pacco);
    // The amount (IMPORTO) that Calcola_Riga gives a line; throws when it cannot be rounded.
    double Importo_Riga(const QVariant& prezzo, const QVariant& qta, const QVariant& sc1 = QVariant(),
                        const QVariant& sc2 = QVariant()) const;
    // The article's pack data in LISTINO, by code; all 0 when no article has the code.
    Dati_Pacco Pacco(const QString& codice);

    // The line against the price list as it is now.
    Confronto_Listino Confronta_Con_Listino(const Riga_Ordine& riga);
    // Every line of the order against the price list.
    Riepilogo_Segni Riepilogo_Righe_Segnate();

    // The highest line number, 0 for an empty order.
    int Max_Ordine();
    // The article's row of the price list, by code.
    std::optional<Articolo_Ordine> Articolo(const QString& codice);
    // Aggiungi_Ordine: a new line for the article with the quantity (and a line note); returns
    // the line as stored.
    Riga_Ordine Aggiungi_Ordine(const Articolo_Ordine& articolo, double quantita,
                                const QVariant& nota = QVariant());
    // Called while a batch is stored with the number of lines stored so far; false stops it.
    using Avanzamento_Righe = std::function<bool(qsizetype fatte)>;
    // Adds the lines in their order in one durable step: each is worked out as every stored line
    // is (Calcola_Riga, with the pack data it carries) and takes the next line number after the
    // highest. Either every line is stored and made durable, or none: a database error takes the
    // batch back and is thrown. `avanzamento` is called every few lines; when it answers false the
    // batch is taken back and nothing is returned. Returns the lines as stored.
    std::optional<std::vector<Riga_Ordine>> Aggiungi_Righe(const std::vector<Nuova_Riga>& righe,
                                                           const Avanzamento_Righe& avanzamento = {});
    // Stores a line as given (a new line when its PROGR is not there yet), worked out first.
    void Memorizza_Riga(Riga_Ordine& riga);
    // Deletes one line (customer and number); the others keep their numbers.
    void Elimina_Riga(int cliente, int progr);
    std::optional<Riga_Ordine> Riga(int cliente, int progr);
    // Every line in index order.
    std::vector<Riga_Ordine> Righe();
    int Numero_Righe();

    Totali_Ordine Calcola_Totali();

    // The signed-in customer's header; stored as given (created when missing).
    Testata_Ordine Testata();
    void Salva_Testata(const QVariant& destinatario, const QVariant& note);

    // Cancella_Ordine: every header and every line, of every customer, deleted; the signed-in
    // customer's empty header row is created again at once, so the header memos have a row to
    // go to. Throws when the order cannot be deleted (the caller shows "Error Deleting Order!").
    void Cancella_Ordine();

    // Lets go of every prepared statement (before the working tables are dropped).
    void Rilascia();

private:
    void Scrivi(db::Statement& statement, const Riga_Ordine& riga);

    Sessione& m_sessione;
    bool m_sospeso = false;
    db::Statement m_articolo;
    db::Statement m_pacco;
    db::Statement m_massimo;
    db::Statement m_inserisci;
    db::Statement m_aggiorna;
    db::Statement m_esiste;
    db::Statement m_elimina;
    db::Statement m_riga;
    db::Statement m_righe;
    db::Statement m_conta;
    db::Statement m_totali;
    db::Statement m_testata;
    db::Statement m_aggiornaTestata;
    db::Statement m_inserisciTestata;
};

// The status bar's summary of the marked lines (A2060); empty when no line is marked.
QString Testo_Riepilogo_Segni(const Testi& testi, const Riepilogo_Segni& riepilogo);
// The tooltip of a marked line (A2061, A2062 with the price list's description and net price
// written with `mascheraPrezzo`); empty for a line that is not marked.
QString Testo_Segno(const Testi& testi, const Confronto_Listino& confronto, const QString& mascheraPrezzo);
// Asked by the send before anything is written: true when no line is marked, or when the user
// answers OK to sending the order as it stands (A2063).
bool Conferma_Invio_Righe_Segnate(Sessione& sessione, Ordine& ordine);

// The columns of ORDINI in the order Leggi_Riga reads them: "CLIENTE, PROGR, CODICE, ...".
extern const QString kColonneRigheOrdine;
// A line as read from the current row of "SELECT " + Colonne_Righe_Ordine + " FROM ORDINI ...".
Riga_Ordine Leggi_Riga(const db::Statement& query);

}  // namespace velmora
