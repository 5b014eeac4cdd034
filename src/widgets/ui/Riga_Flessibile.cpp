/*
 * Implements a wrapping row layout. Disponi walks the non-empty items left to right and breaks to
 * a new row when the next item would pass the right edge. It either places the items or only
 * measures the resulting height. setGeometry uses it to place and heightForWidth uses it to
 * measure, so the height a parent reserves matches the placement.
 */
#include "widgets/ui/Riga_Flessibile.h"

#include <algorithm>

#include <QWidget>

namespace velmora {

Riga_Flessibile::Riga_Flessibile(QWidget* parent, int spazio) : QLayout(parent), m_spazio(spazio) {
    setContentsMargins(0, 0, 0, 0);
}

Riga_Flessibile::~Riga_Flessibile() {
    // The loop ends when takeAt returns null on the empty list; the layout deletes the items it
    // holds.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void Riga_Flessibile::addItem(QLayoutItem* item) {
    m_voci.append(item);
}

int Riga_Flessibile::count() const {
    return static_cast<int>(m_voci.size());
}

QLayoutItem* Riga_Flessibile::itemAt(int index) const {
    // value() returns null for an index out of range, which is what QLayout expects when
    // iterating.
    return m_voci.value(index);
}

QLayoutItem* Riga_Flessibile::takeAt(int index) {
    return index >= 0 && index < m_voci.size() ? m_voci.takeAt(index) : nullptr;
}

Qt::Orientations Riga_Flessibile::expandingDirections() const {
    // No direction: the layout never stretches its items beyond their size hints.
    return {};
}

bool Riga_Flessibile::hasHeightForWidth() const {
    return true;
}

int Riga_Flessibile::heightForWidth(int width) const {
    return Disponi(QRect(0, 0, width, 0), true);
}

QSize Riga_Flessibile::minimumSize() const {
    // As narrow as its widest widget: every other one can go to a row of its own.
    QSize size;
    for (const QLayoutItem* item : m_voci) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize Riga_Flessibile::sizeHint() const {
    // One row with everything.
    int larghezza = 0;
    int altezza = 0;
    for (const QLayoutItem* item : m_voci) {
        if (item->isEmpty()) {
            continue;
        }
        // Spacing is added only between items, not before the first one.
        larghezza += item->sizeHint().width() + (larghezza > 0 ? m_spazio : 0);
        altezza = std::max(altezza, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(larghezza + m.left() + m.right(), altezza + m.top() + m.bottom());
}

void Riga_Flessibile::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Disponi(rect, false);
}

int Riga_Flessibile::Disponi(const QRect& rect, bool soloMisura) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int altezzaRiga = 0;
    for (QLayoutItem* item : m_voci) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize misura = item->sizeHint();
        // An item moves down only when it is not first on its row, so an item wider than the area
        // still gets a row of its own. With width 100, spacing 2 and items 60 and 50, the second
        // would end at 62 + 50 = 112 > 100, so it wraps.
        if (x > area.x() && x + misura.width() > area.right() + 1) {
            x = area.x();
            y += altezzaRiga + m_spazio;
            altezzaRiga = 0;
        }
        if (!soloMisura) {
            item->setGeometry(QRect(QPoint(x, y), misura));
        }
        x += misura.width() + m_spazio;
        altezzaRiga = std::max(altezzaRiga, misura.height());
    }
    // Height measured from the top of rect: y already includes the top margin, and the bottom
    // margin is added.
    return y + altezzaRiga - rect.y() + m.bottom();
}

}  // namespace velmora
