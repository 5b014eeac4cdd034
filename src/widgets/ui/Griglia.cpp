/*
 * Applies the shared grid look and converts column widths between characters and pixels.
 * Imposta_Larghezze turns each column's width in average characters into pixels and widens columns
 * to fit their titles and the texts in Misure_Colonne. It may then narrow one yielding column to
 * give that extra room back. Colonne_Mostrate reads the header in display order and converts its
 * pixel widths back to characters with the same margin.
 */
#include "widgets/ui/Griglia.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QStyle>

namespace velmora {

namespace {

// Padding of a cell around its text, in pixels.
constexpr int kMargine = 8;

}  // namespace

void Stile_Griglia(QTableView* griglia, double righe) {
    griglia->setShowGrid(true);
    griglia->setWordWrap(true);
    griglia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is one text line plus 6 pixels, times righe, rounded: a 14-pixel font with righe
    // 1.5 gives 20 * 1.5 = 30.
    griglia->verticalHeader()->setDefaultSectionSize(
        static_cast<int>(std::lround((griglia->fontMetrics().height() + 6) * righe)));
    griglia->verticalHeader()->hide();
    griglia->horizontalHeader()->setSectionsMovable(true);
    griglia->horizontalHeader()->setHighlightSections(false);
    QPalette palette = griglia->palette();
    palette.setColor(QPalette::Base, QColor(192, 220, 192));
    palette.setColor(QPalette::AlternateBase, QColor(192, 220, 192));
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    griglia->setPalette(palette);
}

void Imposta_Larghezze(QTableView* griglia, const Colonne& colonne, bool almenoTitolo,
                       const Misure_Colonne& misure) {
    const QFontMetrics testi = griglia->fontMetrics();
    const int carattere = testi.averageCharWidth();
    const QFontMetrics titoli(griglia->horizontalHeader()->font());
    // Room for the header's padding and the sort mark beside the title.
    const int spazioTitolo = 3 * kMargine + griglia->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    // At least `larghezza`, and room for every text column `i` must show whole.
    const auto conTesti = [&](int i, int larghezza) {
        for (const QString& testo : misure.testiInteri.value(i)) {
            larghezza = std::max(larghezza, testi.horizontalAdvance(testo) + 2 * kMargine);
        }
        return larghezza;
    };
    QList<int> larghezze;
    int aggiunta = 0;
    for (int i = 0; i < colonne.size(); ++i) {
        // Designed width: 10 characters at an average of 6 pixels, plus the 8-pixel margin, gives
        // 68 pixels.
        const int progettata = colonne[i].larghezza * carattere + kMargine;
        int larghezza = progettata;
        if (almenoTitolo) {
            larghezza = std::max(larghezza, titoli.horizontalAdvance(colonne[i].titolo) + spazioTitolo);
        }
        larghezza = conTesti(i, larghezza);
        // aggiunta sums how far each column up to inVista, except the yielding one, grew beyond
        // its designed width.
        if (i != misure.cedevole && i <= misure.inVista) {
            aggiunta += larghezza - progettata;
        }
        larghezze << larghezza;
    }
    // Only a grid's own columns yield room; a saved layout (almenoTitolo false) keeps its widths.
    if (almenoTitolo && misure.cedevole >= 0 && misure.cedevole < larghezze.size()) {
        const int i = misure.cedevole;
        int minima = (colonne[i].larghezza * carattere + kMargine) / 2;
        minima = conTesti(i, std::max(minima, titoli.horizontalAdvance(colonne[i].titolo) + spazioTitolo));
        // The yielding column loses aggiunta but never goes below minima, and is never widened.
        // Width 200, aggiunta 50 and minima 110 give max(110, 150) = 150; aggiunta 120 gives
        // max(110, 80) = 110.
        larghezze[i] = std::max(std::min(larghezze[i], minima), larghezze[i] - aggiunta);
    }
    for (int i = 0; i < larghezze.size(); ++i) {
        griglia->setColumnWidth(i, larghezze[i]);
    }
}

Colonne Colonne_Mostrate(const QTableView* griglia, const Colonne& colonne) {
    Colonne out;
    const QHeaderView* header = griglia->horizontalHeader();
    // Clamped to 1 so the division below is never by zero.
    const int carattere = std::max(1, griglia->fontMetrics().averageCharWidth());
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // value() yields a default Colonna when the header has a column that the list lacks.
        Colonna c = colonne.value(logical);
        // Inverse of the designed width, rounded to the nearest character and at least 1: 68
        // pixels at 6 per character gives (68 - 8 + 3) / 6 = 10.
        c.larghezza = std::max(1, (header->sectionSize(logical) - kMargine + carattere / 2) / carattere);
        out << c;
    }
    return out;
}

}  // namespace velmora
