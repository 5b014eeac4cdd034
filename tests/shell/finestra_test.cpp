// The main window and the password dialog, driven like a person would, offscreen.
#include "shell/ui/Finestra_Principale.h"

#include "common/Disposizione.h"
#include "common/Finestra_Test.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "orders/ui/Pagina_Ordine.h"
#include "fixtures/Fornitore.h"
#include "session/Profilo_Utente.h"
#include "shell/ui/Dialogo_Password.h"
#include "updates/Offerte.h"

namespace velmora {
namespace {

class FinestraTest : public test::Finestra_Test {
protected:
    void SetUp() override { Prepara(fixtures::Minimo()); }
};

TEST_F(FinestraTest, SignInThroughTheDialogAppliesTheChosenLanguage) {
    bool capitals = false;
    bool finestraDietro = true;
    bool dialogoVisibile = false;
    Avvia([&](Dialogo_Password* dialogo) {
        // No empty window behind the first password dialog: it shows alone.
        finestraDietro = m_window->isVisible();
        dialogoVisibile = dialogo->isVisible();
        EXPECT_EQ(dialogo->Lingua()->currentText(), QStringLiteral("Italiano"));
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Password"));
        QTest::keyClicks(dialogo->Password(), QStringLiteral("rossi"));
        capitals = dialogo->Password()->text() == QLatin1String("ROSSI");
        dialogo->Lingua()->setCurrentIndex(3);
        QTest::mouseClick(dialogo->Ok(), Qt::LeftButton);
    });
    EXPECT_TRUE(capitals);
    EXPECT_FALSE(finestraDietro);
    EXPECT_TRUE(dialogoVisibile);
    EXPECT_FALSE(m_sessione->Terminata());
    // The window comes back with its texts applied.
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_sessione->Cliente().Lingua_Corrente(), 3);
    const QStringList tabs = {m_window->Pagine()->tabText(0), m_window->Pagine()->tabText(1),
                              m_window->Pagine()->tabText(2), m_window->Pagine()->tabText(3)};
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Katalog"), QStringLiteral("Bestellung"),
                                 QStringLiteral("Bestellarchiv"), QStringLiteral("Neuigkeiten")}));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("Velmora v. ")));
    EXPECT_TRUE(m_window->windowTitle().endsWith(QStringLiteral("  -  Rossi Ferramenta S.r.l.")));
    // A fresh sign-in greets with M8 and opens the catalogue newest first.
    EXPECT_TRUE(m_boxes.shown().contains(fixtures::Testi_Lingua(3).value(QStringLiteral("M8"))));
    EXPECT_EQ(m_window->Catalogo()->Modello()->Ordine_Catalogo(), Ordinamento::Data_List);
    EXPECT_EQ(m_window->Testi_Fissi().cancellaOrdine, fixtures::Testi_Lingua(3).value(QStringLiteral("A52")));
    EXPECT_EQ(m_window->Pagine()->currentIndex(), 0);
}

// A new database starts its customer in Italian: the password dialog offers the language of the
// last sign-in, which the user profile keeps; the sign-in records its own there and leaves every
// other byte of the profile alone.
TEST_F(FinestraTest, ThePasswordDialogOffersTheLanguageOfTheLastSignIn) {
    const QString profilo = m_root + QStringLiteral("/VELMORA.INI");
    const auto scrivi = [&](const QByteArray& byte) {
        QFile file(profilo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(byte);
    };
    const auto leggi = [&] {
        QFile file(profilo);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    scrivi(QByteArray("[Utente]\r\nNome=Jos\xe9\r\nLingua=3\r\n\r\n[Altro]\r\nLingua=7\r\n"));
    int offerta = -1;
    Avvia([&](Dialogo_Password* dialogo) {
        offerta = dialogo->Lingua()->currentIndex();
        Accedi(QStringLiteral("ROSSI"), 1)(dialogo);
    });
    EXPECT_EQ(offerta, 3);
    EXPECT_EQ(m_sessione->Cliente().Lingua_Corrente(), 1);
    EXPECT_EQ(leggi(), QByteArray("[Utente]\r\nNome=Jos\xe9\r\nLingua=1\r\n\r\n[Altro]\r\nLingua=7\r\n"));

    // The profile's other shapes: the key missing, not a language, the section missing.
    const InstallFolder cartella(m_root);
    const struct {
        QByteArray prima;
        std::optional<int> letta;
        QByteArray dopo;
    } casi[] = {
        {QByteArray("[Utente]\r\nNome=Jos\xe9\r\n\r\n[Altro]\r\nX=1"), std::nullopt,
         QByteArray("[Utente]\r\nNome=Jos\xe9\r\nLingua=2\r\n\r\n[Altro]\r\nX=1")},
        {QByteArray("[utente]\nlingua = 9\n"), std::nullopt, QByteArray("[utente]\nLingua=2\n")},
        {QByteArray("[Utente]\nLingua= 2 \n"), 2, QByteArray("[Utente]\nLingua= 2 \n")},
        {QByteArray("[Altro]\nX=1"), std::nullopt, QByteArray("[Altro]\nX=1\n[Utente]\nLingua=2\n")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.prima.toStdString());
        scrivi(caso.prima);
        EXPECT_EQ(Lingua_Profilo(cartella), caso.letta);
        EXPECT_TRUE(Salva_Lingua_Profilo(cartella, 2));
        EXPECT_EQ(leggi(), caso.dopo);
        EXPECT_EQ(Lingua_Profilo(cartella), 2);
    }
    // No profile: none read, none made.
    QFile::remove(profilo);
    EXPECT_FALSE(Lingua_Profilo(cartella));
    EXPECT_FALSE(Salva_Lingua_Profilo(cartella, 2));
    EXPECT_FALSE(QFile::exists(profilo));
}

// The catalogue's status panels speak of the catalogue: hidden on the other pages, and a message
// of the catalogue does not outlive a visit to another page.
TEST_F(FinestraTest, TheCatalogueStatusShowsOnTheCataloguePageOnly) {
    Avvia(Accedi(QStringLiteral("ROSSI"), 0));
    QLabel* modo = m_window->Pannello_Stato(0);
    QLabel* messaggio = m_window->Pannello_Stato(1);
    m_window->Catalogo()->Prezzo_In()->setText(QStringLiteral("1"));
    m_window->Catalogo()->Applica_Filtro();
    EXPECT_FALSE(modo->text().isEmpty());
    messaggio->setText(QStringLiteral("Scegliete prima un articolo"));
    for (int pagina = 1; pagina < 4; ++pagina) {
        m_window->Pagine()->setCurrentIndex(pagina);
        EXPECT_FALSE(modo->isVisible()) << pagina;
        EXPECT_FALSE(messaggio->isVisible()) << pagina;
    }
    m_window->Pagine()->setCurrentIndex(0);
    EXPECT_TRUE(modo->isVisible());
    EXPECT_FALSE(modo->text().isEmpty());
    EXPECT_TRUE(messaggio->text().isEmpty());
}

TEST_F(FinestraTest, TheCatalogueStatusIsWholeBesideALongOrderSummary) {
    Avvia(Accedi(QStringLiteral("ROSSI"), 0));
    // The order's summary of lines that differ from the price list, as long as it gets.
    auto* segni = m_window->findChild<QLabel*>(QStringLiteral("Pannello_Segni"));
    ASSERT_NE(segni, nullptr);
    emit m_window->Ordine()->Riepilogo_Segni(QStringLiteral("12 righe differiscono dal listino: 3 non vi sono "
                                                           "più, 9 con altra descrizione o altro prezzo netto"));
    EXPECT_EQ(segni->toolTip(), segni->text());
    // What leaves rows out of the catalogue, at its longest: filter, search text, nothing found.
    QLabel* modo = m_window->Pannello_Stato(0);
    modo->setText(QStringLiteral("Filtro attivo \u00b7 Testo cercato \"nessun articolo ha questo testo\" \u00b7 "
                                 "Nessun articolo trovato"));
    QCoreApplication::processEvents();
    m_window->statusBar()->layout()->activate();
    EXPECT_TRUE(test::Testo_Intero(modo, modo->text())) << modo->width();
}

TEST_F(FinestraTest, ClosingTheDialogBeforeOkEndsTheProgramAndChangesNothing) {
    Avvia([](Dialogo_Password* dialogo) { dialogo->close(); });
    EXPECT_TRUE(m_sessione->Terminata());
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
        Dialogo_Password dialogo(m_dir.filePath(QStringLiteral("AMMINISTRATORE.TXT")));
        if (marker) {
            QFile file(m_dir.filePath(QStringLiteral("AMMINISTRATORE.TXT")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QTest::mouseDClick(dialogo.Chiave(), Qt::LeftButton);
        EXPECT_EQ(dialogo.Password()->text(), marker ? QStringLiteral("QOLTRAMN") : QString());
    }
}

TEST_F(FinestraTest, OkHidesTheButtonsAndStartsTheAnimation) {
    Dialogo_Password dialogo(QString{});
    QSignalSpy accedi(&dialogo, &Dialogo_Password::Accedi);
    dialogo.show();
    QTest::keyClicks(dialogo.Password(), QStringLiteral("abc"));
    QTest::mouseClick(dialogo.Ok(), Qt::LeftButton);
    ASSERT_EQ(accedi.size(), 1);
    EXPECT_EQ(accedi.first().at(0).toString(), QStringLiteral("ABC"));
    EXPECT_FALSE(dialogo.Ok()->isVisible());
    EXPECT_FALSE(dialogo.Annulla()->isVisible());
    EXPECT_TRUE(dialogo.Animazione_Attiva());
    EXPECT_EQ(dialogo.Barra()->minimum(), 0);
    EXPECT_EQ(dialogo.Barra()->maximum(), 100);
}

TEST_F(FinestraTest, WhatAPersonSeesAtTheStart) {
    QWidget splash;
    splash.show();
    m_window->Set_Splash(&splash);
    Avvia(Accedi(QStringLiteral("ROSSI"), 0));
    // The splash has gone, the spare progress bar shows nothing, no raw title marker anywhere.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(m_window->Barra_Stato()->isVisible());
    QTableView* griglia = m_window->Catalogo()->Griglia();
    const QFontMetrics metrica(griglia->horizontalHeader()->font());
    for (int i = 0; i < griglia->model()->columnCount(); ++i) {
        const QString titolo = griglia->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(titolo.startsWith(QStringLiteral("campo"))) << titolo.toStdString();
        // Every title is whole in its column.
        EXPECT_GE(griglia->columnWidth(i), metrica.horizontalAdvance(titolo)) << titolo.toStdString();
    }
}

TEST_F(FinestraTest, TheWindowComesBackWhereItWasLeft) {
    Avvia(Accedi(QStringLiteral("ROSSI"), 0));
    m_window->setGeometry(40, 50, 900, 700);
    m_window->close();
    m_window.reset();
    m_sessione.reset();
    Apri_Sessione();
    m_window = std::make_unique<Finestra_Principale>(*m_sessione);
    m_window->Set_Nome_Istanza(m_dir.path());
    EXPECT_EQ(m_window->size(), QSize(900, 700));
    EXPECT_EQ(m_window->geometry().topLeft(), QPoint(40, 50));
}

class FinestraListino : public test::Finestra_Test {};

TEST_F(FinestraListino, TheBarMovesDuringTheBuild) {
    Prepara(fixtures::Realistico(3000, 3));
    QList<int> valori;
    int massimo = 0;
    Avvia([&](Dialogo_Password* dialogo) {
        QObject::connect(dialogo->Barra(), &QProgressBar::valueChanged, dialogo,
                         [&valori, &massimo, dialogo](int v) {
                             valori << v;
                             massimo = dialogo->Barra()->maximum();
                         });
        Accedi(QStringLiteral("SMITH42"), 2)(dialogo);
    });
    EXPECT_FALSE(m_sessione->Terminata());
    ASSERT_GT(massimo, 2500);
    ASSERT_FALSE(valori.isEmpty());
    EXPECT_EQ(valori.last(), massimo);
    EXPECT_GE(valori.size(), 2);
    // The catalogue opened newest first on the customer's own price list.
    EXPECT_EQ(m_window->Catalogo()->Modello()->Ordine_Catalogo(), Ordinamento::Data_List);
    EXPECT_GT(m_window->Catalogo()->Modello()->rowCount(), 0);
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
    Finestra_Principale window(sessione);
    window.Set_Nome_Istanza(dir.path());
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
    QSignalSpy fine(&window, &Finestra_Principale::Terminato);
    ASSERT_TRUE(window.Esegui_Avvio());
    window.show();
    ASSERT_TRUE(fine.count() > 0 || fine.wait(30000));
    EXPECT_TRUE(dialoghi.isEmpty()) << dialoghi.join(QLatin1Char(' ')).toStdString();
    // That one message is all the person sees (no word of program updates or engine errors first).
    EXPECT_EQ(boxes.shown(), QStringList{Testo_Installazione_Mancante(Lingua_Sistema(), root, true)});
    EXPECT_TRUE(boxes.errors().value(0).contains(QStringLiteral("FORNITORE.INI")));
}

}  // namespace
}  // namespace velmora
