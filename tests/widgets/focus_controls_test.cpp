// The colour-on-focus edit and memo, driven offscreen: looks per state, caret on entry, Enter.
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "widgets/ui/Campo_Memo.h"
#include "widgets/ui/Campo_Testo.h"

namespace velmora {
namespace {

// The focus colour the tests expect Applica_Colori_Focus to hand out; only the dark-theme test
// sets it directly, through Set_Color_On_Focus.
const QColor kGiallo(255, 255, 0);

// Every look is checked through the Base role of the widget's own palette, the role an edit or
// memo fills its background with.
QColor Sfondo(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// The application's active Base colour: the default for all three colours and the unfocused colour
// after Applica_Colori_Focus.
QColor Finestra_Di_Sistema() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

// The memo paints in its viewport: a repaint of the control means a repaint of that.
void Ridisegna(QWidget* w) {
    // repaint() paints at once instead of queuing an update, so the check that follows sees the
    // look the paint event settled on.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        area->viewport()->repaint();
    } else {
        w->repaint();
    }
}

// A window that records the keys its children leave to it.
class Finestra : public QWidget {
public:
    // Key codes in arrival order; the Enter test clears them before each key so one press yields
    // exactly one entry.
    QList<int> tasti;

protected:
    // The base class is not called, so a key that reaches the window stops here and is only
    // recorded.
    void keyPressEvent(QKeyEvent* event) override { tasti.append(event->key()); }
};

// Each test starts with m_altro focused, so m_edit and m_memo begin unfocused and show the
// unfocused look.
class FocusControlsTest : public ::testing::Test {
protected:
    // The window must be shown and active before setFocus can make hasFocus true, and the colours
    // are applied after the children exist so they reach all three.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_finestra);
        // The nine digits are the text the caret and Enter tests start from and check against.
        m_edit = new Campo_Testo(QStringLiteral("999999999"), &m_finestra);
        m_altro = new Campo_Testo(&m_finestra);
        m_memo = new Campo_Memo(&m_finestra);
        layout->addWidget(m_edit);
        layout->addWidget(m_altro);
        layout->addWidget(m_memo);
        m_finestra.show();
        QApplication::setActiveWindow(&m_finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_finestra));
        Applica_Colori_Focus(&m_finestra);
        m_altro->setFocus();
        ASSERT_TRUE(m_altro->hasFocus());
    }

    // The window owns the three controls as their parent, so the raw pointers below need no
    // delete.
    Finestra m_finestra;
    Campo_Testo* m_edit = nullptr;
    Campo_Testo* m_altro = nullptr;
    Campo_Memo* m_memo = nullptr;
    // Member initialisers run before SetUp, so both colours come from the application palette
    // before any control is touched.
    const QColor m_bianco = Finestra_Di_Sistema();
    const QColor m_pulsante = QApplication::palette().color(QPalette::Active, QPalette::Button);
};

// Without Applica_Colori_Focus every colour equals the system window and every font the
// application font for that class.
TEST(FocusControlsDefaults, EveryLookStartsAsTheSystemWindowAndTheDefaultFont) {
    Campo_Testo edit;
    Campo_Memo memo;
    for (QWidget* w : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        for (const char* nome : {"ColorOnFocus", "ColorOnDisabled", "ColorOnNoFocus"}) {
            EXPECT_EQ(w->property(nome).value<QColor>(), Finestra_Di_Sistema()) << nome;
        }
        for (const char* nome : {"FontOnFocus", "FontOnDisabled", "FontOnNoFocus"}) {
            EXPECT_EQ(w->property(nome).value<QFont>(), QApplication::font(w)) << nome;
        }
        EXPECT_EQ(Sfondo(w), Finestra_Di_Sistema());
    }
    EXPECT_FALSE(edit.Focused());
    EXPECT_FALSE(memo.Focused());
    EXPECT_TRUE(edit.property("CursoreFineCampo").toBool());
    EXPECT_FALSE(edit.property("ExitOnReturn").toBool());
    // isValid() is false for a property the class does not declare: the memo has no caret or Enter
    // behaviour.
    EXPECT_FALSE(memo.property("CursoreFineCampo").isValid());
    EXPECT_FALSE(memo.property("ExitOnReturn").isValid());
}

TEST_F(FocusControlsTest, LanguageColoursReachNestedControlsAndShowTheState) {
    QWidget pannello(&m_finestra);
    // The panel and the inner widget are created after SetUp, so a second Applica_Colori_Focus is
    // needed to reach this edit two levels down.
    auto* annidato = new Campo_Testo(new QWidget(&pannello));
    Applica_Colori_Focus(&m_finestra);
    for (QWidget* w : {static_cast<QWidget*>(annidato), static_cast<QWidget*>(m_memo)}) {
        EXPECT_EQ(w->property("ColorOnFocus").value<QColor>(), kGiallo);
        EXPECT_EQ(w->property("ColorOnDisabled").value<QColor>(), m_pulsante);
        EXPECT_EQ(w->property("ColorOnNoFocus").value<QColor>(), m_bianco);
    }
    // The focused edit is yellow straight away, not only after its next repaint.
    EXPECT_EQ(Sfondo(m_altro), kGiallo);
    // The yellow shows on m_altro without the repaint that would otherwise apply it.
    EXPECT_EQ(Sfondo(m_edit), m_bianco);
}

// Each state gets a font that tells it apart: larger when unfocused, bold with focus, italic when
// disabled.
TEST_F(FocusControlsTest, EachStateShowsItsColourAndFontForBothControls) {
    QFont grande = QApplication::font(m_edit);
    grande.setPointSize(grande.pointSize() + 4);
    QFont grassetto = QApplication::font(m_edit);
    grassetto.setBold(true);
    QFont corsivo = QApplication::font(m_edit);
    corsivo.setItalic(true);

    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setProperty("FontOnFocus", grassetto);
        w->setProperty("FontOnDisabled", corsivo);
        w->setProperty("FontOnNoFocus", grande);
        // Whichever setter showed its look last, the repaint settles on the unfocused state, the
        // one that holds here.
        Ridisegna(w);
        EXPECT_EQ(Sfondo(w), m_bianco);
        EXPECT_EQ(w->font().pointSize(), grande.pointSize());
        EXPECT_FALSE(w->font().bold());

        w->setFocus();
        EXPECT_EQ(Sfondo(w), kGiallo);
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(Sfondo(m_altro), m_bianco);  // the control the focus left

        // Qt moves the focus away from a control it disables: the disabled look shows.
        w->setEnabled(false);
        EXPECT_FALSE(w->hasFocus());
        EXPECT_EQ(Sfondo(w), m_pulsante);
        EXPECT_TRUE(w->font().italic());
        EXPECT_FALSE(w->font().bold());

        // Enabling again does not bring the focus back, so the unfocused look and font return.
        w->setEnabled(true);
        EXPECT_EQ(Sfondo(w), m_bianco);
        EXPECT_EQ(w->font().pointSize(), grande.pointSize());
        EXPECT_FALSE(w->font().italic());
        // The focus goes back to m_altro so the next control in the loop starts unfocused, like
        // the first.
        m_altro->setFocus();
    }
}

TEST_F(FocusControlsTest, DisabledWinsOverTheFocusAtTheNextRepaint) {
    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setEnabled(false);
        ASSERT_EQ(Sfondo(w), m_pulsante);
        // The focus arriving at a disabled control: shown at once, corrected by the repaint.
        QFocusEvent entrata(QEvent::FocusIn, Qt::OtherFocusReason);
        // The event is delivered directly to the disabled control, since setFocus would not reach
        // it.
        QApplication::sendEvent(w, &entrata);
        EXPECT_EQ(Sfondo(w), kGiallo);
        Ridisegna(w);
        EXPECT_EQ(Sfondo(w), m_pulsante);
    }
    // Focused() is true for disabled controls, so it follows the focus-in events received, not
    // hasFocus().
    EXPECT_TRUE(m_edit->Focused());
    EXPECT_TRUE(m_memo->Focused());
}

TEST_F(FocusControlsTest, SettersShowTheLookAtOnceAndTheRepaintRestoresTheState) {
    QFont grande = QApplication::font(m_edit);
    grande.setPointSize(grande.pointSize() + 7);
    QFont grassetto = QApplication::font(m_edit);
    grassetto.setBold(true);
    const QColor rosso(Qt::red), blu(Qt::blue), ciano(Qt::cyan);

    // Only the unfocused look belongs to the state of an unfocused control and survives the repaint.
    struct Caso {
        const char* proprieta;
        QVariant valore;
        bool resta;
    };
    const Caso casi[] = {
        {"ColorOnFocus", rosso, false},       {"ColorOnDisabled", blu, false},
        {"ColorOnNoFocus", ciano, true},      {"FontOnFocus", grassetto, false},
        {"FontOnDisabled", grassetto, false}, {"FontOnNoFocus", grande, true},
    };
    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_memo)}) {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(std::string(w->metaObject()->className()) + " " + caso.proprieta);
            // Taken before each case: after the ColorOnNoFocus case the background to expect is
            // cyan, no longer the system window.
            const QColor sfondoPrima = Sfondo(w);
            const QFont fontPrima = w->font();
            // setProperty returns true only for a declared, writable property; a typo would add a
            // dynamic property and return false.
            ASSERT_TRUE(w->setProperty(caso.proprieta, caso.valore));
            const bool colore = caso.valore.typeId() == QMetaType::QColor;
            if (colore) {
                EXPECT_EQ(Sfondo(w), caso.valore.value<QColor>());
            } else {
                EXPECT_EQ(w->font(), caso.valore.value<QFont>());
            }
            Ridisegna(w);
            if (colore) {
                EXPECT_EQ(Sfondo(w), caso.resta ? caso.valore.value<QColor>() : sfondoPrima);
            } else {
                EXPECT_EQ(w->font(), caso.resta ? caso.valore.value<QFont>() : fontPrima);
            }
        }
    }
}

TEST_F(FocusControlsTest, CaretOnEntry) {
    struct Caso {
        const char* nome;
        bool cursoreFineCampo;
        bool autoSelect;
        QString maschera;
        QString testo;
        int cursore;
        QString selezione;
    };
    const Caso casi[] = {
        {"caret after the last digit", true, false, {}, QStringLiteral("999999999"), 9, {}},
        {"select all wins", true, true, {}, QStringLiteral("999999999"), 9, QStringLiteral("999999999")},
        {"caret stays where it was", false, false, {}, QStringLiteral("999999999"), 3, {}},
        {"masked: after the typed digits",
         true,
         false,
         QStringLiteral("999999999"),
         QStringLiteral("123"),
         3,
         {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        m_edit->setInputMask(caso.maschera);
        m_edit->setText(caso.testo);
        // The caret is put at 3 before each entry, so "caret stays where it was" can be told apart
        // from a caret moved to the end.
        m_edit->setCursorPosition(3);
        m_edit->Set_Cursore_Fine_Campo(caso.cursoreFineCampo);
        m_edit->Set_Auto_Select(caso.autoSelect);
        m_altro->setFocus();
        // m_edit was created before m_altro, so Backtab from m_altro goes back to it.
        QTest::keyClick(m_altro, Qt::Key_Backtab);
        ASSERT_TRUE(m_edit->hasFocus());
        // In the masked case the mask offers nine places but only three are typed, and the caret
        // lands at 3, not 9.
        EXPECT_EQ(m_edit->cursorPosition(), caso.cursore);
        EXPECT_EQ(m_edit->selectedText(), caso.selezione);
    }
}

TEST_F(FocusControlsTest, EnterReachesTheWindowAndMovesOnOnlyWithExitOnReturn) {
    struct Caso {
        bool exitOnReturn;
        Qt::Key tasto;
    };
    const Caso casi[] = {
        {false, Qt::Key_Return}, {false, Qt::Key_Enter}, {true, Qt::Key_Return}, {true, Qt::Key_Enter}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(testing::Message() << "ExitOnReturn " << caso.exitOnReturn << " key " << caso.tasto);
        m_edit->Set_Exit_On_Return(caso.exitOnReturn);
        m_edit->setFocus();
        m_finestra.tasti.clear();
        // A fresh spy for each case, so the count is that key's alone.
        QSignalSpy invio(m_edit, &QLineEdit::returnPressed);
        QTest::keyClick(m_edit, caso.tasto);
        EXPECT_EQ(invio.size(), 1);
        EXPECT_EQ(m_finestra.tasti, QList<int>{caso.tasto});
        EXPECT_EQ(m_edit->text(), QStringLiteral("999999999"));
        // With ExitOnReturn the focus moves on to m_altro, the next control in tab order; without
        // it the edit keeps the focus and stays yellow.
        EXPECT_EQ(m_altro->hasFocus(), caso.exitOnReturn);
        EXPECT_EQ(m_edit->hasFocus(), !caso.exitOnReturn);
        EXPECT_EQ(Sfondo(m_edit), caso.exitOnReturn ? m_bianco : kGiallo);
    }
    // Other keys are left alone.
    m_edit->setFocus();
    // A digit goes into the edit as typed and lands at the end, after the nine digits.
    QTest::keyClick(m_edit, Qt::Key_5);
    EXPECT_TRUE(m_edit->hasFocus());
    EXPECT_EQ(m_edit->text(), QStringLiteral("9999999995"));
}

TEST_F(FocusControlsTest, MemoReportsEditsButNotTheTextItWasGiven) {
    QSignalSpy modifiche(m_memo, &Campo_Memo::Testo_Modificato);
    // Giving text through Set_Testo is not an edit, so no signal follows.
    m_memo->Set_Testo(QStringLiteral("Nota"));
    EXPECT_EQ(m_memo->property("Testo").toString(), QStringLiteral("Nota"));
    EXPECT_EQ(modifiche.size(), 0);

    m_memo->setFocus();
    m_memo->moveCursor(QTextCursor::End);
    QTest::keyClick(m_memo, Qt::Key_Return);
    QTest::keyClicks(m_memo, QStringLiteral("ok"));
    // One signal for the new line and one for each letter typed.
    ASSERT_EQ(modifiche.size(), 3);
    EXPECT_EQ(modifiche.last().at(0).toString(), QStringLiteral("Nota\nok"));
    EXPECT_TRUE(m_memo->hasFocus());  // Enter is a new line in the memo

    // Clearing through Set_Testo stays silent too.
    m_memo->Set_Testo(QString());
    EXPECT_EQ(modifiche.size(), 3);
    EXPECT_TRUE(m_memo->Testo().isEmpty());
}

TEST(FocusControlsTheme, YellowStaysReadableOnADarkTheme) {
    const QPalette prima = QApplication::palette();
    struct Ripristina {
        QPalette palette;
        // The destructor puts the application palette back however the test ends, so later tests
        // see the light theme.
        ~Ripristina() { QApplication::setPalette(palette); }
    } ripristina{prima};
    QPalette scura = prima;
    const QColor fondo(0x20, 0x20, 0x20), testo(0xe0, 0xe0, 0xe0);
    // The memo is never shown in an active window, so its palette reads the Inactive group; both
    // groups are set so the colours read the same.
    for (const auto gruppo : {QPalette::Active, QPalette::Inactive}) {
        scura.setColor(gruppo, QPalette::Base, fondo);
        scura.setColor(gruppo, QPalette::Text, testo);
    }
    QApplication::setPalette(scura);

    Campo_Memo memo;
    EXPECT_EQ(memo.palette().color(QPalette::Text), testo);
    memo.Set_Color_On_Focus(kGiallo);  // shown at once
    EXPECT_EQ(memo.palette().color(QPalette::Base), kGiallo);
    // Text on the yellow takes the dark base colour, and goes back to the theme's light text once
    // the background shown is the dark unfocused one.
    EXPECT_EQ(memo.palette().color(QPalette::Text), fondo);
    memo.Set_Color_On_No_Focus(QColor(0x30, 0x30, 0x50));
    EXPECT_EQ(memo.palette().color(QPalette::Text), testo);
}

}  // namespace
}  // namespace velmora
