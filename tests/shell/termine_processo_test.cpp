// The window as a process of its own, asked to end by the system (SIGTERM, as a logout does): the
// recipient typed and not yet stored reaches the database, and an order that the supplier has
// received is gone from the order even when the signal comes while the preview is open.
//
// The test program runs itself a second time as that process (the test FiglioFinestra below,
// which runs only when the parent names an installation folder): the main window on that folder,
// with the program's own handling of the signal, driven as a person would up to the moment the
// parent sends SIGTERM.
#include <csignal>
#include <cstdio>

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/Ordine_Generato.h"
#include "orders/ui/Pagina_Ordine.h"
#include "output/invio_fixture.h"
#include "output/ui/Dialogo_Spedisci.h"
#include "platform/system/TerminationSignals.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

const char* const kCartella = "VELMORA_TEST_FIGLIO_CARTELLA";
const char* const kCaso = "VELMORA_TEST_FIGLIO_CASO";
const QString kDestinatario = QStringLiteral("Cantiere Nord, via dei Mille 4");

void Pronto() {
    std::fputs("PRONTO\n", stdout);
    std::fflush(stdout);
}

// The child: runs only when started by the parent below.
TEST(FiglioFinestra, Esegui) {
    const QString cartella = qEnvironmentVariable(kCartella);
    if (cartella.isEmpty()) {
        GTEST_SKIP() << "runs as the window process of TerminaFinestra";
    }
    const QString caso = qEnvironmentVariable(kCaso);
    ScriptedBoxes boxes;
    ScriptedShell shell;
    SystemClock clock;
    Sessione sessione(InstallFolder(cartella), boxes, shell, clock);
    Finestra_Principale finestra(sessione);
    finestra.Set_Nome_Istanza(cartella);
    QObject::connect(&finestra, &Finestra_Principale::Password_Richiesta, [&boxes](Dialogo_Password* dialogo) {
        ADD_FAILURE() << "the password was asked for: " << boxes.errors().join('|').toStdString();
        dialogo->close();
    });
    ASSERT_TRUE(finestra.Esegui_Avvio());
    QSignalSpy avviata(&finestra, &Finestra_Principale::Avvio_Completato);
    finestra.show();
    ASSERT_TRUE(avviata.wait(60000));
    bool terminata = false;
    QObject::connect(&finestra, &Finestra_Principale::Terminato, [&terminata] { terminata = true; });
    // As the program's entry does.
    gestisciSegnaliTermine([&finestra] {
        finestra.Chiudi_Su_Richiesta();
        QCoreApplication::quit();
    });
    Pagina_Ordine* ordine = finestra.Ordine();
    finestra.Pagine()->setCurrentWidget(ordine);
    QTimer osserva;
    bool visto = false;  // outlives the branch below: the timer reads it until the window ends
    if (caso == QLatin1String("destinatario")) {
        ordine->Destinatario()->setFocus();
        QTest::keyClicks(ordine->Destinatario(), kDestinatario);
        Pronto();
    } else {
        // The send: OK in the dialog, then the preview; the parent is told once it is open.
        osserva.setInterval(20);
        QObject::connect(&osserva, &QTimer::timeout, [&finestra, &visto] {
            if (auto* dialogo = finestra.findChild<Dialogo_Spedisci*>();
                dialogo != nullptr && dialogo->isVisible() && dialogo->Bottone_Ok()->isEnabled() &&
                !dialogo->Remoti()) {
                dialogo->Bottone_Ok()->click();
            }
            if (!visto && qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()) != nullptr) {
                visto = true;
                Pronto();
            }
        });
        osserva.start();
        ordine->Azione(Azione_Barra::Invia_Ordine)->trigger();
    }
    EXPECT_TRUE(QTest::qWaitFor([&terminata] { return terminata; }, 120000));
}

class TerminaFinestra : public test::Invio_Test {
protected:
    // The window process on the installation, until it says it is ready; then SIGTERM, and the
    // process must end by itself, in order.
    // `conServer`: the supplier's FTP server is started once this process has let go of the
    // database (a process started while it is open would inherit its open file, and with it the
    // engine's lock).
    void Termina_Finestra(const QString& caso, bool conServer = false) {
        // The window opens the database itself.
        m_ordine.reset();
        m_gestione.reset();
        m_sessione->Connessione().close(true);
        m_sessione.reset();
        if (conServer) {
            Avvia_Server();
        }
        QProcess figlio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kCartella), m_root);
        ambiente.insert(QString::fromLatin1(kCaso), caso);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        figlio.setProcessEnvironment(ambiente);
        figlio.setProcessChannelMode(QProcess::SeparateChannels);
        figlio.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=FiglioFinestra.Esegui")});
        ASSERT_TRUE(figlio.waitForStarted());
        QByteArray uscita;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                uscita += figlio.readAllStandardOutput();
                return uscita.contains("PRONTO\n") || figlio.state() == QProcess::NotRunning;
            },
            120000))
            << "the window process did not get ready: " << figlio.readAllStandardError().toStdString();
        ASSERT_TRUE(uscita.contains("PRONTO\n")) << uscita.toStdString() << figlio.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(figlio.processId()), SIGTERM), 0);
        ASSERT_TRUE(figlio.waitForFinished(60000));
        uscita += figlio.readAllStandardOutput();
        EXPECT_EQ(figlio.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString() << figlio.readAllStandardError().toStdString();
        // This process reads what the window left.
        Apri_Sessione();
        m_sessione->Connetti();
    }
};

TEST_F(TerminaFinestra, SigtermStoresTheRecipientTypedInTheMemo) {
    Accedi();
    Ordine_Corto();
    ASSERT_NO_FATAL_FAILURE(Termina_Finestra(QStringLiteral("destinatario")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DESTINATARIO FROM T_ORDINI")).toString(), kDestinatario);
    EXPECT_EQ(Righe_Ordine(), 2);
}

TEST_F(TerminaFinestra, SigtermWhileThePreviewIsOpenLeavesTheSentOrderEmptied) {
    Accedi();
    Ordine_Corto();
    ASSERT_NO_FATAL_FAILURE(Termina_Finestra(QStringLiteral("anteprima"), true));
    EXPECT_EQ(Righe_Ordine(), 0);
    // On the server once, and marked sent beside its PDF.
    const QStringList server = Sul_Server();
    ASSERT_EQ(server.size(), 2) << server.join(',').toStdString();
    EXPECT_TRUE(server[0].endsWith(QStringLiteral("_1.pdf")));
    EXPECT_TRUE(server[1].endsWith(QStringLiteral("_1.txt")));
    EXPECT_EQ(QDir(Ordini()).entryList({QStringLiteral("*.inviato")}, QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(Ordini()).entryList({QStringLiteral("*.invio")}, QDir::Files).isEmpty());
    EXPECT_EQ(Preferiti(), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
}

// Whether a process has a handler of its own for SIGTERM, SIGINT and SIGHUP (the caught-signal
// mask the kernel shows in /proc): the program installs the three together once its window is
// made, and a SIGTERM before that would end it the default way.
bool Gestisce_Termine(qint64 pid) {
    QFile stato(QStringLiteral("/proc/%1/status").arg(pid));
    if (!stato.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        if (riga.startsWith("SigCgt:")) {
            const quint64 maschera = riga.mid(7).trimmed().toULongLong(nullptr, 16);
            const auto bit = [](int segnale) { return quint64(1) << (segnale - 1); };
            const quint64 attesi = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
            return (maschera & attesi) == attesi;
        }
    }
    return false;
}

// The program itself, as it is installed and started (its own entry point, not a window made by
// a test): SIGTERM ends it in order, with exit code 0, having closed its window (which keeps its
// place in FINESTRA.INI) and its database, with the order left as it was.
TEST_F(TerminaFinestra, TheProgramItselfEndsInOrderOnSigterm) {
    Accedi();
    Ordine_Corto();
    const QStringList righePrima = test::Righe_Ordine(m_sessione->Connessione());
    ASSERT_EQ(righePrima.size(), 2);
    m_ordine.reset();
    m_gestione.reset();
    m_sessione->Connessione().close(true);
    m_sessione.reset();
    const QString finestra = m_root + QStringLiteral("/FINESTRA.INI");
    ASSERT_FALSE(QFile::exists(finestra));

    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VELMORA_HOME"), m_root);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programma.setProcessEnvironment(ambiente);
    programma.setProcessChannelMode(QProcess::SeparateChannels);
    programma.start(QStringLiteral(VELMORA_GUI_PATH), QStringList());
    ASSERT_TRUE(programma.waitForStarted());
    const qint64 pid = programma.processId();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Gestisce_Termine(pid) || programma.state() == QProcess::NotRunning; }, 120000))
        << "the program did not get its window up";
    ASSERT_EQ(programma.state(), QProcess::Running) << programma.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
    ASSERT_TRUE(programma.waitForFinished(60000));
    const std::string errori = programma.readAllStandardError().toStdString();
    EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit) << errori;
    EXPECT_EQ(programma.exitCode(), 0) << errori;
    EXPECT_TRUE(QSettings(finestra, QSettings::IniFormat).contains(QStringLiteral("Finestra/Geometria")))
        << "the window was not closed";

    // The next start finds the database free and the order as it was.
    Apri_Sessione();
    m_sessione->Connetti();
    ASSERT_FALSE(m_sessione->Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::Righe_Ordine(m_sessione->Connessione()), righePrima);
}

}  // namespace
}  // namespace velmora
