/*
 * Gathers order lines from typed, pasted or imported text into a preview table and adds the
 * addable ones to the order in one step. Each text joins the queue m_coda. Avvia_Prossima turns
 * the front text into a Lettura_Rapida, and the zero-interval timer m_passo calls Passo, which
 * reads lines in slices of about kFettaMs and appends the rows to Modello_Rapido. Concludi_Lettura
 * marks states and starts the next queued text, while Annulla_Lettura drops the queue and the
 * current read's rows. Aggiungi writes the addable rows through Rapido and removes them from the
 * preview; m_aggiunta blocks closing meanwhile, and Aggiorna_Stato keeps summary, progress bar and
 * buttons in step.
 */
#include "orders/ui/Dialogo_Ordine_Rapido.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/files/InstallFolder.h"
#include "orders/ui/Delegato_Rapido.h"

namespace velmora {

namespace {

// A part of a read: short enough that the dialog answers between two parts.
constexpr int kFettaMs = 50;
// A wait that nobody notices: an add this short does not turn the event loop.
constexpr int kAttesaBreve = 100;
// Passo reads at most this many lines per Avanza call and prepares at most kCodiciPerGiro codes
// per Prepara_Tabella call, repeating both until the slice is used up.
constexpr qsizetype kLineePerGiro = 64;
constexpr int kCodiciPerGiro = 2000;

QString Numero(qsizetype n) {
    // Counts use Italian digit grouping, so 12345 shows as "12.345".
    return QLocale(QLocale::Italian).toString(static_cast<qlonglong>(n));
}

}  // namespace

Dialogo_Ordine_Rapido::Dialogo_Ordine_Rapido(Sessione& sessione, Ordine& ordine, QWidget* parent)
    : QDialog(parent), m_sessione(sessione), m_rapido(sessione, ordine) {
    setObjectName(QStringLiteral("Dialogo_Ordine_Rapido"));
    // The dialog is the model's parent, so the model lives as long as the dialog.
    m_modello = new Modello_Rapido(sessione, m_rapido, this);
    // Reads wait for the table of codes without regard to case rather than read it in one go.
    m_rapido.Set_Attendi_Tabella(true);
    Costruisci();
    Applica_Testi();
    // With a zero interval, Passo runs again each time the event loop has handled what is pending,
    // which lets painting and input interleave with a read.
    m_passo.setInterval(0);
    connect(&m_passo, &QTimer::timeout, this, &Dialogo_Ordine_Rapido::Passo);
    connect(m_modello, &Modello_Rapido::Cambiato, this, &Dialogo_Ordine_Rapido::Aggiorna_Stato);
    connect(m_modello, &Modello_Rapido::Errore, this,
            [this](const QString& t) { m_sessione.Boxes().error(t); });
    // Importa asks this function for a path, so the chooser can be replaced. It starts in the
    // orders folder when that folder exists, else in the home folder, and the filter lists both
    // letter cases.
    m_sceltaFile = [this] {
        const QString ordini = m_sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
        return QFileDialog::getOpenFileName(this, tr("Import file..."),
                                            QDir(ordini).exists() ? ordini : QDir::homePath(),
                                            QStringLiteral("*.txt *.csv *.TXT *.CSV;;*"));
    };
    // The first call fills the summary and button states for the empty preview.
    Aggiorna_Stato();
}

Dialogo_Ordine_Rapido::~Dialogo_Ordine_Rapido() = default;

QPushButton* Dialogo_Ordine_Rapido::Bottone(Tasto b) const {
    // Tasto values index m_bottoni, and Costruisci names the buttons in the order of its nomi
    // list, so the enum and that list must keep the same order.
    return m_bottoni[static_cast<int>(b)];
}

void Dialogo_Ordine_Rapido::Costruisci() {
    auto* layout = new QVBoxLayout(this);

    m_istruzioni = new QLabel(this);
    m_istruzioni->setObjectName(QStringLiteral("Istruzioni"));
    m_istruzioni->setWordWrap(true);
    layout->addWidget(m_istruzioni);

    auto* riga = new QHBoxLayout;
    m_linea = new QLineEdit(this);
    m_linea->setObjectName(QStringLiteral("Linea"));
    m_linea->setClearButtonEnabled(true);
    // The filter catches Paste in the box and refreshes the buttons on each key release.
    m_linea->installEventFilter(this);
    connect(m_linea, &QLineEdit::returnPressed, this, [this] {
        const QString testo = m_linea->text();
        // A blank or whitespace-only line is neither read nor cleared.
        if (!testo.trimmed().isEmpty()) {
            m_linea->clear();
            Leggi_Testo(testo);
        }
    });
    riga->addWidget(m_linea, 1);
    const char* nomi[] = {"Incolla", "Importa", "Copia", "Rimuovi", "Annulla", "Aggiungi", "Chiudi"};
    // The count 7 must match the entries of nomi and the size of m_bottoni.
    for (int i = 0; i < 7; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Bottone_") + QString::fromLatin1(nomi[i]));
        // Enter belongs to the line box (a typed line, a scanned barcode), never to a button.
        b->setAutoDefault(false);
        b->setDefault(false);
        m_bottoni[i] = b;
    }
    riga->addWidget(Bottone(Tasto::Incolla));
    riga->addWidget(Bottone(Tasto::Importa));
    layout->addLayout(riga);

    m_tabella = new QTableView(this);
    m_tabella->setObjectName(QStringLiteral("Anteprima"));
    m_tabella->setModel(m_modello);
    m_tabella->setItemDelegate(new Delegato_Rapido(m_tabella));
    m_tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabella->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AnyKeyPressed lets typing on a row start editing its cell.
    m_tabella->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    m_tabella->setWordWrap(false);
    m_tabella->setAlternatingRowColors(false);
    // Many lines: fixed row heights, no sizing to contents.
    m_tabella->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's height plus 6 pixels.
    m_tabella->verticalHeader()->setDefaultSectionSize(m_tabella->fontMetrics().height() + 6);
    m_tabella->verticalHeader()->hide();
    QHeaderView* titoli = m_tabella->horizontalHeader();
    titoli->setStretchLastSection(false);
    // Starting widths, one per column; the state column is widened below and the description
    // column is refitted by Larghezza_Descrizione.
    int larghezze[Modello_Rapido::kColonne] = {40, 130, 100, 60, 200, 34, 74, 80, 120};
    // The state is read whole in every language: as wide as its longest text, in bold.
    QFont grassetto = m_tabella->font();
    grassetto.setBold(true);
    const QFontMetrics metriche(grassetto);
    for (const Stato_Rapido stato :
         {Stato_Rapido::Trovato, Stato_Rapido::Gia_In_Ordine, Stato_Rapido::Ripetuto,
          Stato_Rapido::Codice_Sconosciuto, Stato_Rapido::Ambiguo, Stato_Rapido::Quantita_Errata}) {
        // Each state text is measured in bold plus 14 pixels of padding and capped at 240; the
        // column keeps the largest of these and its starting width. For example, a 180-pixel text
        // asks for 194.
        larghezze[static_cast<int>(Colonna_Rapida::Stato)] =
            std::max(larghezze[static_cast<int>(Colonna_Rapida::Stato)],
                     std::min(240, metriche.horizontalAdvance(Testo_Stato(m_sessione.Testi(), stato)) + 14));
    }
    for (int c = 0; c < Modello_Rapido::kColonne; ++c) {
        m_tabella->setColumnWidth(c, larghezze[c]);
    }
    // The note column stays hidden until a read brings a note (Concludi_Lettura).
    m_tabella->setColumnHidden(static_cast<int>(Colonna_Rapida::Nota), true);
    m_tabella->installEventFilter(this);
    // The table is watched for copy, paste and delete keys, and its viewport for resizes that
    // refit the description column.
    m_tabella->viewport()->installEventFilter(this);
    layout->addWidget(m_tabella, 1);

    auto* modifica = new QHBoxLayout;
    modifica->addWidget(Bottone(Tasto::Copia));
    modifica->addWidget(Bottone(Tasto::Rimuovi));
    m_riepilogo = new QLabel(this);
    m_riepilogo->setObjectName(QStringLiteral("Riepilogo"));
    modifica->addWidget(m_riepilogo, 1);
    layout->addLayout(modifica);

    m_avviso = new QLabel(this);
    m_avviso->setObjectName(QStringLiteral("Avviso"));
    m_avviso->setWordWrap(true);
    // A long line of the file must wrap inside the dialog, never widen it past the screen.
    m_avviso->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_avviso->setTextFormat(Qt::PlainText);
    m_avviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_avviso->hide();
    layout->addWidget(m_avviso);

    auto* fondo = new QHBoxLayout;
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("Progresso"));
    m_progresso->hide();
    fondo->addWidget(m_progresso, 1);
    fondo->addWidget(Bottone(Tasto::Annulla));
    // Cancel appears only together with the progress bar, from Aggiorna_Stato.
    Bottone(Tasto::Annulla)->hide();
    fondo->addStretch();
    fondo->addWidget(Bottone(Tasto::Aggiungi));
    fondo->addWidget(Bottone(Tasto::Chiudi));
    layout->addLayout(fondo);

    connect(Bottone(Tasto::Incolla), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::Incolla);
    connect(Bottone(Tasto::Importa), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::Importa);
    connect(Bottone(Tasto::Copia), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::Copia_Selezionate);
    connect(Bottone(Tasto::Rimuovi), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::Rimuovi_Selezionate);
    connect(Bottone(Tasto::Annulla), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::Annulla_Lettura);
    connect(Bottone(Tasto::Aggiungi), &QPushButton::clicked, this, [this] { Aggiungi(); });
    // Close goes through reject, which does nothing while lines are being added.
    connect(Bottone(Tasto::Chiudi), &QPushButton::clicked, this, &Dialogo_Ordine_Rapido::reject);
    connect(m_tabella->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Dialogo_Ordine_Rapido::Aggiorna_Stato);

    // As large as the screen allows, up to a comfortable size.
    QSize dimensione(900, 560);
    if (const QScreen* schermo =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        // The screen's free area less 40 by 60 pixels bounds the size. For example, 800 by 600
        // gives 760 by 540, while a larger screen keeps 900 by 560.
        dimensione = dimensione.boundedTo(schermo->availableGeometry().size() - QSize(40, 60));
    }
    resize(dimensione);
    setSizeGripEnabled(true);
    m_linea->setFocus();
}

void Dialogo_Ordine_Rapido::Applica_Testi() {
    setWindowTitle(tr("Quick order"));
    m_istruzioni->setText(
        tr("Paste or type lines: a code, a code and a quantity (separated by a semicolon, a tab or a blank), "
           "a barcode, or a line of an order file. Enter reads a typed line. Nothing is stored before Add."));
    Bottone(Tasto::Incolla)->setText(tr("Paste"));
    Bottone(Tasto::Importa)->setText(tr("Import file..."));
    Bottone(Tasto::Copia)->setText(tr("Copy lines"));
    Bottone(Tasto::Rimuovi)->setText(tr("Remove lines"));
    Bottone(Tasto::Annulla)->setText(tr("Cancel"));
    Bottone(Tasto::Aggiungi)->setText(tr("Add to order"));
    Bottone(Tasto::Chiudi)->setText(tr("Close"));
}

void Dialogo_Ordine_Rapido::Leggi_Testo(const QString& testo) {
    m_coda.push_back(testo);
    // A new read starts only when none is running; otherwise the running read's end starts the
    // next one from the queue.
    if (!m_lettura) {
        Avvia_Prossima();
    }
}

void Dialogo_Ordine_Rapido::Importa_File(const QString& percorso) {
    const Testo_Rapido letto = Leggi_File_Rapido(percorso);
    // A file that cannot be read shows a message and adds nothing to the queue.
    if (!letto.errore.isEmpty()) {
        m_sessione.Boxes().message(Messaggio_Testo_Rapido(m_sessione.Testi(), letto));
        return;
    }
    Leggi_Testo(letto.testo);
}

void Dialogo_Ordine_Rapido::Importa() {
    const QString percorso = m_sceltaFile ? m_sceltaFile() : QString();
    if (!percorso.isEmpty()) {
        Importa_File(percorso);
    }
}

void Dialogo_Ordine_Rapido::Incolla() {
    const QString testo = QGuiApplication::clipboard()->text();
    if (!testo.isEmpty()) {
        Leggi_Testo(testo);
    }
}

void Dialogo_Ordine_Rapido::Avvia_Prossima() {
    // The loop skips texts with too many lines and ends once a read has started or the queue is
    // empty.
    while (!m_lettura && !m_coda.empty()) {
        QString testo = std::move(m_coda.front());
        m_coda.pop_front();
        auto lettura = std::make_unique<Lettura_Rapida>(m_rapido, std::move(testo), m_prossimoNumero);
        // A text over the line limit is reported and dropped, and the next queued text is tried.
        if (lettura->Troppe_Linee()) {
            m_sessione.Boxes().message(Messaggio_Troppe_Linee(m_sessione.Testi(), lettura->Linee()));
            continue;
        }
        try {
            // The order may have changed since the last read.
            m_rapido.Leggi_Ordine();
        } catch (const db::DatabaseError& e) {
            m_sessione.Boxes().error(e.text());
            // A database error drops every queued text, not only this one.
            m_coda.clear();
            break;
        }
        // Line numbers continue from read to read. For example, with the next number at 1, a
        // 3-line text moves it to 4, and an empty text still takes one number.
        m_prossimoNumero += static_cast<int>(std::max<qsizetype>(1, lettura->Linee()));
        m_lettura = std::move(lettura);
        // The first row this read will add; Annulla_Lettura removes from here to the end.
        m_inizioLettura = m_modello->rowCount();
        m_orologio.start();
        m_avviso->hide();
        m_passo.start();
    }
    Aggiorna_Stato();
    if (!m_lettura) {
        // Lettura_Conclusa is emitted only when the queue is exhausted with no read running.
        emit Lettura_Conclusa();
    }
}

void Dialogo_Ordine_Rapido::Passo() {
    // A tick that arrives after the read was cancelled or finished only stops the timer.
    if (!m_lettura) {
        m_passo.stop();
        return;
    }
    QElapsedTimer fetta;
    fetta.start();
    std::vector<Riga_Rapida> nuove;
    try {
        // The do-while does at least one round per tick, so a read always advances even when a
        // round takes longer than the slice.
        do {
            if (m_lettura->Attende_Tabella()) {
                // The table of codes without regard to case, a part at a time.
                m_rapido.Prepara_Tabella(kCodiciPerGiro);
            }
            m_lettura->Avanza(kLineePerGiro, nuove);
        } while (!m_lettura->Finita() && fetta.elapsed() < kFettaMs);
    } catch (const db::DatabaseError& e) {
        // What was read before stays; the rest of this text is not read.
        m_modello->Accoda(std::move(nuove));
        m_passo.stop();
        m_lettura.reset();
        m_sessione.Boxes().error(e.text());
        Concludi_Lettura();
        return;
    }
    m_modello->Accoda(std::move(nuove));
    if (m_lettura->Finita()) {
        m_passo.stop();
        // The header is copied before the read that holds it is released.
        const QString intestazione = m_lettura->Intestazione();
        m_lettura.reset();
        if (!intestazione.isEmpty()) {
            // The title row holds no blanks: it may break after each separator.
            QString righe = intestazione.left(200);
            for (const QChar separatore : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
                righe.replace(separatore, QString(separatore) + QChar(0x200B));
            }
            m_avviso->setText(tr("Header line left out: %1").arg(righe));
            m_avviso->show();
        }
        Concludi_Lettura();
        return;
    }
    Aggiorna_Stato();
}

void Dialogo_Ordine_Rapido::Concludi_Lettura() {
    // States are marked once all rows of the read are in the model.
    m_modello->Segna_Stati();
    bool note = false;
    for (const Riga_Rapida& r : m_modello->Righe()) {
        // A null note counts as absent but an empty one does not, so a row with an empty note
        // still shows the column.
        if (!r.linea.nota.isNull()) {
            note = true;
            break;
        }
    }
    m_tabella->setColumnHidden(static_cast<int>(Colonna_Rapida::Nota), !note);
    Larghezza_Descrizione();
    // Chains to the next queued text, or emits Lettura_Conclusa when the queue is empty.
    Avvia_Prossima();
}

void Dialogo_Ordine_Rapido::Annulla_Lettura() {
    // The queue is cleared even when no read is running.
    m_coda.clear();
    if (!m_lettura) {
        return;
    }
    m_passo.stop();
    m_lettura.reset();
    QList<int> rows;
    // Reads only append, so the rows from m_inizioLettura to the end are the ones this read added.
    for (int r = m_inizioLettura; r < m_modello->rowCount(); ++r) {
        rows << r;
    }
    m_modello->Rimuovi(rows);
    Aggiorna_Stato();
    emit Lettura_Conclusa();
}

int Dialogo_Ordine_Rapido::Aggiungi() {
    if (Occupato()) {
        return 0;
    }
    // A line typed but not yet read with Enter counts too.
    if (!m_linea->text().trimmed().isEmpty()) {
        try {
            m_rapido.Leggi_Ordine();
            Lettura_Rapida lettura(m_rapido, m_linea->text(), m_prossimoNumero++);
            std::vector<Riga_Rapida> nuove;
            lettura.Avanza(1, nuove);
            m_modello->Accoda(std::move(nuove));
            m_modello->Segna_Stati();
            m_linea->clear();
        } catch (const db::DatabaseError& e) {
            m_sessione.Boxes().error(e.text());
            // The result is -1 on a failure, 0 when nothing was added, and otherwise the count of
            // lines written.
            return -1;
        }
    }
    const QList<int> rows = m_modello->Aggiungibili();
    if (rows.isEmpty()) {
        return 0;
    }
    std::vector<const Riga_Rapida*> righe;
    righe.reserve(static_cast<size_t>(rows.size()));
    for (int r : rows) {
        // These pointers point into the model's rows, so those rows must not change until
        // m_rapido.Aggiungi returns.
        righe.push_back(&m_modello->Righe()[static_cast<size_t>(r)]);
    }
    // m_aggiunta is set before any event can be processed; while it is set, reject and closeEvent
    // refuse to close and Chiudi is disabled.
    m_aggiunta = true;
    Aggiorna_Stato();
    QElapsedTimer orologio;
    orologio.start();
    const qsizetype tutte = static_cast<qsizetype>(righe.size());
    const auto avanzamento = [&](qsizetype fatte) {
        // Progress shows only after m_attesaProgresso milliseconds, and its range is set only the
        // first time it is shown.
        if (orologio.elapsed() >= m_attesaProgresso) {
            if (!m_progresso->isVisible()) {
                m_progresso->setRange(0, static_cast<int>(tutte));
                m_progresso->show();
            }
            m_progresso->setValue(static_cast<int>(fatte));
            m_riepilogo->setText(tr("Adding lines... %1 of %2").arg(Numero(fatte), Numero(tutte)));
        }
        // Past a moment that nobody notices, painting and timers go on; what the user does waits
        // until the lines are stored, so nothing else reaches the order in the middle of the step.
        if (orologio.elapsed() >= kAttesaBreve) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // The callback returns true on every call.
        return true;
    };
    std::optional<std::vector<Riga_Ordine>> scritte;
    try {
        scritte = m_rapido.Aggiungi(righe, avanzamento);
    } catch (const std::exception& e) {
        m_aggiunta = false;
        m_progresso->hide();
        Aggiorna_Stato();
        m_sessione.Boxes().error(Testo_Errore(e));
        return -1;
    }
    m_aggiunta = false;
    m_progresso->hide();
    // An empty optional counts as 0 lines; primo is the progr of the first written line, and
    // Righe_Aggiunte carries it.
    const int quante = scritte ? static_cast<int>(scritte->size()) : 0;
    const int primo = quante > 0 ? scritte->front().progr : 0;
    m_modello->Rimuovi(rows);
    m_avviso->setText(tr("%Ln lines added to the order.", nullptr, quante));
    m_avviso->show();
    Aggiorna_Stato();
    if (quante > 0) {
        emit Righe_Aggiunte(quante, primo);
    }
    // Once the preview is empty, the dialog closes as accepted.
    if (m_modello->rowCount() == 0) {
        accept();
    }
    return quante;
}

void Dialogo_Ordine_Rapido::Rimuovi_Selezionate() {
    if (Occupato()) {
        return;
    }
    QList<int> rows;
    for (const QModelIndex& i : m_tabella->selectionModel()->selectedRows()) {
        rows << i.row();
    }
    // With no rows selected, the current row is removed.
    if (rows.isEmpty() && m_tabella->currentIndex().isValid()) {
        rows << m_tabella->currentIndex().row();
    }
    m_modello->Rimuovi(rows);
}

void Dialogo_Ordine_Rapido::Copia_Selezionate() {
    QList<int> rows;
    for (const QModelIndex& i : m_tabella->selectionModel()->selectedRows()) {
        rows << i.row();
    }
    // With no rows selected, every row is copied.
    if (rows.isEmpty()) {
        for (int r = 0; r < m_modello->rowCount(); ++r) {
            rows << r;
        }
    }
    // The selection lists rows in the order they were picked, so sorting puts them in table order
    // on the clipboard.
    std::sort(rows.begin(), rows.end());
    std::vector<const Riga_Rapida*> righe;
    for (int r : rows) {
        righe.push_back(&m_modello->Righe()[static_cast<size_t>(r)]);
    }
    QGuiApplication::clipboard()->setText(Testo_Righe_Rapide(righe));
}

void Dialogo_Ordine_Rapido::Aggiorna_Stato() {
    const bool leggendo = m_lettura != nullptr;
    if (leggendo) {
        // Progress and Cancel appear only once the read has run for m_attesaProgresso
        // milliseconds, so short reads never flash them. The range is capped at INT_MAX because
        // QProgressBar takes an int.
        const bool mostra = m_orologio.elapsed() >= m_attesaProgresso;
        if (mostra) {
            m_progresso->setRange(0, static_cast<int>(std::min<qsizetype>(m_lettura->Linee(), INT_MAX)));
            m_progresso->setValue(static_cast<int>(m_lettura->Lette()));
            m_riepilogo->setText(
                tr("Reading lines... %1 of %2").arg(Numero(m_lettura->Lette()), Numero(m_lettura->Linee())));
        }
        m_progresso->setVisible(mostra);
        Bottone(Tasto::Annulla)->setVisible(mostra);
    } else if (!m_aggiunta) {
        m_progresso->hide();
        Bottone(Tasto::Annulla)->hide();
        const Conteggio_Rapido c = m_modello->Conta();
        // Each count with its own singular or plural form.
        QString testo = tr("%Ln lines to add", nullptr, c.aggiungibili) + QStringLiteral(", ") +
                        tr("%Ln that cannot be added", nullptr, c.scartate);
        if (c.inOrdine > 0) {
            testo += QLatin1Char(' ') + tr("(%1: %2)", "a label and its count").arg(tr("Already in the order"), Numero(c.inOrdine));
        }
        m_riepilogo->setText(testo);
    }
    const bool libero = !Occupato();
    Bottone(Tasto::Aggiungi)
        ->setEnabled(libero && (m_modello->Conta().aggiungibili > 0 || !m_linea->text().trimmed().isEmpty()));
    Bottone(Tasto::Rimuovi)->setEnabled(libero && m_modello->rowCount() > 0);
    // Copying only reads the rows, so it stays available while busy.
    Bottone(Tasto::Copia)->setEnabled(m_modello->rowCount() > 0);
    Bottone(Tasto::Chiudi)->setEnabled(!m_aggiunta);
}

void Dialogo_Ordine_Rapido::Larghezza_Descrizione() {
    // The description takes what the other columns leave, but never so little that it cannot be
    // read: on a narrow screen the list scrolls sideways instead.
    const int descrizione = static_cast<int>(Colonna_Rapida::Descrizione);
    int altre = 0;
    for (int c = 0; c < Modello_Rapido::kColonne; ++c) {
        if (c != descrizione && !m_tabella->isColumnHidden(c)) {
            altre += m_tabella->columnWidth(c);
        }
    }
    // For example, with an 800-pixel viewport and 560 pixels of other visible columns the
    // description gets 240; with 700 pixels of other columns it gets the 180-pixel minimum.
    m_tabella->setColumnWidth(descrizione, std::max(180, m_tabella->viewport()->width() - altre));
}

bool Dialogo_Ordine_Rapido::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabella->viewport() && event->type() == QEvent::Resize) {
        Larghezza_Descrizione();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(event);
        if (watched == m_linea && tasto->matches(QKeySequence::Paste)) {
            // Many lines go straight into the preview; one line goes into the box.
            const QString testo = QGuiApplication::clipboard()->text();
            // Only text with a line break bypasses the box; a single line falls through to the
            // box's own paste.
            if (testo.contains(u'\n') || testo.contains(u'\r')) {
                Leggi_Testo(testo);
                return true;
            }
        } else if (watched == m_tabella) {
            if (tasto->matches(QKeySequence::Paste)) {
                Incolla();
                return true;
            }
            if (tasto->matches(QKeySequence::Copy)) {
                Copia_Selezionate();
                return true;
            }
            // Both the platform's Delete shortcut and the plain Delete key remove rows.
            if (tasto->matches(QKeySequence::Delete) || tasto->key() == Qt::Key_Delete) {
                Rimuovi_Selezionate();
                return true;
            }
        }
    }
    if (watched == m_linea && event->type() == QEvent::KeyRelease) {
        // Refreshing on each key release keeps the Add button in step with the typed text.
        Aggiorna_Stato();
    }
    return QDialog::eventFilter(watched, event);
}

void Dialogo_Ordine_Rapido::reject() {
    // Closing is refused while lines are being added.
    if (m_aggiunta) {
        return;
    }
    // A running read and its queued texts are dropped before the dialog closes.
    Annulla_Lettura();
    QDialog::reject();
}

void Dialogo_Ordine_Rapido::closeEvent(QCloseEvent* event) {
    if (m_aggiunta) {
        // Closing from the window frame is refused during an add, like reject.
        event->ignore();
        return;
    }
    Annulla_Lettura();
    QDialog::closeEvent(event);
}

}  // namespace velmora
