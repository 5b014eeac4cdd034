#include "cli/Comandi_Invio.h"

#include <cstdio>

#include <QGuiApplication>

#include "cli/Comandi_Uscita.h"
#include "cli/Comune.h"
#include "output/Invio.h"
#include "platform/FtpConfig.h"
#include "session/Cliente.h"

namespace velmora::cli {

namespace {

void errore(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stderr);
}

// The supplier's account of the installation folder; nothing (and the reason told) when
// FORNITORE.INI cannot be used.
std::optional<FtpAccount> account(Sessione& sessione) {
    try {
        return readFtpAccount(sessione.cartella());
    } catch (const FtpError& e) {
        sessione.boxes().error(e.message());
        return std::nullopt;
    }
}

// The database, the customer of the last sign-in and the texts of its language.
bool apri(Sessione& sessione) {
    if (!riprendi(sessione)) {
        return false;
    }
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
        sessione.Chiudi_Programma();
        return false;
    }
    return true;
}

int invia(Sessione& sessione) {
    const std::optional<FtpAccount> supplier = account(sessione);
    if (!supplier || !apri(sessione)) {
        return 1;
    }
    Gestione_Cliente gestione(sessione);
    FtpClient ftp(*supplier);
    const Esito_Invio_Ordine esito = Invia_Ordine(sessione, gestione, ftp, {}, Ferma_Dopo);
    if (esito.file) {
        out() << "Order: " << esito.file->nome << '\n';
    }
    if (esito.remoti) {
        out() << "Text: " << Cartelle_Server::kOrdini << '/' << esito.remoti->testo << '\n';
        out() << "PDF: " << Cartelle_Server::kOrdini << '/' << esito.remoti->pdf << '\n';
    }
    out().flush();
    const bool inviato = esito.remoti && esito.cancellato;
    if (!esito.remoti && esito.file) {
        errore(QStringLiteral("The order was not sent and is kept; its files stay in %1.")
                   .arg(sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders))));
    }
    if (!sessione.terminata()) {
        sessione.Chiudi_Programma();
    }
    return inviato ? 0 : 1;
}

int backOrders(Sessione& sessione) {
    const std::optional<FtpAccount> supplier = account(sessione);
    if (!supplier || !apri(sessione)) {
        return 1;
    }
    FtpClient ftp(*supplier);
    const Esito_Upload esito = Richiesta_BackOrders(sessione, ftp);
    const QString nome = Nome_BackOrders(sessione.cliente().Codice_Cliente());
    if (esito.riuscito) {
        out() << "Back-order request: " << Cartelle_Server::kBackOrders << '/' << nome << '\n';
        out().flush();
        try {
            sessione.boxes().message(sessione.testi().testo(QStringLiteral("M2")));
        } catch (const std::exception& e) {
            sessione.boxes().error(Testo_Errore(e));
        }
    } else {
        errore(esito.errore);
    }
    sessione.Chiudi_Programma();
    return esito.riuscito ? 0 : 1;
}

int ftpCheck(Sessione& sessione) {
    const std::optional<FtpAccount> supplier = account(sessione);
    if (!supplier) {
        return 1;
    }
    // Named first: a server that does not answer takes the probe's two attempts to fail.
    out() << "Server: " << supplier->hostAndPort() << (supplier->tlsRequired ? " (TLS)" : "") << '\n';
    out().flush();
    FtpClient ftp(*supplier);
    const Esito_Prova prova = Prova_Connessione(ftp);
    if (!prova.riuscita) {
        sessione.boxes().message(Testo_Connessione_Assente());
        errore(prova.errore);
        return 1;
    }
    out() << prova.risposta << '\n';
    out().flush();
    return 0;
}

}  // namespace

std::optional<int> Esegui_Invio(Sessione& sessione, const QString& command, const QStringList&) {
    if (command == QLatin1String("send")) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            errore(QStringLiteral("send needs a QGuiApplication for the fonts of its PDF"));
            return 1;
        }
        return invia(sessione);
    }
    if (command == QLatin1String("back-orders")) {
        return backOrders(sessione);
    }
    if (command == QLatin1String("ftp-check")) {
        return ftpCheck(sessione);
    }
    return std::nullopt;
}

std::unique_ptr<QCoreApplication> Crea_Applicazione_Invio(int& argc, char** argv) {
    QString command;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--home")) {
            ++i;
        } else if (!arg.startsWith(QLatin1String("--"))) {
            command = arg;
            break;
        }
    }
    if (command == QLatin1String("send")) {
        // No window is ever shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return Crea_Applicazione(argc, argv);
}

}  // namespace velmora::cli
