// A database that another process holds, or that cannot be opened, is never taken for an invalid
// one: start-up says why and ends, and nothing of the installation is touched. Only a database
// that opened and lacks what the program needs is moved aside, after its order was saved.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "platform/files/Dbase.h"
#include "shell/Avvio.h"

namespace velmora {
namespace {

// Start-up's window side: records what was asked of it.
class Finestra_Finta final : public Operazioni_Avvio {
public:
    bool Controlla_Istanza() override { return true; }
    void Aggiorna_Programma(Modo_Programma) override {}
    bool Aggiorna_Dati() override {
        calls << QStringLiteral("Aggiorna_Dati");
        return false;
    }
    void FormClose() override {}
    void Chiedi_Password() override { calls << QStringLiteral("Chiedi_Password"); }
    bool Applica_Lingua() override {
        calls << QStringLiteral("Applica_Lingua");
        return true;
    }
    void Mostra_Catalogo() override {}
    void Carica_Layout_Griglie() override {}
    void Imposta_Titolo(const QString&) override {}
    void Posiziona_Barra_Stato() override {}
    QStringList calls;
};

fixtures::Dati Dati() {
    fixtures::Dati d = fixtures::Minimo();
    fixtures::Articolo a;
    a.codice = QStringLiteral("AB-1");
    a.gr = QStringLiteral("G1");
    a.sg = QStringLiteral("S1");
    d.articoli.push_back(a);
    d.prezzi.push_back({a.codice, 0, 1, 10.0, QVariant()});
    return d;
}

class DatabaseInUso : public test::Sessione_Test {
protected:
    DatabaseInUso() : Sessione_Test(QDateTime(QDate(2026, 12, 10), QTime(10, 0))) {}

    void SetUp() override {
        Installa(Dati());
        // Signed in, with an order of two lines.
        Sessione sessione(InstallFolder(m_root), m_boxes, m_shell, m_clock);
        sessione.Connetti();
        Gestione_Cliente gestione(sessione);
        Passi_Catalogo passi(sessione, gestione, nullptr);
        gestione.Accesso_Cliente(QStringLiteral("ROSSI"), 2, passi);
        ASSERT_FALSE(sessione.Terminata());
        sessione.Connessione().executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, QTA) VALUES (1001, 1, 'AB-1', 3)"));
        sessione.Connessione().executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, QTA) VALUES (1001, 2, 'AB-1', 4)"));
        sessione.Connessione().close(true);
        m_boxes.clear();
    }

    void TearDown() override {
        if (m_altro.state() != QProcess::NotRunning) {
            m_altro.closeWriteChannel();
            m_altro.kill();
            m_altro.waitForFinished();
        }
    }

    QString File(const QString& nome) const { return m_root + QLatin1Char('/') + nome; }

    // A velmora-cli command that reads standard input holds the database for as long as its input
    // stays open; returns once the process has the database file open.
    void Occupa() {
        m_altro.start(QStringLiteral(VELMORA_CLI_PATH),
                      {QStringLiteral("--home"), m_root, QStringLiteral("order"), QStringLiteral("import"),
                       QStringLiteral("-")});
        ASSERT_TRUE(m_altro.waitForStarted());
        const QString database = QFileInfo(File(QStringLiteral("DATI.IDB"))).canonicalFilePath();
        const QString fd = QStringLiteral("/proc/%1/fd").arg(m_altro.processId());
        for (int i = 0; i < 600; ++i) {
            for (const QFileInfo& f : QDir(fd).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
                if (f.symLinkTarget() == database) {
                    return;
                }
            }
            ASSERT_EQ(m_altro.state(), QProcess::Running)
                << m_altro.exitCode() << " " << m_altro.readAllStandardOutput().toStdString()
                << m_altro.readAllStandardError().toStdString();
            m_altro.waitForFinished(50);
        }
        FAIL() << "the other process never opened the database";
    }

    QProcess m_altro;
};

TEST_F(DatabaseInUso, StartUpSaysWhyAndEndsTouchingNothing) {
    Occupa();
    const qint64 dimensione = QFileInfo(File(QStringLiteral("DATI.IDB"))).size();
    Sessione sessione(InstallFolder(m_root), m_boxes, m_shell, m_clock);
    Gestione_Cliente gestione(sessione);
    Finestra_Finta finestra;
    Avvio avvio(sessione, gestione, finestra);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    avvio.FormShow();
    avvio.FormActivate();
    EXPECT_TRUE(sessione.Terminata());
    // No password dialog, no update, no sign-in on a database that could not be opened.
    EXPECT_TRUE(finestra.calls.isEmpty()) << finestra.calls.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_boxes.shown().size(), 1) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("in use by another program")));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
    EXPECT_EQ(QFileInfo(File(QStringLiteral("DATI.IDB"))).size(), dimensione);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("DATI.IDB.invalid"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("App_Ordini.DBF"))));

    // Every caller of Database_Non_Valido follows the same rule: a database it cannot reach is
    // left as it is.
    m_boxes.clear();
    Sessione altra(InstallFolder(m_root), m_boxes, m_shell, m_clock);
    Gestione_Cliente cliente(altra);
    cliente.Database_Non_Valido();
    EXPECT_TRUE(altra.Terminata());
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("DATI.IDB.invalid"))));
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("in use by another program")));

    // Once the other process has let go, the same installation starts normally.
    m_altro.closeWriteChannel();
    ASSERT_TRUE(m_altro.waitForFinished(30000));
    m_boxes.clear();
    Sessione dopo(InstallFolder(m_root), m_boxes, m_shell, m_clock);
    Gestione_Cliente ripresa(dopo);
    Finestra_Finta finestra2;
    Avvio avvio2(dopo, ripresa, finestra2);
    ASSERT_TRUE(avvio2.Esegui_Avvio());
    avvio2.FormShow();
    EXPECT_FALSE(dopo.Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(finestra2.calls, QStringList{QStringLiteral("Applica_Lingua")});
}

TEST_F(DatabaseInUso, AClientLibraryThatWillNotLoadTouchesNothing) {
    // The folder's own client library is used when there is one: this one is no library.
    {
        QFile libreria(File(QString::fromLatin1(InstallFolder::kClientLibrary)));
        ASSERT_TRUE(libreria.open(QIODevice::WriteOnly));
        libreria.write("not a library");
    }
    Sessione sessione(InstallFolder(m_root), m_boxes, m_shell, m_clock);
    Gestione_Cliente gestione(sessione);
    Finestra_Finta finestra;
    Avvio avvio(sessione, gestione, finestra);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    avvio.FormShow();
    EXPECT_TRUE(sessione.Terminata());
    EXPECT_TRUE(finestra.calls.isEmpty()) << finestra.calls.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("cannot be opened")))
        << m_boxes.shown().first().toStdString();
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("Nothing was changed.")));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("DATI.IDB.invalid"))));
}

TEST_F(DatabaseInUso, AnInvalidDatabaseIsMovedAsideAfterItsOrderIsSaved) {
    // An older invalid database is replaced by this one: one is kept.
    {
        QFile vecchio(File(QStringLiteral("DATI.IDB.invalid")));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("old");
    }
    const qint64 dimensione = QFileInfo(File(QStringLiteral("DATI.IDB"))).size();
    Sessione sessione(InstallFolder(m_root), m_boxes, m_shell, m_clock);
    sessione.Connetti();
    // The database lacks a table the program needs.
    sessione.Connessione().executeImmediate(QStringLiteral("DROP TABLE R_GRUPPONI"));
    sessione.Connessione().commit();
    Gestione_Cliente gestione(sessione);
    gestione.Riprendi_Cliente();
    EXPECT_TRUE(sessione.Terminata());
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
    EXPECT_EQ(QFileInfo(File(QStringLiteral("DATI.IDB.invalid"))).size(), dimensione);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    const QString messaggio = m_boxes.shown().first();
    EXPECT_TRUE(messaggio.startsWith(QStringLiteral("DataBase not valid! Please repeat Download!\n")));
    EXPECT_TRUE(messaggio.contains(File(QStringLiteral("DATI.IDB.invalid")))) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(QStringLiteral("App_Ordini.DBF"))) << messaggio.toStdString();
    // The order waits for the next sign-in.
    EXPECT_EQ(dbase::TableReader(File(QStringLiteral("App_Ordini.DBF"))).storedRecordCount(), 2);
    // The log names where the database went.
    QFile log(File(QStringLiteral("Velmora.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(File(QStringLiteral("DATI.IDB.invalid"))));
}

}  // namespace
}  // namespace velmora
