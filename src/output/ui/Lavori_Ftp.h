#pragma once

#include <functional>

#include <QString>

#include "platform/ftp/FtpRunner.h"
#include "session/Sessione.h"

namespace velmora {

// Runs one job on a runner that is idle and calls `fatto` once, on the runner's thread, when the
// job has ended. False when the runner was busy (then `fatto` is never called).
bool Esegui_Lavoro(FtpRunner& runner, FtpRunner::Job lavoro,
                   std::function<void(FtpRunner::End fine, const QString& errore)> fatto);

// Prova_Connessione on a runner, for windows: one attempt on the worker thread; when it fails,
// Chiedi_Connessione on this thread and a second attempt. When both fail it shows
// "You must have a Internet Connection to Continue!" through the session's boxes. `fatto` gets
// the outcome and the server's greeting; an abort ends the probe as failed without a message.
void Prova_Connessione(Sessione& sessione, FtpRunner& runner,
                       std::function<void(bool riuscita, const QString& risposta)> fatto);

}  // namespace velmora
