#include "output/ui/Dialogo_Spedisci.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "output/Preferiti.h"
#include "output/Registro_Invii.h"
#include "output/Stampa_Ordine.h"
#include "output/ui/Anteprima.h"
#include "output/ui/Lavori_Ftp.h"
#include "platform/ftp/FtpConfig.h"

namespace velmora {

Dialogo_Spedisci::Dialogo_Spedisci(Sessione& sessione, QWidget* parent)
    : Dialogo_Trasferimento(sessione, parent) {
    setObjectName(QStringLiteral("Dialogo_Spedisci"));
    connect(Bottone_Ok(), &QPushButton::clicked, this, &Dialogo_Spedisci::Invia);
}

void Dialogo_Spedisci::Apri() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void Dialogo_Spedisci::Invia() {
    if (In_Corso()) {
        return;
    }
    const QDir ordini(m_sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders)));
    const QString testo = ordini.filePath(m_nomeBase + QStringLiteral(".txt"));
    const QString pdf = ordini.filePath(m_nomeBase + QStringLiteral(".pdf"));
    for (const QString& file : {testo, pdf}) {
        if (!QFileInfo(file).isFile()) {
            Mostra_Errore(tr("The order file %1 does not exist.").arg(QDir::toNativeSeparators(file)));
            return;
        }
    }
    QString errore;
    FtpRunner* ftp = Esecutore(&errore);
    if (ftp == nullptr) {
        Mostra_Guasto(FtpErrorKind::Configuration, errore);
        return;
    }
    // A new attempt counts its bytes from 0 again.
    Progresso().Azzera(QFileInfo(testo).size() + QFileInfo(pdf).size());
    Pannello_Stato()->clear();
    Bottone_Ok()->setEnabled(false);
    m_annullando = false;
    auto nomi = std::make_shared<Nomi_Remoti>();
    auto tolti = std::make_shared<bool>(true);
    const QString cartella = ordini.path();
    const QString base = m_nomeBase;
    m_restiTolti = false;
    const bool avviato = Esegui_Lavoro(
        *ftp,
        [testo, pdf, nomi, tolti, cartella, base](FtpClient& client) {
            // The names go into the send's mark before anything is stored (a file of its own:
            // nothing of the window is touched from this thread).
            *nomi = Carica_Ordine(
                client, testo, pdf,
                [&cartella, &base](const Nomi_Remoti& scelti) {
                    try {
                        registro_invii::Scrivi_In_Corso(cartella, base, scelti);
                    } catch (const std::runtime_error& e) {
                        throw FtpError(FtpErrorKind::LocalFile, QString::fromLocal8Bit(e.what()));
                    }
                },
                tolti.get());
        },
        [this, nomi, tolti](FtpRunner::End fine, const QString& errore) {
            Bottone_Ok()->setEnabled(true);
            Bottone_Annulla()->setEnabled(true);
            m_restiTolti = fine != FtpRunner::End::Done && *tolti;
            if (fine == FtpRunner::End::Done) {
                m_remoti = *nomi;
                QDialog::accept();
            } else if (m_annullando || fine == FtpRunner::End::Aborted) {
                m_annullando = false;
                QDialog::reject();
            } else {
                Mostra_Guasto(Esecutore()->errorKind(), errore);
            }
        });
    if (!avviato) {
        Bottone_Ok()->setEnabled(true);
    }
}

void Dialogo_Spedisci::reject() {
    if (In_Corso()) {
        // Closes once the transfer has stopped, which takes a fraction of a second.
        m_annullando = true;
        Bottone_Annulla()->setEnabled(false);
        Esecutore()->abort();
        return;
    }
    QDialog::reject();
}

namespace {

// Steps after the dialog. Sent: the printout is read while the order is still in the tables, the
// send is concluded at once and durably (mark, favourites, order deleted), then the preview and
// M1. Not sent: M1 with the note that the order is still there; the send's mark goes when no
// file of it is left on the server. Returns whether the order went out.
bool Concludi_Invio(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra, const QString& nome,
                   const std::optional<Nomi_Remoti>& remoti, bool restiTolti,
                   const std::function<bool()>& cancellaOrdine) {
    const QString ordini = sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    if (!remoti) {
        if (restiTolti) {
            registro_invii::Togli_In_Corso(ordini, nome);
        }
        if (!sessione.Terminata()) {
            Mostra_Chiusura_Invio(sessione, false);
        }
        return false;
    }
    std::optional<Dati_Stampa> dati;
    try {
        dati = Leggi_Dati_Stampa(sessione, gestione);
    } catch (const std::exception& e) {
        sessione.Boxes().error(Testo_Errore(e));
    }
    if (sessione.Terminata()) {
        return true;  // the program was ended while the customer was loaded
    }
    // The supplier has the order: it leaves the tables before anything else is shown, so that
    // it is never sent twice, whatever ends the program while the preview is open.
    bool cancellato = false;
    try {
        cancellato = Concludi_Invio(sessione, nome, *remoti, cancellaOrdine);
    } catch (const std::exception& e) {
        sessione.Boxes().error(Testo_Errore(e));
    }
    if (!cancellato || sessione.Terminata()) {
        return true;
    }
    if (dati) {
        try {
            Mostra_Anteprima(*dati, finestra);
        } catch (const std::exception& e) {
            sessione.Boxes().error(Testo_Errore(e));
        }
    }
    if (!sessione.Terminata()) {
        Mostra_Chiusura_Invio(sessione, true);
    }
    return true;
}

}  // namespace

Esito_Recupero Completa_Invii_Interrotti(Sessione& sessione, const std::function<bool()>& cancellaOrdine) {
    const QString ordini = sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    // Settled from the orders folder alone when it can be; the server is asked only about a send
    // that may have arrived, which is rare and quick, while the window waits.
    Esito_Recupero esito = Completa_Invii_Interrotti(sessione, nullptr, cancellaOrdine);
    if (!esito.sospesi.isEmpty() && !sessione.Terminata()) {
        std::optional<FtpClient> ftp;
        try {
            ftp.emplace(readFtpAccount(sessione.Cartella()));
        } catch (const FtpError&) {
        }
        if (ftp) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const Esito_Recupero server = Completa_Invii_Interrotti(sessione, &*ftp, cancellaOrdine);
            QApplication::restoreOverrideCursor();
            esito.completati += server.completati;
            esito.annullati += server.annullati;
            esito.sospesi = server.sospesi;
        }
    }
    for (const QString& nome : esito.completati) {
        sessione.Boxes().message(Testo_Invio_Completato(sessione, nome));
    }
    return esito;
}

Dialogo_Spedisci* Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra,
                               std::function<bool()> cancellaOrdine,
                               std::function<void(bool inviato)> inviato) {
    if (finestra != nullptr) {
        if (auto* aperto = finestra->findChild<Dialogo_Spedisci*>(QString(), Qt::FindDirectChildrenOnly);
            aperto != nullptr && aperto->isVisible()) {
            return nullptr;  // one send at a time
        }
    }
    // A send cut short earlier is settled first: its order may be this one, already sent.
    const Esito_Recupero recupero = Completa_Invii_Interrotti(sessione, cancellaOrdine);
    if (sessione.Terminata()) {
        return nullptr;
    }
    if (!recupero.sospesi.isEmpty()) {
        sessione.Boxes().error(Testo_Invio_Sospeso(sessione, recupero.sospesi.first()));
        return nullptr;
    }
    std::optional<File_Ordine> file;
    try {
        if (Ordine(sessione).Numero_Righe() == 0) {
            sessione.Boxes().message(Testo_Ordine_Vuoto(sessione));
            return nullptr;
        }
        file = Crea_File_Ordine(sessione, gestione);
        if (file) {
            registro_invii::Scrivi_In_Corso(
                sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders)), file->nome);
        }
    } catch (const std::exception& e) {
        sessione.Boxes().error(Testo_Errore(e));
        return nullptr;
    }
    if (!file) {
        return nullptr;
    }
    QString titolo;
    try {
        titolo = sessione.Testi().Testo(QStringLiteral("A46"));
    } catch (const std::exception& e) {
        // The dialog cannot be made: the send goes on with its closing message.
        sessione.Boxes().error(Testo_Errore(e));
        registro_invii::Togli_In_Corso(sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders)),
                                       file->nome);
        Mostra_Chiusura_Invio(sessione, false);
        if (inviato) {
            inviato(false);
        }
        return nullptr;
    }
    auto* dialogo = new Dialogo_Spedisci(sessione, finestra);
    dialogo->Imposta_Nome_Base(file->nome);
    dialogo->Imposta_Titolo(titolo);
    const QString nome = file->nome;
    QObject::connect(dialogo, &QDialog::finished, dialogo,
                     [&sessione, &gestione, finestra, dialogo, nome, cancellaOrdine, inviato](int risultato) {
                         // From the event loop, once the dialog's own click has been handled.
                         QTimer::singleShot(0, dialogo, [=, &sessione, &gestione] {
                             const bool esito = Concludi_Invio(
                                 sessione, gestione, finestra, nome,
                                 risultato == QDialog::Accepted ? dialogo->Remoti() : std::nullopt,
                                 dialogo->Resti_Tolti(), cancellaOrdine);
                             dialogo->deleteLater();
                             if (inviato) {
                                 inviato(esito);
                             }
                         });
                     });
    dialogo->Apri();
    return dialogo;
}

}  // namespace velmora
