/*
 * The order page: a toolbar of line and order actions, a grid of the order's lines edited through
 * Delegato_Ordine, a header panel whose recipient and notes memos are stored when they lose the
 * focus after an edit, and a row of three totals. Every change the model reports recomputes the
 * totals and re-emits Ordine_Cambiato, while changes of current cell, row count or open editor go
 * through Aggiorna_Azioni to enable the toolbar. The quick order dialog exists at most once at a
 * time; its added lines make the page reload the grid and move to the first of them. Rilascia
 * deletes that dialog before the model and the order release their statements.
 */
#include "orders/ui/Pagina_Ordine.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "browser/Query_Catalogo.h"
#include "widgets/Testo_Memorizzabile.h"
#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Barra_Azioni.h"
#include "widgets/ui/Griglia.h"
#include "orders/ui/Delegato_Ordine.h"

namespace velmora {

namespace {

// Makes a label tagged through Set_Tag, optionally in bold; the text is not set here.
QLabel* Etichetta(QWidget* parent, int tag, bool grassetto = false) {
    auto* l = new QLabel(parent);
    Set_Tag(l, tag);
    if (grassetto) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

// The model is built on m_ordine, which the initialiser list has already bound to the session, and
// the default columns are kept before the widgets are built.
Pagina_Ordine::Pagina_Ordine(Sessione& sessione, QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_ordine(sessione) {
    setObjectName(QStringLiteral("Pagina_Ordine"));
    m_modello = new Modello_Ordine(sessione, m_ordine, this);
    m_colonneProprie = Colonne_Ordine();
    Costruisci();
}

void Pagina_Ordine::Costruisci() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* barra = new Barra_Azioni(this);
    barra->setObjectName(QStringLiteral("Barra_Ordine"));
    m_toolbar = barra;
    // Each action is named "Azione_A" plus its Tag_Azione value; Azione() finds it back by that
    // same name, so the two formats must stay equal.
    for (Azione_Barra azione :
         {Azione_Barra::Riga_Precedente, Azione_Barra::Riga_Successiva, Azione_Barra::Memorizza_Riga,
          Azione_Barra::Elimina_Riga, Azione_Barra::Invia_Ordine, Azione_Barra::Anteprima_Ordine,
          Azione_Barra::Elimina_Ordine}) {
        auto* action = new QAction(this);
        barra->Aggiungi(action);
        Set_Tag(action, azione);
        action->setObjectName(QStringLiteral("Azione_A%1").arg(Tag_Azione(azione)));
        // The action is captured by value, so each lambda keeps its own; the default branch serves
        // Elimina_Ordine, the one value of the list not named above.
        connect(action, &QAction::triggered, this, [this, azione] {
            switch (azione) {
                case Azione_Barra::Riga_Precedente:
                    Riga_Precedente();
                    break;
                case Azione_Barra::Riga_Successiva:
                    Riga_Successiva();
                    break;
                case Azione_Barra::Memorizza_Riga:
                    Memorizza_Riga();
                    break;
                case Azione_Barra::Elimina_Riga:
                    Elimina_Riga();
                    break;
                case Azione_Barra::Invia_Ordine:
                    // Sending is left to whoever listens; the action is enabled only while
                    // Abilita_Azione has set m_invioCollegato.
                    emit Invio_Richiesto();
                    break;
                case Azione_Barra::Anteprima_Ordine:
                    // The notes memo's leave action first: an edited header is stored. A header
                    // the database cannot store is not previewed as it was stored before.
                    if (Salva_Testata(true)) {
                        emit Anteprima_Richiesta();
                    }
                    break;
                default:
                    Elimina_Ordine();
                    break;
            }
        });
    }
    // The quick order: many lines at once, pasted, typed, scanned or from a file.
    m_azioneRapido = new QAction(this);
    barra->Aggiungi(m_azioneRapido);
    m_azioneRapido->setObjectName(QStringLiteral("Azione_Ordine_Rapido"));
    // Ctrl+Shift+V opens the quick order, next to Ctrl+V, which the grid keeps.
    m_azioneRapido->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(m_azioneRapido, &QAction::triggered, this, [this] { Apri_Ordine_Rapido(); });
    layout->addWidget(m_toolbar);

    m_griglia = new QTableView(this);
    m_griglia->setObjectName(QStringLiteral("wwDBGrid2"));
    m_griglia->setModel(m_modello);
    m_delegato = new Delegato_Ordine(m_griglia);
    m_griglia->setItemDelegate(m_delegato);
    // One cell at a time is current and selected; with AnyKeyPressed, typing into a cell opens its
    // editor.
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    m_griglia->setTabKeyNavigation(true);
    Stile_Griglia(m_griglia, 3.1);
    m_griglia->horizontalHeader()->setSectionsClickable(false);
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Pagina_Ordine::Menu_Griglia);
    layout->addWidget(m_griglia, 1);

    // Header: recipient and notes, each stored when the focus leaves it after an edit.
    auto* testata = new QWidget(this);
    testata->setObjectName(QStringLiteral("Pannello_Testata"));
    auto* griglia = new QGridLayout(testata);
    griglia->setContentsMargins(4, 2, 4, 2);
    auto* etichette = new QVBoxLayout;
    etichette->addWidget(Etichetta(testata, 43));
    etichette->addWidget(Etichetta(testata, 44));
    etichette->addStretch(1);
    griglia->addLayout(etichette, 0, 0);
    m_destinatario = new Campo_Memo(testata);
    m_destinatario->setObjectName(QStringLiteral("Memo_Destinatario"));
    griglia->addWidget(m_destinatario, 0, 1);
    auto* etichettaNote = Etichetta(testata, 45);
    etichettaNote->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    griglia->addWidget(etichettaNote, 0, 2);
    m_note = new Campo_Memo(testata);
    m_note->setObjectName(QStringLiteral("Memo_Note"));
    griglia->addWidget(m_note, 0, 3);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
    // The filter lets eventFilter see each memo's FocusOut; Testo_Modificato raises the flag that
    // Salva_Testata checks before storing anything.
    for (Campo_Memo* memo : {m_destinatario, m_note}) {
        memo->setMinimumSize(200, 60);
        memo->setMaximumHeight(89);
        memo->installEventFilter(this);
        connect(memo, &Campo_Memo::Testo_Modificato, this, [this] { m_testataModificata = true; });
    }
    layout->addWidget(testata);

    // Totals: amount, weight, volume.
    auto* totali = new QWidget(this);
    totali->setObjectName(QStringLiteral("Pannello_Totali"));
    auto* riga = new QHBoxLayout(totali);
    riga->setContentsMargins(4, 2, 4, 2);
    riga->addWidget(Etichetta(totali, 21, true));
    riga->addStretch(1);
    // Box 0 (amount, 140 px wide) and boxes 1 and 2 (weight and volume, 110 px) are filled in this
    // order by Calcola_Totali.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLabel(totali);
        box->setObjectName(QStringLiteral("Totale_%1").arg(i));
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
        box->setMinimumWidth(i == 0 ? 140 : 110);
        m_totali[i] = box;
        riga->addWidget(box);
    }
    layout->addWidget(totali);

    connect(m_modello, &Modello_Ordine::Ordine_Cambiato, this, [this] {
        Calcola_Totali();
        // An empty code and 0 tell listeners that the order changed without naming a line.
        emit Ordine_Cambiato(QString(), 0);
    });
    connect(m_modello, &Modello_Ordine::Quantita_Non_Valida, this, [this] {
        // Testo gives a null string when the text could not be read, after already showing the
        // error, so nothing more is shown then.
        const QString testo = this->Testo("A29");
        if (!testo.isNull()) {
            m_sessione.Boxes().message(testo);
        }
    });
    connect(m_modello, &Modello_Ordine::Errore, this,
            [this](const QString& testo) { m_sessione.Boxes().error(testo); });
    // A note the database cannot store: told once the editor's event is over, then the editor,
    // still open with the text, takes the focus back when its page is in sight.
    connect(m_delegato, &Delegato_Ordine::Testo_Rifiutato, this, [this](const QString& avviso, QWidget* editor) {
        // The zero-delay timer runs after the delegate's event is over; the QPointer turns null if
        // the editor is destroyed meanwhile, and then the delegate's currently open editor, if
        // any, gets the focus.
        QTimer::singleShot(0, this, [this, avviso, nota = QPointer<QWidget>(editor)] {
            m_sessione.Boxes().error(avviso);
            QWidget* aperto = nota ? nota.data() : m_delegato->Editor_Aperto();
            if (aperto && aperto->isVisible()) {
                aperto->setFocus();
            }
        });
    });
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Pagina_Ordine::Aggiorna_Azioni);
    connect(m_modello, &QAbstractItemModel::rowsInserted, this, &Pagina_Ordine::Aggiorna_Azioni);
    connect(m_modello, &QAbstractItemModel::rowsRemoved, this, &Pagina_Ordine::Aggiorna_Azioni);
    connect(m_modello, &QAbstractItemModel::modelReset, this, &Pagina_Ordine::Aggiorna_Azioni);
    connect(m_delegato, &Delegato_Ordine::Editor_Cambiato, this, &Pagina_Ordine::Aggiorna_Azioni);
    // Sets the enabled states once for the empty model, before any signal arrives.
    Aggiorna_Azioni();
}

QAction* Pagina_Ordine::Azione(Azione_Barra azione) const {
    // Finds the action by the object name given in Costruisci.
    return findChild<QAction*>(QStringLiteral("Azione_A%1").arg(Tag_Azione(azione)));
}

// Reads a text by its code; a database error is shown and a null string returned, which callers
// check with isNull to stop.
QString Pagina_Ordine::Testo(const char* codice) {
    try {
        return m_sessione.Testi().Testo(QString::fromLatin1(codice));
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
        return QString();
    }
}

// Titles come from the session's texts, round-tripped through the list form of the order's
// columns; the tooltip adds the shortcut, e.g. "Quick order (Ctrl+Shift+V)" where the native text
// reads so.
void Pagina_Ordine::Titoli_Griglia() {
    m_colonneProprie =
        Colonne_Da_Lista(velmora::Titoli_Griglia(Lista_Da_Colonne(Colonne_Ordine()), m_sessione.Testi()));
    Imposta_Colonne(m_colonneProprie);
    m_azioneRapido->setText(tr("Quick order"));
    m_azioneRapido->setToolTip(m_azioneRapido->text() + QStringLiteral(" (") +
                               m_azioneRapido->shortcut().toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
}

void Pagina_Ordine::Imposta_Colonne(const Colonne& colonne, bool salvate) {
    m_modello->Set_Colonne(colonne);
    // Amounts, weights and volumes whole up to the largest a line can hold; the description
    // gives back the room they and longer titles take.
    Misure_Colonne misure;
    misure.testiInteri = m_modello->Testi_Estremi();
    // DESCRIZIONE is the column that yields width to the others, and MC is the one kept in view.
    misure.cedevole = m_modello->Colonna_Di(QStringLiteral("DESCRIZIONE"));
    misure.inVista = m_modello->Colonna_Di(QStringLiteral("MC"));
    Imposta_Larghezze(m_griglia, colonne, !salvate, misure);
}

Colonne Pagina_Ordine::Colonne_Correnti() const {
    return Colonne_Mostrate(m_griglia, m_modello->Colonne());
}

// Lines are reloaded before the header; a header that cannot be read is told and the memos keep
// their text, yet the page still counts as unedited.
void Pagina_Ordine::Apri_Ordine() {
    m_modello->Ricarica();
    try {
        const Testata_Ordine testata = m_ordine.Testata();
        m_destinatario->Set_Testo(testata.destinatario.toString());
        m_note->Set_Testo(testata.note.toString());
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    // Whatever Set_Testo signalled, the text just loaded is not an edit to store.
    m_testataModificata = false;
    if (m_modello->rowCount() > 0) {
        m_griglia->setCurrentIndex(m_modello->index(0, 0));
    }
    // Lines carried into a new database as they were stored: those the price list now gives
    // otherwise are marked, and the status bar says how many.
    try {
        emit Riepilogo_Segni(Testo_Riepilogo_Segni(m_sessione.Testi(), m_ordine.Riepilogo_Righe_Segnate()));
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    Aggiorna_Azioni();
}

void Pagina_Ordine::Rilascia() {
    // The quick order's statements go with it: the tables they read are about to be dropped.
    delete m_rapido;
    m_modello->Rilascia();
    m_ordine.Rilascia();
}

// A failure leaves the three boxes showing the previous totals.
void Pagina_Ordine::Calcola_Totali() {
    try {
        const Totali_Ordine totali = m_ordine.Calcola_Totali();
        m_totali[0]->setText(totali.testoImporto);
        m_totali[1]->setText(totali.testoPeso);
        m_totali[2]->setText(totali.testoMc);
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
}

// Asks for a quantity (default "1") and adds the article as a new line; returns the new line's
// progr, or 0 when the text is missing, the input is cancelled or blank, the quantity cannot be
// read, the article is not in the price list, or storing throws.
int Pagina_Ordine::Aggiungi_Ordine(const QString& codice) {
    const QString titolo = Testo("A30");
    if (titolo.isNull()) {
        return 0;
    }
    const std::optional<QString> risposta =
        m_sessione.Boxes().input(titolo, titolo + QLatin1Char(':'), QStringLiteral("1"));
    if (!risposta || risposta->trimmed().isEmpty()) {
        return 0;
    }
    const std::optional<double> quantita = Leggi_Quantita(*risposta);
    if (!quantita) {
        const QString nonValida = Testo("A29");
        if (!nonValida.isNull()) {
            m_sessione.Boxes().message(nonValida);
        }
        return 0;
    }
    Riga_Ordine riga;
    try {
        const std::optional<Articolo_Ordine> articolo = m_ordine.Articolo(codice);
        if (!articolo) {
            m_sessione.Boxes().error(tr("The article %1 is not in the price list").arg(codice));
            return 0;
        }
        riga = m_ordine.Aggiungi_Ordine(*articolo, *quantita);
    } catch (const Riga_Non_Riportabile&) {
        // A quantity whose line could not be carried across a database update: as one that
        // cannot be read.
        const QString nonValida = Testo("A29");
        if (!nonValida.isNull()) {
            m_sessione.Boxes().message(nonValida);
        }
        return 0;
    } catch (const std::exception& e) {
        m_sessione.Boxes().error(Testo_Errore(e));
        return 0;
    }
    // The model gets the stored line directly, so the grid is not reloaded.
    m_modello->Aggiunta(riga);
    Calcola_Totali();
    emit Ordine_Cambiato(riga.codice, riga.progr);
    return riga.progr;
}

// Returns true when nothing was edited or the header was stored; on false the flag stays set, so
// the next focus-out tries again. The warning is shown once per text, e.g. leaving the same
// unstorable notes twice tells it only the first time, unless avvisaSempre asks again;
// m_testoAvvisato is shared by both memos.
bool Pagina_Ordine::Salva_Testata(bool avvisaSempre) {
    if (!m_testataModificata) {
        return true;
    }
    // A character the database cannot store: the text stays in the memo for the user to mend,
    // the stored header stays as it was, and the same text is told once.
    for (Campo_Memo* memo : {m_destinatario, m_note}) {
        const QString avviso = Avviso_Non_Memorizzabile(memo->Testo());
        if (!avviso.isEmpty()) {
            if (avvisaSempre || memo->Testo() != m_testoAvvisato) {
                m_testoAvvisato = memo->Testo();
                m_sessione.Boxes().error(avviso);
            }
            return false;
        }
    }
    // An empty memo is stored as a null value, not as an empty string.
    const auto valore = [](const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); };
    try {
        m_ordine.Salva_Testata(valore(m_destinatario->Testo()), valore(m_note->Testo()));
        m_testataModificata = false;
    } catch (const db::DatabaseError& e) {
        // The text stays in the memo, so the user can mend it; nothing changed is stored.
        m_sessione.Boxes().error(e.text());
        return false;
    }
    return true;
}

void Pagina_Ordine::Riga_Precedente() {
    const QModelIndex current = m_griglia->currentIndex();
    // On the first row, or with no current cell, nothing moves.
    if (current.isValid() && current.row() > 0) {
        m_griglia->setCurrentIndex(m_modello->index(current.row() - 1, current.column()));
    }
}

void Pagina_Ordine::Riga_Successiva() {
    const QModelIndex current = m_griglia->currentIndex();
    // With no current cell the move goes to row 0; std::max turns the invalid column -1 into 0.
    const int row = current.isValid() ? current.row() + 1 : 0;
    // Past the last loaded row, one more batch is fetched so the move can reach it.
    if (row >= m_modello->rowCount() && m_modello->canFetchMore(QModelIndex())) {
        m_modello->fetchMore(QModelIndex());
    }
    if (row < m_modello->rowCount()) {
        m_griglia->setCurrentIndex(m_modello->index(row, std::max(0, current.column())));
    }
}

void Pagina_Ordine::Memorizza_Riga() {
    m_delegato->Memorizza(true);
}

// Deletes the current line only after the A22 question is confirmed; a text that cannot be read
// means no deletion.
void Pagina_Ordine::Elimina_Riga() {
    const QModelIndex current = m_griglia->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const QString domanda = Testo("A22");
    if (domanda.isNull() || !m_sessione.Boxes().confirm(domanda)) {
        return;
    }
    m_modello->Elimina(current.row());
}

void Pagina_Ordine::Elimina_Ordine() {
    const QString domanda = Testo("A52");
    if (domanda.isNull() || !m_sessione.Boxes().confirm(domanda)) {
        return;
    }
    Cancella_Ordine();
}

// A line being edited is stored and the model's statements released before the order is deleted. A
// database error closes the program and returns false; on success the catalog is shown and the
// order page reloaded.
bool Pagina_Ordine::Cancella_Ordine() {
    m_delegato->Memorizza();
    m_modello->Rilascia();
    try {
        m_ordine.Cancella_Ordine();
    } catch (const db::DatabaseError&) {
        m_sessione.Boxes().message(QStringLiteral("Error Deleting Order!"));
        m_sessione.Chiudi_Programma();
        return false;
    }
    emit Mostra_Catalogo();
    Apri_Ordine();
    emit Ordine_Cambiato(QString(), 0);
    return true;
}

void Pagina_Ordine::Abilita_Azione(Azione_Barra azione, bool abilitata) {
    (azione == Azione_Barra::Invia_Ordine ? m_invioCollegato : m_anteprimaCollegata) = abilitata;
    Aggiorna_Azioni();
}

Dialogo_Ordine_Rapido* Pagina_Ordine::Apri_Ordine_Rapido() {
    // A dialog already open is brought to the front instead of making a second one.
    if (m_rapido) {
        m_rapido->raise();
        m_rapido->activateWindow();
        return m_rapido;
    }
    // A line being edited in the grid is stored first, so the quick order sees the order as shown.
    m_delegato->Memorizza();
    m_rapido = new Dialogo_Ordine_Rapido(m_sessione, m_ordine, this);
    // The dialog deletes itself on close, and window modality blocks the page while it is shown.
    m_rapido->setAttribute(Qt::WA_DeleteOnClose);
    m_rapido->setWindowModality(Qt::WindowModal);
    connect(m_rapido, &Dialogo_Ordine_Rapido::Righe_Aggiunte, this, [this](int, int primo) {
        // Only the lines are read again: the header's memos may hold an edit not stored yet.
        m_modello->Ricarica();
        // Loads lines until the first added one is reached; a negative row means it was not found,
        // and the current cell is left as the reload set it.
        const int row = m_modello->Carica_Fino_A(m_sessione.Cliente().Codice_Cliente(), primo);
        if (row >= 0) {
            m_griglia->setCurrentIndex(m_modello->index(row, 0));
            m_griglia->scrollTo(m_griglia->currentIndex());
        }
        Calcola_Totali();
        Aggiorna_Azioni();
        emit Ordine_Cambiato(QString(), 0);
    });
    m_rapido->show();
    return m_rapido;
}

// A file that does not exist is told and nothing opens. The customer number is taken from the file
// name; when it differs from the current customer the user must confirm, and a name that yields
// none asks nothing. The file is then imported into the quick order, which is opened or brought
// forward.
void Pagina_Ordine::Ordina_Di_Nuovo(const QString& fileTesto) {
    const QFileInfo info(fileTesto);
    if (!info.isFile()) {
        m_sessione.Boxes().message(tr("The order file %1 is missing: the order cannot be "
                                      "read again.")
                                       .arg(QDir::toNativeSeparators(fileTesto)));
        return;
    }
    const std::optional<int> cliente = Cliente_Da_Nome_File(info.fileName());
    const int attuale = m_sessione.Cliente().Codice_Cliente();
    if (cliente && *cliente != attuale) {
        const QString domanda = tr("This order was made for customer %1. Read its articles at the prices of "
                                   "customer %2?")
                                    .arg(*cliente)
                                    .arg(attuale);
        if (!m_sessione.Boxes().confirm(domanda)) {
            return;
        }
    }
    Apri_Ordine_Rapido()->Importa_File(fileTesto);
}

// Next is enabled when a row lies below the current one or more can be fetched, e.g. current row 4
// of 5 loaded with more to fetch; with no current cell it is enabled whenever there are rows,
// since it then goes to row 0.
void Pagina_Ordine::Aggiorna_Azioni() {
    const QModelIndex current = m_griglia->currentIndex();
    const int righe = m_modello->rowCount();
    const bool altre = m_modello->canFetchMore(QModelIndex());
    Azione(Azione_Barra::Riga_Precedente)->setEnabled(current.isValid() && current.row() > 0);
    Azione(Azione_Barra::Riga_Successiva)
        ->setEnabled(current.isValid() ? current.row() < righe - 1 || altre : righe > 0);
    Azione(Azione_Barra::Memorizza_Riga)->setEnabled(m_delegato->Editor_Aperto() != nullptr);
    Azione(Azione_Barra::Elimina_Riga)->setEnabled(righe > 0 && current.isValid());
    Azione(Azione_Barra::Invia_Ordine)->setEnabled(m_invioCollegato);
    Azione(Azione_Barra::Anteprima_Ordine)->setEnabled(m_anteprimaCollegata);
}

// Item texts come by tag; a text that cannot be read leaves an empty item instead of telling an
// error. The picture item needs a current cell.
void Pagina_Ordine::Menu_Griglia(const QPoint& pos) {
    QMenu menu(this);
    const auto voce = [this](int tag) {
        try {
            return m_sessione.Testi().Testo_Tag(tag);
        } catch (const db::DatabaseError&) {
            return QString();
        }
    };
    menu.addAction(voce(64), this, &Pagina_Ordine::Immagine_Riga)
        ->setEnabled(m_griglia->currentIndex().isValid());
    menu.addSeparator();
    menu.addAction(voce(38), this, &Pagina_Ordine::Salva_Layout);
    menu.exec(m_griglia->viewport()->mapToGlobal(pos));
}

// Opens the article's picture with the system shell when the file exists; a line without one, or
// whose article has left the price list, gets the A65 message.
void Pagina_Ordine::Immagine_Riga() {
    const Riga_Ordine* r = m_modello->Riga(m_griglia->currentIndex().row());
    if (!r) {
        return;
    }
    QString file;
    try {
        // An article that has left the price list has no picture.
        if (const std::optional<Articolo_Ordine> articolo = m_ordine.Articolo(r->codice)) {
            file = File_Immagine(m_sessione.Cartella(), articolo->codice);
        }
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
        return;
    }
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        m_sessione.Shell().open(file);
        return;
    }
    const QString nessuna = Testo("A65");
    if (!nessuna.isNull()) {
        m_sessione.Boxes().message(nessuna);
    }
}

// The header is stored as either memo loses the focus, and the event still passes on, unconsumed.
bool Pagina_Ordine::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_destinatario || watched == m_note) && event->type() == QEvent::FocusOut) {
        Salva_Testata();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
