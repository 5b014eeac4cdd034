#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the updates, the same code the update dialog runs:
//   update --offer     what the dialog would offer: each option with its size, whether it would
//                      be checked (and can be changed), and the estimate
//   update [--database] [--images] [--news] [--program]
//                      downloads and applies the chosen updates as the dialog's OK does, with
//                      progress on standard error
//   program-check      Aggiorna_Programma, Solo_Controllo: prints the answer of the toolbar's check
// Returns the exit code; nothing when the command is not one of these.
//
// For tests, `update` stops itself with SIGKILL right after a named step when the environment
// variable VELMORA_CLI_STOP_AFTER names it: "downloaded", "unpacking", "checked", "saved",
// "replaced", "news".
std::optional<int> Esegui_Aggiorna(Sessione& sessione, const QString& command, const QStringList& args);

}  // namespace velmora::cli
