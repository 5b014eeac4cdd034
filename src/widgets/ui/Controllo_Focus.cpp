/*
 * Computes and shows the look of a colour-on-focus control. Stato_Focus picks a colour and font
 * from the enabled and focus state, then writes them into the widget's palette and font, changing
 * either only when it differs.
 */
#include "widgets/ui/Controllo_Focus.h"

#include <QApplication>
#include <QPalette>

namespace velmora {

namespace {

QColor Colore_Finestra() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

// qGray gives 0 to 255; 128 or more counts as light.
bool Chiaro(const QColor& colore) {
    return qGray(colore.rgb()) >= 128;
}

}  // namespace

// QApplication::font(widget) gives the default font for this widget's class.
Stato_Focus::Stato_Focus(const QWidget* widget)
    : colorOnFocus(Colore_Finestra()),
      colorOnDisabled(Colore_Finestra()),
      colorOnNoFocus(Colore_Finestra()),
      fontOnFocus(QApplication::font(widget)),
      fontOnDisabled(QApplication::font(widget)),
      fontOnNoFocus(QApplication::font(widget)) {}

QColor Stato_Focus::Colore(const QWidget* widget) const {
    if (!widget->isEnabled()) {
        return colorOnDisabled;
    }
    return focused ? colorOnFocus : colorOnNoFocus;
}

QFont Stato_Focus::Font(const QWidget* widget) const {
    if (!widget->isEnabled()) {
        return fontOnDisabled;
    }
    return focused ? fontOnFocus : fontOnNoFocus;
}

void Stato_Focus::Applica(QWidget* widget) const {
    Mostra_Colore(widget, Colore(widget));
    Mostra_Font(widget, Font(widget));
}

void Stato_Focus::Mostra_Colore(QWidget* widget, const QColor& colore) {
    const QPalette sistema = QApplication::palette();
    const QColor finestra = sistema.color(QPalette::Active, QPalette::Base);
    // A yellow background has a gray value of 215, so it counts as light. On a white window colour
    // the system text colour is kept; on a dark window colour, say 40, the dark window colour
    // becomes the text colour.
    const QColor testo =
        Chiaro(colore) == Chiaro(finestra) ? sistema.color(QPalette::Active, QPalette::Text) : finestra;

    // Only a real change touches the palette: this runs after every repaint, and setting a palette
    // asks for another one.
    QPalette palette = widget->palette();
    bool cambiata = false;
    // All three groups are set so that the background holds while the window is inactive or the
    // widget is disabled.
    for (const auto gruppo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (palette.color(gruppo, QPalette::Base) != colore) {
            palette.setColor(gruppo, QPalette::Base, colore);
            cambiata = true;
        }
    }
    // Disabled text keeps the system's dimmed colour.
    for (const auto gruppo : {QPalette::Active, QPalette::Inactive}) {
        if (palette.color(gruppo, QPalette::Text) != testo) {
            palette.setColor(gruppo, QPalette::Text, testo);
            cambiata = true;
        }
    }
    if (cambiata) {
        widget->setPalette(palette);
    }
}

void Stato_Focus::Mostra_Font(QWidget* widget, const QFont& font) {
    // The font is compared first for the same reason as the palette above.
    if (widget->font() != font) {
        widget->setFont(font);
    }
}

}  // namespace velmora
