/*
 * Runs jobs on an FtpRunner and reports each job's end through a callback that fires once, and
 * builds a connection probe with one retry on top of that. Esegui_Lavoro connects to the runner's
 * finished signal before it starts the job, so the report cannot be missed, and the connection
 * removes itself on its first report. Prova_Connessione shares the greeting string between the job
 * and its callbacks. When the first attempt fails, it starts the same job a second time from
 * inside the first callback.
 */
#include "output/ui/Lavori_Ftp.h"

#include <memory>

#include <QCoreApplication>

#include "output/Invio.h"
#include "session/Guasti_Connessione.h"

namespace velmora {

bool Esegui_Lavoro(FtpRunner& runner, FtpRunner::Job lavoro,
                   std::function<void(FtpRunner::End fine, const QString& errore)> fatto) {
    if (runner.isRunning()) {
        return false;
    }
    // The handle is held in a shared_ptr so the lambda can reach its own connection and remove it
    // after the first report.
    auto connessione = std::make_shared<QMetaObject::Connection>();
    *connessione = QObject::connect(&runner, &FtpRunner::finished, &runner,
                                    [connessione, fatto](FtpRunner::End fine, const QString& errore) {
                                        // Once: the next job of this runner reports elsewhere.
                                        QObject::disconnect(*connessione);
                                        // The callback runs from a local copy, not from the
                                        // lambda's capture, which the disconnect above has just
                                        // released.
                                        const auto chiamata = fatto;
                                        chiamata(fine, errore);
                                    });
    // When the runner refuses to start, the connection is removed so that a later job's end never
    // reaches this callback; as with a busy runner, `fatto` is never called.
    if (!runner.start(std::move(lavoro))) {
        QObject::disconnect(*connessione);
        return false;
    }
    return true;
}

void Prova_Connessione(Sessione& sessione, FtpRunner& runner,
                       std::function<void(bool riuscita, const QString& risposta)> fatto) {
    // The job writes the greeting here, and the callback reads it once the job has ended.
    auto risposta = std::make_shared<QString>();
    const FtpRunner::Job tentativo = [risposta](FtpClient& ftp) { *risposta = Tentativo_Connessione(ftp); };
    const bool avviato = Esegui_Lavoro(
        runner, tentativo,
        [&sessione, &runner, risposta, tentativo, fatto](FtpRunner::End fine, const QString& errore) {
            // Done or Aborted ends the probe after one attempt: Done passes the greeting with
            // true, Aborted passes the error text with false, and no message is shown.
            if (fine != FtpRunner::End::Failed) {
                fatto(fine == FtpRunner::End::Done, fine == FtpRunner::End::Done ? *risposta : errore);
                return;
            }
            // Between the attempts, on this thread: the system is asked for a connection.
            Chiedi_Connessione();
            const bool ancora = Esegui_Lavoro(
                runner, tentativo,
                [&sessione, &runner, risposta, fatto](FtpRunner::End fine, const QString& errore) {
                    if (fine == FtpRunner::End::Failed) {
                        // With the reason in plain words (a certificate refused is not a missing
                        // connection) and the technical text under the details.
                        sessione.Boxes().messageWithDetails(Testo_Connessione_Assente() +
                                                                QStringLiteral("\n\n") +
                                                                Testo_Guasto_Connessione(runner.errorKind()),
                                                            errore);
                    }
                    fatto(fine == FtpRunner::End::Done, fine == FtpRunner::End::Done ? *risposta : errore);
                });
            // The runner refused the second start, so the probe ends with the first attempt's
            // error.
            if (!ancora) {
                fatto(false, errore);
            }
        });
    // The runner is busy: `fatto` is called at once, before Prova_Connessione returns.
    if (!avviato) {
        fatto(false, QCoreApplication::translate("Lavori_Ftp", "Another transfer is running."));
    }
}

}  // namespace velmora
