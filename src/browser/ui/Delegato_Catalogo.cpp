/*
 * Paints catalogue cells in the default style, then centres on each cell a small red picture
 * chosen by the model's image role. Each of the two pictures is drawn once, on first use, and kept
 * in a function-local static.
 */
#include "browser/ui/Delegato_Catalogo.h"

#include <QPainter>
#include <QPixmap>

#include "browser/Modello_Catalogo.h"

namespace velmora {

QPixmap Delegato_Catalogo::Immagine(int indice) {
    static const QPixmap esclamativo = [] {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawRect(7, 2, 3, 8);
        p.drawRect(7, 12, 3, 3);
        return pix;
    }();
    static const QPixmap spunta = [] {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(220, 0, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 3)}));
        return pix;
    }();
    // Index 0, or any other value, gives a null pixmap, which paint skips.
    return indice == 1 ? esclamativo : indice == 2 ? spunta : QPixmap();
}

void Delegato_Catalogo::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QPixmap immagine = Immagine(index.data(Ruolo_Immagine).toInt());
    if (!immagine.isNull()) {
        const QRect r = option.rect;
        // Example: an 80 x 20 cell at (0, 0) places the 16 x 16 picture at (32, 2).
        painter->drawPixmap(r.left() + (r.width() - immagine.width()) / 2,
                            r.top() + (r.height() - immagine.height()) / 2, immagine);
    }
}

}  // namespace velmora
