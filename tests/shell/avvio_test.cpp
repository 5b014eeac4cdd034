#include "shell/Avvio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "platform/IstanzaUnica.h"
#include "updates/Offerte.h"

namespace velmora {
namespace {

// The window's side of start-up: answers as told and records what was asked of it.
class Registro final : public Operazioni_Avvio {
public:
    explicit Registro(Sessione& sessione) : m_sessione(sessione) {}

    bool Controlla_Istanza() override {
        calls << QStringLiteral("Controlla_Istanza");
        return unicaCopia;
    }
    void Aggiorna_Programma(Modo_Programma modo) override {
        calls << QStringLiteral("Aggiorna_Programma ") +
                     (modo == Modo_Programma::Sempre ? QStringLiteral("SEMPRE") : QStringLiteral("SOLOCTR"));
        // The client library has been moved aside by now; the update replaces it.
        libreriaAlAggiornamento =
            QFile::exists(m_sessione.cartella().path(QString::fromLatin1(InstallFolder::kClientLibrary)));
    }
    bool Aggiorna_Dati() override {
        calls << QStringLiteral("Aggiorna_Dati");
        return aggiornaChiude;
    }
    void FormClose() override { calls << QStringLiteral("FormClose"); }
    void Chiedi_Password() override {
        calls << QStringLiteral("Chiedi_Password");
        if (passwordTermina) {
            m_sessione.Chiudi_Programma();
        }
    }
    bool Applica_Lingua() override {
        calls << QStringLiteral("Applica_Lingua");
        return true;
    }
    void Mostra_Catalogo() override { calls << QStringLiteral("Mostra_Catalogo"); }
    void Carica_Layout_Griglie() override { calls << QStringLiteral("Carica_Layout_Griglie"); }
    void Imposta_Titolo(const QString& titolo) override { titoloFinestra = titolo; }
    void Posiziona_Barra_Stato() override { calls << QStringLiteral("Posiziona_Barra_Stato"); }

    QStringList calls;
    QString titoloFinestra;
    bool unicaCopia = true;
    bool aggiornaChiude = false;
    bool passwordTermina = false;
    bool libreriaAlAggiornamento = true;

private:
    Sessione& m_sessione;
};

void writeFile(const QString& path, const QByteArray& content = QByteArray("x")) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A complete installation folder: a real database, the installation and client markers.
class AvvioTest : public test::Sessione_Test {
protected:
    AvvioTest() : Sessione_Test(QDateTime(QDate(2026, 12, 10), QTime(10, 0))) {}

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root));
        {
            db::Connection db;
            db.create(file(QStringLiteral("DATI.IDB")));
            db.executeImmediate(QStringLiteral("CREATE TABLE T_PROGR (MOLL_MATASSE INTEGER)"));
        }
        writeFile(file(QStringLiteral("AGGPGM.INI")));
        writeFile(file(QStringLiteral("FB2.TXT")));
        writeFile(file(QStringLiteral("FORNITORE.INI")), "[Fornitore]\r\nHost=127.0.0.1:1\r\n");
    }

    QString file(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    // A case of start-up without the database or without the marker AGGPGM.INI: the database is
    // kept aside for rimettiFile, which puts both back and forgets the boxes shown.
    void togliFile(bool database, bool marker) {
        QFile::copy(file(QStringLiteral("DATI.IDB")), file(QStringLiteral("keep.IDB")));
        if (!database) {
            QFile::remove(file(QStringLiteral("DATI.IDB")));
        }
        if (!marker) {
            QFile::remove(file(QStringLiteral("AGGPGM.INI")));
        }
    }
    void rimettiFile() {
        QFile::remove(file(QStringLiteral("DATI.IDB")));
        QFile::rename(file(QStringLiteral("keep.IDB")), file(QStringLiteral("DATI.IDB")));
        writeFile(file(QStringLiteral("AGGPGM.INI")));
        m_boxes.clear();
    }

    // Makes a zip archive of the given files (relative paths inside a staging folder).
    void makeZip(const QString& archive, const QMap<QString, QByteArray>& entries) {
        QTemporaryDir staging;
        QStringList names;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QString path = staging.filePath(it.key());
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeFile(path, it.value());
            names << it.key();
        }
        QProcess zip;
        zip.setWorkingDirectory(staging.path());
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), archive} + names);
        ASSERT_TRUE(zip.waitForFinished());
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }
};

TEST_F(AvvioTest, CompleteInstallationConnectsAndShows) {
    writeFile(file(QStringLiteral("AGGNEW.TXT")));
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    QSignalSpy chiusure(&sessione, &Sessione::chiusuraRichiesta);

    ASSERT_TRUE(avvio.FormCreate());
    EXPECT_EQ(registro.titoloFinestra, QStringLiteral("Velmora v. ") + Sessione::Versione_Programma());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(Sessione::Versione_Programma())
                    .hasMatch());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("AGGNEW.TXT"))));
    EXPECT_TRUE(sessione.connessione().isOpen());
    EXPECT_FALSE(avvio.Chiusura_Pendente());
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Aggiorna_Dati")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // No price list yet: the password is asked; when the dialog ends the program, the show stops.
    registro.calls.clear();
    registro.passwordTermina = true;
    avvio.FormShow();
    EXPECT_EQ(registro.calls, QStringList{QStringLiteral("Chiedi_Password")});
    EXPECT_EQ(chiusure.count(), 1);
    EXPECT_TRUE(sessione.terminata());
}

TEST_F(AvvioTest, MissingDatabaseOrInstallationMarkerRunsTheUpdateAndEnds) {
    struct Case {
        bool database;
        bool marker;
        int updates;
    } cases[] = {{false, true, 1}, {true, false, 1}, {false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.database << " marker " << c.marker);
        togliFile(c.database, c.marker);
        Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
        Gestione_Cliente cliente(sessione);
        Registro registro(sessione);
        Avvio avvio(sessione, cliente, registro);
        QSignalSpy chiusure(&sessione, &Sessione::chiusuraRichiesta);
        ASSERT_TRUE(avvio.FormCreate());
        EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), c.updates);
        EXPECT_EQ(chiusure.count(), c.updates);
        EXPECT_TRUE(avvio.Chiusura_Pendente());

        // The first show ends the program at once, without asking for anything.
        registro.calls.clear();
        avvio.FormShow();
        EXPECT_EQ(chiusure.count(), c.updates + 1);
        EXPECT_TRUE(registro.calls.isEmpty());
        EXPECT_FALSE(sessione.connessione().isOpen());

        sessione.connessione().close();
        rimettiFile();
    }
}

TEST_F(AvvioTest, WithoutTheSuppliersSettingsItSaysWhatIsMissingInsteadOfUpdating) {
    QFile::remove(file(QStringLiteral("FORNITORE.INI")));
    struct Case {
        bool database;
        bool marker;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.database << " marker " << c.marker);
        togliFile(c.database, c.marker);
        Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
        Gestione_Cliente cliente(sessione);
        Registro registro(sessione);
        Avvio avvio(sessione, cliente, registro);
        QSignalSpy chiusure(&sessione, &Sessione::chiusuraRichiesta);
        ASSERT_TRUE(avvio.FormCreate());
        // No update against the built-in placeholder server: one message, and the program ends.
        EXPECT_FALSE(registro.calls.contains(QStringLiteral("Aggiorna_Dati")));
        EXPECT_EQ(m_boxes.shown(),
                  QStringList{Testo_Installazione_Mancante(Lingua_Sistema(), m_root, !c.database)});
        EXPECT_TRUE(avvio.Chiusura_Pendente());
        EXPECT_FALSE(sessione.connessione().isOpen());
        registro.calls.clear();
        avvio.FormShow();
        EXPECT_TRUE(registro.calls.isEmpty());
        EXPECT_TRUE(sessione.terminata());

        rimettiFile();
    }
}

TEST_F(AvvioTest, MissingClientMarkerMovesTheLibraryAsideAndForcesTheProgramUpdate) {
    QFile::remove(file(QStringLiteral("FB2.TXT")));
    writeFile(file(QString::fromLatin1(InstallFolder::kClientLibraryOld)), "vecchissima");
    // The library itself is not a usable client here, so it is a file the connection never loads.
    writeFile(file(QString::fromLatin1(InstallFolder::kClientLibrary)), "corrente");
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.FormCreate());
    // The forced program update runs once the library is out of the way, then the close handler.
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Programma SEMPRE")), 1);
    EXPECT_FALSE(registro.libreriaAlAggiornamento);
    EXPECT_EQ(registro.calls.count(QStringLiteral("FormClose")), 1);
    EXPECT_FALSE(QFile::exists(file(QString::fromLatin1(InstallFolder::kClientLibrary))));
    EXPECT_EQ(readFile(file(QString::fromLatin1(InstallFolder::kClientLibraryOld))), QByteArray("corrente"));
    // Start-up goes on normally and connects with the system's client.
    EXPECT_TRUE(sessione.connessione().isOpen());
}

TEST_F(AvvioTest, ClientArchiveIsUnpackedAskingBeforeOverwriting) {
    writeFile(file(QStringLiteral("leggimi.txt")), "vecchio");
    makeZip(file(QStringLiteral("FB2.zip")), {{QStringLiteral("leggimi.txt"), "nuovo"},
                                              {QStringLiteral("intl/fbintl.conf"), "conf"},
                                              {QStringLiteral("plugins/note.txt"), "note"}});
    m_boxes.answerConfirm(false);  // keep the existing leggimi.txt
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.FormCreate());
    // No library to delete: "Errore", and the unpacking still runs.
    EXPECT_EQ(m_boxes.shown(), (QStringList{QStringLiteral("Errore"), QStringLiteral("Confermi Overwrite")}));
    EXPECT_EQ(readFile(file(QStringLiteral("leggimi.txt"))), QByteArray("vecchio"));
    EXPECT_EQ(readFile(file(QStringLiteral("intl/fbintl.conf"))), QByteArray("conf"));
    EXPECT_EQ(readFile(file(QStringLiteral("plugins/note.txt"))), QByteArray("note"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("FB2.zip"))));
    EXPECT_TRUE(sessione.connessione().isOpen());
}

TEST_F(AvvioTest, ClientArchiveReplacesTheLibraryWithoutAWord) {
    writeFile(file(QString::fromLatin1(InstallFolder::kClientLibrary)), "old library");
    QFile system(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray library = system.readAll();
    makeZip(file(QStringLiteral("FB2.zip")), {{QString::fromLatin1(InstallFolder::kClientLibrary), library}});
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.FormCreate());
    EXPECT_FALSE(m_boxes.shown().contains(QStringLiteral("Errore")));
    EXPECT_EQ(readFile(file(QString::fromLatin1(InstallFolder::kClientLibrary))), library);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("FB2.zip"))));
    EXPECT_EQ(sessione.libreriaClient(), file(QString::fromLatin1(InstallFolder::kClientLibrary)));
    EXPECT_EQ(sessione.connessione().client()->libraryPath(), sessione.libreriaClient());
    EXPECT_TRUE(sessione.connessione().isOpen());
}

TEST_F(AvvioTest, DamagedClientArchiveStopsCreationAndStays) {
    writeFile(file(QStringLiteral("FB2.zip")), "PK\x03\x04 this is not a zip archive at all");
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    EXPECT_TRUE(avvio.FormCreate());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    // The rest of creation is skipped: no single-instance guard, no connection.
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Controlla_Istanza")));
    EXPECT_FALSE(sessione.connessione().isOpen());
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("FB2.zip"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("DATI.IDB"))));
}

TEST_F(AvvioTest, ArchiveEntriesOutsideTheFolderAreRefused) {
    const QString archive = file(QStringLiteral("FB2.zip"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                      QStringLiteral("import zipfile,sys\n"
                                                                     "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                                                     "z.writestr('../fuori.txt','evil')\n"
                                                                     "z.writestr('buono.txt','good')\n"
                                                                     "z.close()"),
                                                      archive});
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0);
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    EXPECT_TRUE(avvio.FormCreate());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("fuori.txt"))));
    EXPECT_EQ(readFile(file(QStringLiteral("buono.txt"))), QByteArray("good"));
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("../fuori.txt")));
    EXPECT_TRUE(sessione.connessione().isOpen());
}

TEST_F(AvvioTest, SecondCopyEndsBeforeTheDatabase) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    registro.unicaCopia = false;
    Avvio avvio(sessione, cliente, registro);
    EXPECT_FALSE(avvio.FormCreate());
    EXPECT_FALSE(sessione.connessione().isOpen());
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Posiziona_Barra_Stato")));
}

TEST(IstanzaUnica, OneCopyPerInstallationFolder) {
    QTemporaryDir cartelle;
    const QString programma = QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid());
    const QString prima = cartelle.filePath(QStringLiteral("A/VELMORA"));
    const QString seconda = cartelle.filePath(QStringLiteral("B/VELMORA"));
    ASSERT_TRUE(QDir().mkpath(prima));
    ASSERT_TRUE(QDir().mkpath(seconda));
    IstanzaUnica first(nomeIstanza(programma, prima));
    ASSERT_TRUE(first.Controlla());
    QSignalSpy raised(&first, &IstanzaUnica::ripristinaRichiesto);
    // The same folder, spelled another way: the second copy raises the first and ends.
    IstanzaUnica second(nomeIstanza(programma, cartelle.filePath(QStringLiteral("A/../A/VELMORA/"))));
    EXPECT_FALSE(second.Controlla());
    EXPECT_TRUE(raised.wait(3000));
    // Another installation folder: a copy of its own runs.
    IstanzaUnica other(nomeIstanza(programma, seconda));
    EXPECT_TRUE(other.Controlla());
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(AvvioTest, TwentyOneDayRule) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.FormCreate());
    QSignalSpy chiusure(&sessione, &Sessione::chiusuraRichiesta);
    registro.calls.clear();

    sessione.cliente().Imposta_Data_Listino(m_clock.today().addDays(-21));
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 0);

    // Older than 21 days: the update dialog opens at every activation.
    sessione.cliente().Imposta_Data_Listino(m_clock.today().addDays(-22));
    avvio.FormActivate();
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 2);
    EXPECT_EQ(chiusure.count(), 0);

    // An update that replaced the database ends the program.
    registro.aggiornaChiude = true;
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 3);
    EXPECT_EQ(chiusure.count(), 1);
}

TEST_F(AvvioTest, TwentyOneDayRuleWithoutDateOrDatabase) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.FormCreate());
    registro.calls.clear();
    // No build date recorded: 01/01/1900, the rule always fires; without a database it never does.
    sessione.cliente().Imposta_Data_Listino(QDate(1900, 1, 1));
    EXPECT_TRUE(avvio.Listino_Scaduto());
    sessione.connessione().close();
    QFile::remove(file(QStringLiteral("DATI.IDB")));
    avvio.FormActivate();
    EXPECT_TRUE(registro.calls.isEmpty());
}

TEST_F(AvvioTest, DamagedDatabaseIsReportedAndKept) {
    writeFile(file(QStringLiteral("DATI.IDB")), QByteArray(32768, '\x5a'));
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    EXPECT_TRUE(avvio.FormCreate());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_FALSE(m_boxes.errors().first().isEmpty());
    EXPECT_FALSE(sessione.connessione().isOpen());
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("DATI.IDB"))));
}

}  // namespace
}  // namespace velmora
