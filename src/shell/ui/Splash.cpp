/*
 * Draws the splash window with QPainter and shows it centred on the primary screen before start-up
 * does its slow work. The constructor fixes the size and sets up a close after five seconds.
 * Mostra shrinks the window to fit the screen's available area, centres it, then paints it at once
 * and lets the window system show it before returning.
 */
#include "shell/ui/Splash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace velmora {

Splash::Splash(const QString& versione, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_testo(QStringLiteral("Velmora v. ") + versione) {
    setObjectName(QStringLiteral("Splash"));
    // Closing only hides the window and never deletes it. main.cpp keeps it on the stack and calls
    // close() on it again when the run ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(807, 455);
    // The timer is bound to this object, so it is dropped if the splash is destroyed first. A
    // close that comes earlier from the password dialog makes this one a no-op on a hidden window.
    QTimer::singleShot(5000, this, &QWidget::close);
}

void Splash::Mostra() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A screen narrower than the picture (800 x 600) shows it whole, a little smaller.
        setFixedSize(size().boundedTo(screen->availableGeometry().size()));
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // repaint() paints synchronously and processEvents lets the window system map the window,
    // because the caller then blocks in start-up work.
    repaint();
    QApplication::processEvents();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture: a deep blue field with a lighter band, drawn rather than shipped.
    QLinearGradient field(0, 0, width(), height());
    field.setColorAt(0.0, QColor(12, 34, 74));
    field.setColorAt(1.0, QColor(34, 82, 140));
    painter.fillRect(rect(), field);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 28));
    painter.drawEllipse(QPoint(width() - 160, height() - 40), 360, 240);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(96);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(QColor(255, 255, 255, 60));
    painter.drawText(rect().adjusted(0, 0, -40, -40), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("VELMORA"));

    QFont label(QStringLiteral("Tahoma"));
    label.setPixelSize(24);
    label.setBold(true);
    painter.setFont(label);
    painter.setPen(QColor(251, 237, 159));
    painter.drawText(QRect(0, 0, width(), 40), Qt::AlignLeft | Qt::AlignTop, m_testo);
}

}  // namespace velmora
