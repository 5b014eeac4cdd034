/*
 * Drives the customer's session on the database: signing in, taking up the customer recorded in
 * T_PROGR, opening the working tables, and handling a database that cannot be opened or is
 * invalid. Accesso_Cliente finds the customer by password and trims T_AN4 to that row. It then
 * loads the customer through Carica_Cliente, runs the Passi_Accesso steps and records customer and
 * date in T_PROGR. Riprendi_Cliente reads that record at a later start. Database errors mostly end
 * in Database_Non_Valido, which moves an invalid database aside but leaves an unreachable one
 * untouched. Terminato is checked after the steps that may have closed the program.
 */
#include "session/Gestione_Cliente.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include "session/Liste_Gruppi.h"
#include "session/Profilo_Utente.h"
#include "session/Riporto_Ordini.h"

namespace velmora {

namespace {

const QString kTAn4 = QStringLiteral("Unable to Open Table T_AN4!");

}  // namespace

Gestione_Cliente::Gestione_Cliente(Sessione& sessione, QObject* parent)
    : QObject(parent), m_sessione(sessione) {}

// Appends one line that starts with the local date and time as yyyy-MM-dd HH:mm:ss. If the log
// cannot be opened, nothing is written and no error is raised.
void Registra_Log(const InstallFolder& cartella, const QString& riga) {
    QFile log(cartella.path(QString::fromLatin1(kFileLog)));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        log.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + riga +
                   QLatin1Char('\n'))
                      .toUtf8());
    }
}

// The lock is recognised only by the engine's wording; any other text counts as not in use.
bool Database_In_Uso(const db::DatabaseError& errore) {
    return errore.text().contains(QLatin1String("Database already opened with engine instance"));
}

// %1 is the full path of the database file. The in-use text omits the engine's reason.
QString Testo_Database_Non_Apribile(const InstallFolder& cartella, const QString& motivo, bool inUso) {
    const QString database = cartella.path(QString::fromLatin1(InstallFolder::kDatabase));
    if (inUso) {
        return QCoreApplication::translate(
                   "Gestione_Cliente",
                   "The DataBase %1 is in use by another program (a running copy of Velmora or a "
                   "velmora-cli command): close it, then start again. Nothing was changed.")
            .arg(database);
    }
    return QCoreApplication::translate("Gestione_Cliente",
                                       "The DataBase %1 cannot be opened: %2\nNothing was changed.")
        .arg(database, motivo);
}

// Looks the column up in the system catalogue. Any database error counts as no column, so a
// missing catalogue reads as false.
bool Colonna_Presente(db::Connection& connection, const QString& tabella, const QString& campo) {
    try {
        db::Statement query(connection,
                            QStringLiteral("SELECT * FROM RDB$RELATION_FIELDS\nWHERE\n"
                                           "RDB$FIELD_NAME = :Campo AND\nRDB$RELATION_NAME = :Tabella"));
        query.set(QStringLiteral("Campo"), campo);
        query.set(QStringLiteral("Tabella"), tabella);
        return query.first();
    } catch (const db::DatabaseError&) {
        return false;
    }
}

bool Gestione_Cliente::Listino_Presente() {
    db::Connection& db = m_sessione.Connessione();
    if (!Colonna_Presente(db, QStringLiteral("LISTINO"), QStringLiteral("CODICE"))) {
        return false;
    }
    try {
        db::Statement progr(db, QStringLiteral("SELECT MOLL_MATASSE FROM T_PROGR"));
        // True only when T_PROGR has a row whose MOLL_MATASSE is set. That field is written at the
        // end of a finished sign-in and cleared at its start.
        return progr.first() && !progr.isNull(0);
    } catch (const db::DatabaseError&) {
        // T_PROGR itself is checked, and reported, when the customer is taken up.
        return true;
    }
}

void Gestione_Cliente::Riprendi_Cliente() {
    Cliente_Corrente& cliente = m_sessione.Cliente();
    db::Statement progr(m_sessione.Connessione(), QStringLiteral("SELECT * FROM T_PROGR"));
    bool riga = false;
    try {
        // A read error is treated like a missing row.
        riga = progr.first();
    } catch (const db::DatabaseError&) {
    }
    if (!riga) {
        Database_Non_Valido();
        return;
    }
    // Reset first, so that a missing or unreadable date leaves 01/01/1900.
    cliente.Imposta_Data_Listino(QDate(1900, 1, 1));
    try {
        cliente.Imposta_Precisione(Leggi_Precisione(progr));
    } catch (const db::DatabaseError& e) {
        // The masks keep their last valid decimals; the message names the wrong value.
        m_sessione.Boxes().error(e.text());
    }
    QString testoData = QStringLiteral("?\?/?\?/?\?\?\?");
    const QVariant data = progr.value("ULTIMA_DATA_BOLLATO");
    if (!data.isNull()) {
        // A timestamp whose date is invalid keeps the placeholder and the 1900 date.
        const QDate giorno = data.toDateTime().date();
        if (giorno.isValid()) {
            testoData = giorno.toString(QStringLiteral("dd/MM/yyyy"));
            cliente.Imposta_Data_Listino(giorno);
        }
    }
    // The code is read before the cursor closes; Carica_Cliente runs statements of its own.
    const int codice = progr.value("MOLL_MATASSE").toInt();
    progr.closeCursor();
    Carica_Cliente(codice);
    // Carica_Cliente may have closed the program, and then no title is sent.
    if (Terminato()) {
        return;
    }
    emit Titolo_Cliente(QStringLiteral("  -  ") + cliente.Campo("CLI_RAGSOC").toString() +
                       QStringLiteral("    -    ") + testoData);
}

void Gestione_Cliente::Accesso_Cliente(const QString& password, int lingua, Passi_Accesso& passi) {
    // Cleared on each attempt, so that only this attempt's wrong password makes
    // Database_Non_Valido just close.
    m_passwordErrata = false;
    const QString chiave = password.trimmed();
    // A password that is empty after trimming closes the program without touching the database.
    if (chiave.isEmpty()) {
        m_sessione.Chiudi_Programma();
        return;
    }
    db::Connection& db = m_sessione.Connessione();
    int codice = 0;
    bool trovato = false;
    try {
        db::Statement cerca(db, QStringLiteral("SELECT * FROM T_AN4\nWHERE CLI_PASSWORD = :CLI_PASSWORD"));
        cerca.set(QStringLiteral("CLI_PASSWORD"), chiave);
        trovato = cerca.first();
        if (trovato) {
            // If several rows share the password, the first one returned is taken.
            codice = cerca.value("CLI_CODICE").toInt();
        }
    } catch (const db::DatabaseError&) {
        m_sessione.Boxes().message(kTAn4);
        Database_Non_Valido();
        return;
    }
    if (!trovato) {
        emit Password_Rifiutata();
        // Set after the signal, so that any later Database_Non_Valido closes without probing the
        // database.
        m_passwordErrata = true;
        m_sessione.Chiudi_Programma();
        return;
    }

    // Every other customer's row is deleted, so T_AN4 keeps this customer only.
    db::Statement elimina(db, QStringLiteral("DELETE FROM T_AN4\nWHERE CLI_CODICE <> :CLI_CODICE"));
    elimina.set(QStringLiteral("CLI_CODICE"), codice);
    elimina.execute();

    try {
        db::Statement aggiorna(
            db, QStringLiteral("UPDATE T_AN4 SET CLI_LINGUA = :Lingua\nWHERE CLI_CODICE = :Codice"));
        aggiorna.set(QStringLiteral("Lingua"), lingua);
        aggiorna.set(QStringLiteral("Codice"), codice);
        aggiorna.execute();
        // The profile keeps it too, for the password dialog after a new database.
        Salva_Lingua_Profilo(m_sessione.Cartella(), lingua);
    } catch (const db::DatabaseError&) {
        // The language stays as it was.
    }

    // Sent before the customer is reloaded and the tables are rebuilt.
    emit Tabelle_In_Chiusura();
    Carica_Cliente(codice);
    if (Terminato()) {
        return;
    }
    // Until this sign-in has finished, the database records no signed-in customer: the working
    // tables become durable in the middle of the sign-in, and a sign-in cut short there must
    // leave a database that asks for the password again.
    db::Statement dimentica(db, QStringLiteral("UPDATE T_PROGR SET MOLL_MATASSE = NULL"));
    dimentica.execute();
    // The steps run in this order, and each of the first two may end the program.
    passi.Prepara_Tabelle();
    if (Terminato()) {
        return;
    }
    passi.Crea_Listino();
    if (Terminato()) {
        return;
    }
    passi.Segna_Preferiti();

    Cliente_Corrente& cliente = m_sessione.Cliente();
    const QDate oggi = m_sessione.Clock().today();
    db::Statement ricorda(
        db, QStringLiteral("UPDATE T_PROGR SET MOLL_MATASSE = :Cliente, ULTIMA_DATA_BOLLATO = :Data"));
    ricorda.set(QStringLiteral("Cliente"), cliente.Codice_Cliente());
    ricorda.set(QStringLiteral("Data"), oggi);
    ricorda.execute();
    // A finished sign-in with its price list is made durable at once.
    db.commitRetaining();
    passi.Accesso_Completato();
    // The session date moves to today only after the commit.
    cliente.Imposta_Data_Listino(oggi);
    emit Titolo_Cliente(QStringLiteral("  -  ") + cliente.Campo("CLI_RAGSOC").toString());
}

void Gestione_Cliente::Carica_Cliente(int codice) {
    Cliente_Corrente& cliente = m_sessione.Cliente();
    // Reset first: if loading fails, the customer stays at code 0 with no zone.
    cliente.Azzera();
    db::Connection& db = m_sessione.Connessione();
    try {
        db::Statement riga(db, QStringLiteral("SELECT * FROM T_AN4\nWHERE CLI_CODICE = :CLI_CODICE"));
        riga.set(QStringLiteral("CLI_CODICE"), codice);
        bool trovata = false;
        try {
            // A failed read goes to Database_Non_Valido without the T_AN4 message. The outer catch
            // covers preparing and binding the statement, and the group lists.
            trovata = riga.first();
        } catch (const db::DatabaseError&) {
            Database_Non_Valido();
            return;
        }
        if (!trovata) {
            // A missing code is reported and closes the program, and the database is not marked
            // invalid.
            m_sessione.Boxes().message(QStringLiteral("Customer Code not Found!"));
            m_sessione.Chiudi_Programma();
            return;
        }
        QVariantHash record;
        for (int i = 0; i < riga.columnCount(); ++i) {
            // Names are upper-cased, so that Campo("CLI_ZONA") finds the column in whatever case
            // the driver returns it.
            record.insert(riga.columnName(i).toUpper(), riga.value(i));
        }
        riga.closeCursor();
        cliente.Carica(codice, record);

        // Both lists of the filter panel must open in the customer's language.
        Liste_Gruppi liste(db);
        try {
            liste.Grupponi(cliente.Lingua_Corrente());
            liste.Gruppi(cliente.Lingua_Corrente());
        } catch (const db::DatabaseError&) {
            Database_Non_Valido();
            return;
        }
    } catch (const db::DatabaseError&) {
        m_sessione.Boxes().message(kTAn4);
        Database_Non_Valido();
    }
}

void Gestione_Cliente::Apri_Tabelle() {
    db::Connection& db = m_sessione.Connessione();
    Boxes& boxes = m_sessione.Boxes();
    // The welcome text is shown only after a new sign-in.
    if (m_nuovoAccesso) {
        // A missing text is an error of the text table, not of the database: it is shown, and
        // opening the tables is abandoned.
        QString benvenuto;
        try {
            benvenuto = m_sessione.Testi().Testo(QStringLiteral("M8"));
        } catch (const db::DatabaseError& e) {
            boxes.error(e.text());
            return;
        }
        boxes.message(benvenuto);
    }
    // The tables are opened in this order; the first that fails is reported and ends the loop.
    for (const char* tabella : {"LISTINO", "ORDINI", "T_ORDINI"}) {
        const QString nome = QString::fromLatin1(tabella);
        try {
            db::Statement apri(db, QStringLiteral("SELECT * FROM ") + nome);
            const bool vuota = !apri.first();
            apri.closeCursor();
            // An empty T_ORDINI gets one header row with the customer's code, committed at once.
            if (vuota && nome == QLatin1String("T_ORDINI")) {
                try {
                    db::Statement inserisci(
                        db, QStringLiteral("INSERT INTO T_ORDINI (CLIENTE) VALUES (:CLIENTE)"));
                    inserisci.set(QStringLiteral("CLIENTE"), m_sessione.Cliente().Codice_Cliente());
                    inserisci.execute();
                    db.commitRetaining();
                } catch (const db::DatabaseError&) {
                    // Without a header row the order page starts empty.
                }
            }
        } catch (const db::DatabaseError&) {
            boxes.message(QStringLiteral("Unable to Open Table %1!").arg(nome));
            Database_Non_Valido();
            return;
        }
    }
    // Listeners learn whether this followed a new sign-in.
    emit Tabelle_Aperte(m_nuovoAccesso);
}

// An empty result means the database answered a trivial query. The connection is opened first if
// it is closed.
QString Gestione_Cliente::Motivo_Non_Raggiungibile(bool* inUso) {
    *inUso = false;
    db::Connection& db = m_sessione.Connessione();
    try {
        if (!db.isOpen()) {
            m_sessione.Connetti();
        }
        db::Statement prova(db, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        prova.first();
        prova.closeCursor();
    } catch (const db::DatabaseError& e) {
        *inUso = Database_In_Uso(e);
        // An error without text still yields a non-empty reason, so the caller never mistakes a
        // failure for success.
        return e.text().isEmpty() ? QStringLiteral("unknown error") : e.text();
    }
    return QString();
}

void Gestione_Cliente::Database_Non_Apribile(const QString& motivo, bool inUso) {
    const QString testo = Testo_Database_Non_Apribile(m_sessione.Cartella(), motivo, inUso);
    // The same text goes to the log and to the box.
    Registra_Log(m_sessione.Cartella(), testo);
    // The standard error box, with the engine's own text in it.
    m_sessione.Boxes().error(testo);
    m_sessione.Chiudi_Programma();
}

void Gestione_Cliente::Database_Non_Valido() {
    // After a wrong password or once the program is ending, the program just closes, with no probe
    // and no move.
    if (m_passwordErrata || Terminato()) {
        m_sessione.Chiudi_Programma();
        return;
    }
    // A database that cannot be reached (held by another process, a lock folder or disk that
    // fails, a client library that does not load) is not an invalid one: nothing is touched.
    bool inUso = false;
    // Only a database that opened and still failed is treated as invalid below.
    const QString motivo = Motivo_Non_Raggiungibile(&inUso);
    if (!motivo.isEmpty()) {
        Database_Non_Apribile(motivo, inUso);
        return;
    }
    // It opened and lacks what the program needs. Its order is saved first, when it has one and
    // the tables can be written, so that the next sign-in brings it back.
    const InstallFolder& cartella = m_sessione.Cartella();
    QString ordine;
    try {
        // The save runs before the connection closes. Any std::exception is caught, and its text
        // goes into the message.
        if (Salva_Ordini_Se_Presenti(m_sessione.Connessione(), cartella)) {
            ordine = QCoreApplication::translate(
                         "Gestione_Cliente",
                         "The order in progress was saved in %1 and comes back at the next sign-in.")
                         .arg(QString::fromLatin1(kFileRighe));
        }
    } catch (const std::exception& e) {
        ordine = QCoreApplication::translate(
                     "Gestione_Cliente",
                     "The order in progress could not be saved (%1); it stays in the moved "
                     "DataBase.")
                     .arg(Testo_Errore(e));
    }
    try {
        // The connection is closed so the file can be renamed. A failure here still goes on to the
        // move.
        m_sessione.Connessione().close(true);
    } catch (const db::DatabaseError&) {
        // The file is moved aside as it is.
    }
    // Moved aside, never deleted: one earlier invalid database makes room for it.
    const QString database = cartella.path(QString::fromLatin1(InstallFolder::kDatabase));
    const QString messoDaParte = database + QStringLiteral(".invalid");
    // Only the latest invalid copy is kept: a database D becomes D.invalid, and any older
    // D.invalid is removed first.
    QFile::remove(messoDaParte);
    QString dove;
    if (QFile::rename(database, messoDaParte)) {
        dove = QCoreApplication::translate("Gestione_Cliente", "It was moved to %1.").arg(messoDaParte);
    } else {
        dove = QCoreApplication::translate("Gestione_Cliente", "It could not be moved aside and stays as %1.")
                   .arg(database);
    }
    // The database archive is deleted along with it.
    QFile::remove(cartella.path(QString::fromLatin1(InstallFolder::kDatabaseArchive)));
    QStringList righe{QStringLiteral("DataBase not valid! Please repeat Download!"), dove};
    if (!ordine.isEmpty()) {
        righe << ordine;
    }
    // The box joins the lines with newlines, and the log joins them with spaces.
    const QString testo = righe.join(QLatin1Char('\n'));
    Registra_Log(m_sessione.Cartella(), righe.join(QLatin1Char(' ')));
    m_sessione.Boxes().message(testo);
    // The program closes whether or not the move and the save succeeded.
    m_sessione.Chiudi_Programma();
}

}  // namespace velmora
