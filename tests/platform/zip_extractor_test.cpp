/*
 * Exercises ZipExtractor::extractAll on archives built by the zip tool or by Python's zipfile,
 * then checks the destination byte for byte. Small helpers write and read files, list a tree as
 * sorted relative paths and build the archives. The tests cover overwrite questions and progress,
 * names that leave the folder and symbolic links, and passwords with the CRC that catches a wrong
 * one. They also cover damaged archives, a rename failing half-way and archives whose sizes lie.
 * Failures from passwords, damage, renames and lying sizes are expected to leave the destination
 * as it was, with no staging folder or partial file.
 */
#include "platform/files/ZipExtractor.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable names in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velmora {
namespace {

// Creates any missing parent folders first; a failed open ends only this helper, not the calling
// test.
void Write_File(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// An unreadable or absent file reads as "<missing>", a value no test writes, so a comparison fails
// visibly instead of matching empty content.
QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and folder below `root`, as paths relative to it ("a/", "a/b.txt").
QStringList Tree(const QString& root) {
    QStringList found;
    // Hidden and System bring in dot-named entries, so a staging folder left behind would show up.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString relative = QDir(root).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            // The trailing slash tells folders from files and keeps empty folders in the list.
            relative += QLatin1Char('/');
        }
        found << relative;
    }
    // Sorted so comparisons do not depend on the order the iterator walks.
    found.sort();
    return found;
}

// A real archive made by the zip command from the files (and empty folders, names ending in "/")
// laid out in a staging folder. `options` go to zip before the archive name (-P, -0).
QString Zip_Tool(const QString& archive, const QMap<QString, QByteArray>& files,
                const QStringList& options = {}) {
    QTemporaryDir staging;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // A key ending in "/" makes an empty folder, which zip -r stores as an entry of its own.
        if (it.key().endsWith(QLatin1Char('/'))) {
            QDir().mkpath(staging.filePath(it.key()));
        } else {
            Write_File(staging.filePath(it.key()), it.value());
        }
    }
    // zip adds to an archive that already exists, so any old one is removed first.
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(staging.path());
    // Run inside the staging folder on ".", so entry names are relative paths such as a/b/c.txt.
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r")} + options +
                                         QStringList{archive, QStringLiteral(".")});
    // EXPECT rather than ASSERT: a fatal assertion needs a function returning void, and this one
    // returns the archive path.
    EXPECT_TRUE(zip.waitForFinished());
    EXPECT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    return archive;
}

struct RawEntry {
    QString name;
    QByteArray data;
    // Marks the entry as a symbolic link; its data is then the link's target.
    bool symlink = false;
};

// An archive written by Python's zipfile, which stores any name exactly as given.
void Python_Zip(const QString& archive, const QList<RawEntry>& entries) {
    // Arguments come in threes (kind, name, data); for a link the script sets the Unix system and
    // a link mode in the upper bits of external_attr.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "a = sys.argv[2:]\n"
        "for i in range(0, len(a), 3):\n"
        "    info = zipfile.ZipInfo(a[i + 1])\n"
        "    if a[i] == 'link':\n"
        "        info.create_system = 3\n"
        "        info.external_attr = 0o120777 << 16\n"
        "    z.writestr(info, a[i + 2])\n"
        "z.close()\n");
    QStringList args{QStringLiteral("-c"), script, archive};
    for (const RawEntry& entry : entries) {
        // Contents travel as command-line text, so only text data fits.
        args << (entry.symlink ? QStringLiteral("link") : QStringLiteral("file")) << entry.name
             << QString::fromUtf8(entry.data);
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// An overwrite question answered yes for every path.
const auto kAlwaysOverwrite = [](const QString&) { return true; };

TEST(ZipExtractor, RecreatesFoldersAsksBeforeOverwritingAndReportsProgress) {
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("dest"));
    Write_File(dest + QStringLiteral("/keep.txt"), "old keep");
    Write_File(dest + QStringLiteral("/replace.txt"), "old replace");
    // 300000 bytes, enough to reach the progress callback in several pieces.
    const QByteArray big(300000, 'c');
    const QString zip =
        Zip_Tool(dir.filePath(QStringLiteral("a.zip")), {{QStringLiteral("keep.txt"), "new keep"},
                                                        {QStringLiteral("replace.txt"), "new replace"},
                                                        {QStringLiteral("a/b/c.txt"), big},
                                                        {QStringLiteral("empty/"), {}}});

    QStringList asked;
    QList<QPair<qint64, qint64>> calls;
    const ZipResult result = ZipExtractor().extractAll(
        zip, dest,
        [&](const QString& path) {
            asked << path;
            return path.endsWith(QStringLiteral("replace.txt"));
        },
        QString(),
        [&](qint64 done, qint64 total) {
            calls.append({done, total});
        });

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    asked.sort();
    EXPECT_EQ(asked,
              (QStringList{dest + QStringLiteral("/keep.txt"), dest + QStringLiteral("/replace.txt")}));
    // kept holds the path whose overwrite was declined; written holds new and replaced files.
    EXPECT_EQ(result.kept, QStringList{dest + QStringLiteral("/keep.txt")});
    QStringList written = result.written;
    written.sort();
    EXPECT_EQ(written,
              (QStringList{dest + QStringLiteral("/a/b/c.txt"), dest + QStringLiteral("/replace.txt")}));
    // refused is for names turned down for safety, none here.
    EXPECT_TRUE(result.refused.isEmpty());

    EXPECT_EQ(Read_File(dest + QStringLiteral("/keep.txt")), QByteArray("old keep"));
    EXPECT_EQ(Read_File(dest + QStringLiteral("/replace.txt")), QByteArray("new replace"));
    EXPECT_EQ(Read_File(dest + QStringLiteral("/a/b/c.txt")), big);
    // Nothing else: no temporary files, the empty folder recreated.
    EXPECT_EQ(Tree(dest), (QStringList{QStringLiteral("a/"), QStringLiteral("a/b/"),
                                       QStringLiteral("a/b/c.txt"), QStringLiteral("empty/"),
                                       QStringLiteral("keep.txt"), QStringLiteral("replace.txt")}));

    // Progress counts every entry's uncompressed size, the kept file included: 8 ("new keep") + 11
    // ("new replace") + 300000 = 300019.
    const qint64 total = 8 + 11 + big.size();
    ASSERT_GE(calls.size(), 3);  // the big file alone comes in several pieces
    // Each call carries the same total, done never falls or passes it, and the last call reaches
    // it.
    for (qsizetype i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].second, total);
        EXPECT_LE(calls[i].first, total);
        if (i > 0) {
            EXPECT_GE(calls[i].first, calls[i - 1].first);
        }
    }
    EXPECT_EQ(calls.last().first, total);
}

struct NameCase {
    const char* name;
    bool refused;
    const char* landsAt;  // where a safe entry is written, relative to the destination
};

TEST(ZipExtractor, RefusesNamesThatLeaveTheFolderAndSymbolicLinks) {
    QTemporaryDir dir;
    // An absolute name pointing inside the temporary folder, so a fault would show in its tree.
    const QString absolute = dir.filePath(QStringLiteral("absolute.txt"));
    const QByteArray absoluteName = absolute.toUtf8();
    // Refused: parent steps written with / or \, an absolute path, a UNC path, a drive with or
    // without a slash, and .../up.txt. Accepted: a/../inside.txt, which stays inside, and a
    // backslash read as a folder separator.
    const NameCase cases[] = {
        {"../up.txt", true, nullptr},
        {"a/../../up.txt", true, nullptr},
        {"a/b/../../../up.txt", true, nullptr},
        {"..\\up.txt", true, nullptr},
        {"a\\..\\..\\up.txt", true, nullptr},
        {absoluteName.constData(), true, nullptr},
        {"\\\\server\\share\\x.txt", true, nullptr},
        {"C:/up.txt", true, nullptr},
        {"C:up.txt", true, nullptr},
        {".../up.txt", true, nullptr},
        {"a/../inside.txt", false, "inside.txt"},
        {"win\\style.txt", false, "win/style.txt"},
    };
    for (const NameCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        // Each case gets its own work folder inside dir, so a stray write shows in that case's
        // tree.
        QTemporaryDir work(dir.filePath(QStringLiteral("work-XXXXXX")));
        // The destination sits three levels down, so even a/b/../../../up.txt would land inside
        // work, at x/y/up.txt, where Tree would show it.
        const QString dest = work.filePath(QStringLiteral("x/y/dest"));
        const QString zip = work.filePath(QStringLiteral("evil.zip"));
        // The safe second entry checks that one refused name does not stop the rest.
        Python_Zip(zip, {{name, "evil"}, {QStringLiteral("safe/ok.txt"), "good"}});

        const ZipResult result = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite);

        EXPECT_EQ(Read_File(dest + QStringLiteral("/safe/ok.txt")), QByteArray("good"));
        if (c.refused) {
            EXPECT_FALSE(result.ok);
            // refused lists the name exactly as stored in the archive.
            EXPECT_EQ(result.refused, QStringList{name});
            EXPECT_TRUE(result.error.contains(QLatin1Char('"') + name + QLatin1Char('"')))
                << result.error.toStdString();
            EXPECT_EQ(Tree(work.path()),
                      (QStringList{QStringLiteral("evil.zip"), QStringLiteral("x/"), QStringLiteral("x/y/"),
                                   QStringLiteral("x/y/dest/"), QStringLiteral("x/y/dest/safe/"),
                                   QStringLiteral("x/y/dest/safe/ok.txt")}));
        } else {
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(Read_File(dest + QLatin1Char('/') + QLatin1String(c.landsAt)), QByteArray("evil"));
        }
    }
    // Nothing at the absolute path, and nothing next to the work folders.
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("up.txt"))));

    // A symbolic link is never created, wherever it points.
    const QString dest = dir.filePath(QStringLiteral("links/dest"));
    const QString zip = dir.filePath(QStringLiteral("links/link.zip"));
    QDir().mkpath(dest);
    // A link entry pointing two levels up, beside an ordinary file.
    Python_Zip(zip, {{QStringLiteral("link"), "../../", true}, {QStringLiteral("ok.txt"), "good"}});
    const ZipResult result = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite);
    // The link is refused, yet ok.txt is still written.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.refused, QStringList{QStringLiteral("link")});
    EXPECT_EQ(Tree(dest), QStringList{QStringLiteral("ok.txt")});
}

TEST(ZipExtractor, PasswordProtectedArchives) {
    struct Case {
        const char* password;
        bool ok;
        const char* errorText;
    };
    // The exact password works; a different word, a change of case alone, or no password fails,
    // the last with a message about the password.
    const Case cases[] = {
        {"Segreta1", true, ""},
        {"sbagliata", false, "wrong password"},
        {"segreta1", false, "wrong password"},
        {"", false, "password"},
    };
    QTemporaryDir dir;
    const QByteArray data(20000, 'd');
    const QString zip = Zip_Tool(dir.filePath(QStringLiteral("p.zip")),
                                {{QStringLiteral("data.txt"), data}, {QStringLiteral("sub/new.txt"), "new"}},
                                {QStringLiteral("-P"), QStringLiteral("Segreta1")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        QTemporaryDir destDir;
        const QString dest = destDir.path();
        // A file the archive would replace, to check it survives a failed attempt.
        Write_File(dest + QStringLiteral("/data.txt"), "previous");

        const ZipResult result =
            ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite, QString::fromUtf8(c.password));

        EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String(c.errorText))) << result.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(Read_File(dest + QStringLiteral("/data.txt")), data);
            EXPECT_EQ(Read_File(dest + QStringLiteral("/sub/new.txt")), QByteArray("new"));
        } else {
            // On failure nothing is written: the old data.txt stays and the sub folder is not
            // created.
            EXPECT_TRUE(result.written.isEmpty());
            EXPECT_EQ(Read_File(dest + QStringLiteral("/data.txt")), QByteArray("previous"));
            EXPECT_EQ(Tree(dest), QStringList{QStringLiteral("data.txt")});
        }
    }
}

// The supplier's archives are unpacked without their folder paths: every file lands directly in
// the destination, a file of the same name is replaced without asking, and a later entry of the
// same name wins. Names that leave the folder are refused all the same.
TEST(ZipExtractor, WithoutFolderPathsEveryFileLandsInTheDestination) {
    QTemporaryDir dir;
    const QByteArray base(30000, 'b');
    // A nested path, a top-level file and an empty folder, all behind one password.
    const QString protetto = Zip_Tool(dir.filePath(QStringLiteral("flat.zip")),
                                     {{QStringLiteral("export/2026/DATI.IDB"), base},
                                      {QStringLiteral("NEWS.DBF"), "news"},
                                      {QStringLiteral("img/"), {}}},
                                     {QStringLiteral("-P"), QStringLiteral("8142")});
    {
        QTemporaryDir destDir;
        const QString dest = destDir.path();
        Write_File(dest + QStringLiteral("/NEWS.DBF"), "old news");
        int asked = 0;
        ZipExtractor extractor;
        extractor.setFolderPaths(ZipExtractor::FolderPaths::Drop);
        // No ask function is passed, so NEWS.DBF is replaced without a question.
        const ZipResult result = extractor.extractAll(protetto, dest, {}, QStringLiteral("8142"),
                                                      [&asked](qint64, qint64) { ++asked; });
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_GT(asked, 0);
        // export/2026/ is flattened away and the empty img/ folder is not created.
        EXPECT_EQ(Tree(dest), QStringList({QStringLiteral("DATI.IDB"), QStringLiteral("NEWS.DBF")}));
        EXPECT_EQ(Read_File(dest + QStringLiteral("/DATI.IDB")), base);
        EXPECT_EQ(Read_File(dest + QStringLiteral("/NEWS.DBF")), QByteArray("news"));
        // The same archive with its folder paths, as the client library archive is unpacked.
        QTemporaryDir otherDir;
        // A fresh extractor keeps folder paths by default.
        ASSERT_TRUE(ZipExtractor().extractAll(protetto, otherDir.path(), {}, QStringLiteral("8142")).ok);
        EXPECT_EQ(Read_File(otherDir.filePath(QStringLiteral("export/2026/DATI.IDB"))), base);
        // A wrong password changes nothing here either.
        const ZipResult wrong = extractor.extractAll(protetto, dest, {}, QStringLiteral("8143"));
        EXPECT_FALSE(wrong.ok);
        EXPECT_EQ(Tree(dest), QStringList({QStringLiteral("DATI.IDB"), QStringLiteral("NEWS.DBF")}));
    }
    {
        QTemporaryDir destDir;
        const QString dest = destDir.path();
        const QString doppio = dir.filePath(QStringLiteral("twice.zip"));
        // a/p.jpg and b/p.jpg flatten to the same name and the later one wins; ../escape.txt would
        // flatten to a harmless name, yet it is still refused.
        Python_Zip(doppio, {{QStringLiteral("a/p.jpg"), "first"},
                           {QStringLiteral("b/p.jpg"), "second"},
                           {QStringLiteral("../escape.txt"), "out"},
                           {QStringLiteral("c/q.jpg"), "q"}});
        ZipExtractor extractor;
        extractor.setFolderPaths(ZipExtractor::FolderPaths::Drop);
        const ZipResult result = extractor.extractAll(doppio, dest, {});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.refused, QStringList{QStringLiteral("../escape.txt")});
        EXPECT_EQ(Tree(dest), QStringList({QStringLiteral("p.jpg"), QStringLiteral("q.jpg")}));
        EXPECT_EQ(Read_File(dest + QStringLiteral("/p.jpg")), QByteArray("second"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape.txt"))));
    }
}

// The traditional encryption checks a password against one byte of the entry's header, so about
// one wrong password in 128 opens the entry and produces garbage; only the CRC after the last
// byte tells. Try wrong passwords until several got that far: none may replace the file.
TEST(ZipExtractor, WrongPasswordsPastTheHeaderCheckAreCaughtByTheCrc) {
    QTemporaryDir dir;
    // 200000 stored bytes: a password past the header check streams all of them as garbage before
    // the CRC can fail.
    const QByteArray data(200000, 's');
    // Stored, not deflated: the garbage streams out whole before the CRC is checked.
    const QString zip = Zip_Tool(dir.filePath(QStringLiteral("s.zip")), {{QStringLiteral("data.bin"), data}},
                                {QStringLiteral("-0"), QStringLiteral("-P"), QStringLiteral("8142")});
    const QString dest = dir.filePath(QStringLiteral("dest"));
    Write_File(dest + QStringLiteral("/data.bin"), "previous");

    // Counts attempts whose error also says damaged, the sign that they got past the header check.
    int pastHeader = 0;
    // At about one in 128, three such passwords take near 384 tries on average, well within the
    // 5000 allowed.
    for (int i = 0; i < 5000 && pastHeader < 3; ++i) {
        const QString password = QStringLiteral("w%1").arg(i);
        const ZipResult result = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite, password);
        ASSERT_FALSE(result.ok) << password.toStdString();
        ASSERT_TRUE(result.error.contains(QStringLiteral("wrong password"))) << result.error.toStdString();
        if (result.error.contains(QStringLiteral("damaged"))) {
            ++pastHeader;
        }
        // After every attempt the destination holds only the old file, with no partial or staging
        // file.
        ASSERT_EQ(Tree(dest), QStringList{QStringLiteral("data.bin")}) << password.toStdString();
    }
    EXPECT_EQ(pastHeader, 3);
    EXPECT_EQ(Read_File(dest + QStringLiteral("/data.bin")), QByteArray("previous"));
}

TEST(ZipExtractor, DamagedArchivesChangeNothing) {
    QTemporaryDir dir;
    const QByteArray first(100000, 'f');
    const QByteArray second(100000, 's');
    // Stored, so the second entry's bytes can be found and flipped.
    const QByteArray good = Read_File(Zip_Tool(dir.filePath(QStringLiteral("good.zip")),
                                             {{QStringLiteral("first.txt"), first},
                                              {QStringLiteral("folder/second.txt"), second},
                                              {QStringLiteral("other/"), {}}},
                                             {QStringLiteral("-0")}));
    QByteArray flipped = good;
    // Only the second entry holds a run of 1000 's'; 500 further in lands in its middle.
    const qsizetype at = flipped.indexOf(QByteArray(1000, 's')) + 500;
    // If the run were not found, indexOf gives -1, and -1 + 500 = 499 fails this check.
    ASSERT_GT(at, 500);
    // One changed byte, so the failure has to come from the CRC.
    flipped[at] = 't';

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* errorText;
    };
    // Half an archive and one without its last 10 bytes must name the file; a changed byte reports
    // a CRC error; plain text and an empty file are rejected as such.
    const Case cases[] = {
        {"cut in half", good.left(good.size() / 2), "damaged.zip"},
        {"cut before the end record", good.left(good.size() - 10), "damaged.zip"},
        {"one byte of data changed", flipped, "CRC error"},
        {"not a zip archive", QByteArray("plain text, not a zip archive"), "Not a zip archive"},
        {"empty file", QByteArray(), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir work;
        const QString zip = work.filePath(QStringLiteral("damaged.zip"));
        Write_File(zip, c.bytes);
        const QString dest = work.filePath(QStringLiteral("dest"));
        // first.txt must keep its old content whatever the archive holds.
        Write_File(dest + QStringLiteral("/first.txt"), "intact");

        const ZipResult result = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite);

        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QLatin1String(c.errorText))) << result.error.toStdString();
        EXPECT_TRUE(result.written.isEmpty());
        EXPECT_EQ(Read_File(dest + QStringLiteral("/first.txt")), QByteArray("intact"));
        EXPECT_EQ(Tree(dest), QStringList{QStringLiteral("first.txt")});
    }

    // A missing archive is an error as well.
    const ZipResult missing = ZipExtractor().extractAll(dir.filePath(QStringLiteral("none.zip")),
                                                        dir.filePath(QStringLiteral("d")), kAlwaysOverwrite);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.zip"))) << missing.error.toStdString();
}

// The final renames are all or nothing too: when one fails half-way (here another program made
// a folder where a new file goes, after the entry was checked), the files already put into place
// are taken back, the replaced ones come back as they were, and no staging folder stays behind.
TEST(ZipExtractor, FailedRenameHalfWayPutsBackWhatWasMoved) {
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("dest"));
    Write_File(dest + QStringLiteral("/a.txt"), "old a");
    Write_File(dest + QStringLiteral("/c.txt"), "old c");
    Write_File(dest + QStringLiteral("/keep/k.txt"), "old k");
    // A fixed time on a.txt, so its return can be told from a fresh copy with the same bytes.
    const QDateTime aTime = QDateTime::fromSecsSinceEpoch(1500000000);
    {
        QFile a(dest + QStringLiteral("/a.txt"));
        ASSERT_TRUE(a.open(QIODevice::ReadWrite));
        ASSERT_TRUE(a.setFileTime(aTime, QFileDevice::FileModificationTime));
    }
    const QString zip = dir.filePath(QStringLiteral("half.zip"));
    // Entries are put into place in this order; "b.txt" is the one that cannot be.
    Python_Zip(zip, {{QStringLiteral("a.txt"), "new a"},
                    {QStringLiteral("new.txt"), "new"},
                    {QStringLiteral("sub/deeper/n.txt"), "new n"},
                    {QStringLiteral("keep/k2.txt"), "new k2"},
                    {QStringLiteral("b.txt"), "new b"},
                    {QStringLiteral("c.txt"), "new c"}});

    // While answering the question about c.txt, the callback makes a folder at b.txt, so b.txt's
    // final rename fails after a.txt, new.txt, n.txt and k2.txt were put in place.
    const ZipResult result = ZipExtractor().extractAll(zip, dest, [&](const QString& path) {
        if (path.endsWith(QStringLiteral("/c.txt"))) {
            Write_File(dest + QStringLiteral("/b.txt/inner/x"), "foreign");
        }
        return true;
    });

    EXPECT_FALSE(result.ok);
    // The error names the entry whose rename failed.
    EXPECT_TRUE(result.error.contains(QStringLiteral("b.txt"))) << result.error.toStdString();
    // Everything moved in was taken back, so nothing counts as written.
    EXPECT_TRUE(result.written.isEmpty());
    // As before, plus the other program's folder.
    EXPECT_EQ(Tree(dest),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt/"), QStringLiteral("b.txt/inner/"),
                           QStringLiteral("b.txt/inner/x"), QStringLiteral("c.txt"), QStringLiteral("keep/"),
                           QStringLiteral("keep/k.txt")}));
    EXPECT_EQ(Read_File(dest + QStringLiteral("/a.txt")), QByteArray("old a"));
    // The old a.txt keeps its modification time, so it was put back rather than rewritten.
    EXPECT_EQ(QFileInfo(dest + QStringLiteral("/a.txt")).lastModified(), aTime);
    EXPECT_EQ(Read_File(dest + QStringLiteral("/c.txt")), QByteArray("old c"));
    // keep/ holds only k.txt again: k2.txt and the new sub/ folders are gone.
    EXPECT_EQ(Read_File(dest + QStringLiteral("/keep/k.txt")), QByteArray("old k"));
    EXPECT_EQ(Read_File(dest + QStringLiteral("/b.txt/inner/x")), QByteArray("foreign"));
    // Nothing beside the destination either.
    EXPECT_EQ(Tree(dir.path()).filter(QRegularExpression(QStringLiteral("^[^/]*/?$"))),
              (QStringList{QStringLiteral("dest/"), QStringLiteral("half.zip")}));

    // With the obstacle gone the same archive goes in whole.
    ASSERT_TRUE(QDir(dest + QStringLiteral("/b.txt")).removeRecursively());
    const ZipResult again = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    // All six entries, two of them replacing old files.
    EXPECT_EQ(again.written.size(), 6);
    EXPECT_EQ(Read_File(dest + QStringLiteral("/a.txt")), QByteArray("new a"));
    EXPECT_EQ(Read_File(dest + QStringLiteral("/b.txt")), QByteArray("new b"));
    EXPECT_EQ(Tree(dest),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                           QStringLiteral("keep/"), QStringLiteral("keep/k.txt"),
                           QStringLiteral("keep/k2.txt"), QStringLiteral("new.txt"), QStringLiteral("sub/"),
                           QStringLiteral("sub/deeper/"), QStringLiteral("sub/deeper/n.txt")}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Sets a 64-bit little-endian or 32-bit little-endian number inside an archive's bytes.
void Put_Le(QByteArray& bytes, qsizetype at, quint64 value, int width) {
    // Writes width bytes, lowest first: 10 with width 4 gives 0A 00 00 00.
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Bytes of every file below `root`, hidden ones (the extraction's staging folder) included.
qint64 Bytes_Below(const QString& root) {
    qint64 total = 0;
    // Hidden is needed to see the dot-named staging folder; only files are counted.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        total += QFileInfo(it.next()).size();
    }
    return total;
}

// Archives that state sizes they do not hold, as a damaged or forged download may: an entry
// that inflates far beyond its stated size is stopped there instead of filling the disk (libzip
// hands out whatever the data inflates to), and zip64 sizes that add up beyond any real archive
// are refused before anything is unpacked.
TEST(ZipExtractor, ArchivesThatMisstateTheirSizesAreStoppedEarly) {
    QTemporaryDir dir;
    // 8 MiB of zeros deflates to far under 100000 bytes, which the check below confirms.
    const qint64 real = 8 * 1024 * 1024;
    QByteArray bomb = Read_File(Zip_Tool(dir.filePath(QStringLiteral("bomb.zip")),
                                       {{QStringLiteral("zeros.bin"), QByteArray(real, '\0')}}));
    ASSERT_LT(bomb.size(), 100000);
    // The local file header and the central directory header are found by their standard
    // signatures.
    const qsizetype local = bomb.indexOf("PK\x03\x04");
    const qsizetype central = bomb.indexOf("PK\x01\x02");
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    // Offset 22 of the local header and offset 24 of the central header hold the uncompressed
    // size; both now state 10 bytes.
    Put_Le(bomb, local + 22, 10, 4);
    Put_Le(bomb, central + 24, 10, 4);
    {
        const QString zip = dir.filePath(QStringLiteral("lying.zip"));
        Write_File(zip, bomb);
        const QString dest = dir.filePath(QStringLiteral("dest"));
        Write_File(dest + QStringLiteral("/zeros.bin"), "intact");
        // Sampled at every progress call, staging files included, to catch the peak written before
        // the stop.
        qint64 mostOnDisk = 0;
        const ZipResult result = ZipExtractor().extractAll(
            zip, dest, kAlwaysOverwrite, QString(),
            [&](qint64, qint64) { mostOnDisk = std::max(mostOnDisk, Bytes_Below(dest)); });
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QLatin1String("more than the 10 bytes it declares"))) << result.error.toStdString();
        // Under 1 MiB on disk, against the 8 MiB the entry actually inflates to.
        EXPECT_LT(mostOnDisk, 1024 * 1024);
        EXPECT_EQ(Tree(dest), QStringList{QStringLiteral("zeros.bin")});
        EXPECT_EQ(Read_File(dest + QStringLiteral("/zeros.bin")), QByteArray("intact"));
    }

    // Two entries of zip64 sizes that together pass the largest 64-bit signed number.
    QByteArray big = Read_File(Zip_Tool(dir.filePath(QStringLiteral("z64.zip")),
                                      {{QStringLiteral("a.txt"), "abc"}, {QStringLiteral("b.txt"), "defgh"}},
                                      {QStringLiteral("-fz")}));
    // -fz forces zip64 headers even for these tiny files.
    int patched = 0;
    for (qsizetype at = big.indexOf("PK\x01\x02"); at >= 0; at = big.indexOf("PK\x01\x02", at + 4)) {
        const auto le16 = [&big](qsizetype p) {
            return static_cast<quint8>(big[p]) | static_cast<quint8>(big[p + 1]) << 8;
        };
        // The extra field follows the 46-byte fixed header and the name, whose length sits at
        // offset 28; the extra length sits at offset 30.
        qsizetype extra = at + 46 + le16(at + 28);
        const qsizetype end = extra + le16(at + 30);
        // Each extra block is a 2-byte id and a 2-byte length followed by that many bytes.
        for (; extra + 4 <= end; extra += 4 + le16(extra + 2)) {
            if (le16(extra) == 0x0001) {  // zip64: the uncompressed size comes first
                // Each size becomes 2^63 - 16; two of them make 2^64 - 32, past the 2^63 - 1 a
                // signed 64-bit number holds.
                Put_Le(big, extra + 4, 0x7FFFFFFFFFFFFFF0ULL, 8);
                ++patched;
            }
        }
    }
    // Both entries must carry a zip64 block, or the test proves nothing.
    ASSERT_EQ(patched, 2);
    const QString zip = dir.filePath(QStringLiteral("huge.zip"));
    Write_File(zip, big);
    const QString dest = dir.filePath(QStringLiteral("dest64"));
    const ZipResult result = ZipExtractor().extractAll(zip, dest, kAlwaysOverwrite);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QLatin1String("damaged archive"))) << result.error.toStdString();
    EXPECT_TRUE(result.written.isEmpty());
    // Refused before unpacking: nothing exists below dest64.
    EXPECT_TRUE(Tree(dest).isEmpty());
}

}  // namespace
}  // namespace velmora
