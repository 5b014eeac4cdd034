// The FTP client against a real pyftpdlib server on 127.0.0.1 (tests/fixtures/Server_Ftp.h).
#include "platform/ftp/FtpClient.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "Ftp_Test.h"
#include "fixtures/Server_Ftp.h"
#include "platform/ftp/FtpConfig.h"
#include "platform/ftp/FtpListing.h"
#include "platform/ftp/FtpRunner.h"
#include "platform/files/InstallFolder.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;
using namespace test;

// --- the client against a real server -------------------------------------------------------------

TEST(FtpClient, LogInReturnsTheGreetingAndARefusedLoginSaysSo) {
    // A custom banner makes the greeting in the login answer predictable.
    Server_Ftp::Opzioni_Server options;
    options.banner = QStringLiteral("Welcome to the Rossi supplier server.");
    Server_Ftp server(options);
    ASSERT_SERVER(server);

    FtpClient client(server.Account());
    Recorder events;
    client.setEvents(&events);
    // The answer holds the server's replies in order: first the 220 greeting with the banner, then
    // the 230 reply that accepts the login.
    const QString answer = client.connectAndLogIn();
    EXPECT_TRUE(answer.startsWith(QStringLiteral("220 Welcome to the Rossi supplier server.")))
        << Text(answer);
    EXPECT_TRUE(answer.contains(QStringLiteral("230 "))) << Text(answer);
    client.disconnect();
    const QString where = server.Host_And_Port();
    // Each step of a session reports one status, in this order, with the host and port the fixture
    // gives.
    EXPECT_EQ(events.statuses,
              QStringList({QStringLiteral("Connecting to %1...").arg(where),
                           QStringLiteral("Connected to %1.").arg(where),
                           QStringLiteral("Logged in as velmora."), QStringLiteral("Disconnected.")}));

    // Only the password differs from the working account, so the failure must be a Login error
    // that carries the server's 530 reply, not a connection error.
    FtpAccount wrong = server.Account();
    wrong.password = QStringLiteral("wrong");
    FtpClient refused(wrong);
    const auto error = Ftp_Error_Of([&] { refused.connectAndLogIn(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Login);
    EXPECT_TRUE(error->message().startsWith(QStringLiteral("Login to %1 as velmora failed: ").arg(where)))
        << Text(error->message());
    EXPECT_TRUE(error->message().contains(QStringLiteral("530"))) << Text(error->message());

    // Nothing listens on a port just freed by a killed server.
    server.Kill();
    // A temporary client is enough here: the connection attempt itself must fail, and as a
    // Connection error rather than a Login one.
    const auto unreachable = Ftp_Error_Of([&] { FtpClient(server.Account()).connectAndLogIn(); });
    ASSERT_TRUE(unreachable.has_value());
    EXPECT_EQ(unreachable->kind(), FtpErrorKind::Connection) << Text(unreachable->message());
}

TEST(FtpClient, StoresRetrievesAndSizesFilesInFolders) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    // The remote folder is made beforehand, because store does not create folders, as the end of
    // this test shows.
    ASSERT_TRUE(server.Make_Folder(QStringLiteral("Velmora/Ordini")));
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(100'000, 7)));
    QTemporaryDir local;
    // The local name lacks the _1 suffix of the remote name, so the checks below show that the
    // remote name is used exactly as given.
    const QString order = local.filePath(QStringLiteral("00123_20240305_140709.pdf"));
    ASSERT_TRUE(Write_Local(order, Pattern(70'001, 3)));

    FtpClient client(server.Account());
    Recorder events;
    client.setEvents(&events);

    // Uploads name their folder relative to the login folder.
    client.changeFolder(QStringLiteral("Velmora/Ordini"));
    EXPECT_EQ(client.currentFolder(), QStringLiteral("Velmora/Ordini"));
    // A missing file gives an empty optional, not an error; a server that refuses SIZE is handled
    // differently in the next test.
    EXPECT_EQ(client.size(QStringLiteral("00123_20240305_140709_1.pdf")), std::nullopt);
    client.store(order, QStringLiteral("00123_20240305_140709_1.pdf"));
    EXPECT_EQ(server.File_Content(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf")),
              Pattern(70'001, 3));
    EXPECT_EQ(client.size(QStringLiteral("00123_20240305_140709_1.pdf")), 70'001);
    // Events name the remote file joined to the current folder, followed by its size in bytes;
    // started and finished each fire once for this upload.
    EXPECT_EQ(events.started,
              QStringList{QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf 70001")});
    EXPECT_EQ(events.finished,
              QStringList{QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf 70001 complete")});
    ASSERT_FALSE(events.progressEvents.isEmpty());
    // The last progress report must equal the whole file, 70001 bytes, and must be marked as an
    // upload.
    EXPECT_EQ(events.progressEvents.last().done, 70'001);
    EXPECT_EQ(events.progressEvents.last().direction, FtpDirection::Upload);

    // Storing again replaces the file; storeAndVerify checks the size the server reports.
    ASSERT_TRUE(Write_Local(order, Pattern(50, 4)));
    client.storeAndVerify(order, QStringLiteral("00123_20240305_140709_1.pdf"));
    EXPECT_EQ(server.File_Content(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf")),
              Pattern(50, 4));

    // Downloads name absolute paths; the current folder does not matter for them.
    const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));
    client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target);
    EXPECT_EQ(Read_Local(target), Pattern(100'000, 7));
    EXPECT_EQ(client.size(QStringLiteral("/Velmora/dbvelmora.zip")), 100'000);
    // Only the order file and the download are in the local folder, so retrieve leaves no
    // temporary file behind.
    EXPECT_EQ(Entries(local.path()),
              QStringList({QStringLiteral("00123_20240305_140709.pdf"), QStringLiteral("dbvelmora.zip")}));

    // Empty files and names that need escaping in an address.
    const QStringList names = {QStringLiteral("empty.txt"), QStringLiteral("a b#c%20?d.txt"),
                               QStringLiteral("caff\u00e8 & co.ini")};
    for (const QString& name : names) {
        SCOPED_TRACE(Text(name));
        // The empty name gets no bytes, which checks a zero-length store and retrieve; the others
        // use their own UTF-8 name as content, so each file differs.
        const QByteArray content = name == QLatin1String("empty.txt") ? QByteArray() : name.toUtf8();
        const QString source = local.filePath(QStringLiteral("source"));
        ASSERT_TRUE(Write_Local(source, content));
        // storeAndVerify compares the size the server reports with the local size, so the
        // zero-byte file must report 0 and still pass.
        client.storeAndVerify(source, QStringLiteral("/Velmora/") + name);
        EXPECT_TRUE(server.Has_File(QStringLiteral("Velmora/") + name));
        EXPECT_EQ(client.size(QStringLiteral("/Velmora/") + name), content.size());
        const QString back = local.filePath(QStringLiteral("back"));
        client.retrieve(QStringLiteral("/Velmora/") + name, back);
        EXPECT_EQ(Read_Local(back), content);
    }

    // A missing folder fails the change and the upload; no folder is created.
    const auto cd = Ftp_Error_Of([&] { client.changeFolder(QStringLiteral("/Velmora/Missing")); });
    ASSERT_TRUE(cd.has_value());
    EXPECT_EQ(cd->kind(), FtpErrorKind::Refused);
    EXPECT_TRUE(cd->message().startsWith(QStringLiteral("Change to folder /Velmora/Missing failed: ")))
        << Text(cd->message());
    EXPECT_EQ(client.currentFolder(), QStringLiteral("Velmora/Ordini"));
    // An absolute path into a missing folder fails the store, and the message names the remote
    // path.
    const auto upload =
        Ftp_Error_Of([&] { client.store(order, QStringLiteral("/Velmora/BackOrders/00007.INI")); });
    ASSERT_TRUE(upload.has_value());
    EXPECT_TRUE(
        upload->message().startsWith(QStringLiteral("Upload of /Velmora/BackOrders/00007.INI failed: ")))
        << Text(upload->message());
    // The folder is looked for among the server's own files, so even an empty folder created as a
    // side effect would fail this check.
    EXPECT_FALSE(QFileInfo::exists(server.Path(QStringLiteral("Velmora/BackOrders"))));

    // A replaced file keeps its permissions; a download into a missing folder names the folder.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target);
    // Owner, group and others (the "user" flags repeat the owner's for the running user).
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The IMAGES folder does not exist locally; retrieve does not create it and reports a
    // LocalFile error that holds the native form of the path.
    const auto noFolder = Ftp_Error_Of([&] {
        client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"),
                        local.filePath(QStringLiteral("IMAGES/x.zip")));
    });
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_EQ(noFolder->kind(), FtpErrorKind::LocalFile);
    EXPECT_TRUE(noFolder->message().contains(
        QDir::toNativeSeparators(local.filePath(QStringLiteral("IMAGES/x.zip")))))
        << Text(noFolder->message());

    // A missing local file names itself.
    const auto missingLocal = Ftp_Error_Of(
        [&] { client.store(local.filePath(QStringLiteral("nope.txt")), QStringLiteral("nope.txt")); });
    // A store from a missing local file fails as a LocalFile error, and its message holds the
    // local name.
    ASSERT_TRUE(missingLocal.has_value());
    EXPECT_EQ(missingLocal->kind(), FtpErrorKind::LocalFile);
    EXPECT_TRUE(missingLocal->message().contains(QStringLiteral("nope.txt")))
        << Text(missingLocal->message());

    // The connection survives the refusals above.
    EXPECT_EQ(client.size(QStringLiteral("/Velmora/dbvelmora.zip")), 100'000);
}

// With SIZE refused, size() throws SizeUnknown for an existing file and a missing one alike,
// because the two cannot be told apart; the message quotes the server's 502 reply.
TEST(FtpClient, AServerThatRefusesSizeIsAnErrorNeverAbsent) {
    Server_Ftp::Opzioni_Server options;
    options.refuseSize = true;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(1000)));
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00007.INI"));
    ASSERT_TRUE(Write_Local(file, "[Profilo]\r\n"));

    FtpClient client(server.Account());
    for (const QString& name :
         {QStringLiteral("/Velmora/dbvelmora.zip"), QStringLiteral("/Velmora/missing.zip")}) {
        const auto error = Ftp_Error_Of([&] { client.size(name); });
        ASSERT_TRUE(error.has_value()) << Text(name);
        EXPECT_EQ(error->kind(), FtpErrorKind::SizeUnknown);
        EXPECT_EQ(error->message(),
                  QStringLiteral(
                      "Size request for %1 failed: the server did not report the file's size (the server "
                      "answered \"502 SIZE not implemented.\").")
                      .arg(name));
    }

    // The file is stored, but the upload cannot be confirmed and counts as failed.
    const auto upload =
        Ftp_Error_Of([&] { client.storeAndVerify(file, QStringLiteral("/Velmora/00007.INI")); });
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->kind(), FtpErrorKind::SizeUnknown);
    EXPECT_TRUE(upload->message().startsWith(
        QStringLiteral("Upload of /Velmora/00007.INI failed: the stored size could not be checked.")))
        << Text(upload->message());
    EXPECT_EQ(server.File_Content(QStringLiteral("Velmora/00007.INI")), QByteArray("[Profilo]\r\n"));
}

TEST(FtpClient, StoreAndVerifyReportsADifferentSize) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00007.INI"));
    ASSERT_TRUE(Write_Local(file, Pattern(4000)));

    FtpClient client(server.Account());
    Recorder events;
    // The profile grows while its copy is on the way: the stored copy no longer matches it.
    events.onFinished = [&] {
        QFile grow(file);
        ASSERT_TRUE(grow.open(QIODevice::Append));
        grow.write("more");
    };
    client.setEvents(&events);
    // The size check runs after the finished event, so the server holds the 4000 bytes that were
    // sent while the local file has 4004 after the hook; the error is Verification and names both
    // sizes and the native local path.
    const auto error = Ftp_Error_Of([&] { client.storeAndVerify(file, QStringLiteral("00007.INI")); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Verification);
    EXPECT_EQ(error->message(),
              QStringLiteral("Upload of 00007.INI failed: the server holds 4000 bytes, the local "
                             "file %1 has 4004 bytes.")
                  .arg(QDir::toNativeSeparators(file)));
}

TEST(FtpClient, RenamesAndDeletesFilesInTheCurrentFolder) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    // A hidden name ending in .part is renamed to its final name within the current folder.
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/Ordini/.a.txt.part"), "abc"));
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/Ordini/b.pdf"), "pdf"));
    FtpClient client(server.Account());
    client.connectAndLogIn();
    client.changeFolder(QStringLiteral("Velmora/Ordini"));
    client.rename(QStringLiteral(".a.txt.part"), QStringLiteral("a.txt"));
    EXPECT_FALSE(server.Has_File(QStringLiteral("Velmora/Ordini/.a.txt.part")));
    EXPECT_EQ(server.File_Content(QStringLiteral("Velmora/Ordini/a.txt")), QByteArray("abc"));
    client.remove(QStringLiteral("b.pdf"));
    EXPECT_FALSE(server.Has_File(QStringLiteral("Velmora/Ordini/b.pdf")));
    // A path with a folder works from the login folder too.
    FtpClient other(server.Account());
    other.remove(QStringLiteral("Velmora/Ordini/a.txt"));
    EXPECT_FALSE(server.Has_File(QStringLiteral("Velmora/Ordini/a.txt")));

    // What is not there is refused with the server's answer; the connection stays usable.
    const auto missing = Ftp_Error_Of([&] { client.remove(QStringLiteral("b.pdf")); });
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->kind(), FtpErrorKind::Refused);
    // The message names the file joined to the current folder, although only b.pdf was passed.
    EXPECT_TRUE(missing->message().startsWith(QStringLiteral("Deleting Velmora/Ordini/b.pdf failed: ")))
        << missing->message().toStdString();
    EXPECT_TRUE(missing->message().contains(QStringLiteral("550"))) << missing->message().toStdString();
    const auto renamed = Ftp_Error_Of([&] { client.rename(QStringLiteral("x.txt"), QStringLiteral("y.txt")); });
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->kind(), FtpErrorKind::Refused);
    // The refused rename created nothing: y.txt has no size.
    EXPECT_FALSE(client.size(QStringLiteral("y.txt")).has_value());
}

TEST(FtpClient, ListsFoldersWithSizesAndTimes) {
    const QDateTime old(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
    // Recent enough for a LIST line to show the time rather than the year.
    const QDateTime recent =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3 * 3600, Qt::UTC);
    // With noMlsd the server offers no machine listing, so the client must read LIST lines
    // instead, and both ways must give the same names, types and sizes.
    for (const bool machineListing : {true, false}) {
        SCOPED_TRACE(machineListing ? "MLSD" : "LIST");
        Server_Ftp::Opzioni_Server options;
        options.noMlsd = !machineListing;
        Server_Ftp server(options);
        ASSERT_SERVER(server);
        ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/Images/Items/AB-1.JPG"), Pattern(40'960), old));
        ASSERT_TRUE(
            server.Put_File(QStringLiteral("Velmora/Images/Items/new picture.jpg"), Pattern(123), recent));
        ASSERT_TRUE(server.Make_Folder(QStringLiteral("Velmora/Images/Items/Sub")));

        FtpClient client(server.Account());
        QList<FtpEntry> listed = client.list(QStringLiteral("/Velmora/Images/Items"));
        // The listing comes in the server's order, so it is sorted by name; QString compares by
        // code point, so the capitals of AB-1.JPG and Sub sort before new picture.jpg.
        std::sort(listed.begin(), listed.end(),
                  [](const FtpEntry& a, const FtpEntry& b) { return a.name < b.name; });
        ASSERT_EQ(listed.size(), 3);
        EXPECT_EQ(listed[0].name, QStringLiteral("AB-1.JPG"));
        EXPECT_EQ(listed[0].type, FtpEntry::Type::File);
        EXPECT_EQ(listed[0].size, 40'960);
        EXPECT_EQ(listed[1].name, QStringLiteral("Sub"));
        EXPECT_EQ(listed[1].type, FtpEntry::Type::Folder);
        EXPECT_EQ(listed[2].name, QStringLiteral("new picture.jpg"));
        EXPECT_EQ(listed[2].size, 123);
        // MLSD gives full times to the second; LIST shows only the date for the old file, which
        // becomes the start of that day, and hours and minutes for the recent one, so a time of
        // 11:23:45 reads back as 11:23:00.
        if (machineListing) {
            EXPECT_EQ(listed[0].modified, old);
            EXPECT_EQ(listed[2].modified, recent);
            EXPECT_EQ(listed[2].precision, FtpEntry::TimePrecision::Seconds);
        } else {
            EXPECT_EQ(listed[0].modified, old.date().startOfDay(Qt::UTC));
            EXPECT_EQ(listed[0].precision, FtpEntry::TimePrecision::Days);
            EXPECT_EQ(listed[2].modified, recent.addSecs(-recent.time().second()));
            EXPECT_EQ(listed[2].precision, FtpEntry::TimePrecision::Minutes);
        }
        // The current folder is listed when none is named; a missing folder is an error.
        client.changeFolder(QStringLiteral("/Velmora/Images"));
        // With no folder named, list() reads the current folder, which here holds only Items.
        const QList<FtpEntry> here = client.list();
        ASSERT_EQ(here.size(), 1);
        EXPECT_EQ(here[0].name, QStringLiteral("Items"));
        const auto missing = Ftp_Error_Of([&] { client.list(QStringLiteral("/Velmora/Nothing")); });
        ASSERT_TRUE(missing.has_value());
        EXPECT_TRUE(missing->message().startsWith(QStringLiteral("Listing of /Velmora/Nothing failed: ")))
            << Text(missing->message());
    }
}

// Each case starts from a good local file and must end with that file unchanged and alone in its
// folder, whatever way the download fails.
TEST(FtpClient, AFailedDownloadLeavesTheExistingFileAndNoPartialFile) {
    Server_Ftp::Opzioni_Server refusing;
    refusing.refuseSize = true;
    Server_Ftp::Opzioni_Server throttled;
    throttled.throttleBytesPerSecond = 256 * 1024;
    struct Case {
        const char* what;
        Server_Ftp::Opzioni_Server options;
        QString remote;
        FtpErrorKind kind;
        QString message;
        bool abortHalfway = false;
    };
    const QList<Case> cases = {
        {"missing on the server",
         {},
         QStringLiteral("/Velmora/missing.zip"),
         FtpErrorKind::NotFound,
         QStringLiteral("Download of /Velmora/missing.zip failed: ")},
        {"size not reported", refusing, QStringLiteral("/Velmora/dbvelmora.zip"), FtpErrorKind::SizeUnknown,
         QStringLiteral(
             "Download of /Velmora/dbvelmora.zip failed: the server did not report the file's size, so the "
             "download cannot be checked; the local file was not changed.")},
        {"aborted halfway", throttled, QStringLiteral("/Velmora/dbvelmora.zip"), FtpErrorKind::Aborted,
         QStringLiteral("Download of /Velmora/dbvelmora.zip was aborted."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Server_Ftp server(c.options);
        ASSERT_SERVER(server);
        // At 256 KiB per second a 2 MiB file takes about eight seconds, which leaves time to abort
        // after 300000 bytes; the other cases fail before any data arrives.
        ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(2 * 1024 * 1024, 9)));
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));
        ASSERT_TRUE(Write_Local(target, "the good database of last week"));

        FtpClient client(server.Account());
        Recorder events;
        // abort is called from inside the progress callback and must end the download with an
        // Aborted error.
        events.onProgress = [&](const FtpProgress& progress) {
            if (c.abortHalfway && progress.done > 300'000) {
                client.abort();
            }
        };
        client.setEvents(&events);
        const auto error = Ftp_Error_Of([&] { client.retrieve(c.remote, target); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.kind) << Text(error->message());
        EXPECT_TRUE(error->message().startsWith(c.message)) << Text(error->message());
        EXPECT_EQ(Read_Local(target), QByteArray("the good database of last week"));
        // Only the old file is in the folder, so no partial or temporary download is left beside
        // it.
        EXPECT_EQ(Entries(local.path()), QStringList{QStringLiteral("dbvelmora.zip")});
    }
}

TEST(FtpClient, DownloadsKeepTheServerTimeOnlyWhenAsked) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    const QDateTime stamp(QDate(2023, 11, 20), QTime(8, 30, 15), Qt::UTC);
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/Images/Items/AB-1.JPG"), Pattern(5000), stamp));
    QTemporaryDir local;
    const QString kept = local.filePath(QStringLiteral("IMAGES/AB-1.JPG"));
    const QString fresh = local.filePath(QStringLiteral("fresh.jpg"));
    ASSERT_TRUE(QDir().mkpath(local.filePath(QStringLiteral("IMAGES"))));
    ASSERT_TRUE(Write_Local(kept, "an older picture"));

    FtpClient client(server.Account());
    // FileTime::Server sets the local file's time to the server's time; without it, as for fresh,
    // the file gets the time of the download.
    client.retrieve(QStringLiteral("/Velmora/Images/Items/AB-1.JPG"), kept, FtpClient::FileTime::Server);
    client.retrieve(QStringLiteral("/Velmora/Images/Items/AB-1.JPG"), fresh);
    EXPECT_EQ(Read_Local(kept), Pattern(5000));
    EXPECT_EQ(QFileInfo(kept).lastModified().toUTC(), stamp);
    // The listing then reports the very time the local file carries.
    const QList<FtpEntry> listed = client.list(QStringLiteral("/Velmora/Images/Items"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].modified, QFileInfo(kept).lastModified().toUTC());
    // The fresh file's time is the download time, which is more than a year after the stamp.
    EXPECT_GT(QFileInfo(fresh).lastModified().toUTC(), stamp.addYears(1));
}

TEST(FtpClient, AServerKilledDuringAnUploadGivesAClearError) {
    Server_Ftp::Opzioni_Server options;
    // Throttling keeps the upload running long enough for the server to be killed in the middle of
    // it.
    options.throttleBytesPerSecond = 256 * 1024;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.Make_Folder(QStringLiteral("Velmora/Ordini")));
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00012_20240305_140709.pdf"));
    // Larger than what the sockets of both sides can buffer.
    ASSERT_TRUE(Write_Local(file, Pattern(24 * 1024 * 1024)));

    FtpClient client(server.Account());
    Recorder events;
    // The server is killed at the first report of bytes sent, while the 24 MiB upload is far from
    // done.
    events.onProgress = [&](const FtpProgress& progress) {
        if (progress.done > 0) {
            server.Kill();
        }
    };
    client.setEvents(&events);
    const auto error =
        Ftp_Error_Of([&] { client.store(file, QStringLiteral("Velmora/Ordini/00012_20240305_140709_1.pdf")); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Connection) << Text(error->message());
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("Upload of Velmora/Ordini/00012_20240305_140709_1.pdf failed: ")))
        << Text(error->message());
    // The finished event still fires, marked incomplete, so listeners learn that the transfer
    // ended.
    ASSERT_FALSE(events.finished.isEmpty());
    EXPECT_TRUE(events.finished.last().endsWith(QStringLiteral(" incomplete")))
        << Text(events.finished.last());
}

TEST(FtpClient, TlsRequiredWorksWithATlsServerAndFailsClearlyWithoutOne) {
    Server_Ftp::Opzioni_Server tlsOptions;
    tlsOptions.tls = true;
    tlsOptions.tlsRequired = true;
    Server_Ftp tlsServer(tlsOptions);
    ASSERT_SERVER(tlsServer);
    ASSERT_TRUE(tlsServer.Put_File(QStringLiteral("Velmora/nwvelmora.zip"), Pattern(300'000, 5)));
    ASSERT_TRUE(tlsServer.Make_Folder(QStringLiteral("Velmora/Ordini")));
    QTemporaryDir install;
    // The account is read back from a supplier configuration written into the install folder, so
    // readFtpAccount must carry over both the TLS requirement and the CA certificates.
    ASSERT_TRUE(tlsServer.Write_Supplier_Config(install.path()));
    const FtpAccount account = readFtpAccount(InstallFolder(install.path()));
    ASSERT_TRUE(account.tlsRequired);

    FtpClient client(account);
    Recorder events;
    client.setEvents(&events);
    // Login must report the switch to TLS among its statuses.
    client.connectAndLogIn();
    EXPECT_TRUE(events.statuses.contains(QStringLiteral("Securing the connection with TLS.")))
        << Text(events.statuses.join(", "));
    const QString target = install.filePath(QStringLiteral("nwvelmora.zip"));
    client.retrieve(QStringLiteral("/Velmora/nwvelmora.zip"), target);
    EXPECT_EQ(Read_Local(target), Pattern(300'000, 5));
    // Both ways of storing, each whole: a protected upload must not lose its last records.
    client.storeAndVerify(target, QStringLiteral("Velmora/Ordini/copy.zip"));
    client.store(target, QStringLiteral("Velmora/Ordini/copy2.zip"));
    EXPECT_EQ(tlsServer.File_Content(QStringLiteral("Velmora/Ordini/copy.zip")), Pattern(300'000, 5));
    EXPECT_EQ(tlsServer.File_Content(QStringLiteral("Velmora/Ordini/copy2.zip")), Pattern(300'000, 5));
    EXPECT_EQ(client.list(QStringLiteral("/Velmora/Ordini")).size(), 2);

    // The server's certificate is checked: without its authority the connection is refused.
    FtpAccount untrusted = account;
    // With no CA certificates the server's certificate cannot be checked against an authority, so
    // login fails as a Tls error.
    untrusted.caCertificates.clear();
    const auto unchecked = Ftp_Error_Of([&] { FtpClient(untrusted).connectAndLogIn(); });
    ASSERT_TRUE(unchecked.has_value());
    EXPECT_EQ(unchecked->kind(), FtpErrorKind::Tls) << Text(unchecked->message());

    // A plain server cannot satisfy Tls=required: nothing is sent in the clear.
    Server_Ftp plain;
    ASSERT_SERVER(plain);
    // A plain server with tlsRequired set on the account must fail as a Tls error, with the login
    // prefix and a reason, instead of going on in plain FTP.
    FtpAccount demanding = plain.Account();
    demanding.tlsRequired = true;
    const auto error = Ftp_Error_Of([&] { FtpClient(demanding).connectAndLogIn(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Tls);
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("Login to %1 as velmora failed: ").arg(plain.Host_And_Port())))
        << Text(error->message());
    EXPECT_TRUE(error->message().contains(QStringLiteral("does not offer FTP over TLS")))
        << Text(error->message());
}

}  // namespace
}  // namespace velmora
