#pragma once

#include <QStyledItemDelegate>

namespace velmora {

// Draws the catalogue grid's images from the model's image role: a red exclamation mark for an
// article already in the order, a red tick for an article with a picture.
class Delegato_Catalogo final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Delegato_Catalogo)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The 16 x 16 picture of an image index (1 or 2); a null pixmap otherwise.
    static QPixmap Immagine(int indice);
};

}  // namespace velmora
