#pragma once

#include <QObject>
#include <QString>

#include "session/Sessione.h"

namespace velmora {

// The program's log in the installation folder.
inline constexpr const char* kFileLog = "Velmora.log";
// Appends a line, with the date and time, to the program's log; a log that cannot be written is
// passed over.
void Registra_Log(const InstallFolder& cartella, const QString& riga);
// The error of an open says that another process holds the database file (the embedded engine
// opens it for one process at a time).
bool Database_In_Uso(const db::DatabaseError& errore);
// Why the installation's database cannot be opened, for the user: the engine's own text, or a
// plain sentence when another process holds it. Nothing has been changed.
QString Testo_Database_Non_Apribile(const InstallFolder& cartella, const QString& motivo, bool inUso);

// Whether a table has a column, asked from RDB$RELATION_FIELDS; false on any failure.
bool Colonna_Presente(db::Connection& connection, const QString& tabella, const QString& campo);

// The steps of a sign-in that the layers above the session provide: the working tables, the
// customer's price list, and the marking of the articles of earlier orders.
class Passi_Accesso {
public:
    virtual ~Passi_Accesso() = default;
    // Drops and creates the working tables, reconnects, opens them (Apri_Tabelle) and restores
    // an order carried over from the previous database. May end the program.
    virtual void Prepara_Tabelle() = 0;
    // Builds the signed-in customer's price list. May end the program.
    virtual void Crea_Listino() = 0;
    // Marks the articles of every saved order as previously ordered.
    virtual void Segna_Preferiti() = 0;
    // The whole sign-in has been made durable: what waited for it (the saved copy of a restored
    // order) can go now.
    virtual void Accesso_Completato() {}
};

// Sign-in and the current customer: the price list's presence, taking the customer of the last
// sign-in up again, the sign-in proper, loading a customer, opening the working tables, and
// the handling of a database that turns out to be unusable. Every path that must end the
// program goes through the session's Chiudi_Programma.
class Gestione_Cliente final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Gestione_Cliente)

public:
    explicit Gestione_Cliente(Sessione& sessione, QObject* parent = nullptr);

    // True when the database holds a finished sign-in: LISTINO has its CODICE column and the
    // customer of that sign-in is recorded in T_PROGR. A sign-in cut short leaves no customer
    // recorded, so the next start asks for the password again.
    bool Listino_Presente();
    void Riprendi_Cliente();
    // The sign-in with a typed password and the language list position. A database error in the
    // middle (deleting the other customers, the working tables, the price list) is thrown to the
    // caller, which shows it; what was done so far stays.
    void Accesso_Cliente(const QString& password, int lingua, Passi_Accesso& passi);
    void Carica_Cliente(int codice);
    void Apri_Tabelle();
    // The database is unusable. When it cannot be reached at all (another process holds it, the
    // engine's lock folder or the disk fails, the client library does not load) that is told
    // and the program ends with nothing touched. Only a database that opened and lacks what the
    // program needs is not valid: its order is saved into the dBase tables when it has one, the
    // file is moved aside as DATI.IDB.invalid (one kept) and the program ends.
    void Database_Non_Valido();
    // Tells why the database cannot be opened and ends the program; nothing is touched.
    void Database_Non_Apribile(const QString& motivo, bool inUso);

    // The typed password matched no customer: the database stays quiet until the program ends.
    bool Password_Errata() const { return m_passwordErrata; }
    // A sign-in through the password dialog has run: the tables open with M8 and the newest
    // articles first.
    bool Nuovo_Accesso() const { return m_nuovoAccesso; }
    void Segna_Nuovo_Accesso() { m_nuovoAccesso = true; }

signals:
    // The password matched no customer: the password dialog says so and closes.
    void Password_Rifiutata();
    // Text the window caption gains: the customer's name, and the date of the price list.
    void Titolo_Cliente(const QString& aggiunta);
    // The working tables are about to be dropped: everything that reads them lets go now.
    void Tabelle_In_Chiusura();
    // The working tables are open; `nuovoAccesso` asks for the newest articles first.
    void Tabelle_Aperte(bool nuovoAccesso);

private:
    bool Terminato() const { return m_sessione.Terminata(); }
    // Empty when the database answers; otherwise why not (and whether another process holds it).
    QString Motivo_Non_Raggiungibile(bool* inUso);

    Sessione& m_sessione;
    bool m_passwordErrata = false;
    bool m_nuovoAccesso = false;
};

}  // namespace velmora
