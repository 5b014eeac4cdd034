// velmora-cli: the program's operations without windows, for support staff and scripts.
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "cli/Esecuzione_Cli.h"
#include "cli/Riga_Comando.h"

int main(int argc, char** argv) {
    // The command line is read before the application object, whose kind depends on the command.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    const velmora::cli::Riga_Comando riga = velmora::cli::Leggi_Riga_Comando(args);
    if (riga.uscita) {
        return *riga.uscita;
    }
    const std::unique_ptr<QCoreApplication> app = velmora::cli::Crea_Applicazione(argc, argv, riga.comando);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const velmora::InstallFolder cartella =
        riga.home.isEmpty() ? velmora::InstallFolder::fromEnvironment() : velmora::InstallFolder(riga.home);
    return velmora::cli::Esegui_Comando(cartella, *riga.comando, riga.argomenti);
}
