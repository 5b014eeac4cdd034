/*
 * Shared steps for the command-line commands: writing to standard output and error, opening the
 * installation's database and taking back the termination signals after it, taking up the last
 * signed-in customer and finishing any send a killed run left in progress, turning a command's
 * exception into one line of text, and a test hook that kills the process after a named step.
 * Riprendi is the usual entry: it calls Connetti, which calls Connetti_E_Prendi_Segnali, and then
 * Completa_Invii once the customer is known, since the recovery needs the customer's language.
 */
#include "cli/Comune.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <csignal>
#endif

#include "extras/Dati_Fornitore.h"
#include "output/Invio.h"
#include "output/Registro_Invii.h"
#include "platform/files/Dbase.h"
#include "platform/ftp/FtpConfig.h"
#include "platform/system/TerminationSignals.h"
#include "session/Gestione_Cliente.h"

namespace velmora::cli {

namespace {

// A send that a killed run left in progress is finished before anything else reads the order:
// an order that reached the supplier is emptied, as the send would have done.
void Completa_Invii(Sessione& sessione) {
    const QString ordini = sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    // Nothing is in progress in the orders folder: neither the texts nor the supplier's FTP
    // account are read, so a run without an interrupted send does no extra work here.
    if (registro_invii::In_Corso(ordini).isEmpty()) {
        return;
    }
    // The messages in the customer's language.
    if (!sessione.Testi().Aperto()) {
        // Best effort: a text table that cannot be opened is ignored, so the recovery below runs
        // all the same.
        try {
            sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
        } catch (const std::exception&) {
        }
    }
    std::optional<FtpClient> ftp;
    // An unreadable FTP account is told on standard error and the recovery still runs, with a null
    // client in place of one.
    try {
        ftp.emplace(readFtpAccount(sessione.Cartella()));
    } catch (const FtpError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    const Esito_Recupero esito = Completa_Invii_Interrotti(sessione, ftp ? &*ftp : nullptr, {});
    // Each send that was finished and each one left suspended gets its own line on standard error,
    // the finished ones first.
    for (const QString& nome : esito.completati) {
        std::fprintf(stderr, "%s\n", qPrintable(Testo_Invio_Completato(sessione, nome)));
    }
    for (const QString& nome : esito.sospesi) {
        std::fprintf(stderr, "%s\n", qPrintable(Testo_Invio_Sospeso(sessione, nome)));
    }
}

}  // namespace

QTextStream& Uscita() {
    static QTextStream stream(stdout);
    return stream;
}

void Errore(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stderr);
}

void Connetti_E_Prendi_Segnali(Sessione& sessione) {
    try {
        sessione.Connetti();
    } catch (...) {
        // The handlers are taken back before the error goes on, so a failed open leaves Ctrl+C and
        // SIGTERM ending the run just as a successful one does.
        interrompiSuSegnale();
        throw;
    }
    interrompiSuSegnale();
}

bool Connetti(Sessione& sessione) {
    // A missing database file is told in a plain sentence here, before the engine is asked to open
    // it.
    if (!sessione.Cartella().exists(QString::fromLatin1(InstallFolder::kDatabase))) {
        std::fprintf(stderr, "No database in %s\n", qPrintable(sessione.Cartella().root()));
        return false;
    }
    try {
        Connetti_E_Prendi_Segnali(sessione);
    } catch (const db::DatabaseError& e) {
        // Any other database error is told with the engine's own text.
        sessione.Boxes().error(In_Uso(e) ? Testo_In_Uso(sessione.Cartella()) : e.text());
        return false;
    }
    return true;
}

bool In_Uso(const db::DatabaseError& errore) {
    // The embedded engine opens a database file for one process at a time.
    return errore.text().contains(QLatin1String("Database already opened with engine instance"));
}

QString Testo_In_Uso(const InstallFolder& cartella) {
    return QStringLiteral(
               "The installation %1 is in use by a running copy of Velmora: close the program, then "
               "try again.")
        .arg(cartella.root());
}

bool Riprendi(Sessione& sessione) {
    if (!Connetti(sessione)) {
        return false;
    }
    Gestione_Cliente cliente(sessione);
    if (!cliente.Listino_Presente()) {
        std::fputs("No customer has signed in on this database: there is no price list\n", stderr);
        return false;
    }
    cliente.Riprendi_Cliente();
    // Riprendi_Cliente can end the session; then no send is recovered and the caller gets false.
    if (!sessione.Terminata()) {
        Completa_Invii(sessione);
    }
    return !sessione.Terminata();
}

QString Testo_Errore_Cli(const std::exception& errore) {
    // Checked in this order, the first matching type gives the text; any other exception goes to
    // Testo_Errore.
    if (const auto* fornitore = dynamic_cast<const Errore_Fornitore*>(&errore)) {
        return fornitore->Testo();
    }
    if (const auto* tabella = dynamic_cast<const dbase::DbaseError*>(&errore)) {
        return tabella->text();
    }
    if (const auto* ftp = dynamic_cast<const FtpError*>(&errore)) {
        return ftp->message();
    }
    return Testo_Errore(errore);
}

void Ferma_Dopo(const QString& passo) {
    const QByteArray richiesto = qgetenv("VELMORA_CLI_STOP_AFTER");
    // Unset, or naming another step: nothing happens, so ordinary runs never stop here.
    if (richiesto.isEmpty() || QString::fromLocal8Bit(richiesto) != passo) {
        return;
    }
    std::fprintf(stderr, "Stopping after: %s\n", qPrintable(passo));
    std::fflush(stderr);
#ifdef Q_OS_UNIX
    ::kill(::getpid(), SIGKILL);
#endif
    // Reached where no kill is sent (outside Unix): exit status 137 is the one a shell reports for
    // a process killed by SIGKILL, and _Exit skips destructors and atexit handlers as the kill
    // would.
    std::_Exit(137);
}

QString Riga_Singola(QString testo) {
    // "\r\n" is replaced first so that it turns into one "\n" and not two: a, CR, LF, b becomes a,
    // backslash, n, b; any lone CR left over becomes "\n" as well.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return testo.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
}

}  // namespace velmora::cli
