#include "cli/Comandi_Invio.h"

#include "cli/Comune.h"
#include "output/Invio.h"
#include "platform/ftp/FtpConfig.h"
#include "session/Gestione_Cliente.h"

namespace velmora::cli {

namespace {

// The database, the customer of the last sign-in and the texts of its language (a failure to
// read them is thrown).
bool Apri(Sessione& sessione) {
    if (!Riprendi(sessione)) {
        return false;
    }
    sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
    return true;
}

}  // namespace

int Esegui_Invio(Sessione& sessione, const Argomenti_Cli&) {
    // FORNITORE.INI first: an account that cannot be used is thrown before the database opens.
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    if (!Apri(sessione)) {
        return 1;
    }
    Gestione_Cliente gestione(sessione);
    FtpClient ftp(supplier);
    const Esito_Invio_Ordine esito = Invia_Ordine(sessione, gestione, ftp, {}, Ferma_Dopo);
    if (esito.file) {
        Uscita() << "Order: " << esito.file->nome << '\n';
    }
    if (esito.remoti) {
        Uscita() << "Text: " << Cartelle_Server::kOrdini << '/' << esito.remoti->testo << '\n';
        Uscita() << "PDF: " << Cartelle_Server::kOrdini << '/' << esito.remoti->pdf << '\n';
    }
    Uscita().flush();
    const bool inviato = esito.remoti && esito.cancellato;
    if (!esito.remoti && esito.file) {
        Errore(QStringLiteral("The order was not sent and is kept; its files stay in %1.")
                   .arg(sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders))));
    }
    return inviato ? 0 : 1;
}

int Esegui_Back_Orders(Sessione& sessione, const Argomenti_Cli&) {
    // FORNITORE.INI first: an account that cannot be used is thrown before the database opens.
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    if (!Apri(sessione)) {
        return 1;
    }
    FtpClient ftp(supplier);
    const Esito_Upload esito = Richiesta_BackOrders(sessione, ftp);
    const QString nome = Nome_BackOrders(sessione.Cliente().Codice_Cliente());
    if (esito.riuscito) {
        Uscita() << "Back-order request: " << Cartelle_Server::kBackOrders << '/' << nome << '\n';
        Uscita().flush();
        try {
            sessione.Boxes().message(sessione.Testi().Testo(QStringLiteral("M2")));
        } catch (const std::exception& e) {
            sessione.Boxes().error(Testo_Errore_Cli(e));
        }
    } else {
        Errore(esito.errore);
    }
    return esito.riuscito ? 0 : 1;
}

int Esegui_Prova_Ftp(Sessione& sessione, const Argomenti_Cli&) {
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    // Named first: a server that does not answer takes the probe's two attempts to fail.
    Uscita() << "Server: " << supplier.hostAndPort() << (supplier.tlsRequired ? " (TLS)" : "") << '\n';
    Uscita().flush();
    FtpClient ftp(supplier);
    const Esito_Prova prova = Prova_Connessione(ftp);
    if (!prova.riuscita) {
        sessione.Boxes().message(Testo_Connessione_Assente());
        Errore(prova.errore);
        return 1;
    }
    Uscita() << prova.risposta << '\n';
    Uscita().flush();
    return 0;
}

}  // namespace velmora::cli
