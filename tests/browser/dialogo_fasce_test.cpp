/*
 * Tests for the dialog that shows an article's quantity bands. Each test builds a Testi holding
 * one language's fixture texts, then constructs Dialogo_Fasce from a caption, an Esito_Fasce (band
 * rows plus a message key) and those texts. The first test shows the dialog and checks its title,
 * memo, layout, number format, read-only green grid and closing on OK. The second checks, without
 * showing it, that an empty band list still gives a grid with headers in another language.
 */
#include "browser/ui/Dialogo_Fasce.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "fixtures/Fornitore.h"

namespace velmora {
namespace {

// Only the requested language is loaded from the fixtures: index 0 yields the Italian headers and
// index 3 the German ones asserted below.
Testi Testi_In(int lingua) {
    Testi testi;
    testi.Imposta(lingua, fixtures::Testi_Lingua(lingua));
    return testi;
}

TEST(Dialogo_Fasce, ShowsTitleMessageTitlesAndFormattedValuesWithTheGridFocused) {
    const Testi testi = Testi_In(0);
    // Two bands, from 1 to 9.5 at 2.5% and from 10 to 1234.5 at 0%, with "M5" as the key of the
    // text the memo must show.
    const Esito_Fasce esito{{{1, 9.5, 2.5}, {10, 1234.5, 0}}, QStringLiteral("M5")};
    Dialogo_Fasce dialogo(QStringLiteral("Sconti cumulativi"), esito, testi);
    dialogo.show();
    // Keyboard focus only counts inside the active window, so the test waits for activation before
    // asking whether the grid has it.
    QApplication::setActiveWindow(&dialogo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    EXPECT_TRUE(dialogo.Griglia()->hasFocus());

    // The title strip shows the pressed button's caption in bold.
    QLabel* titolo = nullptr;
    // The title label is found by its exact text; if several labels match, the last one wins.
    for (QLabel* label : dialogo.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Sconti cumulativi")) {
            titolo = label;
        }
    }
    ASSERT_NE(titolo, nullptr);
    EXPECT_TRUE(titolo->font().bold());

    EXPECT_EQ(dialogo.Memo()->toPlainText(), testi.Testo(QStringLiteral("M5")));
    EXPECT_TRUE(dialogo.Memo()->isReadOnly());
    // The whole message is readable without scrolling, and the memo sits above the grid, both
    // inside the dialog.
    EXPECT_EQ(dialogo.Memo()->verticalScrollBar()->maximum(), 0);
    // Qt's bottom() and top() are inclusive pixel rows, so touching edges still pass.
    EXPECT_LE(dialogo.Memo()->geometry().bottom(), dialogo.Griglia()->geometry().top());
    EXPECT_TRUE(dialogo.rect().contains(dialogo.Griglia()->geometry()));

    QTableWidget* griglia = dialogo.Griglia();
    ASSERT_EQ(griglia->columnCount(), 3);
    ASSERT_EQ(griglia->rowCount(), 2);
    EXPECT_EQ(griglia->horizontalHeaderItem(0)->text(), QStringLiteral("Da quantità"));
    EXPECT_EQ(griglia->horizontalHeaderItem(1)->text(), QStringLiteral("A quantità"));
    EXPECT_EQ(griglia->horizontalHeaderItem(2)->text(), QStringLiteral("Sconto %"));
    // The discount column is wider (20 characters against 15).
    EXPECT_GT(griglia->columnWidth(2), griglia->columnWidth(0));
    EXPECT_EQ(griglia->columnWidth(0), griglia->columnWidth(1));

    struct Caso {
        int riga, colonna;
        const char* testo;
    };
    // Every value has two decimals, a comma as decimal separator and a dot every three digits:
    // 1234.5 becomes "1.234,50" and 0 becomes "0,00".
    const Caso casi[] = {{0, 0, "1,00"},  {0, 1, "9,50"},     {0, 2, "2,50"},
                         {1, 0, "10,00"}, {1, 1, "1.234,50"}, {1, 2, "0,00"}};
    for (const Caso& c : casi) {
        EXPECT_EQ(griglia->item(c.riga, c.colonna)->text(), QString::fromUtf8(c.testo))
            << c.riga << "," << c.colonna;
    }
    // Read-only: an edit key does not open an editor.
    griglia->setCurrentCell(0, 0);
    // F2 is the usual edit trigger; an opened editor would take the focus, which the next checks
    // rule out.
    QTest::keyClick(griglia, Qt::Key_F2);
    EXPECT_EQ(griglia->item(0, 0)->text(), QStringLiteral("1,00"));
    EXPECT_EQ(QApplication::focusWidget(), griglia);  // no editor took the focus
    // The grid's base colour is a fixed light green.
    EXPECT_EQ(griglia->palette().color(QPalette::Base), QColor(192, 220, 192));

    // Fixed size; OK closes it.
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());
    // The first push button found is taken to be OK.
    QPushButton* ok = dialogo.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    // The spy must exist before the click to count the accepted signal.
    QSignalSpy chiuso(&dialogo, &QDialog::accepted);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(chiuso.count(), 1);
    EXPECT_FALSE(dialogo.isVisible());
}

// Language 3 with no rows: the table keeps its three headers while having zero rows.
TEST(Dialogo_Fasce, EmptyBandsStillShowTheGridAndOtherLanguagesTitles) {
    const Testi testi = Testi_In(3);
    Dialogo_Fasce dialogo(QStringLiteral("Staffelrabatte"), Esito_Fasce{{}, QStringLiteral("M4")}, testi);
    EXPECT_EQ(dialogo.Griglia()->rowCount(), 0);
    EXPECT_EQ(dialogo.Griglia()->horizontalHeaderItem(1)->text(), QStringLiteral("Bis Menge"));
    EXPECT_EQ(dialogo.Memo()->toPlainText(), testi.Testo(QStringLiteral("M4")));
}

}  // namespace
}  // namespace velmora
