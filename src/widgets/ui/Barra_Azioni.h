#pragma once

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace velmora {

class Riga_Flessibile;

// A page's toolbar: a text button for each action, laid out in rows that wrap, so that every
// button stays visible in a narrow window and in the longer languages (a QToolBar would hide the
// last ones in an overflow menu).
class Barra_Azioni final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Barra_Azioni)

public:
    explicit Barra_Azioni(QWidget* parent = nullptr);

    // A button for the action (owned by the caller); a hidden button keeps its action but shows
    // nothing. Returns the button.
    QToolButton* Aggiungi(QAction* azione, bool visibile = true);

private:
    Riga_Flessibile* m_riga;
};

}  // namespace velmora
