#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the updates, the same code the update dialog runs:
//   update --offer     what the dialog would offer: each option with its size, whether it would
//                      be checked (and can be changed), and the estimate
//   update [--database] [--images] [--news] [--program]
//                      downloads and applies the chosen updates as the dialog's OK does, with
//                      progress on standard error
//   program-check      Aggiorna_Programma, Solo_Controllo: prints the answer of the toolbar's check
//
// For tests, `update` stops itself with SIGKILL right after a named step when the environment
// variable VELMORA_CLI_STOP_AFTER names it: "downloaded", "unpacking", "checked", "saved",
// "replaced", "news".
int Esegui_Aggiornamento(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Controllo_Programma(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
