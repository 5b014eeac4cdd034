// Program entry: splash, fixed locale, main window, event loop.
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "platform/system/TerminationSignals.h"
#include "platform/system/Shell.h"
#include "session/Sessione.h"
#include "shell/ui/Finestra_Principale.h"
#include "shell/ui/Splash.h"
#include "widgets/ui/Boxes_Qt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Every window shows the package's icon (built into the program), and desktops that match
    // windows to their desktop entry find velmora.desktop.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmora.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));

    velmora::Splash splash(velmora::Sessione::Versione_Programma());
    splash.Mostra();

    // Dates and numbers read or shown without an explicit format follow the Italian way:
    // "dd/mm/yyyy" and the decimal comma, whatever the machine's settings.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    velmora::Boxes_Qt boxes;
    velmora::SystemShell shell;
    velmora::SystemClock clock;
    velmora::Sessione sessione(velmora::InstallFolder::fromEnvironment(), boxes, shell, clock);
    velmora::Finestra_Principale window(sessione);
    boxes.Set_Parent(&window);
    window.Set_Splash(&splash);
    QObject::connect(&window, &velmora::Finestra_Principale::Terminato, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!window.Esegui_Avvio()) {
        return 0;
    }
    // Asked to end by the system: close in order, committing the run's work.
    velmora::gestisciSegnaliTermine([&window] {
        window.Chiudi_Su_Richiesta();
        QCoreApplication::quit();
    });
    window.show();
    const int result = app.exec();
    splash.close();
    return result;
}
