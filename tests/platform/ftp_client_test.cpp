// The FTP client against a real pyftpdlib server on 127.0.0.1 (tests/fixtures/Server_Ftp.h).
#include "platform/FtpClient.h"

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
#include "platform/FtpConfig.h"
#include "platform/FtpListing.h"
#include "platform/FtpRunner.h"
#include "platform/InstallFolder.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;
using namespace test;

// --- the client against a real server -------------------------------------------------------------

TEST(FtpClient, LogInReturnsTheGreetingAndARefusedLoginSaysSo) {
    Server_Ftp::Options options;
    options.banner = QStringLiteral("Welcome to the Rossi supplier server.");
    Server_Ftp server(options);
    ASSERT_SERVER(server);

    FtpClient client(server.account());
    Recorder events;
    client.setEvents(&events);
    const QString answer = client.connectAndLogIn();
    EXPECT_TRUE(answer.startsWith(QStringLiteral("220 Welcome to the Rossi supplier server.")))
        << text(answer);
    EXPECT_TRUE(answer.contains(QStringLiteral("230 "))) << text(answer);
    client.disconnect();
    const QString where = server.hostAndPort();
    EXPECT_EQ(events.statuses,
              QStringList({QStringLiteral("Connecting to %1...").arg(where),
                           QStringLiteral("Connected to %1.").arg(where),
                           QStringLiteral("Logged in as velmora."), QStringLiteral("Disconnected.")}));

    FtpAccount wrong = server.account();
    wrong.password = QStringLiteral("wrong");
    FtpClient refused(wrong);
    const auto error = ftpErrorOf([&] { refused.connectAndLogIn(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Login);
    EXPECT_TRUE(error->message().startsWith(QStringLiteral("Login to %1 as velmora failed: ").arg(where)))
        << text(error->message());
    EXPECT_TRUE(error->message().contains(QStringLiteral("530"))) << text(error->message());

    // Nothing listens on a port just freed by a killed server.
    server.kill();
    const auto unreachable = ftpErrorOf([&] { FtpClient(server.account()).connectAndLogIn(); });
    ASSERT_TRUE(unreachable.has_value());
    EXPECT_EQ(unreachable->kind(), FtpErrorKind::Connection) << text(unreachable->message());
}

TEST(FtpClient, StoresRetrievesAndSizesFilesInFolders) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.makeFolder(QStringLiteral("Velmora/Ordini")));
    ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/dbvelmora.zip"), pattern(100'000, 7)));
    QTemporaryDir local;
    const QString order = local.filePath(QStringLiteral("00123_20240305_140709.pdf"));
    ASSERT_TRUE(writeLocal(order, pattern(70'001, 3)));

    FtpClient client(server.account());
    Recorder events;
    client.setEvents(&events);

    // Uploads name their folder relative to the login folder.
    client.changeFolder(QStringLiteral("Velmora/Ordini"));
    EXPECT_EQ(client.currentFolder(), QStringLiteral("Velmora/Ordini"));
    EXPECT_EQ(client.size(QStringLiteral("00123_20240305_140709_1.pdf")), std::nullopt);
    client.store(order, QStringLiteral("00123_20240305_140709_1.pdf"));
    EXPECT_EQ(server.fileContent(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf")),
              pattern(70'001, 3));
    EXPECT_EQ(client.size(QStringLiteral("00123_20240305_140709_1.pdf")), 70'001);
    EXPECT_EQ(events.started,
              QStringList{QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf 70001")});
    EXPECT_EQ(events.finished,
              QStringList{QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf 70001 complete")});
    ASSERT_FALSE(events.progressEvents.isEmpty());
    EXPECT_EQ(events.progressEvents.last().done, 70'001);
    EXPECT_EQ(events.progressEvents.last().direction, FtpDirection::Upload);

    // Storing again replaces the file; storeAndVerify checks the size the server reports.
    ASSERT_TRUE(writeLocal(order, pattern(50, 4)));
    client.storeAndVerify(order, QStringLiteral("00123_20240305_140709_1.pdf"));
    EXPECT_EQ(server.fileContent(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.pdf")),
              pattern(50, 4));

    // Downloads name absolute paths; the current folder does not matter for them.
    const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));
    client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target);
    EXPECT_EQ(readLocal(target), pattern(100'000, 7));
    EXPECT_EQ(client.size(QStringLiteral("/Velmora/dbvelmora.zip")), 100'000);
    EXPECT_EQ(entries(local.path()),
              QStringList({QStringLiteral("00123_20240305_140709.pdf"), QStringLiteral("dbvelmora.zip")}));

    // Empty files and names that need escaping in an address.
    const QStringList names = {QStringLiteral("empty.txt"), QStringLiteral("a b#c%20?d.txt"),
                               QStringLiteral("caff\u00e8 & co.ini")};
    for (const QString& name : names) {
        SCOPED_TRACE(text(name));
        const QByteArray content = name == QLatin1String("empty.txt") ? QByteArray() : name.toUtf8();
        const QString source = local.filePath(QStringLiteral("source"));
        ASSERT_TRUE(writeLocal(source, content));
        client.storeAndVerify(source, QStringLiteral("/Velmora/") + name);
        EXPECT_TRUE(server.hasFile(QStringLiteral("Velmora/") + name));
        EXPECT_EQ(client.size(QStringLiteral("/Velmora/") + name), content.size());
        const QString back = local.filePath(QStringLiteral("back"));
        client.retrieve(QStringLiteral("/Velmora/") + name, back);
        EXPECT_EQ(readLocal(back), content);
    }

    // A missing folder fails the change and the upload; no folder is created.
    const auto cd = ftpErrorOf([&] { client.changeFolder(QStringLiteral("/Velmora/Missing")); });
    ASSERT_TRUE(cd.has_value());
    EXPECT_EQ(cd->kind(), FtpErrorKind::Refused);
    EXPECT_TRUE(cd->message().startsWith(QStringLiteral("Change to folder /Velmora/Missing failed: ")))
        << text(cd->message());
    EXPECT_EQ(client.currentFolder(), QStringLiteral("Velmora/Ordini"));
    const auto upload =
        ftpErrorOf([&] { client.store(order, QStringLiteral("/Velmora/BackOrders/00007.INI")); });
    ASSERT_TRUE(upload.has_value());
    EXPECT_TRUE(
        upload->message().startsWith(QStringLiteral("Upload of /Velmora/BackOrders/00007.INI failed: ")))
        << text(upload->message());
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Velmora/BackOrders"))));

    // A replaced file keeps its permissions; a download into a missing folder names the folder.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target);
    // Owner, group and others (the "user" flags repeat the owner's for the running user).
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const auto noFolder = ftpErrorOf([&] {
        client.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"),
                        local.filePath(QStringLiteral("IMAGES/x.zip")));
    });
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_EQ(noFolder->kind(), FtpErrorKind::LocalFile);
    EXPECT_TRUE(noFolder->message().contains(
        QDir::toNativeSeparators(local.filePath(QStringLiteral("IMAGES/x.zip")))))
        << text(noFolder->message());

    // A missing local file names itself.
    const auto missingLocal = ftpErrorOf(
        [&] { client.store(local.filePath(QStringLiteral("nope.txt")), QStringLiteral("nope.txt")); });
    ASSERT_TRUE(missingLocal.has_value());
    EXPECT_EQ(missingLocal->kind(), FtpErrorKind::LocalFile);
    EXPECT_TRUE(missingLocal->message().contains(QStringLiteral("nope.txt")))
        << text(missingLocal->message());

    // The connection survives the refusals above.
    EXPECT_EQ(client.size(QStringLiteral("/Velmora/dbvelmora.zip")), 100'000);
}

TEST(FtpClient, AServerThatRefusesSizeIsAnErrorNeverAbsent) {
    Server_Ftp::Options options;
    options.refuseSize = true;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/dbvelmora.zip"), pattern(1000)));
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00007.INI"));
    ASSERT_TRUE(writeLocal(file, "[Profilo]\r\n"));

    FtpClient client(server.account());
    for (const QString& name :
         {QStringLiteral("/Velmora/dbvelmora.zip"), QStringLiteral("/Velmora/missing.zip")}) {
        const auto error = ftpErrorOf([&] { client.size(name); });
        ASSERT_TRUE(error.has_value()) << text(name);
        EXPECT_EQ(error->kind(), FtpErrorKind::SizeUnknown);
        EXPECT_EQ(error->message(),
                  QStringLiteral(
                      "Size request for %1 failed: the server did not report the file's size (the server "
                      "answered \"502 SIZE not implemented.\").")
                      .arg(name));
    }

    // The file is stored, but the upload cannot be confirmed and counts as failed.
    const auto upload =
        ftpErrorOf([&] { client.storeAndVerify(file, QStringLiteral("/Velmora/00007.INI")); });
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->kind(), FtpErrorKind::SizeUnknown);
    EXPECT_TRUE(upload->message().startsWith(
        QStringLiteral("Upload of /Velmora/00007.INI failed: the stored size could not be checked.")))
        << text(upload->message());
    EXPECT_EQ(server.fileContent(QStringLiteral("Velmora/00007.INI")), QByteArray("[Profilo]\r\n"));
}

TEST(FtpClient, StoreAndVerifyReportsADifferentSize) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00007.INI"));
    ASSERT_TRUE(writeLocal(file, pattern(4000)));

    FtpClient client(server.account());
    Recorder events;
    // The profile grows while its copy is on the way: the stored copy no longer matches it.
    events.onFinished = [&] {
        QFile grow(file);
        ASSERT_TRUE(grow.open(QIODevice::Append));
        grow.write("more");
    };
    client.setEvents(&events);
    const auto error = ftpErrorOf([&] { client.storeAndVerify(file, QStringLiteral("00007.INI")); });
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
    ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/Ordini/.a.txt.part"), "abc"));
    ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/Ordini/b.pdf"), "pdf"));
    FtpClient client(server.account());
    client.connectAndLogIn();
    client.changeFolder(QStringLiteral("Velmora/Ordini"));
    client.rename(QStringLiteral(".a.txt.part"), QStringLiteral("a.txt"));
    EXPECT_FALSE(server.hasFile(QStringLiteral("Velmora/Ordini/.a.txt.part")));
    EXPECT_EQ(server.fileContent(QStringLiteral("Velmora/Ordini/a.txt")), QByteArray("abc"));
    client.remove(QStringLiteral("b.pdf"));
    EXPECT_FALSE(server.hasFile(QStringLiteral("Velmora/Ordini/b.pdf")));
    // A path with a folder works from the login folder too.
    FtpClient other(server.account());
    other.remove(QStringLiteral("Velmora/Ordini/a.txt"));
    EXPECT_FALSE(server.hasFile(QStringLiteral("Velmora/Ordini/a.txt")));

    // What is not there is refused with the server's answer; the connection stays usable.
    const auto missing = ftpErrorOf([&] { client.remove(QStringLiteral("b.pdf")); });
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->kind(), FtpErrorKind::Refused);
    EXPECT_TRUE(missing->message().startsWith(QStringLiteral("Deleting Velmora/Ordini/b.pdf failed: ")))
        << missing->message().toStdString();
    EXPECT_TRUE(missing->message().contains(QStringLiteral("550"))) << missing->message().toStdString();
    const auto renamed = ftpErrorOf([&] { client.rename(QStringLiteral("x.txt"), QStringLiteral("y.txt")); });
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->kind(), FtpErrorKind::Refused);
    EXPECT_FALSE(client.size(QStringLiteral("y.txt")).has_value());
}

TEST(FtpClient, ListsFoldersWithSizesAndTimes) {
    const QDateTime old(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
    // Recent enough for a LIST line to show the time rather than the year.
    const QDateTime recent =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3 * 3600, Qt::UTC);
    for (const bool machineListing : {true, false}) {
        SCOPED_TRACE(machineListing ? "MLSD" : "LIST");
        Server_Ftp::Options options;
        options.noMlsd = !machineListing;
        Server_Ftp server(options);
        ASSERT_SERVER(server);
        ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/Images/Items/AB-1.JPG"), pattern(40'960), old));
        ASSERT_TRUE(
            server.putFile(QStringLiteral("Velmora/Images/Items/new picture.jpg"), pattern(123), recent));
        ASSERT_TRUE(server.makeFolder(QStringLiteral("Velmora/Images/Items/Sub")));

        FtpClient client(server.account());
        QList<FtpEntry> listed = client.list(QStringLiteral("/Velmora/Images/Items"));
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
        const QList<FtpEntry> here = client.list();
        ASSERT_EQ(here.size(), 1);
        EXPECT_EQ(here[0].name, QStringLiteral("Items"));
        const auto missing = ftpErrorOf([&] { client.list(QStringLiteral("/Velmora/Nothing")); });
        ASSERT_TRUE(missing.has_value());
        EXPECT_TRUE(missing->message().startsWith(QStringLiteral("Listing of /Velmora/Nothing failed: ")))
            << text(missing->message());
    }
}

TEST(FtpClient, AFailedDownloadLeavesTheExistingFileAndNoPartialFile) {
    Server_Ftp::Options refusing;
    refusing.refuseSize = true;
    Server_Ftp::Options throttled;
    throttled.throttleBytesPerSecond = 256 * 1024;
    struct Case {
        const char* what;
        Server_Ftp::Options options;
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
        ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/dbvelmora.zip"), pattern(2 * 1024 * 1024, 9)));
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));
        ASSERT_TRUE(writeLocal(target, "the good database of last week"));

        FtpClient client(server.account());
        Recorder events;
        events.onProgress = [&](const FtpProgress& progress) {
            if (c.abortHalfway && progress.done > 300'000) {
                client.abort();
            }
        };
        client.setEvents(&events);
        const auto error = ftpErrorOf([&] { client.retrieve(c.remote, target); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.kind) << text(error->message());
        EXPECT_TRUE(error->message().startsWith(c.message)) << text(error->message());
        EXPECT_EQ(readLocal(target), QByteArray("the good database of last week"));
        EXPECT_EQ(entries(local.path()), QStringList{QStringLiteral("dbvelmora.zip")});
    }
}

TEST(FtpClient, DownloadsKeepTheServerTimeOnlyWhenAsked) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    const QDateTime stamp(QDate(2023, 11, 20), QTime(8, 30, 15), Qt::UTC);
    ASSERT_TRUE(server.putFile(QStringLiteral("Velmora/Images/Items/AB-1.JPG"), pattern(5000), stamp));
    QTemporaryDir local;
    const QString kept = local.filePath(QStringLiteral("IMAGES/AB-1.JPG"));
    const QString fresh = local.filePath(QStringLiteral("fresh.jpg"));
    ASSERT_TRUE(QDir().mkpath(local.filePath(QStringLiteral("IMAGES"))));
    ASSERT_TRUE(writeLocal(kept, "an older picture"));

    FtpClient client(server.account());
    client.retrieve(QStringLiteral("/Velmora/Images/Items/AB-1.JPG"), kept, FtpClient::FileTime::Server);
    client.retrieve(QStringLiteral("/Velmora/Images/Items/AB-1.JPG"), fresh);
    EXPECT_EQ(readLocal(kept), pattern(5000));
    EXPECT_EQ(QFileInfo(kept).lastModified().toUTC(), stamp);
    // The listing then reports the very time the local file carries.
    const QList<FtpEntry> listed = client.list(QStringLiteral("/Velmora/Images/Items"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].modified, QFileInfo(kept).lastModified().toUTC());
    EXPECT_GT(QFileInfo(fresh).lastModified().toUTC(), stamp.addYears(1));
}

TEST(FtpClient, AServerKilledDuringAnUploadGivesAClearError) {
    Server_Ftp::Options options;
    options.throttleBytesPerSecond = 256 * 1024;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.makeFolder(QStringLiteral("Velmora/Ordini")));
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("00012_20240305_140709.pdf"));
    // Larger than what the sockets of both sides can buffer.
    ASSERT_TRUE(writeLocal(file, pattern(24 * 1024 * 1024)));

    FtpClient client(server.account());
    Recorder events;
    events.onProgress = [&](const FtpProgress& progress) {
        if (progress.done > 0) {
            server.kill();
        }
    };
    client.setEvents(&events);
    const auto error =
        ftpErrorOf([&] { client.store(file, QStringLiteral("Velmora/Ordini/00012_20240305_140709_1.pdf")); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Connection) << text(error->message());
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("Upload of Velmora/Ordini/00012_20240305_140709_1.pdf failed: ")))
        << text(error->message());
    ASSERT_FALSE(events.finished.isEmpty());
    EXPECT_TRUE(events.finished.last().endsWith(QStringLiteral(" incomplete")))
        << text(events.finished.last());
}

TEST(FtpClient, TlsRequiredWorksWithATlsServerAndFailsClearlyWithoutOne) {
    Server_Ftp::Options tlsOptions;
    tlsOptions.tls = true;
    tlsOptions.tlsRequired = true;
    Server_Ftp tlsServer(tlsOptions);
    ASSERT_SERVER(tlsServer);
    ASSERT_TRUE(tlsServer.putFile(QStringLiteral("Velmora/nwvelmora.zip"), pattern(300'000, 5)));
    ASSERT_TRUE(tlsServer.makeFolder(QStringLiteral("Velmora/Ordini")));
    QTemporaryDir install;
    ASSERT_TRUE(tlsServer.writeSupplierConfig(install.path()));
    const FtpAccount account = readFtpAccount(InstallFolder(install.path()));
    ASSERT_TRUE(account.tlsRequired);

    FtpClient client(account);
    Recorder events;
    client.setEvents(&events);
    client.connectAndLogIn();
    EXPECT_TRUE(events.statuses.contains(QStringLiteral("Securing the connection with TLS.")))
        << text(events.statuses.join(", "));
    const QString target = install.filePath(QStringLiteral("nwvelmora.zip"));
    client.retrieve(QStringLiteral("/Velmora/nwvelmora.zip"), target);
    EXPECT_EQ(readLocal(target), pattern(300'000, 5));
    // Both ways of storing, each whole: a protected upload must not lose its last records.
    client.storeAndVerify(target, QStringLiteral("Velmora/Ordini/copy.zip"));
    client.store(target, QStringLiteral("Velmora/Ordini/copy2.zip"));
    EXPECT_EQ(tlsServer.fileContent(QStringLiteral("Velmora/Ordini/copy.zip")), pattern(300'000, 5));
    EXPECT_EQ(tlsServer.fileContent(QStringLiteral("Velmora/Ordini/copy2.zip")), pattern(300'000, 5));
    EXPECT_EQ(client.list(QStringLiteral("/Velmora/Ordini")).size(), 2);

    // The server's certificate is checked: without its authority the connection is refused.
    FtpAccount untrusted = account;
    untrusted.caCertificates.clear();
    const auto unchecked = ftpErrorOf([&] { FtpClient(untrusted).connectAndLogIn(); });
    ASSERT_TRUE(unchecked.has_value());
    EXPECT_EQ(unchecked->kind(), FtpErrorKind::Tls) << text(unchecked->message());

    // A plain server cannot satisfy Tls=required: nothing is sent in the clear.
    Server_Ftp plain;
    ASSERT_SERVER(plain);
    FtpAccount demanding = plain.account();
    demanding.tlsRequired = true;
    const auto error = ftpErrorOf([&] { FtpClient(demanding).connectAndLogIn(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), FtpErrorKind::Tls);
    EXPECT_TRUE(error->message().startsWith(
        QStringLiteral("Login to %1 as velmora failed: ").arg(plain.hostAndPort())))
        << text(error->message());
    EXPECT_TRUE(error->message().contains(QStringLiteral("does not offer FTP over TLS")))
        << text(error->message());
}

}  // namespace
}  // namespace velmora
