#include "widgets/ui/Stile_Segno_Ordine.h"

#include <QStyleOptionHeader>

namespace velmora {

Stile_Segno_Ordine::Stile_Segno_Ordine(QObject* parent) {
    setParent(parent);
}

void Stile_Segno_Ordine::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    const auto* header = element == PE_IndicatorHeaderArrow ? qstyleoption_cast<const QStyleOptionHeader*>(option)
                                                            : nullptr;
    if (!header) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A header view marks ascending order as SortDown on every platform; the styles then differ in
    // the arrow they draw for it. Here the arrow is chosen from the order itself.
    if (header->sortIndicator == QStyleOptionHeader::None) {
        return;
    }
    const PrimitiveElement freccia =
        header->sortIndicator == QStyleOptionHeader::SortDown ? PE_IndicatorArrowUp : PE_IndicatorArrowDown;
    QProxyStyle::drawPrimitive(freccia, option, painter, widget);
}

}  // namespace velmora
