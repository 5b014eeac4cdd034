#pragma once

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// The commands that reach the supplier's server:
//   send          Invia_Ordine without windows: writes the order files, uploads both, marks the
//                 favourites, deletes the order; prints the two remote names
//   back-orders   Richiesta_BackOrders: the profile copy into Velmora/BackOrders
//   ftp-check     Prova_Connessione: prints the server's greeting and login answer
// Returns the exit code; nothing when the command is not one of these.
//
// For tests, `send` stops itself with SIGKILL right after a named step when the environment
// variable VELMORA_CLI_STOP_AFTER names it: "recorded" (the send's mark written, nothing
// uploaded), "uploaded" (both files verified on the server, nothing local done yet).
std::optional<int> Esegui_Invio(Sessione& sessione, const QString& command, const QStringList& args);

// The application object: `send` draws the printout into its PDF and needs a QGuiApplication
// (offscreen, no window is shown); every other command gets Crea_Applicazione's choice.
std::unique_ptr<QCoreApplication> Crea_Applicazione_Invio(int& argc, char** argv);

}  // namespace velmora::cli
