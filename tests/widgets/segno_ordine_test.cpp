// The sort mark of the column titles: up for ascending order, down for descending, whatever the
// platform's style draws by default.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTreeView>

#include <gtest/gtest.h>

#include "widgets/ui/Stile_Segno_Ordine.h"

namespace velmora {
namespace {

QImage Disegno(QStyle* stile, QStyle::PrimitiveElement elemento, const QStyleOption& opzione) {
    QImage immagine(opzione.rect.size(), QImage::Format_ARGB32);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    stile->drawPrimitive(elemento, &opzione, &pittore);
    return immagine;
}

TEST(StileSegnoOrdine, AscendingPointsUpAndDescendingDown) {
    QTreeView lista;
    auto* stile = new Stile_Segno_Ordine(lista.header());
    lista.header()->setStyle(stile);
    QStyleOptionHeader opzione;
    opzione.initFrom(lista.header());
    opzione.rect = QRect(0, 0, 16, 16);
    QStyleOption freccia(opzione);
    // What a header view gives for each order (Qt marks ascending as SortDown).
    for (const auto& [verso, attesa] : {std::pair{Qt::AscendingOrder, QStyle::PE_IndicatorArrowUp},
                                        std::pair{Qt::DescendingOrder, QStyle::PE_IndicatorArrowDown}}) {
        opzione.sortIndicator =
            verso == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        const QImage segno = Disegno(stile, QStyle::PE_IndicatorHeaderArrow, opzione);
        EXPECT_EQ(segno, Disegno(QApplication::style(), attesa, freccia)) << verso;
        EXPECT_NE(segno, Disegno(QApplication::style(), attesa == QStyle::PE_IndicatorArrowUp
                                                            ? QStyle::PE_IndicatorArrowDown
                                                            : QStyle::PE_IndicatorArrowUp,
                                 freccia))
            << verso;
    }
    // No order: no mark.
    opzione.sortIndicator = QStyleOptionHeader::None;
    QImage bianca(16, 16, QImage::Format_ARGB32);
    bianca.fill(Qt::white);
    EXPECT_EQ(Disegno(stile, QStyle::PE_IndicatorHeaderArrow, opzione), bianca);
}

}  // namespace
}  // namespace velmora
