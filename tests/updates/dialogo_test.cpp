// The update dialog and Aggiorna_Dati for windows, driven like a user against a real server.
#include "updates/ui/Dialogo_Aggiorna.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Aggiornamento_Test.h"
#include "Minisign.h"
#include "common/Disposizione.h"
#include "updates/ui/Aggiorna_Dati.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;

class Dialogo : public test::Aggiornamento_Test {
protected:
    // Puts on the test server two program archives of 32 KB and 96 KB, `immagini` pictures of
    // 40960 bytes each, and a news archive holding NEWS.DBF and saldi.jpg. With the default of 250
    // pictures, the picture option totals 250 × 40 Kb = 10.000 Kb.
    void Offri_Tutto(int immagini = 250) {
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test1.zip"), QByteArray(32 * 1024, '1')));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test2.zip"), QByteArray(96 * 1024, '2')));
        // arg(i, 3, 10, '0') pads the number to three digits, so 7 becomes P007.JPG and 10 becomes
        // P010.JPG; a later test relies on that name.
        for (int i = 0; i < immagini; ++i) {
            ASSERT_TRUE(m_server->Put_File(
                QStringLiteral("Velmora/Images/Items/P%1.JPG").arg(i, 3, 10, QLatin1Char('0')),
                QByteArray(40960, 'i')));
        }
        Crea_Zip(m_server->Path(QStringLiteral("Velmora/nwvelmora.zip")),
                {{QStringLiteral("NEWS.DBF"), "news"}, {QStringLiteral("saldi.jpg"), "picture"}});
    }

    // The texts come from the session's texts, dated with the customer's price list date, the same
    // way the tests pass that date to the dialogs they build.
    Testi_Aggiornamento Testi() {
        return Testi_Aggiornamento::Con_Database(m_sessione->Testi(), m_sessione->Cliente().Data_Listino());
    }

    // Runs `azione` on the update dialog once it offers its options, while Aggiorna_Dati waits in
    // it; then lets Aggiorna_Dati run to its end.
    bool Aggiorna_Dati(const std::function<void(Dialogo_Aggiorna*)>& azione,
                      Pagine_Aggiornamento pagine = {}) {
        // velmora::Aggiorna_Dati blocks in the dialog's own event loop, so the watch runs as a 10
        // ms timer inside that loop. The timer is local, so it stops when this helper returns.
        QTimer guarda;
        bool fatto = false;
        QObject::connect(&guarda, &QTimer::timeout, &m_finestra, [&] {
            auto* dialogo = m_finestra.findChild<Dialogo_Aggiorna*>();
            // `fatto` makes the action run once only, at the first tick that finds the dialog in
            // the Scelta state, which is after its options are offered.
            if (!fatto && dialogo != nullptr && dialogo->Stato_Corrente() == Dialogo_Aggiorna::Stato::Scelta) {
                fatto = true;
                // The name and the texts are kept in fields so tests can check them after
                // Aggiorna_Dati has returned.
                m_dialogo = dialogo->objectName();
                m_testiVisti = {dialogo->windowTitle(), dialogo->Opzione_Database()->text(),
                                dialogo->Informazioni()->text()};
                azione(dialogo);
            }
        });
        guarda.start(10);
        // Returns what velmora::Aggiorna_Dati returns; the tests read true as the program having
        // to end.
        return velmora::Aggiorna_Dati(*m_sessione, m_gestione.get(), &m_finestra, pagine);
    }

    // Parent of the dialogs the tests open; the watches find them among its children with
    // findChild.
    QWidget m_finestra;
    QString m_dialogo;
    // Holds the window title, the database option's text and the information text, in that order,
    // as the watch saw them.
    QStringList m_testiVisti;
};

// The dialog is built directly here, not through Aggiorna_Dati, so the test can read its widgets
// and then cancel it without anything being applied.
TEST_F(Dialogo, OffersSizesTheSummaryAndTheOptionRulesThenCancelDownloadsNothing) {
    Prepara();
    Offri_Database();
    Offri_Tutto();
    // The database archive's size on the server; its Kb must appear beside the database option.
    const qint64 byteDatabase = QFileInfo(m_server->Path(QStringLiteral("Velmora/dbvelmora.zip"))).size();
    Dialogo_Aggiorna dialogo(*m_sessione, Testi(), m_sessione->Cliente().Data_Listino(), false, &m_finestra);
    QSignalSpy pronte(&dialogo, &Dialogo_Aggiorna::Offerte_Pronte);
    QSignalSpy chiuso(&dialogo, &QDialog::finished);
    dialogo.show();
    // Options are offered only after the dialog has read their sizes from the server; 60 s is a
    // generous bound for that.
    ASSERT_TRUE(pronte.wait(60000));

    const QHash<QString, QString> t = fixtures::Testi_Lingua(2);
    // One fixed size; every option with its size beside it, the buttons, all in sight and none
    // over another, and the options' texts whole.
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());
    test::Controlla_Disposizione(
        &dialogo, {dialogo.Informazioni(), dialogo.Opzione_Database(), dialogo.Dimensione_Database(),
                   dialogo.Opzione_Immagini(), dialogo.Dimensione_Immagini(), dialogo.Opzione_News(),
                   dialogo.Dimensione_News(), dialogo.Opzione_Programma(), dialogo.Dimensione_Programma(),
                   dialogo.Bottone_Ok(), dialogo.Bottone_Annulla()});
    for (QCheckBox* opzione : {dialogo.Opzione_Database(), dialogo.Opzione_Immagini(), dialogo.Opzione_News(),
                               dialogo.Opzione_Programma()}) {
        EXPECT_TRUE(test::Testo_Intero(opzione, opzione->text())) << opzione->text().toStdString();
        // Each option must end left of the database size label, so the sizes stand in a column to
        // the right of every option.
        EXPECT_LT(opzione->geometry().right(), dialogo.Dimensione_Database()->geometry().left());
    }
    EXPECT_EQ(dialogo.windowTitle(), t.value(QStringLiteral("A42")));
    EXPECT_EQ(dialogo.Informazioni()->text(), t.value(QStringLiteral("M6")));
    EXPECT_EQ(dialogo.Opzione_Database()->text(),
              QStringLiteral("%1 (%2 10/12/2026)")
                  .arg(t.value(QStringLiteral("A39")), t.value(QStringLiteral("A49"))));
    EXPECT_EQ(dialogo.Dimensione_Database()->text(), Testo_Kb(Kb(byteDatabase)));
    // 250 pictures of 40 KB.
    EXPECT_EQ(dialogo.Opzione_Immagini()->text(),
              t.value(QStringLiteral("A40")) + QStringLiteral("    (250 Images)"));
    // 250 pictures of 40960 bytes (40 Kb each) give 10.000 Kb, written with a dot and followed by
    // a space.
    EXPECT_EQ(dialogo.Dimensione_Immagini()->text(), QStringLiteral("10.000 Kb "));
    // No program is put in UpdateExe by this test, so the program size stays empty.
    EXPECT_TRUE(dialogo.Dimensione_Programma()->text().isEmpty());
    // Signed in today: no database by the 21-day rule; pictures and news offered.
    EXPECT_FALSE(dialogo.Opzione_Database()->isChecked());
    EXPECT_TRUE(dialogo.Opzione_Immagini()->isChecked());
    EXPECT_TRUE(dialogo.Opzione_News()->isChecked());
    EXPECT_FALSE(dialogo.Opzione_Programma()->isChecked());
    for (QCheckBox* opzione : {dialogo.Opzione_Database(), dialogo.Opzione_Immagini(), dialogo.Opzione_News(),
                               dialogo.Opzione_Programma()}) {
        EXPECT_TRUE(opzione->isEnabled());
    }
    EXPECT_TRUE(dialogo.Bottone_Ok()->isEnabled());
    EXPECT_TRUE(dialogo.Bottone_Annulla()->isEnabled());
    // Before any download, Interrompi is shown while the elapsed time is still hidden.
    EXPECT_TRUE(dialogo.Bottone_Interrompi()->isVisible());
    EXPECT_FALSE(dialogo.Tempo_Trascorso()->isVisible());
    const qint64 kbNews = Kb(QFileInfo(m_server->Path(QStringLiteral("Velmora/nwvelmora.zip"))).size());
    const QString prefisso = t.value(QStringLiteral("A47")) + QStringLiteral("  ");
    // The summary starts with the A47 text and two spaces, then the total of the checked options:
    // 10000 Kb of pictures plus the news; the unchecked database adds nothing. trimmed() drops the
    // trailing space that Testo_Kb leaves, as in "10.000 Kb ".
    EXPECT_TRUE(dialogo.Riepilogo()->text().startsWith(prefisso + Testo_Kb(10000 + kbNews).trimmed() +
                                                       QStringLiteral("   ")))
        << dialogo.Riepilogo()->text().toStdString();

    // The program option brings the database and locks it; unchecked again, the database is free.
    QTest::mouseClick(dialogo.Opzione_Programma(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(dialogo.Opzione_Database()->isChecked());
    EXPECT_FALSE(dialogo.Opzione_Database()->isEnabled());
    // With the database now forced on, its Kb join the same total: database + 10000 + news.
    EXPECT_TRUE(dialogo.Riepilogo()->text().startsWith(
        prefisso + Testo_Kb(Kb(byteDatabase) + 10000 + kbNews).trimmed() + QStringLiteral("   ")));
    QTest::mouseClick(dialogo.Opzione_Programma(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(dialogo.Opzione_Database()->isEnabled());

    QTest::mouseClick(dialogo.Bottone_Annulla(), Qt::LeftButton);
    // finished may already have been emitted during the click, so the count is checked first and
    // the wait only covers a later emission.
    ASSERT_TRUE(chiuso.count() == 1 || chiuso.wait(5000));
    EXPECT_EQ(chiuso.first().first().toInt(), int(QDialog::Rejected));
    // Cancel before any download is a plain rejection, not an abort.
    EXPECT_FALSE(dialogo.Abortito());
    // Nothing may reach the local folder: no pictures, archives, or AGGNEW.TXT.
    EXPECT_TRUE(QDir(m_root + QStringLiteral("/IMAGES")).entryList(QDir::Files).isEmpty());
    for (const char* nome : {"dbvelmora.zip", "nwvelmora.zip", "AGGNEW.TXT", "Test1.zip", "Test2.zip"}) {
        EXPECT_FALSE(QFileInfo::exists(m_root + QLatin1Char('/') + QString::fromLatin1(nome))) << nome;
    }
}

TEST_F(Dialogo, AThrottledDownloadShowsItsProgressAndAbortStopsItAtOnce) {
    Accedi();
    // The connection is closed and the server restarted with a throttle, so every transfer runs at
    // 256 KB/s.
    m_sessione->Connessione().close(true);
    Server_Ftp::Opzioni_Server lento;
    lento.throttleBytesPerSecond = 256 * 1024;
    Avvia_Server(lento);
    m_sessione->Connetti();
    // A database archive that takes many seconds on this line.
    Crea_Zip(m_server->Path(QStringLiteral("Velmora/dbvelmora.zip")),
            {{QStringLiteral("DATI.IDB"), Nuovo_Database()}, {QStringLiteral("random.bin"), [] {
                                                                 QByteArray casuale(6 * 1024 * 1024,
                                                                                    Qt::Uninitialized);
                                                                 // A linear congruential sequence from a fixed seed,
                                                                 // taking the top byte of each state, gives the same
                                                                 // content on every run.
                                                                 quint32 x = 12345;
                                                                 for (char& c : casuale) {
                                                                     x = x * 1103515245u + 12345u;
                                                                     c = static_cast<char>(x >> 24);
                                                                 }
                                                                 return casuale;
                                                             }()}});
    // Thirty days before the price list date is more than 21 days, so the database option is
    // offered checked.
    const QDate vecchio = m_sessione->Cliente().Data_Listino().addDays(-30);
    Dialogo_Aggiorna dialogo(*m_sessione, Testi(), vecchio, false, &m_finestra);
    QSignalSpy pronte(&dialogo, &Dialogo_Aggiorna::Offerte_Pronte);
    QSignalSpy chiuso(&dialogo, &QDialog::finished);
    dialogo.show();
    ASSERT_TRUE(pronte.wait(60000));
    EXPECT_TRUE(dialogo.Opzione_Database()->isChecked());

    // A 10 ms timer counts ticks to show that the event loop keeps running while the download goes
    // on.
    int battiti = 0;
    QTimer battito;
    QObject::connect(&battito, &QTimer::timeout, [&battiti] { ++battiti; });
    battito.start(10);
    QTest::mouseClick(dialogo.Bottone_Ok(), Qt::LeftButton);
    // Once Ok is pressed, Ok and Cancel are disabled and the dialog is in the Scaricamento state.
    EXPECT_FALSE(dialogo.Bottone_Ok()->isEnabled());
    EXPECT_FALSE(dialogo.Bottone_Annulla()->isEnabled());
    EXPECT_TRUE(dialogo.Tempo_Trascorso()->isVisible());
    EXPECT_EQ(dialogo.Stato_Corrente(), Dialogo_Aggiorna::Stato::Scaricamento);
    // Bytes move at the line's pace, the speed shows, the elapsed time counts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialogo.Barra_File()->value() > dialogo.Barra_File()->maximum() / 10; }, 60000));
    EXPECT_EQ(dialogo.Nome_File()->text(), QStringLiteral("dbvelmora.zip"));
    EXPECT_TRUE(dialogo.Pannello_Stato()->text().startsWith(QStringLiteral("Download speed ")))
        << dialogo.Pannello_Stato()->text().toStdString();
    EXPECT_GT(dialogo.Barra_Totale()->value(), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialogo.Tempo_Trascorso()->text() >= QStringLiteral("00:00:01"); }, 60000));
    // After at least a second, 20 ticks of a 10 ms timer is a loose floor.
    EXPECT_GT(battiti, 20);

    // Abort: the transfer stops and the dialog closes. The half-second figure is bench_aggiornamento's;
    // here only a bound no sound build comes near.
    QElapsedTimer orologio;
    qint64 chiusoDopo = -1;
    // The time is taken the moment finished is emitted, not when the spy's wait returns.
    QObject::connect(&dialogo, &QDialog::finished, &dialogo, [&](int) { chiusoDopo = orologio.elapsed(); });
    orologio.start();
    QTest::mouseClick(dialogo.Bottone_Interrompi(), Qt::LeftButton);
    ASSERT_TRUE(chiuso.count() == 1 || chiuso.wait(10000));
    EXPECT_LT(chiusoDopo, 2000);
    EXPECT_TRUE(dialogo.Abortito());
    // The partly downloaded archive must not be left in the local folder.
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/dbvelmora.zip")));
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Dialogo, NewsAloneAreAppliedAndShownAndTheProgramGoesOn) {
    Prepara();
    // With no pictures offered, the news are the only thing to apply once Ok is pressed.
    Offri_Tutto(0);
    QDir().mkpath(m_root + QStringLiteral("/NEWS"));
    // An old file in NEWS, which the update must remove.
    Scrivi(m_root + QStringLiteral("/NEWS/vecchia.jpg"), "old");
    QStringList chiamate;
    Pagine_Aggiornamento pagine;
    // The hooks record their order: the news are emptied before they are shown.
    pagine.svuotaNews = [&] { chiamate << QStringLiteral("svuota"); };
    pagine.mostraNews = [&] { chiamate << QStringLiteral("mostra"); };
    const bool fine =
        Aggiorna_Dati([](Dialogo_Aggiorna* d) { QTest::mouseClick(d->Bottone_Ok(), Qt::LeftButton); }, pagine);
    // false means the program goes on after the update.
    EXPECT_FALSE(fine);
    EXPECT_EQ(chiamate, QStringList({QStringLiteral("svuota"), QStringLiteral("mostra")}));
    // Sorted by name, only the two files of the news archive remain; vecchia.jpg is gone.
    EXPECT_EQ(QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("NEWS.DBF"), QStringLiteral("saldi.jpg")}));
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(m_sessione->Connessione().isOpen());
    // Applying only news shows no message box.
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(Dialogo, WithoutADatabaseTheFixedEnglishTextsAndANewDatabaseEndsTheProgram) {
    Prepara();
    // A four-row order is saved beforehand; it must survive the new database.
    Ordine_Lungo300(4);
    const QStringList prima = Righe_Dell_Ordine(m_sessione->Connessione());
    // The start-up with AGGPGM.INI missing: the database exists but is not connected yet.
    m_sessione->Connessione().close(true);
    Offri_Database();
    Offri_Tutto(0);
    QSignalSpy chiusura(m_sessione.get(), &Sessione::Chiusura_Richiesta);
    const bool fine = Aggiorna_Dati([](Dialogo_Aggiorna* d) {
        // The last update is unknown: the database is offered.
        EXPECT_TRUE(d->Opzione_Database()->isChecked());
        // News are unchecked, so only the database is downloaded.
        d->Opzione_News()->setChecked(false);
        QTest::mouseClick(d->Bottone_Ok(), Qt::LeftButton);
    });
    // A new database makes Aggiorna_Dati return true: the program must end.
    EXPECT_TRUE(fine);
    // Without a database the texts are fixed English, and the last update reads as "never" in the
    // system language.
    EXPECT_EQ(m_testiVisti,
              QStringList({QStringLiteral("Updates"),
                           QStringLiteral("Update Articles DataBase (Last Update ") + Testo_Mai(Lingua_Sistema()) +
                               QLatin1Char(')'),
                           QStringLiteral("Select Upgrade. The program must have a ADSL connection to "
                                          "work properly.")}));
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Download completed, click to close program")});
    EXPECT_TRUE(m_boxes.errors().isEmpty());
    // The session is asked to close at least once.
    EXPECT_GE(chiusura.count(), 1);
    EXPECT_EQ(Righe_Salvate(), 4);
    // The server records the completed update once in AggUltimati.
    EXPECT_EQ(Sul_Server(QStringLiteral("Velmora/AggUltimati")).size(), 1);
    // At the next access, with the new database, the order shows the same rows as before.
    Prossimo_Accesso();
    EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), prima);
}

TEST_F(Dialogo, NoConnectionClosesTheDialogAndAWrongPasswordRunsNothing) {
    Prepara();
    // The server is killed, so the connection inside Aggiorna_Dati fails.
    m_server->Kill();
    int dialoghi = 0;
    QTimer guarda;
    // Counts the ticks on which a dialog exists; more than zero proves it opened before the
    // failure closed it.
    QObject::connect(&guarda, &QTimer::timeout, &m_finestra,
                     [&] { dialoghi += m_finestra.findChild<Dialogo_Aggiorna*>() != nullptr; });
    guarda.start(5);
    EXPECT_FALSE(velmora::Aggiorna_Dati(*m_sessione, m_gestione.get(), &m_finestra, {}));
    EXPECT_GT(dialoghi, 0);
    // The fixed text, then in plain words what happened and what to do; the technical reason
    // under the details.
    ASSERT_EQ(m_boxes.shown().size(), 1) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.shown().first().startsWith(
        QStringLiteral("You must have a Internet Connection to Continue!\n\nThe supplier's server ")))
        << m_boxes.shown().first().toStdString();
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("call the supplier")))
        << m_boxes.shown().first().toStdString();
    ASSERT_EQ(m_boxes.details().size(), 1);
    EXPECT_TRUE(m_boxes.details().first().startsWith(QStringLiteral("Login to ")))
        << m_boxes.details().first().toStdString();
    // A failed connection does not end the session.
    EXPECT_FALSE(m_sessione->Terminata());

    // A typed password that matched no customer: the update does nothing at all.
    Apri_Sessione();
    m_sessione->Connetti();
    Passi_Catalogo passi(*m_sessione, *m_gestione, nullptr);
    // The customer code NESSUNO matches no customer, so Password_Errata must be set.
    m_gestione->Accesso_Cliente(QStringLiteral("NESSUNO"), 0, passi);
    ASSERT_TRUE(m_gestione->Password_Errata());
    // An old archive is planted; it is still there afterwards, which shows the update touched
    // nothing.
    Scrivi(m_root + QStringLiteral("/dbvelmora.zip"), "old");
    dialoghi = 0;
    m_boxes.clear();
    EXPECT_FALSE(velmora::Aggiorna_Dati(*m_sessione, m_gestione.get(), &m_finestra, {}));
    // With a wrong password, no dialog is ever created.
    EXPECT_EQ(dialoghi, 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("/dbvelmora.zip")));
}

TEST_F(Dialogo, AbortWorksWhileConnectingAndTheDialogIsNotAboveEveryWindow) {
    Prepara();
    // Accepts connections but never greets: the probe would wait for the server's answer.
    m_server->Freeze();
    Dialogo_Aggiorna dialogo(*m_sessione, Testi(), m_sessione->Cliente().Data_Listino(), false, &m_finestra);
    // The dialog must not stay above other windows.
    EXPECT_FALSE(dialogo.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QSignalSpy chiuso(&dialogo, &QDialog::finished);
    dialogo.show();
    // Lavori running means the background work has started while the frozen server has not
    // greeted.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialogo.Lavori() != nullptr && dialogo.Lavori()->isRunning(); }, 10000));
    QElapsedTimer orologio;
    orologio.start();
    QTest::mouseClick(dialogo.Bottone_Interrompi(), Qt::LeftButton);
    ASSERT_TRUE(chiuso.count() == 1 || chiuso.wait(5000));
    // Abort must close the dialog within five seconds even though the probe is still waiting.
    EXPECT_LT(orologio.elapsed(), 5000);
    EXPECT_TRUE(dialogo.Abortito());
    // Thaw lets the server answer again once the dialog is closed.
    m_server->Thaw();
}

TEST_F(Dialogo, TheVersionCheckIsAStepOfThePreparationAndTheProgramSizeCounts) {
    Prepara();
    Offri_Tutto(0);
    const QByteArray programma(300 * 1024, 'p');
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
    ASSERT_TRUE(m_server->Put_File(
        QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
        "[Velmora]\r\nVersion=999.0.0.0\r\nFiles=1\r\n[File1]\r\nName=Velmora_New\r\nSize=" +
            QByteArray::number(programma.size()) + "\r\nSHA256=" + Sha256(programma).toLatin1() + "\r\n"));
    Dialogo_Aggiorna dialogo(*m_sessione, Testi(), m_sessione->Cliente().Data_Listino(), false, &m_finestra);
    QSignalSpy pronte(&dialogo, &Dialogo_Aggiorna::Offerte_Pronte);
    dialogo.show();
    ASSERT_TRUE(pronte.wait(60000));
    // Signed in today: the program option is checked, the database left out by the 21-day step.
    EXPECT_TRUE(dialogo.Opzione_Programma()->isChecked());
    EXPECT_FALSE(dialogo.Opzione_Database()->isChecked());
    EXPECT_FALSE(dialogo.Opzione_Database()->isEnabled());
    // 300 × 1024 bytes are shown as 300 Kb.
    EXPECT_EQ(dialogo.Dimensione_Programma()->text(), QStringLiteral("300 Kb "));
    // The summary total is the news Kb plus 300 for the program; the unchecked database adds
    // nothing.
    const qint64 kb = Kb(QFileInfo(m_server->Path(QStringLiteral("Velmora/nwvelmora.zip"))).size()) + 300;
    EXPECT_TRUE(dialogo.Riepilogo()->text().contains(Testo_Kb(kb).trimmed() + QStringLiteral("   ")))
        << dialogo.Riepilogo()->text().toStdString();
    // reject() closes the dialog without downloading anything.
    dialogo.reject();
}

TEST_F(Dialogo, TheToolbarsVersionCheckAgainstATricklingServerKeepsTheWindowAliveAndEnds) {
    Prepara();
    m_sessione->Connessione().close(true);
    Server_Ftp::Opzioni_Server lento;
    // At 2 bytes per second a 4096-byte INF would need about 2048 s, so only Cancel or the timeout
    // can end the check.
    lento.trickleBytesPerSecond = 2;
    // A new server replaces the old one; the closed connection is reopened to it below.
    m_server = std::make_unique<Server_Ftp>(lento);
    ASSERT_TRUE(m_server->Is_Ready());
    ASSERT_TRUE(
        m_server->Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"), QByteArray(4096, ';')));
    m_sessione->Connetti();
    // Two rounds: in the first the user cancels, in the second the speed limit ends the check.
    for (const bool annulla : {true, false}) {
        SCOPED_TRACE(annulla);
        // Cancelled by the user, then ended by the speed limit with Timeout=2.
        ASSERT_TRUE(
            m_server->Write_Supplier_Config(m_root, {QStringLiteral("Timeout=") + (annulla ? "30" : "2")}));
        m_boxes.clear();
        int battiti = 0;
        QTimer battito;
        QObject::connect(&battito, &QTimer::timeout, [&] { ++battiti; });
        battito.start(50);
        QTimer guarda;
        // Searches the top-level windows for the transfer dialog with this title, and in the
        // cancel round clicks Cancel once more than 20 ticks of 50 ms (over a second) have passed.
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<Dialogo_Trasferimento*>(w);
                if (annulla && d != nullptr && d->isVisible() && battiti > 20 &&
                    d->windowTitle() == QStringLiteral("Checking for a newer program")) {
                    QTest::mouseClick(d->Bottone_Annulla(), Qt::LeftButton);
                }
            }
        });
        guarda.start(100);
        QElapsedTimer orologio;
        orologio.start();
        // Blocks until the version check ends, while the timers above keep firing.
        Controlla_Programma(*m_sessione);
        const qint64 ms = orologio.elapsed();
        std::printf(
            "[ figures ] toolbar version check, trickling server, %s: %.1f s, %d timer ticks of 50 ms\n",
            annulla ? "Cancel pressed after 1 s" : "Timeout=2", ms / 1000.0, battiti);
        // The window's event loop ran all along.
        EXPECT_GT(battiti, ms / 50 / 2);
        EXPECT_LT(ms, 60000);
        ASSERT_EQ(m_boxes.shown().size(), 1);
        // Both endings show the same "no update" message.
        EXPECT_TRUE(m_boxes.shown().first().startsWith(QStringLiteral("Nessun Aggiornamento Disponibile")));
        if (!annulla) {
            // The technical reason under the details, plain words in the message.
            ASSERT_EQ(m_boxes.details().size(), 1);
            // The technical reason stays in the details and is not repeated in the message.
            EXPECT_FALSE(m_boxes.shown().first().contains(m_boxes.details().first()));
            EXPECT_TRUE(m_boxes.details().first().contains(QLatin1String("too slow"), Qt::CaseInsensitive))
                << m_boxes.details().first().toStdString();
            EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("call the supplier")))
                << m_boxes.shown().first().toStdString();
        }
    }
}

TEST_F(Dialogo, PicturesOfAnAbortedDownloadAreNotPutInPlace) {
    Prepara();
    m_sessione->Connessione().close(true);
    Server_Ftp::Opzioni_Server lento;
    // At 400 KB/s the 100 pictures, about 4000 KB, take around ten seconds, leaving time to abort
    // midway.
    lento.throttleBytesPerSecond = 400 * 1024;
    m_server = std::make_unique<Server_Ftp>(lento);
    ASSERT_TRUE(m_server->Is_Ready());
    // The new server needs the supplier configuration written to the root again before
    // reconnecting.
    ASSERT_TRUE(m_server->Write_Supplier_Config(m_root));
    m_sessione->Connetti();
    Offri_Tutto(100);
    // Snapshots of IMAGES and NEWS, which the aborted update must leave as they were.
    const QStringList immaginiPrima = QDir(m_root + QStringLiteral("/IMAGES")).entryList(QDir::Files);
    const QStringList newsPrima = QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files);
    Aggiorna_Dati([](Dialogo_Aggiorna* dialogo) {
        dialogo->Opzione_News()->setChecked(true);
        QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
        // The timer is parented to the dialog, so it goes away with it; it clicks Interrompi once
        // P010.JPG, the eleventh picture, is being fetched, so ten pictures have already arrived.
        auto* guarda = new QTimer(dialogo);
        QObject::connect(guarda, &QTimer::timeout, dialogo, [dialogo] {
            if (dialogo->Nome_File()->text() == QStringLiteral("P010.JPG")) {
                QTest::mouseClick(dialogo->Bottone_Interrompi(), Qt::LeftButton);
            }
        });
        guarda->start(5);
    });
    // None of the pictures that arrived are put in IMAGES.
    EXPECT_EQ(QDir(m_root + QStringLiteral("/IMAGES")).entryList(QDir::Files), immaginiPrima);
    EXPECT_EQ(QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files), newsPrima);
    // The news archive must not be left in the local folder.
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Dialogo, FilesThatDidNotArriveAndTheProgramUpdatesResultAreTold) {
    Prepara();
    // Keys live in a temporary folder; the pair named "fornitore" signs the INF below.
    QTemporaryDir chiavi;
    Minisign minisign(chiavi.path());
    const QString chiave = minisign.Chiave(QStringLiteral("fornitore"));
    m_sessione->Connessione().close(true);
    // The server is started with that public key as UpdateKey, so the downloads' signatures are
    // checked.
    Avvia_Server({}, {}, {QStringLiteral("UpdateKey=") + chiave});
    m_sessione->Connetti();
    Offri_Tutto(0);
    const QByteArray programma(1000, 'p');
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
    ASSERT_TRUE(m_server->Put_File(
        QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
        "[Velmora]\r\nVersion=999.0.0.0\r\nFiles=1\r\n[File1]\r\nName=Velmora_New\r\nSize=" +
            QByteArray::number(programma.size()) + "\r\nSHA256=" + Sha256(programma).toLatin1() + "\r\n"));
    // Only the INF is signed; the news archive has no .minisig file beside it.
    minisign.Firma(m_server->Path(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF")),
                   QStringLiteral("fornitore"));
    // The news come without their signature.
    const QStringList newsPrima = QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files);
    Aggiorna_Dati([](Dialogo_Aggiorna* dialogo) {
        EXPECT_TRUE(dialogo->Opzione_Programma()->isChecked());
        EXPECT_TRUE(dialogo->Opzione_News()->isChecked());
        QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    });
    const QStringList mostrati = m_boxes.shown();
    // Exactly three messages, in this order: failed downloads, refused update, program ready.
    ASSERT_EQ(mostrati.size(), 3) << mostrati.join(QLatin1Char('|')).toStdString();
    // The download that failed, with its reason and the log.
    EXPECT_TRUE(
        mostrati[0].startsWith(QStringLiteral("Some files could not be downloaded:\n\nDetails: Download of "
                                              "/Velmora/nwvelmora.zip.minisig failed")))
        << mostrati[0].toStdString();
    EXPECT_TRUE(mostrati[0].endsWith(QStringLiteral("VelmoraUpdate.log")));
    // The news archive is refused because its signature could not be downloaded.
    EXPECT_TRUE(mostrati[1].startsWith(QStringLiteral("The update nwvelmora.zip was refused")));
    EXPECT_EQ(mostrati[2],
              QStringLiteral("The new program version 999.0.0.0 is ready: it takes the place of this one "
                             "when the program closes."));
    // The refused news leave NEWS as it was.
    EXPECT_EQ(QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files), newsPrima);
    // The program arrives in the root as Velmora_New, byte for byte as on the server.
    EXPECT_EQ(Leggi_File(m_root + QStringLiteral("/Velmora_New")), programma);
}

}  // namespace
}  // namespace velmora
