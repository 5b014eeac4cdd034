// Start-up on databases whose message texts are missing in part or whole.
#include <QFile>

#include <gtest/gtest.h>

#include "common/Finestra_Test.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

// Start-up on databases whose message texts are missing in part or whole.
class TestiAvvioTest : public test::Finestra_Test {
protected:
    void Avvia(const fixtures::Dati& dati, int lingua) {
        Prepara(dati);
        Finestra_Test::Avvia(Accedi(QStringLiteral("ROSSI"), lingua));
    }
};

TEST_F(TestiAvvioTest, WithoutTheTextTableTheDatabaseIsInvalid) {
    fixtures::Dati dati = fixtures::Minimo();
    dati.senzaLingue = true;
    Avvia(dati, 0);
    EXPECT_TRUE(m_sessione->Terminata());
    EXPECT_TRUE(m_boxes.shown().last().startsWith(QStringLiteral("DataBase not valid! Please repeat Download!\n")));
    // Moved aside, not deleted.
    EXPECT_FALSE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB.invalid")));
}

TEST_F(TestiAvvioTest, WithoutARowForTheLanguageEveryTextIsEmpty) {
    fixtures::Dati dati = fixtures::Minimo();
    dati.lingue = {0, 1, 2};
    Avvia(dati, 3);
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_EQ(m_window->Pagine()->tabText(0), QString());
    // The greeting is an empty box.
    EXPECT_EQ(m_boxes.shown(), QStringList{QString()});
}

TEST_F(TestiAvvioTest, AMissingCodeStopsTheRestOfTheStart) {
    fixtures::Dati dati = fixtures::Minimo();
    dati.codiciMancanti = {QStringLiteral("A50")};
    Avvia(dati, 2);
    EXPECT_FALSE(m_sessione->Terminata());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("A50")));
    // The tables were not opened again: no greeting.
    EXPECT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
}

TEST_F(TestiAvvioTest, AMissingGreetingTextKeepsTheDatabase) {
    // M8 is read only after a fresh sign-in, when the tables open: its absence is an error of the
    // text table, shown once; the database and the sign-in stay.
    fixtures::Dati dati = fixtures::Minimo();
    dati.codiciMancanti = {QStringLiteral("M8")};
    Avvia(dati, 0);
    EXPECT_FALSE(m_sessione->Terminata());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("M8")));
    EXPECT_FALSE(m_boxes.shown().contains(QStringLiteral("DataBase not valid! Please repeat Download!")));
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
    EXPECT_TRUE(m_window->Cliente().Listino_Presente());
}

}  // namespace
}  // namespace velmora
