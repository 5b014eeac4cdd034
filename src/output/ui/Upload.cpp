/*
 * Drives FTP uploads from windows through a small fixed dialog that shows per-file and overall
 * progress. Progresso_Trasferimento turns the runner's transferStarted, progress, transferFinished
 * and status signals into bar positions and a speed text. Dialogo_Trasferimento lays out the
 * widgets, owns that display and creates its FtpRunner on first use. Esegui_Lavoro runs one job on
 * an idle runner with a one-shot completion callback, and Prova_Connessione builds a connection
 * probe with one retry on top of it. TF_Form_InviaFile chains the probe and the upload job and
 * ends by emitting terminato, which Invia_File and the request helpers use to report the result,
 * call back and free the dialog.
 */
#include "output/ui/Upload.h"

#include <algorithm>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "output/Invio.h"
#include "platform/FtpConfig.h"
#include "session/Formati.h"

namespace velmora {

// --- progress display -----------------------------------------------------------------------------

Progresso_Trasferimento::Progresso_Trasferimento(QProgressBar* barraFile, QProgressBar* barraTotale,
                                                 QLabel* stato, QObject* parent)
    : QObject(parent), m_barraFile(barraFile), m_barraTotale(barraTotale), m_stato(stato) {}

// Each of the runner's four signals maps to one method here. The lambdas drop the arguments the
// display does not use, such as the file name and the extra progress values, because the speed
// shown is computed in avanzamento.
void Progresso_Trasferimento::collega(FtpRunner& runner) {
    connect(&runner, &FtpRunner::status, this, &Progresso_Trasferimento::stato);
    connect(&runner, &FtpRunner::transferStarted, this,
            [this](FtpDirection direzione, const QString&, qint64 totale) { inizio(direzione, totale); });
    connect(&runner, &FtpRunner::progress, this,
            [this](qint64 fatti, qint64, double) { avanzamento(fatti); });
    connect(&runner, &FtpRunner::transferFinished, this,
            [this](FtpDirection, const QString&, qint64, bool completo) { fine(completo); });
}

// Starts a series: the finished bytes are dropped and the overall bar's maximum becomes the series
// total. The per-file bar shows 0 of 0, which imposta turns into 0 of 1.
void Progresso_Trasferimento::azzera(qint64 dimensioneTotale) {
    m_totale = dimensioneTotale;
    m_finiti = 0;
    m_fattiFile = 0;
    m_massimoFile = 0;
    m_velocita = 0;
    imposta(m_barraFile, 0, 0);
    imposta(m_barraTotale, 0, m_totale);
}

QString Progresso_Trasferimento::Testo_Velocita(FtpDirection direzione, double kbAlSecondo) {
    return (direzione == FtpDirection::Upload ? QStringLiteral("Upload speed ")
                                              : QStringLiteral("Download speed ")) +
           formatNumber(kbAlSecondo, QStringLiteral("0.00")) + QStringLiteral(" KB/s");
}

// The per-file maximum prefers the size the runner announces; with 0 or a negative size it falls
// back to m_corrente, the local size set before the transfer. The timer restarts here, so speed is
// measured per transfer.
void Progresso_Trasferimento::inizio(FtpDirection direzione, qint64 annunciati) {
    m_inizio.start();
    m_direzione = direzione;
    m_massimoFile = annunciati > 0 ? annunciati : m_corrente;
    m_fattiFile = 0;
    m_velocita = 0;
    imposta(m_barraFile, 0, m_massimoFile);
    imposta(m_barraTotale, m_finiti, m_totale);
}

void Progresso_Trasferimento::avanzamento(qint64 fatti) {
    m_fattiFile = fatti;
    // The speed is the average since inizio, not a recent rate: 2,097,152 bytes after 2 s gives
    // 1024 KB/s. Without a started timer the elapsed time counts as 0, and the previous speed
    // stays.
    const double secondi = m_inizio.isValid() ? m_inizio.elapsed() / 1000.0 : 0.0;
    // A transfer so fast that no time was measured keeps the speed it had.
    if (secondi > 0) {
        m_velocita = static_cast<double>(fatti) / 1024.0 / secondi;
    }
    m_stato->setText(Testo_Velocita(m_direzione, m_velocita));
    imposta(m_barraFile, fatti, m_massimoFile);
    // The overall position is the finished bytes plus this file's bytes: 300 finished and 50 done
    // shows 350 of the total.
    imposta(m_barraTotale, m_finiti + fatti, m_totale);
}

void Progresso_Trasferimento::fine(bool completo) {
    // Only a complete transfer adds its bytes to m_finiti. The overall bar is not redrawn here; it
    // moves to the new sum at the next inizio or avanzamento.
    if (completo) {
        m_stato->setText(QStringLiteral("Transfer complete."));
        m_finiti += m_fattiFile;
    }
    // A broken transfer counts for nothing: what reached the server is not used.
    m_corrente = 0;
    // m_corrente was cleared as well, so a following transfer that announces no size and gets no
    // new setDimensioneCorrente has a per-file maximum of 0, which is shown as 1.
    m_fattiFile = 0;
    m_velocita = 0;
    imposta(m_barraFile, 0, m_massimoFile);
}

void Progresso_Trasferimento::stato(const QString& testo) {
    m_stato->setText(testo);
}

void Progresso_Trasferimento::imposta(QProgressBar* barra, qint64 valore, qint64 massimo) {
    // A bar whose maximum is 0 would show a busy animation instead of a position.
    massimo = std::max<qint64>(massimo, 1);
    // Qt bars hold int values. When the maximum exceeds INT_MAX, both numbers are divided by
    // powers of 1024 until it fits. Example: a 5,368,709,120-byte total becomes 5,242,880, and
    // 1,073,741,824 bytes done shows as 1,048,576.
    qint64 divisore = 1;
    while (massimo / divisore > std::numeric_limits<int>::max()) {
        divisore *= 1024;
    }
    barra->setRange(0, static_cast<int>(massimo / divisore));
    // The value is clamped to 0..maximum before scaling, so a count above the announced size fills
    // the bar instead of overflowing it.
    barra->setValue(static_cast<int>(std::clamp<qint64>(valore, 0, massimo) / divisore));
}

// --- the dialogs' layout --------------------------------------------------------------------------

Dialogo_Trasferimento::Dialogo_Trasferimento(Sessione& sessione, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sessione(sessione) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // Every widget below is placed with an absolute setGeometry against this fixed 403 x 138 size;
    // no layout manager moves them.
    setFixedSize(403, 138);

    m_icona = new QLabel(this);
    m_icona->setObjectName(QStringLiteral("Icona"));
    m_icona->setGeometry(8, 8, 32, 32);
    // Styles often carry only a small network icon: it is drawn at the layout's 32 x 32.
    m_icona->setPixmap(style()
                           ->standardIcon(QStyle::SP_DriveNetIcon)
                           .pixmap(32, 32)
                           .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_etichetta = new QLabel(this);
    m_etichetta->setObjectName(QStringLiteral("Etichetta_Titolo"));
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(19);
    m_etichetta->setFont(grande);
    // The width of 403 − 52 − 4 = 347 runs from the right of the icon to 4 pixels before the edge.
    m_etichetta->setGeometry(52, 8, width() - 52 - 4, 28);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Bottone_OK"));
    m_ok->setGeometry(120, 64, 75, 25);
    m_ok->setDefault(true);
    m_annulla = new QPushButton(QStringLiteral("Cancel"), this);
    m_annulla->setObjectName(QStringLiteral("Bottone_Annulla"));
    m_annulla->setGeometry(208, 64, 75, 25);
    // Only Cancel is connected. reject is virtual, so TF_Form_InviaFile's override turns Cancel
    // into an abort while a job runs.
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);

    constexpr int kAltezzaStato = 19;
    constexpr int kAltezzaBarra = 17;
    m_barraStato = new QStatusBar(this);
    m_barraStato->setObjectName(QStringLiteral("Barra_Stato"));
    m_barraStato->setSizeGripEnabled(false);
    // The status bar takes the bottom 19 pixels, at y 119. The overall bar sits right above it, at
    // y 102 and 17 pixels high.
    m_barraStato->setGeometry(0, height() - kAltezzaStato, width(), kAltezzaStato);
    m_pannelloFile = new QLabel(m_barraStato);
    m_pannelloFile->setFixedWidth(100);
    m_pannelloStato = new QLabel(m_barraStato);
    m_pannelloStato->setObjectName(QStringLiteral("Pannello_Stato"));
    m_pannelloStato->setFixedWidth(200);
    m_barraStato->addWidget(m_pannelloFile);
    m_barraStato->addWidget(m_pannelloStato);

    m_barraTotale = new QProgressBar(this);
    m_barraTotale->setObjectName(QStringLiteral("Barra_Totale"));
    m_barraTotale->setGeometry(0, height() - kAltezzaStato - kAltezzaBarra, width(), kAltezzaBarra);
    m_barraTotale->setRange(0, 100);
    m_barraTotale->setValue(0);
    m_barraTotale->setTextVisible(false);

    // The per-file bar fills the status bar's first panel.
    m_barraFile = new QProgressBar(m_barraStato);
    m_barraFile->setObjectName(QStringLiteral("Barra_File"));
    // The bar is a child of the status bar, at 1,2 inside it and 100 pixels wide like the first
    // panel. raise() puts it above the panel labels so they do not cover it.
    m_barraFile->setGeometry(1, 2, 100, kAltezzaBarra);
    m_barraFile->setRange(0, 100);
    m_barraFile->setValue(0);
    m_barraFile->setTextVisible(false);
    m_barraFile->raise();

    // Parented to the dialog, so it is deleted with it. It uses the bars and the status panel
    // without owning them.
    m_progresso = new Progresso_Trasferimento(m_barraFile, m_barraTotale, m_pannelloStato, this);
}

Dialogo_Trasferimento::~Dialogo_Trasferimento() = default;

void Dialogo_Trasferimento::setTitolo(const QString& titolo) {
    setWindowTitle(titolo);
    m_etichetta->setText(titolo);
}

FtpRunner* Dialogo_Trasferimento::runner(QString* errore) {
    // Created on the first call only. A failed account read leaves m_runner empty, so the next
    // call tries again. collega runs once per runner, so its signals are never connected twice.
    if (!m_runner) {
        try {
            m_runner = std::make_unique<FtpRunner>(readFtpAccount(m_sessione.cartella()));
        } catch (const FtpError& e) {
            if (errore != nullptr) {
                *errore = e.message();
            }
            return nullptr;
        }
        m_progresso->collega(*m_runner);
    }
    return m_runner.get();
}

void Dialogo_Trasferimento::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Recentred on every show, on the dialog's own screen or on the primary screen when it has
    // none yet. The base handler runs first.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Dialogo_Trasferimento::mostraErrore(const QString& testo) {
    // setWindowFlag hides a visible widget, so each flag change is followed by show(). The flag is
    // lowered only when the dialog is visible and on top. The QPointer checks that the dialog
    // still exists when the box returns, before the flag is put back.
    const bool sopra = isVisible() && windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    QPointer<Dialogo_Trasferimento> self(this);
    if (sopra) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    m_sessione.boxes().error(testo);
    if (sopra && self) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
}

// --- jobs and the probe ---------------------------------------------------------------------------

bool Esegui_Lavoro(FtpRunner& runner, FtpRunner::Job lavoro,
                   std::function<void(FtpRunner::End fine, const QString& errore)> fatto) {
    if (runner.isRunning()) {
        return false;
    }
    // The connection handle is shared with the lambda stored in it, so the lambda can disconnect
    // itself on its first call.
    auto connessione = std::make_shared<QMetaObject::Connection>();
    *connessione = QObject::connect(&runner, &FtpRunner::finished, &runner,
                                    [connessione, fatto](FtpRunner::End fine, const QString& errore) {
                                        // Once: the next job of this runner reports elsewhere.
                                        QObject::disconnect(*connessione);
                                        // fatto is copied to a local before the call, so the call
                                        // does not depend on the disconnected slot's captures
                                        // staying alive.
                                        const auto chiamata = fatto;
                                        chiamata(fine, errore);
                                    });
    // If the runner refuses the job, the connection is undone, so a later job's finished signal
    // cannot reach this fatto.
    if (!runner.start(std::move(lavoro))) {
        QObject::disconnect(*connessione);
        return false;
    }
    return true;
}

void Prova_Connessione(Sessione& sessione, FtpRunner& runner,
                       std::function<void(bool riuscita, const QString& risposta)> fatto) {
    // The job fills the greeting, and the callback reads it after finished. The shared_ptr keeps
    // it alive across both attempts.
    auto risposta = std::make_shared<QString>();
    const FtpRunner::Job tentativo = [risposta](FtpClient& ftp) { *risposta = Tentativo_Connessione(ftp); };
    const bool avviato = Esegui_Lavoro(
        runner, tentativo,
        [&sessione, &runner, risposta, tentativo, fatto](FtpRunner::End fine, const QString& errore) {
            // Done and Aborted end the probe at once: Done passes the greeting, Aborted passes the
            // runner's error text. Only Failed leads to a retry.
            if (fine != FtpRunner::End::Failed) {
                fatto(fine == FtpRunner::End::Done, fine == FtpRunner::End::Done ? *risposta : errore);
                return;
            }
            // Between the attempts, on this thread: the system is asked for a connection.
            Chiedi_Connessione();
            // The second attempt reuses the same job and the same greeting holder. Only its
            // failure shows the message; an abort still ends silently.
            const bool ancora = Esegui_Lavoro(
                runner, tentativo, [&sessione, risposta, fatto](FtpRunner::End fine, const QString& errore) {
                    if (fine == FtpRunner::End::Failed) {
                        // With the reason: a certificate refused is not a missing connection.
                        sessione.boxes().message(
                            Testo_Connessione_Assente() + QStringLiteral("\n\n") +
                            sessione.testi().testo(QStringLiteral("A2101"), QStringLiteral("Details:")) +
                            QLatin1Char(' ') + errore);
                    }
                    fatto(fine == FtpRunner::End::Done, fine == FtpRunner::End::Done ? *risposta : errore);
                });
            // When the retry cannot start, the first attempt's error is reported.
            if (!ancora) {
                fatto(false, errore);
            }
        });
    // A busy runner never calls the callback, so the probe reports that case itself.
    if (!avviato) {
        fatto(false, QStringLiteral("Another transfer is running."));
    }
}

// --- the generic upload ---------------------------------------------------------------------------

TF_Form_InviaFile::TF_Form_InviaFile(Sessione& sessione, QWidget* parent)
    : Dialogo_Trasferimento(sessione, parent) {
    setObjectName(QStringLiteral("TF_Form_InviaFile"));
    // The upload starts by itself; OK has nothing to do.
    ok()->setEnabled(false);
}

void TF_Form_InviaFile::imposta(const QString& cartellaRemota, const QString& fileLocale,
                                const QString& nomeRemoto, bool silenzioso) {
    m_cartella = cartellaRemota;
    m_locale = fileLocale;
    m_remoto = nomeRemoto;
    m_silenzioso = silenzioso;
}

bool TF_Form_InviaFile::avvia() {
    // m_avviato makes the dialog single-use: a second call returns false even after the first
    // upload has ended.
    if (m_avviato) {
        return false;
    }
    m_avviato = true;
    QString errore;
    // An unusable account is reported through terminato like any other failure. The zero-delay
    // timer delivers it after avvia has returned.
    FtpRunner* ftp = runner(&errore);
    if (ftp == nullptr) {
        // After the caller has connected to terminato().
        QTimer::singleShot(0, this, [this, errore] { concludi(false, errore); });
        return true;
    }
    // A missing local file gives size 0. Both the series total and the fallback per-file size come
    // from this one file.
    const qint64 dimensione = QFileInfo(m_locale).size();
    progresso().azzera(dimensione);
    progresso().setDimensioneCorrente(dimensione);
    // A silent upload skips show(), so the dialog stays hidden and concludi never calls done.
    if (!m_silenzioso) {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    // this is captured as a plain pointer. Invia_File frees the dialog only after terminato, which
    // comes after this callback.
    Prova_Connessione(m_sessione, *ftp, [this](bool riuscita, const QString& testo) {
        if (!riuscita) {
            concludi(false, testo);
            return;
        }
        carica();
    });
    return true;
}

void TF_Form_InviaFile::carica() {
    // The job captures copies of the paths, so the runner's thread never reads the dialog's
    // members. runner() is non-null here because avvia already created it.
    const bool avviato = Esegui_Lavoro(
        *runner(),
        [cartella = m_cartella, locale = m_locale, remoto = m_remoto](FtpClient& ftp) {
            Carica_File(ftp, cartella, locale, remoto);
        },
        [this](FtpRunner::End fine, const QString& errore) {
            concludi(fine == FtpRunner::End::Done, errore);
        });
    if (!avviato) {
        concludi(false, QStringLiteral("Another transfer is running."));
    }
}

void TF_Form_InviaFile::concludi(bool riuscito, const QString& errore) {
    // m_errore is cleared on success, so errore() holds text only after a failure.
    m_errore = riuscito ? QString() : errore;
    if (isVisible()) {
        done(riuscito ? QDialog::Accepted : QDialog::Rejected);
    }
    // Emitted whether or not the dialog was shown; terminato comes from nowhere else.
    emit terminato(riuscito);
}

void TF_Form_InviaFile::reject() {
    // While a job runs, Cancel and Escape only abort. Closing is left to concludi, once the job's
    // end is reported.
    if (inCorso()) {
        runner()->abort();
        return;
    }
    QDialog::reject();
}

TF_Form_InviaFile* Invia_File(Sessione& sessione, QWidget* finestra, const QString& cartellaRemota,
                              const QString& fileLocale, bool silenzioso, const QString& titolo,
                              const QString& nomeRemoto, std::function<void(bool riuscito)> fatto) {
    // Parented to finestra, so the dialog also goes away with that window.
    auto* dialogo = new TF_Form_InviaFile(sessione, finestra);
    dialogo->setTitolo(titolo);
    dialogo->imposta(cartellaRemota, fileLocale, nomeRemoto, silenzioso);
    // The dialog is the context object, so the handler is dropped if the dialog is deleted first.
    QObject::connect(dialogo, &TF_Form_InviaFile::terminato, dialogo,
                     [&sessione, dialogo, fatto](bool riuscito) {
                         // In case fatto deletes the dialog, the QPointer keeps the deleteLater
                         // from touching a freed object.
                         QPointer<TF_Form_InviaFile> vivo(dialogo);
                         // No longer the request in progress, for whoever looks for one by name.
                         dialogo->setObjectName(QString());
                         if (!riuscito) {
                             sessione.boxes().message(Testo_Errore_Invio());
                         }
                         if (fatto) {
                             fatto(riuscito);
                         }
                         if (vivo) {
                             vivo->deleteLater();
                         }
                     });
    // avvia's result is not checked: a newly made dialog has never been started.
    dialogo->avvia();
    return dialogo;
}

namespace {
const QString kRichiestaInCorso = QStringLiteral("Richiesta_BackOrders");
}

TF_Form_InviaFile* Richiesta_BackOrders(Sessione& sessione, QWidget* finestra,
                                        std::function<void(bool riuscito)> fatto) {
    // The in-progress check looks for a dialog by object name among finestra's direct children.
    // With no finestra it cannot look, so a new request always starts.
    if (finestra != nullptr &&
        finestra->findChild<TF_Form_InviaFile*>(kRichiestaInCorso, Qt::FindDirectChildrenOnly) != nullptr) {
        return nullptr;
    }
    const QString percorso = Prepara_BackOrders(sessione);
    TF_Form_InviaFile* dialogo =
        Invia_File(sessione, finestra, QString::fromLatin1(Cartelle_Server::kBackOrders), percorso, true,
                   QString(), QFileInfo(percorso).fileName(), [&sessione, fatto](bool riuscito) {
                       if (riuscito) {
                           try {
                               // A failure to show the success message is shown as an error; fatto
                               // still receives the upload's result.
                               sessione.boxes().message(sessione.testi().testo(QStringLiteral("M2")));
                           } catch (const std::exception& e) {
                               sessione.boxes().error(Testo_Errore(e));
                           }
                       }
                       if (fatto) {
                           fatto(riuscito);
                       }
                   });
    // The name is set after Invia_File returns, and the terminato handler clears it when the
    // upload ends.
    dialogo->setObjectName(kRichiestaInCorso);
    return dialogo;
}

void Segnala_Aggiornamento(Sessione& sessione, QWidget* finestra, std::function<void(bool riuscito)> fatto) {
    QString percorso;
    try {
        // A failure to prepare the file ends as false, with no upload and no message.
        percorso = Prepara_Aggiornamento(sessione);
    } catch (const std::exception&) {
        if (fatto) {
            fatto(false);
        }
        return;
    }
    Invia_File(sessione, finestra, QString::fromLatin1(Cartelle_Server::kAggUltimati), percorso, true,
               QString(), QFileInfo(percorso).fileName(), [percorso, fatto](bool riuscito) {
                   // The prepared file is removed on success and on failure alike, before fatto
                   // runs.
                   QFile::remove(percorso);
                   if (fatto) {
                       fatto(riuscito);
                   }
               });
}

}  // namespace velmora
