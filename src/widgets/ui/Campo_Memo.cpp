/*
 * A plain-text edit that reports edits through Testo_Modificato; `m_caricamento` keeps the signal
 * silent while Set_Testo loads a text.
 */
#include "widgets/ui/Campo_Memo.h"

#include <QApplication>
#include <QPalette>

namespace velmora {

Campo_Memo::Campo_Memo(QWidget* parent) : Controllo_Focus<QPlainTextEdit>(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_caricamento) {
            emit Testo_Modificato(toPlainText());
        }
    });
}

void Campo_Memo::Set_Testo(const QString& testo) {
    m_caricamento = true;
    setPlainText(testo);
    m_caricamento = false;
}

}  // namespace velmora
