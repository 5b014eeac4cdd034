// The main window and the password dialog, driven like a person would, offscreen.
#include "shell/ui/MainWindow.h"

#include "common/Finestra_Test.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/Form_Password.h"
#include "updates/Offerte.h"

namespace velmora {
namespace {

class FinestraTest : public test::Finestra_Test {
protected:
    void SetUp() override { prepara(fixtures::minimo()); }
};

TEST_F(FinestraTest, SignInThroughTheDialogAppliesTheChosenLanguage) {
    bool capitals = false;
    avvia([&](Form_Password* dialogo) {
        EXPECT_EQ(dialogo->lingua()->currentText(), QStringLiteral("Italiano"));
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Password"));
        QTest::keyClicks(dialogo->password(), QStringLiteral("rossi"));
        capitals = dialogo->password()->text() == QLatin1String("ROSSI");
        dialogo->lingua()->setCurrentIndex(3);
        QTest::mouseClick(dialogo->ok(), Qt::LeftButton);
    });
    EXPECT_TRUE(capitals);
    EXPECT_FALSE(m_sessione->terminata());
    EXPECT_EQ(m_sessione->cliente().Lingua_Corrente(), 3);
    const QStringList tabs = {m_window->pagine()->tabText(0), m_window->pagine()->tabText(1),
                              m_window->pagine()->tabText(2), m_window->pagine()->tabText(3)};
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Katalog"), QStringLiteral("Bestellung"),
                                 QStringLiteral("Bestellarchiv"), QStringLiteral("Neuigkeiten")}));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("Velmora v. ")));
    EXPECT_TRUE(m_window->windowTitle().endsWith(QStringLiteral("  -  Rossi Ferramenta S.r.l.")));
    // A fresh sign-in greets with M8 and opens the catalogue newest first.
    EXPECT_TRUE(m_boxes.shown().contains(fixtures::testiLingua(3).value(QStringLiteral("M8"))));
    EXPECT_EQ(m_window->catalogo()->modello()->Ordine_Catalogo(), Ordinamento::Data_List);
    EXPECT_EQ(m_window->testiFissi().cancellaOrdine, fixtures::testiLingua(3).value(QStringLiteral("A52")));
    EXPECT_EQ(m_window->pagine()->currentIndex(), 0);
}

TEST_F(FinestraTest, ClosingTheDialogBeforeOkEndsTheProgramAndChangesNothing) {
    avvia([](Form_Password* dialogo) { dialogo->close(); });
    EXPECT_TRUE(m_sessione->terminata());
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    db::Connection db;
    db.open(m_root + QStringLiteral("/DATI.IDB"));
    db::Statement count(
        db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LISTINO'"));
    ASSERT_TRUE(count.first());
    EXPECT_EQ(count.value(0).toInt(), 0);
}

TEST_F(FinestraTest, AdministratorShortcutNeedsTheMarker) {
    for (const bool marker : {false, true}) {
        Form_Password dialogo(m_dir.filePath(QStringLiteral("AMMINISTRATORE.TXT")));
        if (marker) {
            QFile file(m_dir.filePath(QStringLiteral("AMMINISTRATORE.TXT")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QTest::mouseDClick(dialogo.chiave(), Qt::LeftButton);
        EXPECT_EQ(dialogo.password()->text(), marker ? QStringLiteral("QOLTRAMN") : QString());
    }
}

TEST_F(FinestraTest, OkHidesTheButtonsAndStartsTheAnimation) {
    Form_Password dialogo(QString{});
    QSignalSpy accedi(&dialogo, &Form_Password::accedi);
    dialogo.show();
    QTest::keyClicks(dialogo.password(), QStringLiteral("abc"));
    QTest::mouseClick(dialogo.ok(), Qt::LeftButton);
    ASSERT_EQ(accedi.size(), 1);
    EXPECT_EQ(accedi.first().at(0).toString(), QStringLiteral("ABC"));
    EXPECT_FALSE(dialogo.ok()->isVisible());
    EXPECT_FALSE(dialogo.annulla()->isVisible());
    EXPECT_TRUE(dialogo.animazioneAttiva());
    EXPECT_EQ(dialogo.barra()->minimum(), 0);
    EXPECT_EQ(dialogo.barra()->maximum(), 100);
}

TEST_F(FinestraTest, WhatAPersonSeesAtTheStart) {
    QWidget splash;
    splash.show();
    m_window->setSplash(&splash);
    avvia(accedi(QStringLiteral("ROSSI"), 0));
    // The splash has gone, the spare progress bar shows nothing, no raw title marker anywhere.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(m_window->barraStato()->isVisible());
    QTableView* griglia = m_window->catalogo()->griglia();
    const QFontMetrics metrica(griglia->horizontalHeader()->font());
    for (int i = 0; i < griglia->model()->columnCount(); ++i) {
        const QString titolo = griglia->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(titolo.startsWith(QStringLiteral("campo"))) << titolo.toStdString();
        // Every title is whole in its column.
        EXPECT_GE(griglia->columnWidth(i), metrica.horizontalAdvance(titolo)) << titolo.toStdString();
    }
}

TEST_F(FinestraTest, TheWindowComesBackWhereItWasLeft) {
    avvia(accedi(QStringLiteral("ROSSI"), 0));
    m_window->setGeometry(40, 50, 900, 700);
    m_window->close();
    m_window.reset();
    m_sessione.reset();
    Apri_Sessione();
    m_window = std::make_unique<MainWindow>(*m_sessione);
    m_window->setNomeIstanza(m_dir.path());
    EXPECT_EQ(m_window->size(), QSize(900, 700));
    EXPECT_EQ(m_window->geometry().topLeft(), QPoint(40, 50));
}

class FinestraListino : public test::Finestra_Test {};

TEST_F(FinestraListino, TheBarMovesDuringTheBuild) {
    prepara(fixtures::realistico(3000, 3));
    QList<int> valori;
    int massimo = 0;
    avvia([&](Form_Password* dialogo) {
        QObject::connect(dialogo->barra(), &QProgressBar::valueChanged, dialogo,
                         [&valori, &massimo, dialogo](int v) {
                             valori << v;
                             massimo = dialogo->barra()->maximum();
                         });
        accedi(QStringLiteral("SMITH42"), 2)(dialogo);
    });
    EXPECT_FALSE(m_sessione->terminata());
    ASSERT_GT(massimo, 2500);
    ASSERT_FALSE(valori.isEmpty());
    EXPECT_EQ(valori.last(), massimo);
    EXPECT_GE(valori.size(), 2);
    // The catalogue opened newest first on the customer's own price list.
    EXPECT_EQ(m_window->catalogo()->modello()->Ordine_Catalogo(), Ordinamento::Data_List);
    EXPECT_GT(m_window->catalogo()->modello()->rowCount(), 0);
}

// The first start of an installed program: no installation folder at all. No update dialog tries
// the built-in placeholder server; the person reads what is missing and where it goes.
TEST(PrimoAvvio, WithoutAnInstallationFolderTheWindowSaysWhatIsMissing) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("VELMORA"));
    ScriptedBoxes boxes;
    ScriptedShell shell;
    FixedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    Sessione sessione(InstallFolder(root), boxes, shell, clock);
    MainWindow window(sessione);
    window.setNomeIstanza(dir.path());
    // Any dialog that opens is recorded and closed, so that a wrong start cannot hang the test.
    QStringList dialoghi;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&dialoghi] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            dialoghi << QString::fromLatin1(modale->metaObject()->className());
            modale->close();
        }
    });
    guardia.start(50);
    QSignalSpy fine(&window, &MainWindow::terminato);
    ASSERT_TRUE(window.FormCreate());
    window.show();
    ASSERT_TRUE(fine.count() > 0 || fine.wait(30000));
    EXPECT_TRUE(dialoghi.isEmpty()) << dialoghi.join(QLatin1Char(' ')).toStdString();
    // That one message is all the person sees (no word of program updates or engine errors first).
    EXPECT_EQ(boxes.shown(), QStringList{Testo_Installazione_Mancante(Lingua_Sistema(), root, true)});
    EXPECT_TRUE(boxes.errors().value(0).contains(QStringLiteral("FORNITORE.INI")));
}

}  // namespace
}  // namespace velmora
