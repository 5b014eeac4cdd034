/*
 * Holds the send dialog and the flow around it. Invia_Ordine writes the order files, creates the
 * dialog as a child of `finestra`, and connects finished() to a deferred step that runs
 * concludiInvio and deletes the dialog. Inside the dialog, Invia checks both files, resets the
 * progress and runs Carica_Ordine through Esegui_Lavoro. The end callback then accepts, rejects or
 * shows the error. reject() and that callback share m_annullando, so a Cancel during a transfer
 * becomes an abort, and the dialog closes only when the runner reports its end.
 */
#include "output/ui/Spedisci.h"

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "output/ui/Anteprima.h"

namespace velmora {

TF_Form_Spedisci::TF_Form_Spedisci(Sessione& sessione, QWidget* parent)
    : Dialogo_Trasferimento(sessione, parent) {
    setObjectName(QStringLiteral("TF_Form_Spedisci"));
    connect(ok(), &QPushButton::clicked, this, &TF_Form_Spedisci::Invia);
}

void TF_Form_Spedisci::apri() {
    // show() rather than exec(): the caller gets control back at once, and the outcome arrives
    // only through finished().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TF_Form_Spedisci::Invia() {
    // A click while a transfer runs does nothing.
    if (inCorso()) {
        return;
    }
    const QDir ordini(m_sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders)));
    const QString testo = ordini.filePath(m_nomeBase + QStringLiteral(".txt"));
    const QString pdf = ordini.filePath(m_nomeBase + QStringLiteral(".pdf"));
    // Both files must exist before any connection is made; the first missing one is shown, and
    // nothing is uploaded.
    for (const QString& file : {testo, pdf}) {
        if (!QFileInfo(file).isFile()) {
            mostraErrore(
                QStringLiteral("The order file %1 does not exist.").arg(QDir::toNativeSeparators(file)));
            return;
        }
    }
    QString errore;
    // When no runner is available, `errore` holds the reason.
    FtpRunner* ftp = runner(&errore);
    if (ftp == nullptr) {
        mostraErrore(errore);
        return;
    }
    // A new attempt counts its bytes from 0 again.
    progresso().azzera(QFileInfo(testo).size() + QFileInfo(pdf).size());
    pannelloStato()->clear();
    // OK stays disabled until the end callback turns it on again, so the same order cannot be
    // started twice.
    ok()->setEnabled(false);
    // Cleared so that a Cancel left over from an earlier attempt does not close this one.
    m_annullando = false;
    auto nomi = std::make_shared<Nomi_Remoti>();
    const bool avviato = Esegui_Lavoro(
        *ftp, [testo, pdf, nomi](FtpClient& client) { *nomi = Carica_Ordine(client, testo, pdf); },
        [this, nomi](FtpRunner::End fine, const QString& errore) {
            ok()->setEnabled(true);
            annulla()->setEnabled(true);
            if (fine == FtpRunner::End::Done) {
                m_remoti = *nomi;
                // QDialog::accept and QDialog::reject are called directly, so the overridden
                // reject above, which aborts while a transfer is still marked as running, is not
                // entered again.
                QDialog::accept();
            } else if (m_annullando || fine == FtpRunner::End::Aborted) {
                m_annullando = false;
                QDialog::reject();
            } else {
                mostraErrore(errore);
            }
        });
    // The runner was busy: OK is turned on again, and the end callback will never run.
    if (!avviato) {
        ok()->setEnabled(true);
    }
}

void TF_Form_Spedisci::reject() {
    if (inCorso()) {
        // Closes once the transfer has stopped, which takes a fraction of a second.
        m_annullando = true;
        annulla()->setEnabled(false);
        // The end callback sees m_annullando and closes the dialog.
        runner()->abort();
        return;
    }
    QDialog::reject();
}

namespace {

// Shows the program text stored under `codice`; a failure to look up the text is shown as an error
// instead.
void mostraTesto(Sessione& sessione, const char* codice) {
    try {
        sessione.boxes().message(sessione.testi().testo(QString::fromLatin1(codice)));
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
    }
}

// Steps after the dialog: favourites, preview, deletion, M1. Returns whether the order went out.
bool concludiInvio(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra, const QString& nome,
                   bool inviato, const std::function<bool()>& cancellaOrdine) {
    if (inviato) {
        Segna_Preferiti(sessione, nome);
        try {
            // Read now, while the order is still in the tables.
            const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(sessione, gestione);
            if (!dati) {
                return true;  // the program was ended while the customer was loaded
            }
            Mostra_Anteprima(*dati, finestra);
        } catch (const std::exception& e) {
            sessione.boxes().error(Testo_Errore(e));
        }
        // The program ended during the preview: the order counts as sent but is not deleted, and
        // no M1 is shown.
        if (sessione.terminata()) {
            return true;
        }
        // The supplier has the order: it leaves the tables even when the preview failed, so that
        // it is never sent twice.
        const bool cancellato = cancellaOrdine ? cancellaOrdine() : Cancella_Ordine_Inviato(sessione);
        // The deletion failed: the order still went out, so the result is true, and M1 is skipped.
        if (!cancellato) {
            return true;
        }
    }
    if (!sessione.terminata()) {
        mostraTesto(sessione, "M1");
    }
    // After Cancel or a failure this is false, once M1 has been shown.
    return inviato;
}

}  // namespace

TF_Form_Spedisci* Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra,
                               std::function<bool()> cancellaOrdine,
                               std::function<void(bool inviato)> inviato) {
    if (finestra != nullptr) {
        // Only a visible dialog directly owned by `finestra` blocks a new send; a hidden one, such
        // as one waiting for its deleteLater, does not.
        if (auto* aperto = finestra->findChild<TF_Form_Spedisci*>(QString(), Qt::FindDirectChildrenOnly);
            aperto != nullptr && aperto->isVisible()) {
            return nullptr;  // one send at a time
        }
    }
    std::optional<File_Ordine> file;
    try {
        file = Crea_File_Ordine(sessione, gestione);
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
        return nullptr;
    }
    // No order files were made: nothing is shown here, and `inviato` is not called.
    if (!file) {
        return nullptr;
    }
    QString titolo;
    try {
        titolo = sessione.testi().testo(QStringLiteral("A46"));
    } catch (const std::exception& e) {
        // The dialog cannot be made: the send goes on with its closing message.
        sessione.boxes().error(Testo_Errore(e));
        mostraTesto(sessione, "M1");
        if (inviato) {
            inviato(false);
        }
        return nullptr;
    }
    auto* dialogo = new TF_Form_Spedisci(sessione, finestra);
    dialogo->setNomeBase(file->nome);
    dialogo->setTitolo(titolo);
    // The base name is copied so that the closure does not read it back through the dialog.
    const QString nome = file->nome;
    QObject::connect(dialogo, &QDialog::finished, dialogo,
                     [&sessione, &gestione, finestra, dialogo, nome, cancellaOrdine, inviato](int risultato) {
                         // From the event loop, once the dialog's own click has been handled.
                         QTimer::singleShot(0, dialogo, [=, &sessione, &gestione] {
                             const bool esito = concludiInvio(sessione, gestione, finestra, nome,
                                                              risultato == QDialog::Accepted, cancellaOrdine);
                             // The dialog is deleted only after concludiInvio. Because the timer's
                             // context is the dialog, the deferred step is dropped if the dialog
                             // is destroyed before it runs.
                             dialogo->deleteLater();
                             if (inviato) {
                                 inviato(esito);
                             }
                         });
                     });
    dialogo->apri();
    return dialogo;
}

}  // namespace velmora
