/*
 * Uploads one local file into a remote folder through a transfer dialog. Imposta stores the target
 * and Avvia starts the work: it fetches the runner, probes the connection, then Carica runs
 * Carica_File. Every outcome goes through Concludi, which emits Terminato. Invia_File connects
 * that signal to the error box, the caller's callback and the dialog's deletion.
 * Richiesta_BackOrders and Segnala_Aggiornamento prepare a file and hand it to Invia_File.
 */
#include "output/ui/Dialogo_Invia_File.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "output/Invio.h"
#include "output/ui/Lavori_Ftp.h"

namespace velmora {

Dialogo_Invia_File::Dialogo_Invia_File(Sessione& sessione, QWidget* parent)
    : Dialogo_Trasferimento(sessione, parent) {
    setObjectName(QStringLiteral("Dialogo_Invia_File"));
    // The upload starts by itself; OK has nothing to do.
    Bottone_Ok()->setEnabled(false);
}

void Dialogo_Invia_File::Imposta(const QString& cartellaRemota, const QString& fileLocale,
                                 const QString& nomeRemoto, bool silenzioso) {
    m_cartella = cartellaRemota;
    m_locale = fileLocale;
    m_remoto = nomeRemoto;
    m_silenzioso = silenzioso;
}

bool Dialogo_Invia_File::Avvia() {
    // Each dialog uploads at most once; a later call starts nothing.
    if (m_avviato) {
        return false;
    }
    m_avviato = true;
    QString errore;
    FtpRunner* ftp = Esecutore(&errore);
    if (ftp == nullptr) {
        // After the caller has connected to Terminato().
        QTimer::singleShot(0, this, [this, errore] { Concludi(false, errore); });
        return true;
    }
    // The whole file size is both the total and the current item; a missing file gives 0.
    const qint64 dimensione = QFileInfo(m_locale).size();
    Progresso().Azzera(dimensione);
    Progresso().Imposta_Dimensione_Corrente(dimensione);
    if (!m_silenzioso) {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    // A failed probe concludes with the probe's text, and nothing is uploaded.
    Prova_Connessione(m_sessione, *ftp, [this](bool riuscita, const QString& testo) {
        if (!riuscita) {
            Concludi(false, testo);
            return;
        }
        Carica();
    });
    return true;
}

void Dialogo_Invia_File::Carica() {
    // The job gets copies of the target strings rather than reading the dialog's members while it
    // runs.
    const bool avviato = Esegui_Lavoro(
        *Esecutore(),
        [cartella = m_cartella, locale = m_locale, remoto = m_remoto](FtpClient& ftp) {
            Carica_File(ftp, cartella, locale, remoto);
        },
        [this](FtpRunner::End fine, const QString& errore) {
            Concludi(fine == FtpRunner::End::Done, errore);
        });
    // False when the runner already has a job.
    if (!avviato) {
        Concludi(false, tr("Another transfer is running."));
    }
}

void Dialogo_Invia_File::Concludi(bool riuscito, const QString& errore) {
    m_errore = riuscito ? QString() : errore;
    // A silent dialog is never shown, so only Terminato reports the end.
    if (isVisible()) {
        done(riuscito ? QDialog::Accepted : QDialog::Rejected);
    }
    emit Terminato(riuscito);
}

void Dialogo_Invia_File::reject() {
    // While running, Cancel only aborts; the end handler then concludes with the runner's result.
    if (In_Corso()) {
        Esecutore()->abort();
        return;
    }
    QDialog::reject();
}

Dialogo_Invia_File* Invia_File(Sessione& sessione, QWidget* finestra, const QString& cartellaRemota,
                               const QString& fileLocale, bool silenzioso, const QString& titolo,
                               const QString& nomeRemoto, std::function<void(bool riuscito)> fatto) {
    auto* dialogo = new Dialogo_Invia_File(sessione, finestra);
    dialogo->Imposta_Titolo(titolo);
    dialogo->Imposta(cartellaRemota, fileLocale, nomeRemoto, silenzioso);
    QObject::connect(dialogo, &Dialogo_Invia_File::Terminato, dialogo,
                     [&sessione, dialogo, fatto](bool riuscito) {
                         // The callback may destroy the dialog, for example along with the window
                         // that owns it; the guard keeps deleteLater from touching a freed object.
                         QPointer<Dialogo_Invia_File> vivo(dialogo);
                         // No longer the request in progress, for whoever looks for one by name.
                         dialogo->setObjectName(QString());
                         if (!riuscito) {
                             // Shown for silent uploads too.
                             sessione.Boxes().message(Testo_Errore_Invio());
                         }
                         if (fatto) {
                             fatto(riuscito);
                         }
                         if (vivo) {
                             vivo->deleteLater();
                         }
                     });
    dialogo->Avvia();
    return dialogo;
}

namespace {
const QString kRichiestaInCorso = QStringLiteral("Richiesta_BackOrders");
}

Dialogo_Invia_File* Richiesta_BackOrders(Sessione& sessione, QWidget* finestra,
                                         std::function<void(bool riuscito)> fatto) {
    // A request in progress is found by object name among the window's direct children. The name
    // is cleared in the Terminato handler, so the next press works once the first request has
    // ended. Without a window there is no check.
    if (finestra != nullptr &&
        finestra->findChild<Dialogo_Invia_File*>(kRichiestaInCorso, Qt::FindDirectChildrenOnly) != nullptr) {
        return nullptr;
    }
    const QString percorso = Prepara_BackOrders(sessione);
    Dialogo_Invia_File* dialogo =
        Invia_File(sessione, finestra, QString::fromLatin1(Cartelle_Server::kBackOrders), percorso, true,
                   QString(), QFileInfo(percorso).fileName(), [&sessione, fatto](bool riuscito) {
                       if (riuscito) {
                           try {
                               // Fetching the text can throw; the error is shown, and `fatto`
                               // still gets the result.
                               sessione.Boxes().message(sessione.Testi().Testo(QStringLiteral("M2")));
                           } catch (const std::exception& e) {
                               sessione.Boxes().error(Testo_Errore(e));
                           }
                       }
                       if (fatto) {
                           fatto(riuscito);
                       }
                   });
    // When there is no runner, Terminato is deferred to the event loop, so the name is set here
    // before the handler clears it.
    dialogo->setObjectName(kRichiestaInCorso);
    return dialogo;
}

void Segnala_Aggiornamento(Sessione& sessione, QWidget* finestra, std::function<void(bool riuscito)> fatto) {
    QString percorso;
    try {
        // A failed preparation reports false and creates no dialog.
        percorso = Prepara_Aggiornamento(sessione);
    } catch (const std::exception&) {
        if (fatto) {
            fatto(false);
        }
        return;
    }
    Invia_File(sessione, finestra, QString::fromLatin1(Cartelle_Server::kAggUltimati), percorso, true,
               QString(), QFileInfo(percorso).fileName(), [percorso, fatto](bool riuscito) {
                   // The local copy is deleted on both outcomes.
                   QFile::remove(percorso);
                   if (fatto) {
                       fatto(riuscito);
                   }
               });
}

}  // namespace velmora
