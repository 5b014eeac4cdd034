#pragma once

#include <initializer_list>
#include <string>

#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace velmora::test {

// Where a control shows inside a window (one of its ancestors), in the window's coordinates.
inline QRect Rettangolo_In(const QWidget* controllo, const QWidget* finestra) {
    return QRect(controllo->mapTo(finestra, QPoint(0, 0)), controllo->size());
}

inline std::string Nome_Controllo(const QWidget* controllo) {
    const QString nome = controllo->objectName();
    return (nome.isEmpty() ? QString::fromLatin1(controllo->metaObject()->className()) : nome).toStdString();
}

// What a person sees of a window's controls: each one of some size and wholly inside the window,
// and none covering another.
inline void Controlla_Disposizione(const QWidget* finestra, std::initializer_list<const QWidget*> controlli) {
    const QRect area = finestra->rect();
    for (const QWidget* controllo : controlli) {
        const QRect r = Rettangolo_In(controllo, finestra);
        EXPECT_FALSE(r.isEmpty()) << Nome_Controllo(controllo);
        EXPECT_TRUE(area.contains(r)) << Nome_Controllo(controllo) << " lies outside the window";
    }
    for (auto a = controlli.begin(); a != controlli.end(); ++a) {
        for (auto b = a + 1; b != controlli.end(); ++b) {
            EXPECT_FALSE(Rettangolo_In(*a, finestra).intersects(Rettangolo_In(*b, finestra)))
                << Nome_Controllo(*a) << " covers " << Nome_Controllo(*b);
        }
    }
}

// Whether a text shows whole in a control (a button's or a one-line label's caption).
inline bool Testo_Intero(const QWidget* controllo, const QString& testo) {
    const QRect spazio = controllo->contentsRect();
    return controllo->fontMetrics().horizontalAdvance(testo) < spazio.width() &&
           controllo->fontMetrics().height() <= spazio.height();
}

}  // namespace velmora::test
