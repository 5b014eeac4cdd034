/*
 * A fixed-size modal dialog that shows the outcome of a band lookup. It shows the title in bold,
 * the explanatory message found by its code, and a read-only grid with one row per band: minimum,
 * maximum and discount, each with two decimals. The column titles and widths come from
 * tab-separated column specs passed through Titoli_Griglia and Colonne_Da_Lista.
 */
#include "browser/ui/Dialogo_Fasce.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/Formati.h"
#include "widgets/Colonne.h"

namespace velmora {

Dialogo_Fasce::Dialogo_Fasce(const QString& titolo, const Esito_Fasce& esito, const Testi& testi,
                             QWidget* parent)
    : QDialog(parent) {
    // The object name stays the one scripts and accessibility tools have always found it by.
    setObjectName(QStringLiteral("Form_Fasce"));
    setWindowTitle(titolo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* intestazione = new QLabel(titolo, this);
    QFont grassetto = intestazione->font();
    grassetto.setBold(true);
    intestazione->setFont(grassetto);
    layout->addWidget(intestazione);

    m_memo = new QPlainTextEdit(this);
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(72);
    try {
        m_memo->setPlainText(testi.Testo(esito.messaggio));
    } catch (const std::exception&) {
        // A database without that text shows an empty explanation.
    }
    layout->addWidget(m_memo);

    // Each spec holds a field name, a width in characters, a title marker and a flag; the titles
    // come from the markers through testi.
    const Colonne colonne = Colonne_Da_Lista(
        Titoli_Griglia({QStringLiteral("MINIMO\t15\tcampo084\tT"), QStringLiteral("MASSIMO\t15\tcampo085\tT"),
                        QStringLiteral("SCONTO\t20\tcampo086\tT")},
                       testi));
    m_griglia = new QTableWidget(static_cast<int>(esito.righe.size()), 3, this);
    m_griglia->setObjectName(QStringLiteral("Griglia_Fasce"));
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->verticalHeader()->hide();
    QPalette palette = m_griglia->palette();
    palette.setColor(QPalette::Base, QColor(192, 220, 192));
    m_griglia->setPalette(palette);
    const int carattere = m_griglia->fontMetrics().averageCharWidth();
    for (int c = 0; c < 3; ++c) {
        m_griglia->setHorizontalHeaderItem(c, new QTableWidgetItem(colonne[c].titolo));
        // Example: width 15 at an average character of 7 px gives 15 * 7 + 8 = 113 px.
        m_griglia->setColumnWidth(c, colonne[c].larghezza * carattere + 8);
    }
    const QString maschera = Formati_Decimali(2);
    // The grid was created with exactly esito.righe.size() rows, so each index r has its row.
    for (int r = 0; r < static_cast<int>(esito.righe.size()); ++r) {
        const Fascia_Riga& f = esito.righe[static_cast<size_t>(r)];
        const double valori[3] = {f.minimo, f.massimo, f.sconto};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(Format_Number(valori[c], maschera));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_griglia->setItem(r, c, item);
        }
    }
    layout->addWidget(m_griglia);
    auto* ok = new QPushButton(tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // With a fixed size, a long band list scrolls inside the grid.
    setFixedSize(380, 300);
}

void Dialogo_Fasce::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After showing, the keyboard goes to the grid instead of the OK button.
    m_griglia->setFocus();
}

}  // namespace velmora
