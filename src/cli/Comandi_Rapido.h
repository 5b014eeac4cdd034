#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// velmora-cli order import FILE|- [--add]: reads lines as the quick order does (from a file, or
// standard input for "-") and prints the preview, tab-separated: the line's number in the input,
// its state (found, in-order, repeated, unknown-code, ambiguous, bad-quantity), the code, the
// quantity and the description. With --add the lines that can be added are stored in one
// durable step. Exit code 0 when every line was added (without --add: could be), 3 when some were
// not, 1 when the input cannot be read or the database refused the lines (nothing stored), 2 for
// wrong arguments.
int Esegui_Importa(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
