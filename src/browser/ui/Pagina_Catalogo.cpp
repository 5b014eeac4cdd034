/*
 * Builds the catalogue page and turns the user's actions into calls on Modello_Catalogo. The
 * constructor wires the toolbar, the search panel, the filter panel, the grid and the detail pane.
 * Most actions do one of three things: change the model's order (Seleziona_Ordine), reopen it with
 * a search parameter (Riapri), or change its filter and reapply it (Riapplica_Filtro). After each
 * change, Mostra_Modo rewrites the status panel that says what is left out of the grid. The
 * model's Riaperto signal resets the current row, the sort mark and the waiting note. Key releases
 * in the search box and the price fields reach Esegui_Ricerca through eventFilter, and the detail
 * pane follows the current row through a zero-interval single-shot timer.
 */
#include "browser/ui/Pagina_Catalogo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include "browser/Ordini_Catalogo.h"
#include "browser/ui/Delegato_Catalogo.h"
#include "browser/ui/Dialogo_Esporta_Listino.h"
#include "browser/ui/Dialogo_Fasce.h"
#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Barra_Azioni.h"
#include "widgets/ui/Griglia.h"
#include "widgets/ui/Stile_Segno_Ordine.h"
#include "widgets/ui/Campo_Testo.h"

namespace velmora {

namespace {

// The field each order sorts by, for the title clicks.
std::optional<Ordinamento> Ordine_Di(const QString& campo) {
    // Matched without regard to case, so a column field "netto" still selects Ordinamento::Netto;
    // the table is scanned in order and the first match wins.
    static const std::pair<const char*, Ordinamento> kCampi[] = {
        {"CODICE", Ordinamento::Codice},           {"DESCRIZIONE", Ordinamento::Descrizione},
        {"GRUPPONE", Ordinamento::Gruppone},       {"GR", Ordinamento::Gr},
        {"PREZZO_LIST", Ordinamento::Prezzo_List}, {"NETTO", Ordinamento::Netto},
        {"BARCODE", Ordinamento::Barcode},         {"DATA_LIST", Ordinamento::Data_List}};
    for (const auto& [nome, ordine] : kCampi) {
        if (campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) {
            return ordine;
        }
    }
    // A field outside the table, such as the discount column, gives no order, so a click on its
    // title only redraws the mark.
    return std::nullopt;
}

// The toolbar's buttons, in their order.
constexpr Azione_Barra kAzioniBarra[] = {
    Azione_Barra::Mostra_Ricerca, Azione_Barra::Mostra_Filtro,         Azione_Barra::Aggiorna_Dati,
    Azione_Barra::Mail_Fornitore, Azione_Barra::Richiesta_Back_Orders, Azione_Barra::Nascosta_8,
    Azione_Barra::Nascosta_9,     Azione_Barra::Apri_Link_1003,        Azione_Barra::Apri_Link_1002,
    Azione_Barra::Nascosta_55,    Azione_Barra::Mostra_Contatti,       Azione_Barra::Apri_Guida,
    Azione_Barra::Gia_Ordinati,   Azione_Barra::Apri_Link_1004};

// The program's own settings file in the installation folder (the window's place is kept there
// too), and the key of the "Aa" toggle.
const QString kFileImpostazioni = QStringLiteral("FINESTRA.INI");
const QString kChiaveTollerante = QStringLiteral("Catalogo/Ricerca_Tollerante");

// These four keys move within the grid instead of searching; the event filter lets auto-repeat
// through for them alone.
bool Tasto_Navigazione(int tasto) {
    return tasto == Qt::Key_Down || tasto == Qt::Key_Up || tasto == Qt::Key_PageUp ||
           tasto == Qt::Key_PageDown;
}

}  // namespace

// m_fasceArticolo is built from the session's connection before the body runs, and the model is
// created before Costruisci because the grid, the "Aa" toggle and the Riaperto connection all use
// it.
Pagina_Catalogo::Pagina_Catalogo(Sessione& sessione, QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_fasceArticolo(sessione.Connessione()) {
    setObjectName(QStringLiteral("Pagina_Catalogo"));
    m_modello = new Modello_Catalogo(sessione, this);
    // The default columns stay the page's own until Titoli_Griglia replaces them with translated
    // titles.
    m_colonneProprie = Colonne_Catalogo();
    Costruisci();
    // Model errors are shown through the session's message boxes instead of being raised to the
    // caller.
    connect(m_modello, &Modello_Catalogo::Errore, this,
            [this](const QString& testo) { m_sessione.Boxes().error(testo); });
}

void Pagina_Catalogo::Costruisci() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The toolbar's buttons wrap onto a second row rather than hiding in an overflow menu when
    // the window is narrow or the language's captions are long.
    auto* barra = new Barra_Azioni(this);
    barra->setObjectName(QStringLiteral("Barra_Catalogo"));
    m_toolbar = barra;
    // Each action's object name is built from its tag, as "Azione_A" plus the tag, and Azione()
    // finds it again by that name; renaming it here breaks that lookup.
    for (Azione_Barra azione : kAzioniBarra) {
        auto* action = new QAction(this);
        Set_Tag(action, azione);
        action->setObjectName(QStringLiteral("Azione_A%1").arg(Tag_Azione(azione)));
        // A8, A9 and A55 are buttons without a function: they stay hidden.
        barra->Aggiungi(action, azione != Azione_Barra::Nascosta_8 && azione != Azione_Barra::Nascosta_9 &&
                                    azione != Azione_Barra::Nascosta_55);
        // Gia_Ordinati first runs Mostra_Ricerca, which toggles the search panel and shows
        // everything, and then applies the previously-ordered filter; every button not listed here
        // goes out through Azione_Toolbar.
        connect(action, &QAction::triggered, this, [this, azione] {
            switch (azione) {
                case Azione_Barra::Mostra_Ricerca:
                    Mostra_Ricerca();
                    break;
                case Azione_Barra::Mostra_Filtro:
                    Mostra_Filtro();
                    break;
                case Azione_Barra::Gia_Ordinati:
                    Mostra_Ricerca();
                    Gia_Ordinati();
                    break;
                default:
                    emit Azione_Toolbar(azione);
                    break;
            }
        });
    }
    // The price list as a spreadsheet: a feature of the program's own, its caption from the
    // program's translations.
    m_esporta = new QAction(tr("Export price list"), this);
    m_esporta->setObjectName(QStringLiteral("Azione_Esporta_Listino"));
    barra->Aggiungi(m_esporta);
    connect(m_esporta, &QAction::triggered, this, &Pagina_Catalogo::Esporta_Listino);
    layout->addWidget(m_toolbar);

    // Search panel, hidden at first.
    m_pannelloRicerca = new QWidget(this);
    m_pannelloRicerca->setObjectName(QStringLiteral("Panel_Cerca"));
    auto* cerca = new QHBoxLayout(m_pannelloRicerca);
    cerca->setContentsMargins(4, 2, 4, 2);
    cerca->addWidget(Crea_Etichetta_Tag(m_pannelloRicerca, 15));
    m_ricerca = new Campo_Testo(m_pannelloRicerca);
    m_ricerca->setObjectName(QStringLiteral("Edit_Cerca"));
    // Each key release in the box reaches Esegui_Ricerca through eventFilter.
    m_ricerca->installEventFilter(this);
    cerca->addWidget(m_ricerca, 1);
    m_tollerante = new QToolButton(m_pannelloRicerca);
    m_tollerante->setObjectName(QStringLiteral("Bottone_Tollerante"));
    m_tollerante->setText(QStringLiteral("Aa"));
    m_tollerante->setCheckable(true);
    m_tollerante->setToolTip(tr("Ignore case and accents: find every word, in any order, in the "
                                "description or the code (a code also without its hyphens and blanks)"));
    // NoFocus keeps the cursor in the search box when the toggle is clicked.
    m_tollerante->setFocusPolicy(Qt::NoFocus);
    cerca->addWidget(m_tollerante);
    m_notaAttesa = new QLabel(tr("Preparing the search..."), m_pannelloRicerca);
    m_notaAttesa->setObjectName(QStringLiteral("Nota_Attesa"));
    m_notaAttesa->hide();
    cerca->addWidget(m_notaAttesa);
    {
        // The saved state is read before the toggled connection is made, so restoring it writes
        // nothing back and runs no search; a missing key reads as false.
        const bool tollerante = QSettings(m_sessione.Cartella().path(kFileImpostazioni), QSettings::IniFormat)
                                    .value(kChiaveTollerante, false)
                                    .toBool();
        m_tollerante->setChecked(tollerante);
        m_modello->Imposta_Tollerante(tollerante);
    }
    connect(m_tollerante, &QToolButton::toggled, this, &Pagina_Catalogo::Imposta_Tollerante);
    // The lambda's final else covers Gia_Ordinati, so any action added to this list would run
    // Gia_Ordinati as well.
    for (Azione_Barra azione :
         {Azione_Barra::Mostra_Tutto, Azione_Barra::Ricerca_Barcode, Azione_Barra::Gia_Ordinati}) {
        QPushButton* b = Crea_Bottone_Tag(m_pannelloRicerca, azione);
        cerca->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, azione] {
            if (azione == Azione_Barra::Mostra_Tutto) {
                Mostra_Tutto();
            } else if (azione == Azione_Barra::Ricerca_Barcode) {
                Ricerca_Barcode();
            } else {
                Gia_Ordinati();
            }
        });
    }
    m_pannelloRicerca->hide();
    layout->addWidget(m_pannelloRicerca);

    // Filter panel, hidden at first.
    m_filtri = new Pannello_Filtri(m_sessione, this);
    // The price fields also search on key release, but Esegui_Ricerca returns early unless the
    // current order takes a parameter.
    m_filtri->Prezzo_In()->installEventFilter(this);
    m_filtri->Prezzo_Fin()->installEventFilter(this);
    connect(m_filtri, &Pannello_Filtri::Applica_Richiesta, this, &Pagina_Catalogo::Applica_Filtro);
    connect(m_filtri, &Pannello_Filtri::Azzera_Richiesta, this, &Pagina_Catalogo::Azzera_Filtro);
    // Enter and Esc reach the two buttons from anywhere on the page while the panel is shown.
    auto* invio = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    invio->setContext(Qt::WidgetWithChildrenShortcut);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(invio, &QShortcut::activated, this, [this] {
        if (m_filtri->isVisible()) {
            Applica_Filtro();
        }
    });
    connect(esc, &QShortcut::activated, this, [this] {
        if (m_filtri->isVisible()) {
            Azzera_Filtro();
        }
    });
    m_filtri->hide();
    layout->addWidget(m_filtri);

    // Grid and detail pane.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_griglia = new QTableView(splitter);
    m_griglia->setObjectName(QStringLiteral("wwDBGrid1"));
    m_griglia->setModel(m_modello);
    // With no edit triggers and single-row selection the grid stays read-only; a double click adds
    // the article to the order instead of editing a cell.
    m_griglia->setItemDelegate(new Delegato_Catalogo(m_griglia));
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Stile_Griglia(m_griglia);
    m_griglia->horizontalHeader()->setSectionsClickable(true);
    m_griglia->horizontalHeader()->setSortIndicatorShown(true);
    m_griglia->horizontalHeader()->setStyle(new Stile_Segno_Ordine(m_griglia->horizontalHeader()));
    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_griglia, &QWidget::customContextMenuRequested, this, &Pagina_Catalogo::Menu_Griglia);
    // The section is checked against the model's column list, so an index outside it never reaches
    // Colonne()[section].
    connect(m_griglia->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_modello->Colonne().size()) {
            if (const std::optional<Ordinamento> ordine = Ordine_Di(m_modello->Colonne()[section].campo)) {
                Seleziona_Ordine(*ordine);
            }
        }
        // A click on a title that sorts nothing leaves the mark where the order is.
        Mostra_Segno_Ordine();
    });
    connect(m_griglia, &QTableView::doubleClicked, this, &Pagina_Catalogo::Aggiungi_Corrente);
    // The detail pane follows the current row once the grid shows its rows: picture and notes
    // never hold up the grid.
    m_dettaglioTimer.setSingleShot(true);
    // With interval 0, every current-row change made in one pass of the event loop restarts the
    // same timer, so Riga_Cambiata runs once after the grid has painted.
    m_dettaglioTimer.setInterval(0);
    connect(&m_dettaglioTimer, &QTimer::timeout, this, &Pagina_Catalogo::Riga_Cambiata);
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, &m_dettaglioTimer,
            qOverload<>(&QTimer::start));
    // Row 0 becomes current when there are rows. The timer is also started directly, so the detail
    // pane refreshes even when no currentRowChanged arrives, as with an empty result.
    connect(m_modello, &Modello_Catalogo::Riaperto, this, [this] {
        Mostra_Segno_Ordine();
        Mostra_Attesa();
        if (m_modello->rowCount() > 0) {
            m_griglia->setCurrentIndex(m_modello->index(0, 0));
            m_griglia->scrollToTop();
        }
        m_dettaglioTimer.start();
        Mostra_Modo();
    });

    m_dettaglio = new Dettaglio_Articolo(m_sessione, splitter);
    connect(m_dettaglio, &Dettaglio_Articolo::Aggiungi_Richiesta, this, &Pagina_Catalogo::Aggiungi_Corrente);
    connect(m_dettaglio, &Dettaglio_Articolo::Fasce_Richieste, this, &Pagina_Catalogo::Mostra_Fasce);
    // The picture opened is that of the grid's current row; without a current row nothing opens.
    connect(m_dettaglio, &Dettaglio_Articolo::Immagine_Richiesta, this, [this] {
        if (const Riga_Catalogo* r = Articolo_Corrente()) {
            m_dettaglio->Apri_Immagine(r->codice);
        }
    });
    splitter->addWidget(m_griglia);
    splitter->addWidget(m_dettaglio);
    // The grid takes all extra width, and the detail pane keeps its share and cannot be collapsed.
    // The sizes 1000 and 212 are shared out in that proportion over the splitter's actual width.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setCollapsible(1, false);
    splitter->setSizes({1000, 212});
    layout->addWidget(splitter, 1);
}

QAction* Pagina_Catalogo::Azione(Azione_Barra azione) const {
    // An action that kAzioniBarra never created gives nullptr.
    return findChild<QAction*>(QStringLiteral("Azione_A%1").arg(Tag_Azione(azione)));
}

// Looked up by object name among the children; nullptr when no push button carries that name.
QPushButton* Pagina_Catalogo::Bottone(int tag) const {
    return findChild<QPushButton*>(QStringLiteral("Bottone_A%1").arg(tag));
}

void Pagina_Catalogo::Titoli_Griglia() {
    // The velmora:: prefix calls the namespace function of that name, not this member. The default
    // columns go through a list, get their titles from the session texts, come back as Colonne,
    // become the page's own columns and are applied at once.
    m_colonneProprie =
        Colonne_Da_Lista(velmora::Titoli_Griglia(Lista_Da_Colonne(Colonne_Catalogo()), m_sessione.Testi()));
    Imposta_Colonne(m_colonneProprie);
}

void Pagina_Catalogo::Imposta_Colonne(const Colonne& colonne, bool salvate) {
    // The model gets the columns first, because Colonna_Di below looks them up in the model.
    m_modello->Set_Colonne(colonne);
    // The description gives back the room longer titles take: the price and the discount stay
    // in sight beside it in every language.
    Misure_Colonne misure;
    misure.cedevole = m_modello->Colonna_Di(QStringLiteral("DESCRIZIONE"));
    misure.inVista = m_modello->Colonna_Di(QStringLiteral("Vedi_Sconto"));
    // Widths are fitted to the titles only for the page's own columns (salvate false); a saved
    // layout keeps its own widths.
    Imposta_Larghezze(m_griglia, colonne, !salvate, misure);
    Mostra_Segno_Ordine();
}

void Pagina_Catalogo::Mostra_Segno_Ordine() {
    QHeaderView* header = m_griglia->horizontalHeader();
    // A negative column means the current order shows in no column, so the indicator is hidden.
    const int colonna = m_modello->Colonna_Ordinata();
    header->setSortIndicatorShown(colonna >= 0);
    // Only the date order runs newest first.
    header->setSortIndicator(colonna, m_modello->Ordine_Catalogo() == Ordinamento::Data_List ? Qt::DescendingOrder
                                                                                            : Qt::AscendingOrder);
}

Colonne Pagina_Catalogo::Colonne_Correnti() const {
    // The display order and widths come from the grid's header, laid over the model's column list.
    return Colonne_Mostrate(m_griglia, m_modello->Colonne());
}

void Pagina_Catalogo::Aggiungi_Corrente() {
    // With no current row and no status panel set, nothing happens.
    if (const Riga_Catalogo* r = Articolo_Corrente()) {
        emit Aggiungi_Ordine(r->codice);
    } else if (m_pannelloStato) {
        m_pannelloStato->setText(tr("Choose an article in the list first"));
    }
}

const Riga_Catalogo* Pagina_Catalogo::Articolo_Corrente() const {
    const QModelIndex current = m_griglia->currentIndex();
    // No current index gives nullptr; otherwise the row pointer comes from the model.
    return current.isValid() ? m_modello->Riga(current.row()) : nullptr;
}

void Pagina_Catalogo::Apri_Catalogo(bool nuovoAccesso) {
    // Prepara_Indice runs after the first order is chosen; until the index is ready, each reopen
    // shows the waiting note through In_Attesa_Indice.
    m_dettaglio->Mostra_Fasce_Cliente();
    m_filtri->Carica_Gruppi();
    // After a fresh sign-in the newest articles come first; otherwise the catalogue opens by code.
    Seleziona_Ordine(nuovoAccesso ? Ordinamento::Data_List : Ordinamento::Codice);
    m_modello->Prepara_Indice();
}

void Pagina_Catalogo::Rilascia() {
    // Both the model and the detail pane let go of their statements; Apri_Catalogo is what opens
    // the catalogue again.
    m_modello->Rilascia();
    m_dettaglio->Rilascia();
}

void Pagina_Catalogo::Seleziona_Ordine(Ordinamento ordine) {
    // The box is enabled or greyed before the model changes order, so it matches the requested
    // order even if Seleziona_Ordine throws.
    Abilita_Ricerca(Ordine_Catalogo_Info(ordine).ricercaAbilitata);
    try {
        m_modello->Seleziona_Ordine(ordine);
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
}

void Pagina_Catalogo::Esegui_Ricerca(int tasto) {
    // Up and Down move by one row, and a Down past the last loaded row fetches more first. For
    // example, at row 49 of 50 loaded rows Down asks for row 50, fetchMore loads the next batch,
    // and row 50 becomes current. At row 0, Up gives -1 and nothing moves.
    if (Tasto_Navigazione(tasto)) {
        const QModelIndex current = m_griglia->currentIndex();
        if (tasto == Qt::Key_Down || tasto == Qt::Key_Up) {
            int row = current.isValid() ? current.row() : -1;
            row += tasto == Qt::Key_Down ? 1 : -1;
            if (row >= m_modello->rowCount() && m_modello->canFetchMore(QModelIndex())) {
                m_modello->fetchMore(QModelIndex());
            }
            if (row >= 0 && row < m_modello->rowCount()) {
                // The current column is kept, or column 0 when there was no current index.
                m_griglia->setCurrentIndex(m_modello->index(row, std::max(0, current.column())));
            }
        } else {
            // Page Up and Page Down are passed to the grid as plain key presses, so the view's own
            // paging applies.
            QKeyEvent press(QEvent::KeyPress, tasto, Qt::NoModifier);
            QApplication::sendEvent(m_griglia, &press);
        }
        return;
    }
    // Any other key, including the 0 sent by Imposta_Tollerante, reopens the list with the box's
    // text, but only when the current order takes a parameter.
    const Ordine_Catalogo_Def& def = Ordine_Catalogo_Info(m_modello->Ordine_Catalogo());
    if (!def.haParametro) {
        // Orders without a search text: a key in a price field leaves the list as it is.
        return;
    }
    try {
        m_modello->Riapri(Parametro_Ricerca(m_ricerca->text(), m_modello->Ricerca_Parziale()));
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
}

void Pagina_Catalogo::Imposta_Tollerante(bool tollerante) {
    // When the call's value differs from the button, setting the button emits toggled, which calls
    // here again with matching state. That second call does the work, so the settings write and
    // the search happen once.
    if (m_tollerante->isChecked() != tollerante) {
        m_tollerante->setChecked(tollerante);  // comes back here through toggled
        return;
    }
    // Saved at once to the same FINESTRA.INI file that the constructor reads the state from.
    QSettings(m_sessione.Cartella().path(kFileImpostazioni), QSettings::IniFormat)
        .setValue(kChiaveTollerante, tollerante);
    m_modello->Imposta_Tollerante(tollerante);
    // Only the code and description orders search with the box's text; the others stay as they are.
    if (Ordinamento_Di_Testo(m_modello->Ordine_Catalogo()) && m_modello->Query().Aperta()) {
        // Key 0 is no navigation key, so Esegui_Ricerca goes straight to reopening with the box's
        // text.
        Esegui_Ricerca(0);
    }
}

void Pagina_Catalogo::Mostra_Attesa() {
    // Called on every reopen: the note shows only while the model waits for its index.
    m_notaAttesa->setVisible(m_modello->In_Attesa_Indice());
}

void Pagina_Catalogo::Azzera_Filtro() {
    // The model's filter is cleared first, then the panel's fields, then the model reapplies the
    // now empty filter.
    m_modello->Query().Filtro().Azzera();
    m_filtri->Azzera();
    m_modello->Riapplica_Filtro();
    Mostra_Modo();
}

void Pagina_Catalogo::Applica_Filtro() {
    Filtro_Catalogo& filtro = m_modello->Query().Filtro();
    // The filter stays inactive while the fields are read. If Leggi_Filtro returns a wrong field,
    // the model reapplies the inactive filter, so the list stops being filtered, and that field
    // gets the focus.
    filtro.attivo = false;
    if (QLineEdit* errato = m_filtri->Leggi_Filtro(filtro)) {
        m_modello->Riapplica_Filtro();
        m_sessione.Boxes().message(QStringLiteral("Error!"));
        errato->setFocus();
        return;
    }
    // A filter from the panel replaces the previously-ordered view, so soloPreferiti is cleared
    // before the filter is switched on.
    filtro.soloPreferiti = false;
    filtro.attivo = true;
    m_modello->Riapplica_Filtro();
    Mostra_Modo();
}

void Pagina_Catalogo::Mostra_Modo() {
    if (!m_pannelloModo) {
        return;
    }
    const Filtro_Catalogo& filtro = m_modello->Query().Filtro();
    // What leaves rows out of the grid, so that a short or empty grid is never a mystery: the
    // filter when it narrows the list, the search text in force (also one kept in the search
    // box after "show all" and taken up again later), a barcode not found, no row at all.
    QStringList parti;
    if (filtro.Restringe()) {
        parti << (filtro.soloPreferiti
                      ? tr("Previously ordered articles only")
                      : tr("Filter on"));
    }
    const Ordinamento ordine = m_modello->Ordine_Catalogo();
    QString parametro = m_modello->Query().Parametro();
    if (Ordinamento_Di_Testo(ordine) && m_modello->Query().Aperta()) {
        // A partial search wraps the parameter in % signs, which are stripped for display:
        // "%bolt%" shows as "bolt". The size check keeps a lone "%" intact, and "%%", as
        // Gia_Ordinati sends, becomes empty and adds no part.
        if (m_modello->Ricerca_Parziale() && parametro.size() >= 2 && parametro.startsWith(QLatin1Char('%')) &&
            parametro.endsWith(QLatin1Char('%'))) {
            parametro = parametro.mid(1, parametro.size() - 2);
        }
        if (!parametro.isEmpty()) {
            parti << tr("Search text \"%1\"").arg(parametro);
        }
    } else if (ordine == Ordinamento::Barcode && m_modello->Query().Aperta() && !parametro.isEmpty()) {
        const Riga_Catalogo* prima = m_modello->rowCount() > 0 ? m_modello->Riga(0) : nullptr;
        // A barcode counts as found only when the first row carries it, both compared without
        // surrounding blanks; an empty result is reported as not found.
        if (!prima || prima->barcode.trimmed() != parametro.trimmed()) {
            parti << tr("Barcode \"%1\" not found").arg(parametro);
        }
    }
    if (m_modello->Query().Aperta() && m_modello->rowCount() == 0) {
        parti << tr("No article found");
    }
    // With no part the text is empty, which clears the panel.
    m_pannelloModo->setText(parti.join(QStringLiteral(" \u00b7 ")));
}

void Pagina_Catalogo::Abilita_Ricerca(bool abilitata) {
    m_ricerca->setEnabled(abilitata);
    // A greyed search box says why: the price, group and date orders list every article.
    const QString perche =
        abilitata ? QString() : tr("No search by text in this order: click the title of the code or the description");
    m_ricerca->setPlaceholderText(perche);
    m_ricerca->setToolTip(perche);
}

void Pagina_Catalogo::Mostra_Tutto() {
    // Showing everything again never reports a failure: the list simply stays empty.
    try {
        // The search box is enabled for the code order here because this path calls the model
        // directly rather than the page's Seleziona_Ordine; the box keeps its text.
        m_modello->Chiudi();
        Azzera_Filtro();
        Abilita_Ricerca(Ordine_Catalogo_Info(Ordinamento::Codice).ricercaAbilitata);
        m_modello->Seleziona_Ordine(Ordinamento::Codice);
    } catch (const std::exception&) {
    }
}

void Pagina_Catalogo::Ricerca_Barcode() {
    const std::optional<QString> testo =
        m_sessione.Boxes().input(QStringLiteral("Barcode"), QStringLiteral("Barcode :"), QString());
    // A cancelled or blank input leaves the order and the list unchanged.
    if (!testo || testo->trimmed().isEmpty()) {
        return;
    }
    // The barcode order is chosen first, which greys the box; the model then reopens with the
    // typed text, partial set to false.
    Seleziona_Ordine(Ordinamento::Barcode);
    try {
        m_modello->Riapri(Parametro_Ricerca(*testo, false));
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
}

void Pagina_Catalogo::Gia_Ordinati() {
    // With the box enabled it is cleared and the list reopened with "%%", so no search text
    // narrows it; with the box greyed the current order's list stays. The filter is then reset and
    // set to previously ordered articles directly, without reading the panel.
    if (m_ricerca->isEnabled()) {
        m_ricerca->clear();
        try {
            m_modello->Riapri(QStringLiteral("%%"));
        } catch (const db::DatabaseError& e) {
            m_sessione.Boxes().error(e.text());
        }
    }
    Azzera_Filtro();
    Filtro_Catalogo& filtro = m_modello->Query().Filtro();
    filtro.soloPreferiti = true;
    filtro.attivo = true;
    m_modello->Riapplica_Filtro();
    Mostra_Modo();
}

void Pagina_Catalogo::Mostra_Ricerca() {
    // Opening the search panel hides the filter panel. Mostra_Tutto runs whether the panel opens
    // or closes, so either way the list is reset to the code order.
    m_pannelloRicerca->setVisible(!m_pannelloRicerca->isVisible());
    if (m_pannelloRicerca->isVisible()) {
        m_filtri->hide();
        m_ricerca->setFocus();
    }
    Mostra_Tutto();
}

void Pagina_Catalogo::Mostra_Filtro() {
    // Unlike the search panel, toggling the filter panel leaves the list as it is.
    m_filtri->setVisible(!m_filtri->isVisible());
    if (m_filtri->isVisible()) {
        m_pannelloRicerca->hide();
        m_filtri->Combo_Gruppone()->setFocus();
    }
}

void Pagina_Catalogo::Mostra_Fasce(bool cumulative) {
    const Riga_Catalogo* r = Articolo_Corrente();
    if (!r) {
        return;
    }
    // Null group and subgroup become null QVariants, so the query receives no value rather than
    // whatever gr or sg hold.
    const QVariant gr = r->grNull ? QVariant() : QVariant(r->gr);
    const QVariant sg = r->sgNull ? QVariant() : QVariant(r->sg);
    std::optional<Esito_Fasce> esito;
    const int listino = m_sessione.Cliente().Listino_Cliente();
    try {
        // Fasce_Articolo's result is wrapped in an optional so that both calls go through the same
        // check; an empty optional opens no dialog.
        esito = cumulative
                    ? m_fasceArticolo.Fasce_Cumulative(gr, sg, listino)
                    : std::optional<Esito_Fasce>(m_fasceArticolo.Fasce_Articolo(r->codice, gr, sg, listino));
    } catch (const db::DatabaseError&) {
        // A failure while reading the bands shows no dialog and no message.
        return;
    }
    if (!esito) {
        return;
    }
    // The dialog's title is the caption of the button that asked for it. Fasce_Aperte is emitted
    // while the dialog lives on this stack frame, so a receiver must not keep the pointer after
    // exec returns.
    Dialogo_Fasce dialogo((cumulative ? Bottone_Fasce_Cumulative() : Bottone_Fasce())->text(), *esito,
                          m_sessione.Testi(), this);
    emit Fasce_Aperte(&dialogo);
    dialogo.exec();
}

void Pagina_Catalogo::Esporta_Listino() {
    // Colonne_Correnti hands over the columns in the grid's present order and widths.
    Dialogo_Esporta_Listino dialogo(m_sessione, *m_modello, Colonne_Correnti(), this);
    emit Esportazione_Aperta(&dialogo);
    dialogo.exec();
}

void Pagina_Catalogo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The export action's caption comes from tr(), so it is set again here when the language
        // changes.
        m_esporta->setText(tr("Export price list"));
    }
    QWidget::changeEvent(event);
}

void Pagina_Catalogo::Riga_Cambiata() {
    // Passes nullptr when no row is current.
    m_dettaglio->Mostra_Articolo(Articolo_Corrente());
}

void Pagina_Catalogo::Menu_Griglia(const QPoint& pos) {
    const Riga_Catalogo* r = Articolo_Corrente();
    QMenu menu(this);
    // The code is copied now and captured by value, so each action works on the article that was
    // current when the menu opened.
    const QString codice = r ? r->codice : QString();
    const auto testo = [this](int tag) {
        // Captions are read from the database by tag; a failed read gives an empty caption and the
        // menu still opens.
        try {
            return m_sessione.Testi().Testo_Tag(tag);
        } catch (const db::DatabaseError&) {
            return QString();
        }
    };
    menu.addAction(testo(16), this, [this, codice] { emit Aggiungi_Ordine(codice); })
        ->setEnabled(r != nullptr);
    menu.addSeparator();
    menu.addAction(testo(38), this, &Pagina_Catalogo::Salva_Layout);
    // The mail entry appears only for articles whose stato is "3".
    if (r && r->stato == QLatin1String("3")) {
        menu.addSeparator();
        menu.addAction(testo(80), this, [this, codice] { emit Mail_Articolo(codice); });
    }
    // pos is in viewport coordinates and is mapped to global ones for exec, which blocks until the
    // menu closes.
    menu.exec(m_griglia->viewport()->mapToGlobal(pos));
}

bool Pagina_Catalogo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_ricerca || watched == m_filtri->Prezzo_In() || watched == m_filtri->Prezzo_Fin()) &&
        event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are skipped for typing keys, so a held letter searches once,
        // while held arrow and page keys keep moving.
        if (!key->isAutoRepeat() || Tasto_Navigazione(key->key())) {
            Esegui_Ricerca(key->key());
        }
    }
    // The event always goes on to the watched widget, since the filter returns the base class's
    // result.
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
