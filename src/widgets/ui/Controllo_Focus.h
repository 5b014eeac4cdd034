#pragma once

#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QWidget>
#include <QString>


namespace velmora {

// The colours and fonts of a colour-on-focus control and the rule that picks one of its three looks:
// disabled wins over focused, focused wins over neither.
struct Stato_Focus {
    QColor colorOnFocus;
    QColor colorOnDisabled;
    QColor colorOnNoFocus;
    QFont fontOnFocus;
    QFont fontOnDisabled;
    QFont fontOnNoFocus;
    bool focused = false;

    // Every look starts as the system window colour and the toolkit's font for this kind of widget.
    explicit Stato_Focus(const QWidget* widget);

    QColor Colore(const QWidget* widget) const;
    QFont Font(const QWidget* widget) const;
    // Shows the colour and font of the widget's present state.
    void Applica(QWidget* widget) const;

    // The background of the input area. The text keeps the system text colour unless the
    // background is of the other brightness than the system window colour, where that colour
    // itself is used for the text: yellow on a dark desktop theme stays readable.
    static void Mostra_Colore(QWidget* widget, const QColor& colore);
    static void Mostra_Font(QWidget* widget, const QFont& font);
};

// The colour-on-focus behaviour over an input widget. A setter stores the look and shows it at once;
// the next repaint, a change of the enabled state and every focus change show the look of the state.
template <typename Base>
class Controllo_Focus : public Base {
public:
    explicit Controllo_Focus(QWidget* parent = nullptr) : Base(parent), m_stato(this) {
        m_stato.Applica(this);
    }

    QColor ColorOnFocus() const { return m_stato.colorOnFocus; }
    QColor ColorOnDisabled() const { return m_stato.colorOnDisabled; }
    QColor ColorOnNoFocus() const { return m_stato.colorOnNoFocus; }
    QFont FontOnFocus() const { return m_stato.fontOnFocus; }
    QFont FontOnDisabled() const { return m_stato.fontOnDisabled; }
    QFont FontOnNoFocus() const { return m_stato.fontOnNoFocus; }
    // Set on entering the control, cleared on leaving it.
    bool Focused() const { return m_stato.focused; }

    void Set_Color_On_Focus(const QColor& color) { Imposta(m_stato.colorOnFocus, color); }
    void Set_Color_On_Disabled(const QColor& color) { Imposta(m_stato.colorOnDisabled, color); }
    void Set_Color_On_No_Focus(const QColor& color) { Imposta(m_stato.colorOnNoFocus, color); }
    void Set_Font_On_Focus(const QFont& font) { Imposta(m_stato.fontOnFocus, font); }
    void Set_Font_On_Disabled(const QFont& font) { Imposta(m_stato.fontOnDisabled, font); }
    void Set_Font_On_No_Focus(const QFont& font) { Imposta(m_stato.fontOnNoFocus, font); }

    // Shows the look of the present state now rather than at the next repaint.
    void Applica_Stato() { m_stato.Applica(this); }

protected:
    void focusInEvent(QFocusEvent* event) override {
        m_stato.focused = true;
        Stato_Focus::Mostra_Colore(this, m_stato.colorOnFocus);
        Stato_Focus::Mostra_Font(this, m_stato.fontOnFocus);
        Base::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        m_stato.focused = false;
        Stato_Focus::Mostra_Colore(this, m_stato.colorOnNoFocus);
        Stato_Focus::Mostra_Font(this, m_stato.fontOnNoFocus);
        Base::focusOutEvent(event);
    }
    void changeEvent(QEvent* event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            m_stato.Applica(this);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        m_stato.Applica(this);
    }

private:
    void Imposta(QColor& campo, const QColor& color) {
        campo = color;
        Stato_Focus::Mostra_Colore(this, color);
    }
    void Imposta(QFont& campo, const QFont& font) {
        campo = font;
        Stato_Focus::Mostra_Font(this, font);
    }

    Stato_Focus m_stato;
};

}  // namespace velmora
