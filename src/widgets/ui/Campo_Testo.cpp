#include "widgets/ui/Campo_Testo.h"
#include "widgets/ui/Campo_Memo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

namespace velmora {

Campo_Testo::Campo_Testo(QWidget* parent) : Controllo_Focus<QLineEdit>(parent) {}

Campo_Testo::Campo_Testo(const QString& text, QWidget* parent) : Campo_Testo(parent) {
    setText(text);
}

void Campo_Testo::focusInEvent(QFocusEvent* event) {
    const int prima = cursorPosition();
    // QLineEdit selects everything when entered by Tab; the settings below decide instead.
    Controllo_Focus<QLineEdit>::focusInEvent(event);
    if (m_autoSelect && event->reason() != Qt::MouseFocusReason) {
        selectAll();
    } else if (m_cursoreFineCampo) {
        setCursorPosition(static_cast<int>(text().size()));
    } else {
        setCursorPosition(prima);
    }
}

void Campo_Testo::keyPressEvent(QKeyEvent* event) {
    // Enter goes through the usual handling in every case (returnPressed, then the window's own
    // keys); with ExitOnReturn it also moves on to the next control as Tab would.
    Controllo_Focus<QLineEdit>::keyPressEvent(event);
    const bool invio = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_exitOnReturn && invio && hasFocus()) {
        focusNextChild();
    }
}

void Applica_Colori_Focus(QWidget* root) {
    const QPalette sistema = QApplication::palette();
    const QColor finestra = sistema.color(QPalette::Active, QPalette::Base);
    const QColor pulsante = sistema.color(QPalette::Active, QPalette::Button);
    const QColor giallo(255, 255, 0);
    const auto colora = [&](auto* controllo) {
        controllo->Set_Color_On_Disabled(pulsante);
        controllo->Set_Color_On_Focus(giallo);
        controllo->Set_Color_On_No_Focus(finestra);
        controllo->Applica_Stato();
    };
    for (Campo_Testo* edit : root->findChildren<Campo_Testo*>()) {
        colora(edit);
    }
    for (velmora::Campo_Memo* memo : root->findChildren<velmora::Campo_Memo*>()) {
        colora(memo);
    }
}

}  // namespace velmora
