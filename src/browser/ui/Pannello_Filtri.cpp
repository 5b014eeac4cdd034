/*
 * Builds the catalogue filter panel and turns what the user typed or picked into a
 * Filtro_Catalogo. Both drop-downs are editable tables backed by a QStandardItemModel; each row
 * keeps its filter value in the first column's Qt::UserRole. Scelta_Valida runs when editing ends
 * and again before reading, so the text always names a real entry or nothing. A change of big
 * group reloads the groups, keeping the group choice only if it is still listed.
 */
#include "browser/ui/Pannello_Filtri.h"

#include <QCompleter>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Campo_Testo.h"

namespace velmora {

namespace {

// One row of a multi-column drop-down list; the first column is the text of the choice.
void Aggiungi_Voce(QComboBox* combo, const QStringList& celle, const QVariant& valore) {
    // Only valid on combos made by Crea_Combo, whose model is a QStandardItemModel; `celle` must
    // not be empty, since the value goes on the first cell.
    auto* modello = static_cast<QStandardItemModel*>(combo->model());
    QList<QStandardItem*> riga;
    for (const QString& cella : celle) {
        riga << new QStandardItem(cella);
    }
    // QComboBox::itemData and findData read Qt::UserRole of the first column, so the value is
    // stored there.
    riga.first()->setData(valore, Qt::UserRole);
    modello->appendRow(riga);
}

// The value of the entry chosen (or typed in full), invalid when the text names no entry.
QVariant Scelta(const QComboBox* combo) {
    const QString testo = combo->currentText();
    if (testo.trimmed().isEmpty()) {
        return QVariant();
    }
    // The current index can lag behind the typed text, so its text is checked first.
    // MatchFixedString compares case-insensitively: "lamp" finds the entry "Lamp".
    int at = combo->currentIndex();
    if (at < 0 || combo->itemText(at) != testo) {
        at = combo->findText(testo, Qt::MatchFixedString);
    }
    return at < 0 ? QVariant() : combo->itemData(at);
}

// Defaults and reset values for the price range; 999999999 matches the width reserved for the
// price fields below.
const QString kPrezzoIn = QStringLiteral("0");
const QString kPrezzoFin = QStringLiteral("999999999");

}  // namespace

Pannello_Filtri::Pannello_Filtri(Sessione& sessione, QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_liste(sessione.Connessione()) {
    setObjectName(QStringLiteral("Panel_Filtro"));
    auto* filtro = new QGridLayout(this);
    filtro->setContentsMargins(4, 2, 4, 2);
    filtro->setHorizontalSpacing(4);
    filtro->setVerticalSpacing(2);
    filtro->addWidget(Crea_Etichetta_Tag(this, 31), 0, 0);
    m_comboGruppone =
        Crea_Combo("Combo_Gruppone", {{QStringLiteral("Descr."), 50}, {QStringLiteral("Cod."), 6}});
    filtro->addWidget(m_comboGruppone, 0, 1, 1, 2);
    filtro->addWidget(Crea_Etichetta_Tag(this, 32), 0, 3);
    m_comboGruppo =
        Crea_Combo("Combo_Gruppo",
                   {{QStringLiteral("Descr."), 50}, {QStringLiteral("Gr"), 6}, {QStringLiteral("Sg"), 6}});
    filtro->addWidget(m_comboGruppo, 0, 4, 1, 3);
    // The price fields are wide enough for their largest value.
    const int larghezzaPrezzo = fontMetrics().horizontalAdvance(QStringLiteral("999999999,99")) + 16;
    filtro->addWidget(Crea_Etichetta_Tag(this, 33), 1, 0);
    m_prezzoIn = new Campo_Testo(kPrezzoIn, this);
    m_prezzoIn->setObjectName(QStringLiteral("Prezzo_In"));
    m_prezzoIn->setMinimumWidth(larghezzaPrezzo);
    filtro->addWidget(m_prezzoIn, 1, 1);
    filtro->addWidget(Crea_Etichetta_Tag(this, 34), 1, 2, Qt::AlignRight);
    m_prezzoFin = new Campo_Testo(kPrezzoFin, this);
    m_prezzoFin->setObjectName(QStringLiteral("Prezzo_Fin"));
    m_prezzoFin->setMinimumWidth(larghezzaPrezzo);
    filtro->addWidget(m_prezzoFin, 1, 3);
    QPushButton* applica = Crea_Bottone_Tag(this, 36);
    QPushButton* azzera = Crea_Bottone_Tag(this, 37);
    filtro->addWidget(applica, 1, 4);
    filtro->addWidget(azzera, 1, 5);
    // Only column 6 stretches, so the widgets stay packed to the left at any window width.
    filtro->setColumnStretch(6, 1);
    connect(applica, &QPushButton::clicked, this, &Pannello_Filtri::Applica_Richiesta);
    connect(azzera, &QPushButton::clicked, this, &Pannello_Filtri::Azzera_Richiesta);
    // Connected by index, not text, so typing alone reloads nothing until Scelta_Valida commits
    // the choice.
    connect(m_comboGruppone, &QComboBox::currentIndexChanged, this, &Pannello_Filtri::Ricarica_Gruppi);
}

// Drop-down lists of several columns with titles and lines; typing narrows them.
QComboBox* Pannello_Filtri::Crea_Combo(const char* nome, const QList<QPair<QString, int>>& colonne) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    auto* modello = new QStandardItemModel(0, static_cast<int>(colonne.size()), c);
    auto* vista = new QTableView(c);
    c->setModel(modello);
    c->setView(vista);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    vista->setShowGrid(true);
    int larghezza = 0;
    const int carattere = vista->fontMetrics().averageCharWidth();
    for (int i = 0; i < colonne.size(); ++i) {
        modello->setHeaderData(i, Qt::Horizontal, colonne[i].first);
        // Widths are in average characters: "Descr." 50 and "Cod." 6 give 56 characters, plus 24
        // pixels for the frame and scroll bar.
        vista->setColumnWidth(i, colonne[i].second * carattere);
        larghezza += colonne[i].second * carattere;
    }
    vista->setMinimumWidth(larghezza + 24);
    // Typing narrows the list; only an entry of the list is taken (see Scelta_Valida).
    c->setEditable(true);
    // NoInsert keeps typed text out of the list, so every index still points at a row with a
    // value.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setFilterMode(Qt::MatchContains);
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Captures the combo itself, so each drop-down checks only its own text.
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [c] { Scelta_Valida(c); });
    return c;
}

void Pannello_Filtri::Azzera() {
    // The big group is reset first; its index change reloads the groups, and the group choice that
    // survives that reload is then cleared.
    m_comboGruppone->setCurrentIndex(-1);
    m_comboGruppone->setEditText(QString());
    m_comboGruppo->setCurrentIndex(-1);
    m_comboGruppo->setEditText(QString());
    m_prezzoIn->setText(kPrezzoIn);
    m_prezzoFin->setText(kPrezzoFin);
}

QLineEdit* Pannello_Filtri::Leggi_Filtro(Filtro_Catalogo& filtro) {
    Scelta_Valida(m_comboGruppone);
    Scelta_Valida(m_comboGruppo);
    const QVariant gruppone = Scelta(m_comboGruppone);
    // Without a choice the code is an empty string, the same as an empty filter.
    filtro.filtroGruppone = gruppone.isValid() ? gruppone.toString() : QString();
    const QStringList gruppo = Scelta(m_comboGruppo).toStringList();
    // The group value is the list {gr, sg}; value() gives empty strings when there is no choice.
    filtro.filtroGruppo = gruppo.value(0);
    filtro.filtroSottogruppo = gruppo.value(1);
    // Prices are read the Italian way: "1.234,50" gives 1234.5, while "1234.50" fails and returns
    // its field.
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    bool ok = false;
    const double da = locale.toDouble(m_prezzoIn->text().trimmed(), &ok);
    if (!ok) {
        return m_prezzoIn;
    }
    filtro.filtroPrezzoIn = da;
    const double a = locale.toDouble(m_prezzoFin->text().trimmed(), &ok);
    if (!ok) {
        return m_prezzoFin;
    }
    filtro.filtroPrezzoFin = a;
    return nullptr;
}

void Pannello_Filtri::Carica_Gruppi() {
    // Blocked so that clearing and filling do not reload the groups once for each row.
    m_comboGruppone->blockSignals(true);
    m_comboGruppone->clear();
    try {
        for (const Voce_Gruppone& voce : m_liste.Grupponi(m_sessione.Cliente().Lingua_Corrente())) {
            Aggiungi_Voce(m_comboGruppone, {voce.descrizione, voce.codice}, voce.codice);
        }
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    m_comboGruppone->setCurrentIndex(-1);
    m_comboGruppone->blockSignals(false);
    // Called explicitly because the blocked signal never fired; with no big group chosen, every
    // group is listed.
    Ricarica_Gruppi();
}

void Pannello_Filtri::Scelta_Valida(QComboBox* combo) {
    const QString testo = combo->currentText().trimmed();
    int at = -1;
    if (!testo.isEmpty()) {
        // Exact match, ignoring case, comes first; only then is a text contained in several
        // entries ambiguous. With "Lampade" and "Lampadari", "lampada" keeps the old choice, but
        // "dari" picks "Lampadari".
        at = combo->findText(testo, Qt::MatchFixedString);
        if (at < 0) {
            // The typed text names exactly one entry: that entry is the choice.
            int trovate = 0;
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemText(i).contains(testo, Qt::CaseInsensitive)) {
                    at = i;
                    ++trovate;
                }
            }
            if (trovate != 1) {
                // Not an entry of the list: the choice stays what it was.
                at = combo->currentIndex();
            }
        }
    }
    // Setting an unchanged index is skipped, so a confirmed big group does not reload the groups
    // again.
    if (combo->currentIndex() != at) {
        combo->setCurrentIndex(at);
    }
    // The edit text becomes the whole entry's text, or empty, so a partial word never stays
    // visible.
    combo->setEditText(at >= 0 ? combo->itemText(at) : QString());
}

void Pannello_Filtri::Ricarica_Gruppi() {
    // Read before clear(), which drops the rows and the index.
    const QVariant prima = m_comboGruppo->currentIndex() >= 0
                               ? m_comboGruppo->itemData(m_comboGruppo->currentIndex())
                               : QVariant();
    const QVariant voce = Scelta(m_comboGruppone);
    const bool scelto = voce.isValid();
    const QString codice = voce.toString();
    m_comboGruppo->clear();
    try {
        for (const Voce_Gruppo& gruppo :
             m_liste.Gruppi(m_sessione.Cliente().Lingua_Corrente(),
                            scelto ? std::optional<QString>(codice) : std::nullopt)) {
            Aggiungi_Voce(m_comboGruppo, {gruppo.descrizione, gruppo.gr, gruppo.sg},
                         QStringList{gruppo.gr, gruppo.sg});
        }
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    // The group choice stays when the new list holds it; otherwise it is emptied, so that what
    // the panel shows is what the filter applies.
    const int at = prima.isValid() ? m_comboGruppo->findData(prima) : -1;
    m_comboGruppo->setCurrentIndex(at);
    m_comboGruppo->setEditText(at >= 0 ? m_comboGruppo->itemText(at) : QString());
}

}  // namespace velmora
