#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include <QSet>
#include <QString>

#include "platform/db/Database.h"
#include "session/Cliente_Corrente.h"

namespace velmora {

// The customer's gross unit price and two discounts for one article.
struct Val_Record {
    long double valore = 0;
    long double sconto1 = 0;
    long double sconto2 = 0;
};

// The supplier's stored procedure TROVA_PREZZO_VENDITA plus the special percentage of
// T_AN2_12, both prepared once and executed again for every article.
class Calcolo_Prezzo {
public:
    explicit Calcolo_Prezzo(db::Connection& connection);

    // Fills `risultato`. A database error (procedure missing, failing, the special-price
    // query failing) becomes the error "Impossibile individuare il prezzo di vendita".
    void Calcola_Prezzo_Cliente(int cliente, int listino, const QString& articolo, int deposito,
                                const Precisione& precisione, Val_Record& risultato);

    // For a run over many articles of one customer and price list: learns once which articles
    // have a special percentage, so that the others need no query of their own.
    void Prepara_Speciali(int cliente, int listino);

    static const QString kErrore;

private:
    db::Connection& m_connessione;
    db::Statement m_procedura;  // StoredProc_Trova_Prezzo
    db::Statement m_speciale;   // An2_12_Vask
    bool m_speciali = false;
    bool m_specialiFalliti = false;
    int m_cliente = 0;
    int m_listino = 0;
    QSet<QString> m_conSpeciale;
};

// The progress indicator that the build drives: the password dialog's bar in the windows.
class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void Inizia(int massimo) = 0;
    virtual void Avanza() = 0;
    // Called on the waiting thread about every 20 ms while a build split over several
    // attachments runs on threads of its own: a window lets its dialog repaint here.
    virtual void In_Attesa() {}
};

// What a build reports: whether the database could give what the build needs (T_PROGR and the
// article list; when not, the caller declares the database invalid) and the rows written.
struct Esito_Listino {
    bool databaseValido = true;
    int righe = 0;
};

// Crea_Listino: fills LISTINO with one row per article the customer may see, with that
// customer's prices, discounts, description and flags worked out, makes the table's indexes
// other than the code's (dropped first, made after the rows are committed) and runs the group
// upkeep.
// The customer (code, price list, language) comes from the current customer, whose row the
// caller has loaded; the price settings read from T_PROGR go back to it. Every statement is
// prepared once and executed again per article; rows are read and written one at a time, so
// memory stays flat however large the catalogue is.
class Costruzione_Listino {
public:
    Costruzione_Listino(db::Connection& connection, Cliente_Corrente& cliente);

    // Splits the articles over `lavoratori` attachments of their own, one thread each, each
    // computing and inserting its share in its own transaction (1, the default: everything on
    // the build's connection). The rows of the parts are committed together once every part has
    // finished; a failure in one of them rolls all of them back.
    void Imposta_Lavoratori(int lavoratori) { m_lavoratori = std::max(1, lavoratori); }

    // An error from the price, the description, the list price or the insert stops the build
    // at that article and reaches the caller; on the build's own connection the rows written so
    // far stay (uncommitted), split over attachments none does.
    Esito_Listino Crea_Listino(Progresso* progresso);

    static const QString kFineCodici;  // 27 letters Z, the upper bound of the article codes read

private:
    db::Connection& m_connessione;
    Cliente_Corrente& m_cliente;
    int m_lavoratori = 1;
};

// The most attachments a build is split over.
inline constexpr int kMassimoLavoratori = 4;
// How many attachments a build is split over unless told: one per core, at most
// kMassimoLavoratori.
int Lavoratori_Predefiniti();

// Pulisci_Gruppi: deletes the subgroups and big groups that no build on this database has used.
void Pulisci_Gruppi(db::Connection& connection);

// A description as stored: blanks and control characters removed at both ends.
QString Pulisci_Descrizione(const QString& testo);

}  // namespace velmora
