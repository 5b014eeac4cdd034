#pragma once

#include <QString>

#include "platform/ftp/FtpError.h"

namespace velmora {

// What the user reads when a connection with the supplier's server failed, in the language of
// the installed translations: in plain words what happened and what to do (check the internet
// connection, try again later, call the supplier). The FtpError's own text, with the library's
// message, the host and the code, goes under the box's details.
QString Testo_Guasto_Connessione(FtpErrorKind tipo);

// The same in a few words, for the status line of a transfer dialog.
QString Stato_Guasto_Connessione(FtpErrorKind tipo);

}  // namespace velmora
