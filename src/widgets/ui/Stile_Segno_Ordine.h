#pragma once

#include <QProxyStyle>

namespace velmora {

// The sort mark of a list's column titles as the user reads it, the same on every platform:
// pointing up for a list in ascending order, down for one in descending order (newest first).
// Set on a header view, it leaves the rest of the look to the application's style.
class Stile_Segno_Ordine final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Stile_Segno_Ordine)

public:
    explicit Stile_Segno_Ordine(QObject* parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace velmora
