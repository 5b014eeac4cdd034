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
#include "platform/Dbase.h"
#include "platform/FtpConfig.h"
#include "platform/Segnali.h"
#include "session/Cliente.h"

namespace velmora::cli {

namespace {

// A send that a killed run left in progress is finished before anything else reads the order:
// an order that reached the supplier is emptied, as the send would have done.
void Completa_Invii(Sessione& sessione) {
    const QString ordini = sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    if (Registro_Invii::In_Corso(ordini).isEmpty()) {
        return;
    }
    // The messages in the customer's language.
    if (!sessione.testi().aperto()) {
        try {
            sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
        } catch (const std::exception&) {
        }
    }
    std::optional<FtpClient> ftp;
    try {
        ftp.emplace(readFtpAccount(sessione.cartella()));
    } catch (const FtpError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    const Esito_Recupero esito = Completa_Invii_Interrotti(sessione, ftp ? &*ftp : nullptr, {});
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
        interrompiSuSegnale();
        throw;
    }
    interrompiSuSegnale();
}

bool Connetti(Sessione& sessione) {
    if (!sessione.cartella().exists(QString::fromLatin1(InstallFolder::kDatabase))) {
        std::fprintf(stderr, "No database in %s\n", qPrintable(sessione.cartella().root()));
        return false;
    }
    try {
        Connetti_E_Prendi_Segnali(sessione);
    } catch (const db::DatabaseError& e) {
        sessione.boxes().error(In_Uso(e) ? Testo_In_Uso(sessione.cartella()) : e.text());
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
    if (!sessione.terminata()) {
        Completa_Invii(sessione);
    }
    return !sessione.terminata();
}

QString Testo_Errore_Cli(const std::exception& errore) {
    if (const auto* fornitore = dynamic_cast<const Errore_Fornitore*>(&errore)) {
        return fornitore->testo();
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
    if (richiesto.isEmpty() || QString::fromLocal8Bit(richiesto) != passo) {
        return;
    }
    std::fprintf(stderr, "Stopping after: %s\n", qPrintable(passo));
    std::fflush(stderr);
#ifdef Q_OS_UNIX
    ::kill(::getpid(), SIGKILL);
#endif
    std::_Exit(137);
}

QString Riga_Singola(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return testo.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
}

}  // namespace velmora::cli
