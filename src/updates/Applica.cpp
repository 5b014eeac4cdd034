/*
 * Applies downloaded updates found in the installation folder: the database archive, the news
 * archive and the program-update marker. Applica_Aggiornamenti runs the database replacement, then
 * the news, then the program update, and ends the program once a new database is in place. Each
 * archive's signature is checked first. The archive is then unpacked into a temporary folder
 * inside the installation folder, and files are moved into place only by rename.
 * Operazioni_Applica is how the caller takes part: it runs long work, reports progress steps,
 * stores the order page's edits and releases or reopens the tables around the swap.
 */
#include "updates/Applica.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "catalogue/Riporto_Ordini.h"
#include "platform/db/Database.h"
#include "platform/files/ZipExtractor.h"
#include "updates/Firma.h"
#include "updates/Messaggi.h"
#include "updates/Offerte.h"
#include "updates/Versione.h"

namespace velmora {

namespace {

QString Nome(const char* fisso) {
    return QString::fromLatin1(fisso);
}

std::filesystem::path Fs_Path(const QString& path) {
    // Built from UTF-16 so that characters outside the local 8-bit encoding reach std::filesystem
    // unchanged.
    return std::filesystem::path(path.toStdU16String());
}

// Renames over an existing file in one step (rename(2), MoveFileEx with replace on Windows).
QString Rinomina(const QString& da, const QString& a) {
    std::error_code errore;
    std::filesystem::rename(Fs_Path(da), Fs_Path(a), errore);
    // An empty string means success. Callers test isEmpty() and show the text otherwise.
    return errore ? QString::fromLocal8Bit(errore.message()) : QString();
}

// Forces a file's bytes, or a folder's entries, to disk: the new database must be whole on disk
// before it takes the old one's place, and its name must stay after a power cut.
void Su_Disco(const QString& percorso) {
#ifdef Q_OS_UNIX
    // Opened read-only because fsync needs only a descriptor, and a folder cannot be opened for
    // writing. A path that fails to open is skipped without an error.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(percorso);
#endif
}

// The embedded engine opens a database file for one process at a time.
bool In_Uso(const db::DatabaseError& errore) {
    // Recognised only by the engine's message text. A differently worded error is handled like any
    // other failure to open.
    return errore.text().contains(QLatin1String("Database already opened with engine instance"));
}

// A temporary folder of an update inside the installation folder.
std::optional<QTemporaryDir> Cartella_Temporanea(const InstallFolder& cartella, QString* errore) {
    std::optional<QTemporaryDir> temporanea;
    // QTemporaryDir replaces the XXXXXX tail with a unique suffix and removes the folder when the
    // optional is reset or goes out of scope. Keeping it inside the installation folder leaves the
    // later renames within one filesystem.
    temporanea.emplace(cartella.root() + QLatin1Char('/') + Nome(kPrefissoTemporaneo) +
                       QStringLiteral("XXXXXX"));
    if (!temporanea->isValid()) {
        *errore = QStringLiteral("cannot create a temporary folder in %1: %2")
                      .arg(QDir::toNativeSeparators(cartella.root()), temporanea->errorString());
        // On failure the result is nullopt and *errore holds the reason. On success *errore is
        // left untouched.
        temporanea.reset();
    }
    return temporanea;
}

ZipResult Estrai(const QString& archivio, const QString& destinazione,
                 const std::function<void(qint64, qint64)>& progresso = {}) {
    ZipExtractor estrattore;
    estrattore.setFolderPaths(ZipExtractor::FolderPaths::Drop);
    return estrattore.extractAll(archivio, destinazione, {}, Nome(kPasswordArchivi), progresso);
}

QString Testo_Errore_Passo(const std::exception& errore) {
    // Database errors carry their own text; every other exception goes through the general
    // formatter.
    if (const auto* database = dynamic_cast<const db::DatabaseError*>(&errore)) {
        return database->text();
    }
    return velmora::Testo_Errore(errore);
}

}  // namespace

// Removes the leftovers of an interrupted update: temporary folders with the update prefix,
// partial downloads in the root and the images folder, the news archive, the program-update
// marker, and the signature files of both archives. The database archive named by
// InstallFolder::kDatabaseArchive is not touched here.
void Pulisci_Aggiornamenti(const InstallFolder& cartella) {
    const QDir radice(cartella.root());
    const QStringList temporanee = radice.entryList({Nome(kPrefissoTemporaneo) + QLatin1Char('*')},
                                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& temporanea : temporanee) {
        QDir(radice.filePath(temporanea)).removeRecursively();
    }
    for (const QString& percorso : {cartella.root(), cartella.path(Nome(InstallFolder::kImages))}) {
        QDir dir(percorso);
        // The pattern matches only names that start with a dot, which is why QDir::Hidden is
        // needed.
        for (const QString& parte : dir.entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden)) {
            dir.remove(parte);
        }
    }
    for (const char* resto : {File_Server::kNews, InstallFolder::kProgramUpdateMarker}) {
        cartella.remove(Nome(resto));
    }
    for (const char* archivio : {File_Server::kDatabase, File_Server::kNews}) {
        cartella.remove(Nome(archivio) + Nome(kEstensioneFirma));
    }
}

// Returns true in two cases. The first is when no update key exists: the archive is accepted
// unchecked and a log line records this. The second is when the signature verifies against one of
// the keys. A bad signature or an Errore_Firma thrown while loading or checking leads to the same
// path: log the refusal, delete the archive and its signature, copy the reason into dettaglio when
// given, show a message, return false.
bool Firma_Archivio(Sessione& sessione, const QString& archivio, QString* dettaglio) {
    const InstallFolder& cartella = sessione.Cartella();
    const QString nomeFile = QFileInfo(archivio).fileName();
    QString errore;
    try {
        const QList<Chiave_Aggiornamento> chiavi = Chiavi_Aggiornamento(cartella);
        if (chiavi.isEmpty()) {
            Scrivi_Log(cartella,
                       QStringLiteral("%1 is applied unchecked: updates are not signed (no UpdateKey= in "
                                      "%2 and none built in)")
                           .arg(nomeFile, Nome(InstallFolder::kSupplierConfig)));
            return true;
        }
        const Esito_Firma firma = Verifica_File_Firmato(archivio, chiavi);
        if (firma.valida) {
            Scrivi_Log(cartella, QStringLiteral("%1 is signed with the key %2 (%3)")
                                     .arg(nomeFile, firma.idChiave, firma.commentoFidato));
            return true;
        }
        errore = firma.errore;
    } catch (const Errore_Firma& e) {
        errore = e.Testo();
    }
    // For example, the archive news.zip with the reason "bad signature" is logged and reported as
    // "news.zip: bad signature".
    errore = QStringLiteral("%1: %2").arg(nomeFile, errore);
    Scrivi_Log(cartella, QStringLiteral("Refused: %1; nothing was replaced").arg(errore));
    QFile::remove(archivio);
    QFile::remove(archivio + Nome(kEstensioneFirma));
    if (dettaglio != nullptr) {
        *dettaglio = errore;
    }
    const Testi& testi = sessione.Testi();
    sessione.Boxes().message(Testo_Con_Dettagli(
        testi, Testo_Messaggio(testi, Messaggio_Aggiornamento::Firma_Rifiutata).arg(nomeFile), errore,
        cartella));
    return false;
}

bool Elimina_Archivio_Database(const InstallFolder& cartella) {
    return cartella.remove(Nome(InstallFolder::kDatabaseArchive));
}

// The tables every supplier database must hold. The static list is built once and shared by both
// checks in Verifica_Database.
const QStringList& Tabelle_Fornitore() {
    static const QStringList tabelle = {
        QStringLiteral("T_AN4"),           QStringLiteral("T_DIPEND"),     QStringLiteral("T_AN7"),
        QStringLiteral("T_AN7_PR"),        QStringLiteral("T_AN7_LG"),     QStringLiteral("T_AN7_LS"),
        QStringLiteral("T_AN2_12"),        QStringLiteral("T_AN3_3"),      QStringLiteral("R_GRUPPONI"),
        QStringLiteral("T_AN3_4LG"),       QStringLiteral("T_GRUPPONI"),   QStringLiteral("T_AN7FASCE_LS"),
        QStringLiteral("T_AN3_4FASCE_LS"), QStringLiteral("SG_SCQTA_CUM"), QStringLiteral("T_PROGR"),
        QStringLiteral("VELMORA_LINGUE"),
    };
    return tabelle;
}

// Opens the unpacked database aside with the session's client library. Returns an empty string
// when every check passes. Otherwise it returns the first reason found: all missing tables named
// together, an empty T_AN4 or T_PROGR, or a database error's text.
QString Verifica_Database(const QString& percorso, const QString& libreriaClient) {
    try {
        db::Connection connessione;
        db::ConnectOptions opzioni;
        opzioni.clientLibrary = libreriaClient;
        connessione.open(percorso, opzioni);
        QStringList mancanti;
        for (const QString& tabella : Tabelle_Fornitore()) {
            if (!connessione.tableExists(tabella)) {
                mancanti << tabella;
            }
        }
        if (!mancanti.isEmpty()) {
            connessione.close(false);
            return QCoreApplication::translate("Applica", "the database lacks the table(s) %1")
                .arg(mancanti.join(QStringLiteral(", ")));
        }
        // Every table reads, and the two the start needs hold rows.
        for (const QString& tabella : Tabelle_Fornitore()) {
            // FIRST 1 reads at most one row, so each table costs one short read. A false first()
            // means the table has no rows.
            db::Statement riga(connessione, QStringLiteral("SELECT FIRST 1 1 FROM ") + tabella);
            const bool piena = riga.first();
            riga.closeCursor();
            // Only these two tables must hold rows; the others may be empty.
            if (!piena && (tabella == QLatin1String("T_AN4") || tabella == QLatin1String("T_PROGR"))) {
                connessione.close(false);
                return QCoreApplication::translate("Applica", "the table %1 of the database is empty")
                    .arg(tabella);
            }
        }
        connessione.close(false);
    } catch (const db::DatabaseError& errore) {
        return errore.text();
    }
    return QString();
}

// Replaces the installed database with the one in the database archive, and returns a default
// result when there is no archive. The steps run in order: signature, unpacking and checks in a
// temporary folder, storing the current order, closing the live connection, one rename over the
// old file, syncing the folder. Nothing in the installation changes before the rename. On each
// failure the old database stays, and the connection is reopened if it was open.
Risultato_Database Sostituisci_Database(Sessione& sessione, Operazioni_Applica& op) {
    const InstallFolder& cartella = sessione.Cartella();
    Boxes& boxes = sessione.Boxes();
    Risultato_Database risultato;
    const QString archivio = cartella.path(Nome(InstallFolder::kDatabaseArchive));
    if (!QFileInfo::exists(archivio)) {
        return risultato;
    }
    // Records esito and dettaglio, deletes the archive and shows the message that matches esito.
    // Every later failure path returns through it.
    const auto fallito = [&](Esito_Database esito, const QString& dettaglio) {
        risultato.esito = esito;
        risultato.dettaglio = dettaglio;
        QFile::remove(archivio);
        switch (esito) {
            case Esito_Database::Archivio_Non_Valido:
                boxes.message(Testo_Database_Non_Valido());
                break;
            case Esito_Database::Ordine_Non_Salvato:
                boxes.message(
                    QCoreApplication::translate(
                        "Applica",
                        "The order in progress could not be saved: the DataBase was not replaced!\n") +
                    dettaglio);
                break;
            default:
                boxes.message(
                    QCoreApplication::translate("Applica", "The DataBase could not be replaced!\n") +
                    dettaglio);
                break;
        }
        return risultato;
    };

    // A forged archive is refused before anything of the installation is touched.
    if (!Firma_Archivio(sessione, archivio, &risultato.dettaglio)) {
        // Firma_Archivio has already removed the files and shown its message, so fallito is not
        // used here.
        risultato.esito = Esito_Database::Firma_Non_Valida;
        return risultato;
    }
    QString errore;
    std::optional<QTemporaryDir> temporanea = Cartella_Temporanea(cartella, &errore);
    if (!temporanea) {
        return fallito(Esito_Database::Non_Sostituito, errore);
    }
    // Unpacked and checked aside: nothing of the installation is touched yet.
    QString nuovo;
    const QString libreria = sessione.Libreria_Client();
    // The lambda captures by reference: errore and nuovo are read after Lavoro_Lungo returns, and
    // temporanea must still exist while it runs.
    op.Lavoro_Lungo([&] {
        bool aMeta = false;
        const ZipResult zip = Estrai(archivio, temporanea->path(), [&](qint64 fatti, qint64 totale) {
            // Reports the step once, at the first callback past half that is not the last. With
            // totale 1000, fatti 499 does not trigger it, 500 does, and aMeta blocks later calls.
            // A single callback with fatti equal to totale never reports it.
            if (!aMeta && totale > 0 && fatti * 2 >= totale && fatti < totale) {
                aMeta = true;
                op.Passo(Nome(Passi_Applica::kEstrazione));
            }
        });
        if (!zip.ok) {
            errore = zip.error;
            return;
        }
        nuovo = findNoCase(temporanea->path(), Nome(InstallFolder::kDatabase));
        if (!QFileInfo(nuovo).isFile()) {
            errore = QCoreApplication::translate("Applica", "the archive holds no %1")
                         .arg(Nome(InstallFolder::kDatabase));
            return;
        }
        errore = Verifica_Database(nuovo, libreria);
        if (errore.isEmpty()) {
            // Only a database that passed the checks is synced, before it can replace the old one.
            Su_Disco(nuovo);
        }
    });
    if (!errore.isEmpty()) {
        return fallito(Esito_Database::Archivio_Non_Valido, errore);
    }
    op.Passo(Nome(Passi_Applica::kVerificato));

    db::Connection& connessione = sessione.Connessione();
    // eraAperta decides whether riapri restores the connection and whether a failure closes it
    // again. A connection opened here only to save the order is never reopened.
    const bool eraAperta = connessione.isOpen();
    const auto riapri = [&] {
        if (!eraAperta) {
            return;
        }
        try {
            sessione.Connetti();
            op.Riapri_Tabelle();
        } catch (const db::DatabaseError& e) {
            boxes.error(e.text());
        }
    };
    // Without an installed database there is no order to save or connection to close, and the new
    // file is simply renamed in.
    if (cartella.exists(Nome(InstallFolder::kDatabase))) {
        if (!eraAperta) {
            try {
                sessione.Connetti();
            } catch (const db::DatabaseError& e) {
                // Another running copy holds the file, so it is not replaced under that copy. Any
                // other open error falls through with the connection closed, and the replacement
                // goes ahead.
                if (In_Uso(e)) {
                    return fallito(Esito_Database::Non_Sostituito,
                                   QCoreApplication::translate(
                                       "Applica", "the database is in use by a running copy of the program"));
                }
                // A database the engine cannot open holds no order the program could read.
            }
        }
        if (connessione.isOpen()) {
            bool salvato = false;
            try {
                // The order page's unsaved edits reach the database first, so Salva_Ordini stores
                // them too.
                op.Conserva_Modifiche();
                // A database not signed in since its own replacement has no order tables: an
                // order saved then still waits in the dBase tables and must stay there.
                if (connessione.tableExists(QStringLiteral("ORDINI")) &&
                    connessione.tableExists(QStringLiteral("T_ORDINI"))) {
                    Salva_Ordini(connessione, cartella);
                    salvato = true;
                }
            } catch (const std::exception& e) {
                const QString dettaglio = Testo_Errore_Passo(e);
                if (!eraAperta) {
                    try {
                        // A connection opened only for this save is closed again. One that was
                        // already open stays open, so the session keeps working.
                        connessione.close(true);
                    } catch (const db::DatabaseError&) {
                    }
                }
                return fallito(Esito_Database::Ordine_Non_Salvato, dettaglio);
            }
            if (salvato) {
                op.Passo(Nome(Passi_Applica::kOrdineSalvato));
            }
            // The tables are released before the connection closes.
            op.Rilascia_Tabelle();
            try {
                connessione.close(true);
            } catch (const db::DatabaseError& e) {
                // Closing failed: whatever was open is reopened and the old database stays in
                // place.
                riapri();
                return fallito(Esito_Database::Non_Sostituito, e.text());
            }
        }
    }

    const QString destinazione = cartella.path(Nome(InstallFolder::kDatabase));
    // With the connection closed, the rename replaces the old file in one step. If it fails, the
    // old file stays and a connection that was open is reopened.
    const QString rinominaErrore = Rinomina(nuovo, destinazione);
    if (!rinominaErrore.isEmpty()) {
        riapri();
        return fallito(Esito_Database::Non_Sostituito,
                       QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(destinazione), rinominaErrore));
    }
    // Syncing the folder makes the new name survive a power cut.
    Su_Disco(cartella.root());
    op.Passo(Nome(Passi_Applica::kSostituito));
    QFile::remove(archivio);
    QFile::remove(archivio + Nome(kEstensioneFirma));
    risultato.esito = Esito_Database::Sostituito;
    return risultato;
}

// Returns true only when a news archive existed, passed the signature check, unpacked, and its
// files were moved into the news folder. It returns false when there is no archive, when the
// archive is refused, or when unpacking fails; the last case also deletes the archive and its
// signature.
bool Applica_News(Sessione& sessione, Operazioni_Applica& op) {
    const InstallFolder& cartella = sessione.Cartella();
    const QString archivio = cartella.path(Nome(File_Server::kNews));
    if (!QFileInfo::exists(archivio)) {
        return false;
    }
    if (!Firma_Archivio(sessione, archivio)) {
        return false;
    }
    QString errore;
    std::optional<QTemporaryDir> temporanea = Cartella_Temporanea(cartella, &errore);
    ZipResult zip;
    if (temporanea) {
        op.Lavoro_Lungo([&] { zip = Estrai(archivio, temporanea->path()); });
        errore = zip.error;
    }
    if (!temporanea || !zip.ok) {
        QFile::remove(archivio);
        QFile::remove(archivio + Nome(kEstensioneFirma));
        sessione.Boxes().message(
            QCoreApplication::translate("Applica", "News not valid! Please repeat Download!"));
        return false;
    }

    // The page lets go of its news before their files are deleted.
    op.Svuota_News();
    const QString cartellaNews = cartella.path(Nome(InstallFolder::kNews));
    QDir news(cartellaNews);
    if (!news.exists()) {
        QDir().mkpath(cartellaNews);
    }
    // Svuota_News: every file goes; one that cannot be deleted is skipped.
    for (const QString& file : news.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        news.remove(file);
    }
    QStringList errori;
    // Each unpacked file is moved into the news folder under its bare name. Failed moves are
    // collected into one error box, and the news still counts as applied.
    for (const QString& file : std::as_const(zip.written)) {
        const QString errore = Rinomina(file, news.filePath(QFileInfo(file).fileName()));
        if (!errore.isEmpty()) {
            errori << QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), errore);
        }
    }
    QFile::remove(archivio);
    QFile::remove(archivio + Nome(kEstensioneFirma));
    if (!errori.isEmpty()) {
        sessione.Boxes().error(errori.join(QLatin1Char('\n')));
    }
    op.Passo(Nome(Passi_Applica::kNews));
    return true;
}

// When abortito is set, nothing is applied: the database archive and every leftover are deleted,
// and a default result is returned. Otherwise the database, the news and the program update are
// handled in that order. A replaced database triggers the notification, the closing message and
// Chiudi_Programma. Any applied news is shown after that.
Esito_Applica Applica_Aggiornamenti(Sessione& sessione, bool abortito, const QString& chiusura,
                                    Operazioni_Applica& op) {
    Esito_Applica esito;
    const InstallFolder& cartella = sessione.Cartella();
    if (abortito) {
        // Nothing is applied, not even news that arrived before the abort, and nothing waits to be
        // applied by a later run.
        Elimina_Archivio_Database(cartella);
        Pulisci_Aggiornamenti(cartella);
        return esito;
    }
    esito.database = Sostituisci_Database(sessione, op);
    esito.news = Applica_News(sessione, op);
    if (cartella.exists(Nome(InstallFolder::kProgramUpdateMarker))) {
        // The marker is removed before the update runs, so a later run does not find it again.
        cartella.remove(Nome(InstallFolder::kProgramUpdateMarker));
        esito.programma = op.Aggiorna_Programma();
    }
    if (esito.database.esito == Esito_Database::Sostituito) {
        esito.notifica = op.Segnala_Aggiornamento();
        sessione.Boxes().message(chiusura);
        esito.risultato = true;
        sessione.Chiudi_Programma();
    }
    if (esito.news) {
        op.Mostra_News();
    }
    return esito;
}

}  // namespace velmora
