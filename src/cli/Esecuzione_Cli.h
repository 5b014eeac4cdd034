#pragma once

#include <memory>

#include <QCoreApplication>

#include "cli/Comando_Cli.h"
#include "platform/files/InstallFolder.h"

namespace velmora::cli {

// The application object `comando` needs (see Applicazione_Cli); a QCoreApplication when there
// is no command.
std::unique_ptr<QCoreApplication> Crea_Applicazione(int& argc, char** argv, const Comando_Cli* comando);

// Runs one command of the table on the installation folder, the same way for every command:
// the session; Ctrl+C, SIGTERM and SIGHUP ending the run at once; what the table says to open
// first; the handler; an error it let out told on standard error with exit code 1; standard
// output flushed and the session closed (committing) when the handler has not closed it.
// Returns the exit code.
int Esegui_Comando(const InstallFolder& cartella, const Comando_Cli& comando, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
