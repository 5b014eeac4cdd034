#include "widgets/ui/Vincolo_Schermo.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace velmora {

namespace {

// The room a window's frame takes around it: its own once the window manager has framed it,
// else that of another framed window of the program, else none.
QMargins Cornice(const QWidget* finestra) {
    const auto di = [](const QWidget* w) {
        const QRect fuori = w->frameGeometry();
        const QRect dentro = w->geometry();
        return QMargins(dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
                        fuori.bottom() - dentro.bottom());
    };
    if (finestra->frameGeometry() != finestra->geometry()) {
        return di(finestra);
    }
    if (finestra->windowFlags().testFlag(Qt::FramelessWindowHint) ||
        finestra->windowType() == Qt::SplashScreen) {
        return {};
    }
    for (const QWidget* altra : QApplication::topLevelWidgets()) {
        if (altra != finestra && altra->isVisible() && altra->frameGeometry() != altra->geometry()) {
            return di(altra);
        }
    }
    return {};
}

}  // namespace

void Dentro_Lo_Schermo(QWidget* finestra) {
    const QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) {
        return;
    }
    const QRect libero = schermo->availableGeometry();
    const QMargins cornice = Cornice(finestra);
    const QSize massima = libero.size().shrunkBy(cornice);
    const QSize dimensione = finestra->size();
    if (dimensione.width() > massima.width() || dimensione.height() > massima.height()) {
        finestra->resize(dimensione.boundedTo(massima).expandedTo(finestra->minimumSize()));
    }
    // The frame inside the free area; its top-left corner first when it cannot be whole.
    QRect fuori = finestra->geometry().marginsAdded(cornice);
    if (libero.contains(fuori)) {
        return;
    }
    fuori.moveRight(std::min(fuori.right(), libero.right()));
    fuori.moveBottom(std::min(fuori.bottom(), libero.bottom()));
    fuori.moveLeft(std::max(fuori.left(), libero.left()));
    fuori.moveTop(std::max(fuori.top(), libero.top()));
    // A window's position is that of its frame.
    finestra->move(fuori.topLeft());
}

bool Vincolo_Schermo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* finestra = static_cast<QWidget*>(watched);
        const Qt::WindowType tipo = finestra->windowType();
        if (finestra->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::Desktop) {
            Dentro_Lo_Schermo(finestra);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
