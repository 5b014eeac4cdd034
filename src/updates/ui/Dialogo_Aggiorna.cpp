/*
 * Drives the update dialog through its states. Showing it schedules the connection probe. A
 * working connection starts the preparation job that gathers the offers, and OK starts the
 * download job. Each job's end callback runs on the dialog's thread and either presents the
 * options or closes the dialog. Workers report through Relay, whose calls are queued back to the
 * dialog. m_stato gates every step, so a callback that arrives after Abort or close returns
 * without effect. Chiudi is the only place that sets Chiuso and calls done.
 */
#include "updates/ui/Dialogo_Aggiorna.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include <QCoreApplication>

#include "output/ui/Lavori_Ftp.h"
#include "platform/ftp/FtpConfig.h"
#include "updates/Messaggi.h"
#include "updates/Versione.h"

namespace velmora {

// The preparation's and the downloads' steps come on the worker thread; each is handed to the
// dialog's thread as a queued call. The dialog outlives every call: its runner, destroyed
// before this relay, joins the thread first, and calls still queued die with the dialog.
class Dialogo_Aggiorna::Relay final : public Eventi_Scaricamento {
public:
    // Holds a plain pointer only; the dialog owns the relay through m_relay, so the relay never
    // outlives the pointer's target.
    explicit Relay(Dialogo_Aggiorna* dialogo) : m_dialogo(dialogo) {}

    // Shows the name of the file now moving and tells the progress display its size in bytes.
    void File(const QString& nome, qint64 byte) override {
        Posta([nome, byte](Dialogo_Aggiorna* d) {
            // The speed-test files are not named.
            d->m_nomeFile->setText(nome);
            d->Progresso().Imposta_Dimensione_Corrente(byte);
        });
    }
    // Restarts the overall progress at the new total byte count.
    void Totale(qint64 byte) override {
        Posta([byte](Dialogo_Aggiorna* d) { d->Progresso().Azzera(byte); });
    }
    void Elenco(int fatti, int totale) override {
        Posta([fatti, totale](Dialogo_Aggiorna* d) {
            // Counts that arrive after the preparation ended are dropped, so a late queued call
            // cannot bring back the listing bar once Fine_Preparazione has hidden it.
            if (d->m_stato != Stato::Preparazione) {
                return;
            }
            // The first count shows the bar and lays out the bottom rows again, so the listing bar
            // gets its own row above the overall bar.
            if (!d->m_barraElenco->isVisible()) {
                d->m_barraElenco->setVisible(true);
                d->Disponi_Fondo();
            }
            // A total of zero still gives a valid range: totale 0 becomes 0..1, and fatti 0 shows
            // an empty bar.
            d->m_barraElenco->setRange(0, std::max(totale, 1));
            d->m_barraElenco->setValue(fatti);
        });
    }
    void Offerte(const velmora::Offerte& parziali) override {
        Posta([parziali](Dialogo_Aggiorna* d) {
            // Partial offers refresh the size labels while the listing runs; after that,
            // Fine_Preparazione has already set the final values.
            if (d->m_stato == Stato::Preparazione) {
                d->Mostra_Offerte(parziali);
            }
        });
    }

private:
    // Runs on the worker thread. Only copies of the pointer and the functor are captured, so
    // nothing on the worker's stack is touched when the call later executes on the dialog's
    // thread.
    template <typename F>
    void Posta(F funzione) {
        Dialogo_Aggiorna* dialogo = m_dialogo;
        QMetaObject::invokeMethod(
            dialogo, [dialogo, funzione] { funzione(dialogo); }, Qt::QueuedConnection);
    }

    Dialogo_Aggiorna* m_dialogo;
};

namespace {

// Builds the sunken, vertically centred labels used for the sizes, the summary, the elapsed time
// and the file name; the label's parent owns it.
QLabel* Campo(QWidget* padre, const char* nome, const QRect& posto, Qt::Alignment allineamento) {
    auto* etichetta = new QLabel(padre);
    etichetta->setObjectName(QString::fromLatin1(nome));
    etichetta->setGeometry(posto);
    etichetta->setAlignment(allineamento | Qt::AlignVCenter);
    etichetta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return etichetta;
}

}  // namespace

// m_relay is built in the initializer list so it exists before any job can report; m_ftp stays
// empty until Avvia_Verifica.
Dialogo_Aggiorna::Dialogo_Aggiorna(Sessione& sessione, const Testi_Aggiornamento& testi,
                                   const QDate& ultimoAggiornamento, bool programmaNuovo, QWidget* parent)
    : Dialogo_Trasferimento(sessione, parent),
      m_testi(testi),
      m_ultimoAggiornamento(ultimoAggiornamento),
      m_programmaNuovo(programmaNuovo),
      m_relay(std::make_unique<Relay>(this)) {
    setObjectName(QStringLiteral("Dialogo_Aggiorna"));
    // Not above every window: its own message boxes, and the user's other programs, must be able
    // to come in front of it.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    Costruisci();
    Imposta_Titolo(m_testi.titolo);
    m_informazioni->setText(m_testi.informazioni);
    m_database->setText(m_testi.database);
    m_immagini->setText(m_testi.immagini);
    m_news->setText(m_testi.news);
    m_programma->setText(m_testi.programma);
    // The version check's answer, with the program option's rule, before anything is offered.
    m_opzioni.programma.selezionata = programmaNuovo;
    m_opzioni.Clic_Programma();
    // Every box stays disabled until Fine_Preparazione enables the ones the offers allow.
    for (QCheckBox* opzione : {m_database, m_immagini, m_news, m_programma}) {
        opzione->setEnabled(false);
    }
    m_database->setChecked(m_opzioni.database.selezionata);
    m_programma->setChecked(m_opzioni.programma.selezionata);

    // One tick per second refreshes the elapsed time while downloading; Avvia_Scaricamento starts
    // it, and Fine_Scaricamento and Chiudi stop it.
    m_orologio.setInterval(1000);
    connect(&m_orologio, &QTimer::timeout, this, &Dialogo_Aggiorna::Mostra_Trascorso);
}

Dialogo_Aggiorna::~Dialogo_Aggiorna() {
    // The runner goes first (declared last): a job still running is aborted and joined.
    m_ftp.reset();
}

// Fixed layout: the title at the top, then the four option rows 22 pixels apart from y 82 to 148
// with their size fields at x 366. The summary and elapsed-time rows follow, then the buttons at y
// 214, then the bottom rows through Disponi_Fondo.
void Dialogo_Aggiorna::Costruisci() {
    setFixedSize(442, 300);
    // The icon label comes from the base dialog and is only moved when it exists.
    if (auto* icona = findChild<QLabel*>(QStringLiteral("Icona"))) {
        icona->setGeometry(8, 4, 32, 32);
    }
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(21);
    Etichetta()->setFont(grande);
    Etichetta()->setGeometry(52, 8, 381, 24);

    m_informazioni = new QLabel(this);
    m_informazioni->setObjectName(QStringLiteral("Informazioni"));
    m_informazioni->setGeometry(12, 40, 429, 37);
    m_informazioni->setAlignment(Qt::AlignCenter);
    m_informazioni->setWordWrap(true);

    struct Riga {
        QCheckBox** opzione;
        QLabel** dimensione;
        const char* nome;
        const char* nomeDimensione;
        int y;
    };
    for (const Riga& r : {Riga{&m_database, &m_kbDatabase, "Opzione_Database", "Kb_Database", 82},
                          Riga{&m_immagini, &m_kbImmagini, "Opzione_Immagini", "Kb_Immagini", 104},
                          Riga{&m_news, &m_kbNews, "Opzione_News", "Kb_News", 126},
                          Riga{&m_programma, &m_kbProgramma, "Opzione_Programma", "Kb_Programma", 148}}) {
        *r.opzione = new QCheckBox(this);
        (*r.opzione)->setObjectName(QString::fromLatin1(r.nome));
        (*r.opzione)->setGeometry(12, r.y, 352, 17);
        // The box is captured by value, so each handler passes its own box to Clic_Opzione.
        QCheckBox* opzione = *r.opzione;
        connect(opzione, &QCheckBox::clicked, this, [this, opzione] { Clic_Opzione(opzione); });
        *r.dimensione = Campo(this, r.nomeDimensione, QRect(366, r.y, 73, 17), Qt::AlignRight);
    }
    m_riepilogo = Campo(this, "Riepilogo", QRect(12, 172, 425, 17), Qt::AlignHCenter);
    m_trascorso = Campo(this, "Tempo_Trascorso", QRect(12, 190, 425, 17), Qt::AlignHCenter);
    // Hidden until a download starts.
    m_trascorso->setVisible(false);

    m_interrompi = new QPushButton(tr("Abort"), this);
    m_interrompi->setObjectName(QStringLiteral("Bottone_Abort"));
    m_interrompi->setGeometry(32, 214, 75, 25);
    m_interrompi->setAutoDefault(false);
    connect(m_interrompi, &QPushButton::clicked, this, &Dialogo_Aggiorna::Interrompi);
    Bottone_Ok()->setGeometry(135, 214, 75, 25);
    // OK and Cancel stay disabled until the offers are ready, so nothing can be chosen or
    // downloaded during the probe or the preparation.
    Bottone_Ok()->setEnabled(false);
    Bottone_Annulla()->setGeometry(231, 214, 75, 25);
    Bottone_Annulla()->setEnabled(false);
    Bottone_Annulla()->setAutoDefault(false);
    connect(Bottone_Ok(), &QPushButton::clicked, this, &Dialogo_Aggiorna::Avvia_Scaricamento);

    // An empty rectangle for now; Disponi_Fondo gives the file name its place.
    m_nomeFile = Campo(this, "Nome_File", QRect(), Qt::AlignHCenter);
    m_barraElenco = new QProgressBar(this);
    m_barraElenco->setObjectName(QStringLiteral("Barra_Elenco"));
    m_barraElenco->setTextVisible(false);
    m_barraElenco->setVisible(false);
    Barra_Totale()->setFixedHeight(10);
    Disponi_Fondo();
}

// The bottom rows, from the bottom up: the status bar, the overall bar, the listing bar while
// it shows, the file name.
void Dialogo_Aggiorna::Disponi_Fondo() {
    constexpr int kStato = 19;
    // With height 300, the status bar goes at y 281 and the overall bar at 271. The listing bar,
    // when shown, goes at 261 and the file name at 244. With the listing bar hidden, the file name
    // goes at 254.
    int y = height() - kStato;
    Barra_Stato()->setGeometry(0, y, width(), kStato);
    y -= 10;
    Barra_Totale()->setGeometry(0, y, width(), 10);
    if (m_barraElenco->isVisible()) {
        y -= 10;
        m_barraElenco->setGeometry(0, y, width(), 10);
    }
    y -= 17;
    m_nomeFile->setGeometry(0, y, width(), 17);
}

void Dialogo_Aggiorna::showEvent(QShowEvent* event) {
    Dialogo_Trasferimento::showEvent(event);
    // m_avviato lets only the first show start the probe. The zero-delay timer lets the window
    // appear before the probe begins.
    if (!m_avviato) {
        m_avviato = true;
        QTimer::singleShot(0, this, &Dialogo_Aggiorna::Avvia_Verifica);
    }
}

// Every state change passes through here, so Stato_Cambiato is emitted for each one.
void Dialogo_Aggiorna::Imposta(Stato stato) {
    m_stato = stato;
    emit Stato_Cambiato(stato);
}

void Dialogo_Aggiorna::Avvia_Verifica() {
    // Only starts from Verifica: a close before the timer fired leaves the state Chiuso, and
    // nothing starts.
    if (m_stato != Stato::Verifica) {
        return;
    }
    try {
        // Reading the supplier's account can throw; the failure is shown and the dialog closes
        // before any job exists.
        m_ftp = std::make_unique<FtpRunner>(readFtpAccount(m_sessione.Cartella()));
    } catch (const FtpError& e) {
        Mostra_Guasto(e.kind(), e.message());
        Chiudi(QDialog::Rejected);
        return;
    }
    Progresso().Collega(*m_ftp);
    // At the end of each transfer the status panel is cleared at once.
    connect(m_ftp.get(), &FtpRunner::transferFinished, this,
            [this](FtpDirection, const QString&, qint64, bool) { Pannello_Stato()->clear(); });
    // The state is checked again because the dialog may have been closed while the probe ran.
    Prova_Connessione(m_sessione, *m_ftp, [this](bool riuscita, const QString&) {
        if (m_stato != Stato::Verifica) {
            return;
        }
        if (!riuscita) {
            // No offer: the options and the buttons go dead and the dialog closes.
            for (QWidget* w : std::initializer_list<QWidget*>{m_database, m_immagini, m_news, m_programma,
                                                              Bottone_Ok(), Bottone_Annulla()}) {
                w->setEnabled(false);
            }
            Chiudi(QDialog::Rejected);
            return;
        }
        Avvia_Preparazione();
    });
}

void Dialogo_Aggiorna::Avvia_Preparazione() {
    Imposta(Stato::Preparazione);
    for (QCheckBox* opzione : {m_database, m_immagini, m_news, m_programma}) {
        opzione->setEnabled(false);
    }
    // The worker lambda captures only copies and the shared result, never this; only the end
    // callback, run on the dialog's thread, touches the members.
    const InstallFolder cartella = m_sessione.Cartella();
    auto risultato = std::make_shared<Offerte>();
    Relay* relay = m_relay.get();
    // The version check is the preparation's first step, on the worker thread under Abort.
    const Programma_Corrente programma{Sessione::Versione_Programma(),
                                       QCoreApplication::applicationDirPath()};
    const bool avviato = Esegui_Lavoro(
        *m_ftp,
        [cartella, relay, risultato, programma](FtpClient& ftp) {
            *risultato = Prepara_Offerte(ftp, cartella, relay, programma);
        },
        [this, risultato](FtpRunner::End fine, const QString& errore) {
            m_offerte = *risultato;
            Fine_Preparazione(fine, errore);
        });
    // When the runner does not take the job, the dialog closes as rejected.
    if (!avviato) {
        Chiudi(QDialog::Rejected);
    }
}

// Called by Relay with partial offers and by Fine_Preparazione with the final ones; only the
// database and news sizes are set here.
void Dialogo_Aggiorna::Mostra_Offerte(const velmora::Offerte& offerte) {
    m_offerte = offerte;
    m_kbDatabase->setText(Testo_Kb(Kb(offerte.database)));
    m_kbNews->setText(Testo_Kb(Kb(offerte.news)));
}

void Dialogo_Aggiorna::Fine_Preparazione(FtpRunner::End fine, const QString& errore) {
    m_barraElenco->setVisible(false);
    Disponi_Fondo();
    // The speed test moved the bars; the downloads start from empty ones.
    Progresso().Azzera(0);
    // An Abort from the user counts even when the runner reports a normal end.
    if (fine == FtpRunner::End::Aborted || m_abortito) {
        Chiudi(QDialog::Rejected);
        return;
    }
    // A failure is told but does not end the dialog: whatever offers were gathered are still
    // presented.
    if (fine == FtpRunner::End::Failed) {
        Mostra_Guasto(m_ftp->errorKind(), errore);
    }
    const Testi& testi = m_sessione.Testi();
    if (m_offerte.firmaProgrammaRifiutata) {
        m_sessione.Boxes().message(
            Testo_Con_Dettagli(testi,
                               Testo_Messaggio(testi, Messaggio_Aggiornamento::Firma_Rifiutata)
                                   .arg(QString::fromLatin1(File_Server::kControllo)),
                               m_offerte.erroreProgramma, m_sessione.Cartella()));
    }
    // The program counts as new when either the earlier version check or this preparation found a
    // newer version.
    m_opzioni = Opzioni_Da_Offerte(m_offerte, m_ultimoAggiornamento, m_sessione.Clock().today(),
                                   m_programmaNuovo || m_offerte.programmaNuovo);
    if (m_offerte.programmaDaSistema) {
        // An installed package: the program is replaced by the system's package manager only.
        m_opzioni.programma = Opzione{false, false, 0};
        // The database option is unlocked explicitly, because the program option can no longer be
        // chosen.
        m_opzioni.database.abilitata = true;
        // The whole sentence does not fit beside the size: a short label, the sentence on hover.
        m_programma->setText(tr("Program: from the package manager"));
        m_programma->setToolTip(Testo_Messaggio(testi, Messaggio_Aggiornamento::Programma_Da_Sistema));
    }
    Mostra_Offerte(m_offerte);
    // The program size is shown only when it is known.
    if (m_opzioni.programma.kb > 0) {
        m_kbProgramma->setText(Testo_Kb(m_opzioni.programma.kb));
    }
    // The pictures' option names how many files are offered, with the size taken from the options.
    if (!m_offerte.immagini.file.isEmpty()) {
        m_immagini->setText(
            Testo_Opzione_Immagini(m_testi.immagini, static_cast<int>(m_offerte.immagini.file.size())));
        m_kbImmagini->setText(Testo_Kb(m_opzioni.immagini.kb));
    }
    Mostra_Opzioni();
    // Mostra_Opzioni enables the boxes from m_opzioni, so the program box is disabled again
    // afterwards for an installed package.
    if (m_offerte.programmaDaSistema) {
        m_programma->setEnabled(false);
    }
    Aggiorna_Riepilogo();
    Bottone_Ok()->setEnabled(true);
    Bottone_Annulla()->setEnabled(true);
    // Scelta is set only now, so OK and the close path accept input only once the offers are
    // complete.
    Imposta(Stato::Scelta);
    emit Offerte_Pronte();
}

// Copies each option's selected and enabled flags onto its box.
void Dialogo_Aggiorna::Mostra_Opzioni() {
    const struct {
        QCheckBox* casella;
        const Opzione& opzione;
    } righe[] = {{m_database, m_opzioni.database},
                 {m_immagini, m_opzioni.immagini},
                 {m_news, m_opzioni.news},
                 {m_programma, m_opzioni.programma}};
    for (const auto& r : righe) {
        r.casella->setChecked(r.opzione.selezionata);
        r.casella->setEnabled(r.opzione.abilitata);
    }
}

// All four boxes are read back first, so m_opzioni matches the screen before the program rule
// runs; only a click on the program box can change the database box.
void Dialogo_Aggiorna::Clic_Opzione(QCheckBox* opzione) {
    m_opzioni.database.selezionata = m_database->isChecked();
    m_opzioni.immagini.selezionata = m_immagini->isChecked();
    m_opzioni.news.selezionata = m_news->isChecked();
    m_opzioni.programma.selezionata = m_programma->isChecked();
    if (opzione == m_programma) {
        m_opzioni.Clic_Programma();
        m_database->setChecked(m_opzioni.database.selezionata);
        m_database->setEnabled(m_opzioni.database.abilitata);
    }
    Aggiorna_Riepilogo();
}

// The summary totals the selected sizes and estimates the time from the seconds per Kb measured
// during the preparation.
void Dialogo_Aggiorna::Aggiorna_Riepilogo() {
    m_riepilogo->setText(Testo_Riepilogo(m_testi.prefissoRiepilogo, m_testi.prefissoTempo,
                                         m_opzioni.Kb_Selezionati(), m_offerte.secondiPerKb));
}

void Dialogo_Aggiorna::Avvia_Scaricamento() {
    // A second click, or a click before the offers are ready, is ignored by the state check.
    if (m_stato != Stato::Scelta) {
        return;
    }
    Imposta(Stato::Scaricamento);
    m_interrompi->setVisible(true);
    // The start time is taken before the first refresh, so the elapsed field shows zero at once.
    m_inizio.start();
    Mostra_Trascorso();
    m_trascorso->setVisible(true);
    m_orologio.start();
    Bottone_Ok()->setEnabled(false);
    Bottone_Annulla()->setEnabled(false);
    Progresso().Azzera(0);

    // The selection is read from the boxes and copied into the job, so the worker never reads
    // widgets.
    Selezione scelta;
    scelta.database = m_database->isChecked();
    scelta.immagini = m_immagini->isChecked();
    scelta.news = m_news->isChecked();
    scelta.programma = m_programma->isChecked();
    const InstallFolder cartella = m_sessione.Cartella();
    auto risultato = std::make_shared<Esito_Scaricamento>();
    Relay* relay = m_relay.get();
    const bool avviato = Esegui_Lavoro(
        *m_ftp,
        [cartella, scelta, relay, risultato](FtpClient& ftp) {
            *risultato = Scarica_Aggiornamenti(ftp, cartella, scelta, relay);
        },
        [this, risultato](FtpRunner::End fine, const QString& errore) {
            m_scaricato = *risultato;
            Fine_Scaricamento(fine, errore);
        });
    if (!avviato) {
        // A refused job goes through the same end path as a failed one: the reason is shown and
        // the dialog still closes as accepted.
        Fine_Scaricamento(FtpRunner::End::Failed, tr("Another transfer is running."));
    }
}

void Dialogo_Aggiorna::Fine_Scaricamento(FtpRunner::End fine, const QString& errore) {
    m_orologio.stop();
    Mostra_Trascorso();
    if (fine == FtpRunner::End::Aborted || m_abortito) {
        Chiudi(QDialog::Rejected);
        return;
    }
    // The news option is cleared and locked when the download reports the news as removed.
    if (m_scaricato.newsTolte) {
        m_news->setChecked(false);
        m_news->setEnabled(false);
    }
    // Files that did not arrive are skipped and told; what did arrive is applied.
    if (fine == FtpRunner::End::Failed && !errore.isEmpty()) {
        // A failure with an empty error text is not shown.
        Mostra_Guasto(m_ftp->errorKind(), errore);
    }
    if (!m_scaricato.errori.isEmpty()) {
        const Testi& testi = m_sessione.Testi();
        const QString frase = Testo_Messaggio(testi, m_scaricato.spazioInsufficiente
                                                         ? Messaggio_Aggiornamento::Spazio_Insufficiente
                                                         : Messaggio_Aggiornamento::File_Non_Scaricati);
        QStringList righe = m_scaricato.errori;
        // At most 12 file lines are listed; for example, 15 errors show the first 12 followed by
        // "(+3)".
        constexpr int kMassimoRighe = 12;
        if (righe.size() > kMassimoRighe) {
            const qsizetype altre = righe.size() - kMassimoRighe;
            righe = righe.mid(0, kMassimoRighe);
            righe << QStringLiteral("(+%1)").arg(altre);
        }
        m_sessione.Boxes().message(
            Testo_Con_Dettagli(testi, frase, righe.join(QLatin1Char('\n')), m_sessione.Cartella()));
    }
    Bottone_Ok()->setEnabled(true);
    Bottone_Annulla()->setEnabled(true);
    // The dialog closes as accepted even after failures, so the caller can apply whatever did
    // arrive.
    Chiudi(QDialog::Accepted);
}

void Dialogo_Aggiorna::Mostra_Trascorso() {
    // Before the first download the timer is invalid and the field is left untouched.
    if (!m_inizio.isValid()) {
        return;
    }
    // Integer division keeps whole seconds only: 2500 ms shows as 2 seconds.
    m_trascorso->setText(Testo_Durata(static_cast<double>(m_inizio.elapsed() / 1000)));
}

void Dialogo_Aggiorna::Interrompi() {
    // Set first so that either end callback closes the dialog as rejected, whatever the job
    // reports.
    m_abortito = true;
    if (m_ftp && m_ftp->isRunning()) {
        // The dialog closes when the job has ended, a few milliseconds from now: nothing the job
        // was writing can land after the dialog has gone.
        m_ftp->abort();
        return;
    }
    Chiudi(QDialog::Rejected);
}

void Dialogo_Aggiorna::reject() {
    if (m_stato == Stato::Chiuso) {
        return;
    }
    // Closing the window, or Escape, while something runs is an Abort.
    if (m_ftp && m_ftp->isRunning()) {
        Interrompi();
        return;
    }
    // With no job running, only Scelta and Verifica close here; in the other states reject does
    // nothing.
    if (m_stato == Stato::Scelta || m_stato == Stato::Verifica) {
        Chiudi(QDialog::Rejected);
    }
}

void Dialogo_Aggiorna::Chiudi(int risultato) {
    // A second call returns here, so an end callback and an Abort cannot both call done.
    if (m_stato == Stato::Chiuso) {
        return;
    }
    m_orologio.stop();
    Imposta(Stato::Chiuso);
    done(risultato);
}

}  // namespace velmora
