/*
 * Drives start-up through Avvio against a temporary installation folder that holds a real
 * database, the installation marker AGGPGM.INI, the client marker FB2.TXT and the supplier
 * settings. Registro stands in for the window: it answers each operation as its flags say and
 * records the calls in order. Each test builds a Sessione, a Gestione_Cliente, a Registro and an
 * Avvio in that order, then calls Esegui_Avvio before FormShow or FormActivate. The cases cover
 * missing files, client archive unpacking, single-copy checks, the 21-day price list rule and a
 * damaged database.
 */
#include "shell/Avvio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "platform/system/SingleInstance.h"
#include "updates/Offerte.h"

namespace velmora {
namespace {

// The window's side of start-up: answers as told and records what was asked of it.
class Registro final : public Operazioni_Avvio {
public:
    // Keeps the session so the overrides can look at the installation folder and end the program
    // the way a real dialog would.
    explicit Registro(Sessione& sessione) : m_sessione(sessione) {}

    // When unicaCopia is false, Esegui_Avvio returns false before any connection is opened (see
    // SecondCopyEndsBeforeTheDatabase).
    bool Controlla_Istanza() override {
        calls << QStringLiteral("Controlla_Istanza");
        return unicaCopia;
    }
    // The mode is recorded as "SEMPRE" for Modo_Programma::Sempre and "SOLOCTR" for any other
    // mode, so tests can count forced updates by their text.
    void Aggiorna_Programma(Modo_Programma modo) override {
        calls << QStringLiteral("Aggiorna_Programma ") +
                     (modo == Modo_Programma::Sempre ? QStringLiteral("SEMPRE") : QStringLiteral("SOLOCTR"));
        // The client library has been moved aside by now; the update replaces it.
        libreriaAlAggiornamento =
            QFile::exists(m_sessione.Cartella().path(QString::fromLatin1(InstallFolder::kClientLibrary)));
    }
    // The returned value tells start-up whether the update ended the program. With aggiornaChiude
    // set, TwentyOneDayRule expects one close request for that activation.
    bool Aggiorna_Dati() override {
        calls << QStringLiteral("Aggiorna_Dati");
        return aggiornaChiude;
    }
    void FormClose() override { calls << QStringLiteral("FormClose"); }
    // With passwordTermina set, the session is ended from inside the dialog, so FormShow must stop
    // after this call.
    void Chiedi_Password() override {
        calls << QStringLiteral("Chiedi_Password");
        if (passwordTermina) {
            m_sessione.Chiudi_Programma();
        }
    }
    // Always succeeds, so the language never stops start-up in these tests.
    bool Applica_Lingua() override {
        calls << QStringLiteral("Applica_Lingua");
        return true;
    }
    void Mostra_Catalogo() override { calls << QStringLiteral("Mostra_Catalogo"); }
    void Carica_Layout_Griglie() override { calls << QStringLiteral("Carica_Layout_Griglie"); }
    // The title is stored on its own instead of in calls, so the call lists stay free of it.
    void Imposta_Titolo(const QString& titolo) override { titoloFinestra = titolo; }
    void Posiziona_Barra_Stato() override { calls << QStringLiteral("Posiziona_Barra_Stato"); }

    // Operation names in the order they were asked for; tests clear it between phases.
    QStringList calls;
    QString titoloFinestra;
    // By default there is a single copy, an update that leaves the program open and a password
    // dialog that returns normally.
    bool unicaCopia = true;
    bool aggiornaChiude = false;
    bool passwordTermina = false;
    // Starts true, so false can only come from Aggiorna_Programma running while the library file
    // was gone.
    bool libreriaAlAggiornamento = true;

private:
    Sessione& m_sessione;
};

// The default content "x" makes a non-empty marker file. The ASSERT in this void helper stops only
// the helper, not the calling test.
void Write_File(const QString& path, const QByteArray& content = QByteArray("x")) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A missing or unreadable file gives an empty array, so content checks fail cleanly.
QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A complete installation folder: a real database, the installation and client markers.
class AvvioTest : public test::Sessione_Test {
protected:
    // The fixture clock is fixed, so the 21-day rule measures against a known today.
    AvvioTest() : Sessione_Test(QDateTime(QDate(2026, 12, 10), QTime(10, 0))) {}

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root));
        {
            // The inner braces close this connection before any test's session opens the same
            // file.
            db::Connection db;
            db.create(File(QStringLiteral("DATI.IDB")));
            db.executeImmediate(QStringLiteral("CREATE TABLE T_PROGR (MOLL_MATASSE INTEGER)"));
        }
        Write_File(File(QStringLiteral("AGGPGM.INI")));
        Write_File(File(QStringLiteral("FB2.TXT")));
        // The supplier settings give the update a Host entry. WithoutTheSuppliersSettings deletes
        // this file to test the other path.
        Write_File(File(QStringLiteral("FORNITORE.INI")), "[Fornitore]\r\nHost=127.0.0.1:1\r\n");
    }

    QString File(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    // A case of start-up without the database or without the marker AGGPGM.INI: the database is
    // kept aside for Rimetti_File, which puts both back and forgets the boxes shown.
    void Togli_File(bool database, bool marker) {
        // The copy is made even when the database stays, so Rimetti_File always has a file to
        // rename back.
        QFile::copy(File(QStringLiteral("DATI.IDB")), File(QStringLiteral("keep.IDB")));
        if (!database) {
            QFile::remove(File(QStringLiteral("DATI.IDB")));
        }
        if (!marker) {
            QFile::remove(File(QStringLiteral("AGGPGM.INI")));
        }
    }
    void Rimetti_File() {
        // The current file is removed first, because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(File(QStringLiteral("DATI.IDB")));
        QFile::rename(File(QStringLiteral("keep.IDB")), File(QStringLiteral("DATI.IDB")));
        Write_File(File(QStringLiteral("AGGPGM.INI")));
        // Forgetting the boxes lets the next case check only its own messages.
        m_boxes.clear();
    }

    // Makes a zip archive of the given files (relative paths inside a staging folder).
    void Make_Zip(const QString& archive, const QMap<QString, QByteArray>& entries) {
        QTemporaryDir staging;
        QStringList names;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // Keys may hold subfolders such as "intl/fbintl.conf", so the parent path is created
            // before writing.
            const QString path = staging.filePath(it.key());
            QDir().mkpath(QFileInfo(path).absolutePath());
            Write_File(path, it.value());
            names << it.key();
        }
        QProcess zip;
        zip.setWorkingDirectory(staging.path());
        // Running in the staging folder with relative names keeps the staging prefix out of the
        // entries. This needs the zip tool on the PATH.
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), archive} + names);
        ASSERT_TRUE(zip.waitForFinished());
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }
};

TEST_F(AvvioTest, CompleteInstallationConnectsAndShows) {
    // AGGNEW.TXT is placed before start-up and must be gone after it.
    Write_File(File(QStringLiteral("AGGNEW.TXT")));
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    QSignalSpy chiusure(&sessione, &Sessione::Chiusura_Richiesta);

    ASSERT_TRUE(avvio.Esegui_Avvio());
    EXPECT_EQ(registro.titoloFinestra, QStringLiteral("Velmora v. ") + Sessione::Versione_Programma());
    // The version must be four dot-separated numbers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(Sessione::Versione_Programma())
                    .hasMatch());
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("AGGNEW.TXT"))));
    EXPECT_TRUE(sessione.Connessione().isOpen());
    EXPECT_FALSE(avvio.Chiusura_Pendente());
    // With the database and the marker both present, no data update runs and no message box
    // appears.
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Aggiorna_Dati")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // No price list yet: the password is asked; when the dialog ends the program, the show stops.
    registro.calls.clear();
    registro.passwordTermina = true;
    avvio.FormShow();
    // Only Chiedi_Password is expected: nothing runs after it once the session has ended.
    EXPECT_EQ(registro.calls, QStringList{QStringLiteral("Chiedi_Password")});
    EXPECT_EQ(chiusure.count(), 1);
    EXPECT_TRUE(sessione.Terminata());
}

TEST_F(AvvioTest, MissingDatabaseOrInstallationMarkerRunsTheUpdateAndEnds) {
    struct Case {
        bool database;
        bool marker;
        int updates;
    } cases[] = {{false, true, 1}, {true, false, 1}, {false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.database << " marker " << c.marker);
        Togli_File(c.database, c.marker);
        Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
        Gestione_Cliente cliente(sessione);
        Registro registro(sessione);
        Avvio avvio(sessione, cliente, registro);
        QSignalSpy chiusure(&sessione, &Sessione::Chiusura_Richiesta);
        // Esegui_Avvio still returns true; the pending close makes the first FormShow end the
        // program.
        ASSERT_TRUE(avvio.Esegui_Avvio());
        EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), c.updates);
        EXPECT_EQ(chiusure.count(), c.updates);
        EXPECT_TRUE(avvio.Chiusura_Pendente());

        // The first show ends the program at once, without asking for anything.
        registro.calls.clear();
        avvio.FormShow();
        EXPECT_EQ(chiusure.count(), c.updates + 1);
        EXPECT_TRUE(registro.calls.isEmpty());
        EXPECT_FALSE(sessione.Connessione().isOpen());

        // The connection is closed explicitly before Rimetti_File replaces the database file.
        sessione.Connessione().close();
        Rimetti_File();
    }
}

TEST_F(AvvioTest, WithoutTheSuppliersSettingsItSaysWhatIsMissingInsteadOfUpdating) {
    // Without FORNITORE.INI, every case below has no supplier to update from.
    QFile::remove(File(QStringLiteral("FORNITORE.INI")));
    struct Case {
        bool database;
        bool marker;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.database << " marker " << c.marker);
        Togli_File(c.database, c.marker);
        Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
        Gestione_Cliente cliente(sessione);
        Registro registro(sessione);
        Avvio avvio(sessione, cliente, registro);
        QSignalSpy chiusure(&sessione, &Sessione::Chiusura_Richiesta);
        ASSERT_TRUE(avvio.Esegui_Avvio());
        // No update against the built-in placeholder server: one message, and the program ends.
        EXPECT_FALSE(registro.calls.contains(QStringLiteral("Aggiorna_Dati")));
        EXPECT_EQ(m_boxes.shown(),
                  QStringList{Testo_Installazione_Mancante(Lingua_Sistema(), m_root, !c.database)});
        EXPECT_TRUE(avvio.Chiusura_Pendente());
        EXPECT_FALSE(sessione.Connessione().isOpen());
        registro.calls.clear();
        avvio.FormShow();
        EXPECT_TRUE(registro.calls.isEmpty());
        // The show ends the program without calling any window operation.
        EXPECT_TRUE(sessione.Terminata());

        Rimetti_File();
    }
}

TEST_F(AvvioTest, MissingClientMarkerMovesTheLibraryAsideAndForcesTheProgramUpdate) {
    // Removing FB2.TXT marks the client as not set up. The old-name file must end up holding the
    // current library that was moved aside.
    QFile::remove(File(QStringLiteral("FB2.TXT")));
    Write_File(File(QString::fromLatin1(InstallFolder::kClientLibraryOld)), "vecchissima");
    // The library itself is not a usable client here, so it is a file the connection never loads.
    Write_File(File(QString::fromLatin1(InstallFolder::kClientLibrary)), "corrente");
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    // The forced program update runs once the library is out of the way, then the close handler.
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Programma SEMPRE")), 1);
    // False means the library had already been moved when Aggiorna_Programma ran.
    EXPECT_FALSE(registro.libreriaAlAggiornamento);
    EXPECT_EQ(registro.calls.count(QStringLiteral("FormClose")), 1);
    EXPECT_FALSE(QFile::exists(File(QString::fromLatin1(InstallFolder::kClientLibrary))));
    // The earlier "vecchissima" content was replaced by the moved library's "corrente".
    EXPECT_EQ(Read_File(File(QString::fromLatin1(InstallFolder::kClientLibraryOld))), QByteArray("corrente"));
    // Start-up goes on normally and connects with the system's client.
    EXPECT_TRUE(sessione.Connessione().isOpen());
}

TEST_F(AvvioTest, ClientArchiveIsUnpackedAskingBeforeOverwriting) {
    // leggimi.txt already exists with "vecchio", so unpacking meets one conflict; the other two
    // entries go into new subfolders.
    Write_File(File(QStringLiteral("leggimi.txt")), "vecchio");
    Make_Zip(File(QStringLiteral("FB2.zip")), {{QStringLiteral("leggimi.txt"), "nuovo"},
                                              {QStringLiteral("intl/fbintl.conf"), "conf"},
                                              {QStringLiteral("plugins/note.txt"), "note"}});
    // Refuses the single overwrite confirmation the conflict raises.
    m_boxes.answerConfirm(false);  // keep the existing leggimi.txt
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    // No library to delete: "Errore", and the unpacking still runs.
    EXPECT_EQ(m_boxes.shown(), (QStringList{QStringLiteral("Errore"), QStringLiteral("Confermi Overwrite")}));
    // The refused overwrite keeps the old text, while the entries that did not exist are still
    // written.
    EXPECT_EQ(Read_File(File(QStringLiteral("leggimi.txt"))), QByteArray("vecchio"));
    EXPECT_EQ(Read_File(File(QStringLiteral("intl/fbintl.conf"))), QByteArray("conf"));
    EXPECT_EQ(Read_File(File(QStringLiteral("plugins/note.txt"))), QByteArray("note"));
    // The archive is deleted once it has been unpacked.
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("FB2.zip"))));
    EXPECT_TRUE(sessione.Connessione().isOpen());
}

TEST_F(AvvioTest, ClientArchiveReplacesTheLibraryWithoutAWord) {
    Write_File(File(QString::fromLatin1(InstallFolder::kClientLibrary)), "old library");
    // Reads the system client library from this fixed path, so the test needs that file installed.
    QFile system(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray library = system.readAll();
    // The entry has the client library's name. Unpacking replaces "old library" with no
    // confirmation and no "Errore" box.
    Make_Zip(File(QStringLiteral("FB2.zip")), {{QString::fromLatin1(InstallFolder::kClientLibrary), library}});
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    EXPECT_FALSE(m_boxes.shown().contains(QStringLiteral("Errore")));
    EXPECT_EQ(Read_File(File(QString::fromLatin1(InstallFolder::kClientLibrary))), library);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("FB2.zip"))));
    EXPECT_EQ(sessione.Libreria_Client(), File(QString::fromLatin1(InstallFolder::kClientLibrary)));
    // The session points at the library in the folder, and the connection loaded that same path.
    EXPECT_EQ(sessione.Connessione().client()->libraryPath(), sessione.Libreria_Client());
    EXPECT_TRUE(sessione.Connessione().isOpen());
}

TEST_F(AvvioTest, DamagedClientArchiveStopsCreationAndStays) {
    // A file that starts like an archive but is not one.
    Write_File(File(QStringLiteral("FB2.zip")), "PK\x03\x04 this is not a zip archive at all");
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    // Esegui_Avvio still returns true. One error is shown, and both the archive and the database
    // are left in place.
    EXPECT_TRUE(avvio.Esegui_Avvio());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    // The rest of creation is skipped: no single-instance guard, no connection.
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Controlla_Istanza")));
    EXPECT_FALSE(sessione.Connessione().isOpen());
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("FB2.zip"))));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
}

TEST_F(AvvioTest, ArchiveEntriesOutsideTheFolderAreRefused) {
    const QString archive = File(QStringLiteral("FB2.zip"));
    QProcess python;
    // Python's zipfile builds an archive with one entry whose path climbs out of the folder and
    // one ordinary entry.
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
    EXPECT_TRUE(avvio.Esegui_Avvio());
    // The escaping entry is not written and the ordinary one is. The only error names the refused
    // path, and start-up still connects.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("fuori.txt"))));
    EXPECT_EQ(Read_File(File(QStringLiteral("buono.txt"))), QByteArray("good"));
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("../fuori.txt")));
    EXPECT_TRUE(sessione.Connessione().isOpen());
}

TEST_F(AvvioTest, SecondCopyEndsBeforeTheDatabase) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    // Acting as a second copy: Esegui_Avvio returns false with no connection and no status bar
    // placement.
    registro.unicaCopia = false;
    Avvio avvio(sessione, cliente, registro);
    EXPECT_FALSE(avvio.Esegui_Avvio());
    EXPECT_FALSE(sessione.Connessione().isOpen());
    EXPECT_FALSE(registro.calls.contains(QStringLiteral("Posiziona_Barra_Stato")));
}

TEST(SingleInstance, OneCopyPerInstallationFolder) {
    QTemporaryDir cartelle;
    // The process id in the name keeps concurrent test runs from sharing an instance.
    const QString programma = QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid());
    const QString prima = cartelle.filePath(QStringLiteral("A/VELMORA"));
    const QString seconda = cartelle.filePath(QStringLiteral("B/VELMORA"));
    ASSERT_TRUE(QDir().mkpath(prima));
    ASSERT_TRUE(QDir().mkpath(seconda));
    SingleInstance first(nomeIstanza(programma, prima));
    ASSERT_TRUE(first.controlla());
    QSignalSpy raised(&first, &SingleInstance::ripristinaRichiesto);
    // The same folder, spelled another way: the second copy raises the first and ends.
    SingleInstance second(nomeIstanza(programma, cartelle.filePath(QStringLiteral("A/../A/VELMORA/"))));
    EXPECT_FALSE(second.controlla());
    EXPECT_TRUE(raised.wait(3000));
    // Another installation folder: a copy of its own runs.
    SingleInstance other(nomeIstanza(programma, seconda));
    EXPECT_TRUE(other.controlla());
    // The copy in the other folder does not raise the first one, so the count stays at one.
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(AvvioTest, TwentyOneDayRule) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    // The spy is created after Esegui_Avvio, so it counts only close requests from activations.
    QSignalSpy chiusure(&sessione, &Sessione::Chiusura_Richiesta);
    registro.calls.clear();

    // A price list exactly 21 days old does not open the update dialog.
    sessione.Cliente().Imposta_Data_Listino(m_clock.today().addDays(-21));
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 0);

    // Older than 21 days: the update dialog opens at every activation.
    sessione.Cliente().Imposta_Data_Listino(m_clock.today().addDays(-22));
    avvio.FormActivate();
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 2);
    EXPECT_EQ(chiusure.count(), 0);

    // An update that replaced the database ends the program.
    registro.aggiornaChiude = true;
    // The third dialog reports a replaced database, and the session is asked to close once.
    avvio.FormActivate();
    EXPECT_EQ(registro.calls.count(QStringLiteral("Aggiorna_Dati")), 3);
    EXPECT_EQ(chiusure.count(), 1);
}

TEST_F(AvvioTest, TwentyOneDayRuleWithoutDateOrDatabase) {
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    ASSERT_TRUE(avvio.Esegui_Avvio());
    registro.calls.clear();
    // No build date recorded: 01/01/1900, the rule always fires; without a database it never does.
    sessione.Cliente().Imposta_Data_Listino(QDate(1900, 1, 1));
    EXPECT_TRUE(avvio.Listino_Scaduto());
    // Closing and deleting the database makes FormActivate skip the rule even though the list
    // counts as expired.
    sessione.Connessione().close();
    QFile::remove(File(QStringLiteral("DATI.IDB")));
    avvio.FormActivate();
    EXPECT_TRUE(registro.calls.isEmpty());
}

TEST_F(AvvioTest, DamagedDatabaseIsReportedAndKept) {
    // 32768 copies of one byte are not a database. Start-up reports one non-empty error, opens no
    // connection and leaves the file in place.
    Write_File(File(QStringLiteral("DATI.IDB")), QByteArray(32768, '\x5a'));
    Sessione sessione{InstallFolder(m_root), m_boxes, m_shell, m_clock};
    Gestione_Cliente cliente(sessione);
    Registro registro(sessione);
    Avvio avvio(sessione, cliente, registro);
    EXPECT_TRUE(avvio.Esegui_Avvio());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_FALSE(m_boxes.errors().first().isEmpty());
    EXPECT_FALSE(sessione.Connessione().isOpen());
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("DATI.IDB"))));
}

}  // namespace
}  // namespace velmora
