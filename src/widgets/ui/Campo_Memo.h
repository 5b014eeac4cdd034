#pragma once

#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QString>

#include "widgets/ui/Controllo_Focus.h"

namespace velmora {


// A multi-line memo with the three looks of the colour-on-focus controls. The caller loads the text
// with Set_Testo and stores it wherever it belongs when Testo_Modificato reports an edit.
class Campo_Memo final : public Controllo_Focus<QPlainTextEdit> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Campo_Memo)
    Q_PROPERTY(QColor ColorOnFocus READ ColorOnFocus WRITE Set_Color_On_Focus)
    Q_PROPERTY(QColor ColorOnDisabled READ ColorOnDisabled WRITE Set_Color_On_Disabled)
    Q_PROPERTY(QColor ColorOnNoFocus READ ColorOnNoFocus WRITE Set_Color_On_No_Focus)
    Q_PROPERTY(QFont FontOnFocus READ FontOnFocus WRITE Set_Font_On_Focus)
    Q_PROPERTY(QFont FontOnDisabled READ FontOnDisabled WRITE Set_Font_On_Disabled)
    Q_PROPERTY(QFont FontOnNoFocus READ FontOnNoFocus WRITE Set_Font_On_No_Focus)
    Q_PROPERTY(QString Testo READ Testo WRITE Set_Testo NOTIFY Testo_Modificato USER true)

public:
    explicit Campo_Memo(QWidget* parent = nullptr);

    QString Testo() const { return toPlainText(); }
    // Shows a text from the caller; loading it is not an edit and reports nothing.
    void Set_Testo(const QString& testo);

signals:
    // Any change of the text other than Set_Testo: typing, pasting, clear(), setPlainText().
    void Testo_Modificato(const QString& testo);

private:
    bool m_caricamento = false;
};

}  // namespace velmora
