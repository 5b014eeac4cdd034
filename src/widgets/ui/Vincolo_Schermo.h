#pragma once

#include <QObject>

class QWidget;

namespace velmora {

// Keeps a window wholly on the screen it opens on: no larger than the screen's free area (the
// panels left out), frame included, and moved inside it. A window whose layout needs more keeps
// that size and is moved to the free area's top-left corner.
void Dentro_Lo_Schermo(QWidget* finestra);

// Installed on the application, it keeps every window and dialog that shows (the program's own
// and Qt's: file, print, preview and message boxes) on the screen with Dentro_Lo_Schermo.
class Vincolo_Schermo final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Vincolo_Schermo)

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velmora
