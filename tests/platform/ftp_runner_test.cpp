// The FTP runner: jobs on a thread of their own, progress, timeouts and abort, against a real
// pyftpdlib server on 127.0.0.1.
#include "platform/ftp/FtpRunner.h"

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
#include "platform/files/InstallFolder.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;
using namespace test;

// --- the runner -----------------------------------------------------------------------------------

// A job's end as the runner reports it on the caller's thread.
struct JobEnd {
    // Empty until finished arrives; every wait below polls has_value.
    std::optional<FtpRunner::End> end;
    QString error;
    // The thread the finished handler ran on, compared with the test's own thread.
    QThread* thread = nullptr;
};

// The runner is the context object of the connection, so the handler runs in the runner's thread,
// the test's thread here, and the connection ends when the runner is destroyed.
void Watch(FtpRunner& runner, JobEnd& end) {
    QObject::connect(&runner, &FtpRunner::finished, &runner,
                     [&end](FtpRunner::End how, const QString& error) {
                         end.end = how;
                         end.error = error;
                         end.thread = QThread::currentThread();
                     });
}

TEST(FtpRunner, AFrozenServerFailsWithinTheTimeouts) {
    Server_Ftp::Opzioni_Server options;
    // Slow enough that the server is stopped long before the file is complete.
    options.throttleBytesPerSecond = 256 * 1024;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    // 4 MiB at 256 KiB a second takes about 16 seconds, far longer than the 2-second Timeout, so
    // the download is still moving when the server freezes.
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(4 * 1024 * 1024)));
    QTemporaryDir install;
    // The supplier file for this server carries the extra line Timeout=2, which readFtpAccount
    // turns into idleTimeoutSeconds.
    ASSERT_TRUE(server.Write_Supplier_Config(install.path(), {QStringLiteral("Timeout=2")}));
    const FtpAccount account = readFtpAccount(InstallFolder(install.path()));
    ASSERT_EQ(account.idleTimeoutSeconds, 2);

    // Frozen before the first connection: the kernel accepts it, the greeting never comes.
    {
        server.Freeze();
        FtpRunner runner(account);
        JobEnd end;
        Watch(runner, end);
        QString greeting;
        ASSERT_TRUE(runner.start([&greeting](FtpClient& ftp) { greeting = ftp.connectAndLogIn(); }));
        // qWaitFor runs the event loop, which is what delivers finished; the 60-second bound only
        // guards against a hang, since the 2-second timeout must end the job long before.
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
        EXPECT_EQ(end.end, FtpRunner::End::Failed);
        // The prefix names the server and the user; what follows it is not fixed.
        EXPECT_TRUE(end.error.startsWith(
            QStringLiteral("Login to %1 as velmora failed: Timeout was reached").arg(server.Host_And_Port())))
            << Text(end.error);
        // Thawed so the second block can reach the server.
        server.Thaw();
    }
    // Frozen in the middle of a download: the transfer stops moving.
    {
        FtpRunner runner(account);
        JobEnd end;
        Watch(runner, end);
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));
        qint64 lastDone = 0;
        QObject::connect(&runner, &FtpRunner::progress, &runner, [&](qint64 done, qint64, double) {
            // Freeze on the first report with bytes done, so the data connection has started
            // before it stalls.
            if (lastDone == 0 && done > 0) {
                server.Freeze();
            }
            lastDone = done;
        });
        ASSERT_TRUE(runner.start(
            [&](FtpClient& ftp) { ftp.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
        server.Thaw();
        EXPECT_EQ(end.end, FtpRunner::End::Failed);
        EXPECT_TRUE(end.error.startsWith(
            QStringLiteral("Download of /Velmora/dbvelmora.zip failed: Timeout was reached")))
            << Text(end.error);
        // The partial download leaves no file behind.
        EXPECT_EQ(Entries(local.path()), QStringList());
    }
}

TEST(FtpRunner, ProgressRisesOnTheCallersThreadAndAbortStopsTheTransferAtOnce) {
    Server_Ftp::Opzioni_Server options;
    options.throttleBytesPerSecond = 256 * 1024;
    Server_Ftp server(options);
    ASSERT_SERVER(server);
    // 8 MiB at 256 KiB a second needs about 32 seconds, so the abort lands well inside the
    // transfer.
    const qint64 size = 8 * 1024 * 1024;
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(size)));
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("dbvelmora.zip"));

    FtpRunner runner(server.Account());
    JobEnd end;
    Watch(runner, end);
    QList<qint64> done;
    QList<qint64> totals;
    QList<double> speeds;
    QList<QThread*> threads;
    QObject::connect(&runner, &FtpRunner::progress, &runner, [&](qint64 bytes, qint64 total, double speed) {
        done << bytes;
        totals << total;
        speeds << speed;
        threads << QThread::currentThread();
    });
    QSignalSpy started(&runner, &FtpRunner::transferStarted);
    QSignalSpy finishedTransfers(&runner, &FtpRunner::transferFinished);
    // The caller's event loop keeps running during the transfer.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 10 ms tick counted while the transfer runs; five or more show the caller's loop was not
    // blocked.
    timer.start(10);

    ASSERT_TRUE(runner.start(
        [&](FtpClient& ftp) { ftp.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"), target); }));
    EXPECT_TRUE(runner.isRunning());
    // A second start while a job runs is refused and leaves the first job alone.
    EXPECT_FALSE(runner.start([](FtpClient&) {}));
    // Wait for five progress reports or an early end, which the next line turns into a failure
    // showing its message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() >= 5 || end.end.has_value(); }, 60'000));
    ASSERT_FALSE(end.end.has_value()) << Text(end.error);
    EXPECT_GE(ticks, 5);

    QElapsedTimer clock;
    clock.start();
    runner.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
    // The precise figure is measured by bench_ftp; here only a bound no sound build comes near.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(end.end, FtpRunner::End::Aborted);
    EXPECT_EQ(end.error, QStringLiteral("Download of /Velmora/dbvelmora.zip was aborted."));
    // finished reaches the test's thread although the job ran on the runner's.
    EXPECT_EQ(end.thread, QThread::currentThread());
    EXPECT_FALSE(runner.isRunning());

    ASSERT_EQ(started.size(), 1);
    // transferStarted's third argument is the remote size, 8 MiB.
    EXPECT_EQ(started[0][2].toLongLong(), size);
    ASSERT_EQ(finishedTransfers.size(), 1);
    // The fourth argument of transferFinished is false for the aborted transfer.
    EXPECT_FALSE(finishedTransfers[0][3].toBool());
    // Each report must show more bytes than the one before.
    for (qsizetype i = 1; i < done.size(); ++i) {
        EXPECT_GT(done[i], done[i - 1]);
    }
    // Below the full size: the abort came before the end.
    EXPECT_LT(done.last(), size);
    EXPECT_EQ(totals.first(), size);
    EXPECT_GT(speeds.last(), 0.0);
    // Every report arrived on the test's thread.
    EXPECT_EQ(threads.count(QThread::currentThread()), threads.size());
    EXPECT_EQ(Entries(local.path()), QStringList());

    // The runner takes the next job after an abort.
    end = JobEnd();
    std::optional<qint64> remote;
    // The same runner takes a new job; size returns the remote file's length.
    ASSERT_TRUE(
        runner.start([&](FtpClient& ftp) { remote = ftp.size(QStringLiteral("/Velmora/dbvelmora.zip")); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
    EXPECT_EQ(end.end, FtpRunner::End::Done) << Text(end.error);
    EXPECT_EQ(remote, size);
}

TEST(FtpRunner, AbortEndsAWaitForAFrozenServerAndTheRunnerClosesAtOnce) {
    Server_Ftp server;
    ASSERT_SERVER(server);
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), Pattern(1000)));

    // The default 30-second limits: only the abort can end these waits early.
    FtpRunner runner(server.Account());
    JobEnd end;
    Watch(runner, end);
    // A first job that succeeds shows the server answers before it is frozen.
    ASSERT_TRUE(runner.start([](FtpClient& ftp) { ftp.size(QStringLiteral("/Velmora/dbvelmora.zip")); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
    ASSERT_EQ(end.end, FtpRunner::End::Done) << Text(end.error);

    server.Freeze();
    end = JobEnd();
    std::atomic_bool jobStarted{false};
    // jobStarted is atomic because the job sets it on the runner's thread while the test polls it
    // on its own.
    ASSERT_TRUE(runner.start([&jobStarted](FtpClient& ftp) {
        jobStarted = true;
        ftp.size(QStringLiteral("/Velmora/dbvelmora.zip"));
    }));
    // Abort only once the job is inside its wait on the frozen server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobStarted.load(); }, 60'000));
    QElapsedTimer clock;
    clock.start();
    runner.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.end.has_value(); }, 60'000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(end.end, FtpRunner::End::Aborted) << Text(end.error);

    // A runner whose server froze after a good job closes without waiting for an answer to QUIT.
    {
        FtpRunner idle(server.Account());
        // The runner is made while the server is still frozen, then thawed before its job
        // connects.
        server.Thaw();
        JobEnd done;
        Watch(idle, done);
        ASSERT_TRUE(idle.start([](FtpClient& ftp) { ftp.connectAndLogIn(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.end.has_value(); }, 60'000));
        ASSERT_EQ(done.end, FtpRunner::End::Done) << Text(done.error);
        // Frozen after the good job; the clock restarts and the runner's destructor runs at the
        // closing brace.
        server.Freeze();
        clock.restart();
    }
    // Destruction, the close of the connection included, took under 2 seconds.
    EXPECT_LT(clock.elapsed(), 2000);
    server.Thaw();
}

}  // namespace
}  // namespace velmora
