#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// The commands that reach the supplier's server:
//   send          Invia_Ordine without windows: writes the order files, uploads both, marks the
//                 favourites, deletes the order; prints the two remote names
//   back-orders   Richiesta_BackOrders: the profile copy into Velmora/BackOrders
//   ftp-check     Prova_Connessione: prints the server's greeting and login answer
//
// For tests, `send` stops itself with SIGKILL right after a named step when the environment
// variable VELMORA_CLI_STOP_AFTER names it: "recorded" (the send's mark written, nothing
// uploaded), "uploaded" (both files verified on the server, nothing local done yet).
int Esegui_Invio(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Back_Orders(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Prova_Ftp(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
