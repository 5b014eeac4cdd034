#include "shell/Sostituzione.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write_File(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A running program file (a copy of sleep), a new program file waiting beside it.
class SostituzioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_cartella = std::make_unique<InstallFolder>(m_dir.path());
        m_program = m_dir.filePath(QStringLiteral("Velmora"));
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), m_program));
        Write_File(m_dir.filePath(QStringLiteral("Velmora_New")), "#!/bin/sh\necho nuova versione\n");
        Write_File(m_dir.filePath(QStringLiteral("libfbclient.so.2")), "client");
    }

    void Form_Close(const QString& programma, qint64 pid) {
        Sostituzione::FormClose(m_pronta, *m_cartella, m_boxes, programma, pid);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<InstallFolder> m_cartella;
    QString m_program;
    ScriptedBoxes m_boxes;
    bool m_pronta = false;
};

TEST_F(SostituzioneTest, ScriptReplacesTheProgramOnceItHasEnded) {
    Write_File(m_dir.filePath(QStringLiteral("FB2.zip")), "new client");
    QProcess running;
    running.start(m_program, {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());

    Form_Close(m_program, running.processId());
    EXPECT_TRUE(m_pronta);
    EXPECT_TRUE(m_boxes.errors().isEmpty()) << m_boxes.errors().join(QLatin1Char('\n')).toStdString();

    // While the program runs, its file stays and the new one waits.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(m_dir.filePath(QStringLiteral("delapp.sh"))); }, 10000));
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(m_program));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Velmora_New"))));

    running.terminate();
    ASSERT_TRUE(running.waitForFinished(5000));
    const QString script = m_dir.filePath(QStringLiteral("delapp.sh"));
    // The script deletes itself before its last step, the client library.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !QFile::exists(script) &&
                   !QFile::exists(m_dir.filePath(QStringLiteral("libfbclient.so.2")));
        },
        10000))
        << "the script did not finish";
    EXPECT_EQ(Read_File(m_program), QByteArray("#!/bin/sh\necho nuova versione\n"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Velmora_New"))));
    // A new client library waits in FB2.zip: the old one goes.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("libfbclient.so.2"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("FB2.zip"))));
}

TEST_F(SostituzioneTest, WrittenOnlyOncePerRunAndNotWithoutANewProgram) {
    QFile::rename(m_dir.filePath(QStringLiteral("Velmora_New")), m_dir.filePath(QStringLiteral("parked")));
    Form_Close(m_program, 999999);
    EXPECT_FALSE(m_pronta);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("delapp.sh"))));

    QFile::rename(m_dir.filePath(QStringLiteral("parked")), m_dir.filePath(QStringLiteral("Velmora_New")));
    // A process id that has already ended: the script runs through at once.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 pid = ended.processId() > 0 ? ended.processId() : 999999;
    Form_Close(m_program, pid);
    ASSERT_TRUE(m_pronta);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !QFile::exists(m_dir.filePath(QStringLiteral("delapp.sh"))); }, 10000));
    // The client library stays: no FB2.zip waits.
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("libfbclient.so.2"))));

    // Another new program file in the same run: no second script.
    Write_File(m_dir.filePath(QStringLiteral("Velmora_New")), "third");
    Form_Close(m_program, pid);
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Velmora_New"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("delapp.sh"))));
}

// A folder nobody may write, also root: a read-only mode, and the immutable flag when the test
// runs as root. Empty when neither can be had here.
QString Cartella_Bloccata(const QString& percorso) {
    if (!QDir().mkpath(percorso)) {
        return QString();
    }
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    if (::access(QFile::encodeName(percorso).constData(), W_OK) == 0) {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), percorso});
        if (!chattr.waitForFinished() || chattr.exitCode() != 0 ||
            ::access(QFile::encodeName(percorso).constData(), W_OK) == 0) {
            return QString();
        }
    }
    return percorso;
}

void Sblocca(const QString& percorso) {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), percorso});
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SostituzioneTest, InstalledPackageIsLeftToThePackageManager) {
    // The program runs from a folder the user cannot write, as the Debian package's /usr/bin.
    const QString bin = Cartella_Bloccata(m_dir.filePath(QStringLiteral("usr-bin")));
    if (bin.isEmpty()) {
        GTEST_SKIP() << "no folder here is closed to this user";
    }
    struct Guardia_Sblocca {
        QString p;
        ~Guardia_Sblocca() { Sblocca(p); }
    } guardia{bin};
    for (int chiusura = 0; chiusura < 2; ++chiusura) {
        Form_Close(bin + QStringLiteral("/Velmora"), 999999);
        EXPECT_FALSE(m_pronta);
        // No error box at a close, none at the next one either.
        EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Velmora_New"))));
    EXPECT_FALSE(QFile::exists(bin + QStringLiteral("/delapp.sh")));
    QFile log(m_dir.filePath(QStringLiteral("VelmoraUpdate.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("package manager"));
}

TEST_F(SostituzioneTest, ProgramStartedFromAnotherFolderIsTheOneReplaced) {
    // The program was started from its own folder, not the installation folder: the new program
    // takes its place there, and nothing is put into the installation folder.
    const QString altrove = m_dir.filePath(QStringLiteral("altrove"));
    ASSERT_TRUE(QDir().mkpath(altrove));
    const QString programma = altrove + QStringLiteral("/Velmora");
    Write_File(programma, "vecchia");
    ASSERT_TRUE(QFile::remove(m_program));
    Form_Close(programma, 999999);
    ASSERT_TRUE(m_pronta);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(m_dir.filePath(QStringLiteral("Velmora_New"))); },
                                10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !QFile::exists(altrove + QStringLiteral("/delapp.sh")); }, 10000));
    EXPECT_EQ(Read_File(programma), QByteArray("#!/bin/sh\necho nuova versione\n"));
    EXPECT_FALSE(QFile::exists(m_program));
}

TEST(Sostituzione, ScriptNamesKeepTheirLettersInTheSystemEncoding) {
    // An installation folder with accented letters: the shell reads the script in the system's
    // encoding, so the names must arrive as the file system spells them.
    QTemporaryDir dir;
    const QString cartella = dir.filePath(QStringLiteral("Società Müller/VELMORA"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString programma = cartella + QStringLiteral("/Velmora");
    const QStringList righe = Sostituzione::Righe_Script(programma, Sostituzione::Percorso_Script(programma),
                                                         InstallFolder(cartella), 42);
    const QByteArray testo = Sostituzione::Testo_Script(righe);
    EXPECT_TRUE(testo.contains(programma.toLocal8Bit()));
    EXPECT_FALSE(testo.contains('\r'));
    // Run for real against a program that has already ended: the new file takes the name.
    Write_File(cartella + QStringLiteral("/Velmora_New"), "nuova");
    Write_File(programma, "vecchia");
    QString errore = Sostituzione::Prepara_Sostituzione(programma, InstallFolder(cartella), 999999);
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !QFile::exists(cartella + QStringLiteral("/Velmora_New")); }, 10000));
    EXPECT_EQ(Read_File(programma), QByteArray("nuova"));
}

}  // namespace
}  // namespace velmora
