#include "cli/Esecuzione_Cli.h"

#include <QGuiApplication>

#include "cli/Comune.h"
#include "platform/system/Boxes.h"
#include "platform/system/TerminationSignals.h"
#include "platform/system/Shell.h"
#include "session/Sessione.h"

namespace velmora::cli {

namespace {

// What the table says to open before the handler; false when the run ends there (told on
// standard error). A failure to read the texts, where they are needed, is thrown.
bool Prepara(Sessione& sessione, Preparazione_Cli preparazione) {
    if (preparazione == Preparazione_Cli::Nessuna) {
        return true;
    }
    if (!Riprendi(sessione)) {
        return false;
    }
    if (preparazione == Preparazione_Cli::Cliente) {
        return true;
    }
    // The texts for the messages, as the window shows them.
    try {
        sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
    } catch (const db::DatabaseError&) {
        if (preparazione == Preparazione_Cli::Cliente_Testi) {
            throw;
        }
        // Without the text table the fixed English texts are shown.
    }
    return true;
}

}  // namespace

std::unique_ptr<QCoreApplication> Crea_Applicazione(int& argc, char** argv, const Comando_Cli* comando) {
    if (comando && comando->applicazione == Applicazione_Cli::Grafica) {
        // No window is ever shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int Esegui_Comando(const InstallFolder& cartella, const Comando_Cli& comando,
                   const Argomenti_Cli& argomenti) {
    if (comando.applicazione == Applicazione_Cli::Grafica &&
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        Errore(QStringLiteral("%1 needs a QGuiApplication for its fonts").arg(comando.Nome_Completo()));
        return 1;
    }
    StreamBoxes boxes;
    SystemShell shell;
    SystemClock clock;
    Sessione sessione(cartella, boxes, shell, clock);
    // Ctrl+C and SIGTERM end any command at once, also while it waits for standard input; the
    // database engine sets handlers of its own at its first attachment, so they are taken back
    // after each connection (Connetti_E_Prendi_Segnali).
    interrompiSuSegnale();
    int esito = 1;
    try {
        if (Prepara(sessione, comando.preparazione)) {
            esito = comando.esegui(sessione, argomenti);
        }
    } catch (const std::exception& e) {
        Uscita().flush();
        sessione.Boxes().error(Testo_Errore_Cli(e));
        esito = 1;
    }
    Uscita().flush();
    if (!sessione.Terminata()) {
        sessione.Chiudi_Programma();
    }
    return esito;
}

}  // namespace velmora::cli
