// The program's FTP transfers against the curl command line, in the same run, on the same server.
//
//   bench_ftp [--size MB] [--runs N]
//
// Starts the test FTP server (tests/fixtures/ftp_server.py) on 127.0.0.1 and moves a file of
// MB megabytes (default 20) up and down N times (default 9) each way, taking turns: once through
// FtpRunner exactly as a window does it (worker thread, progress and status signals on, a fresh
// login per transfer, the download written to a temporary file, checked and renamed), once with
// `curl` (its own time_total, so its process start is not counted against it). Prints the median
// and the best of each and the ratios program / curl, then the time from abort() to the runner's
// finished signal during a throttled download, and from Cancel in the send-order dialog during an
// upload to the dialog closed. On a shared machine the best times are the less
// disturbed comparison; the medians are the figure of record.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "fixtures/Server_Ftp.h"
#include "output/ui/Dialogo_Spedisci.h"
#include "platform/system/Boxes.h"
#include "platform/ftp/FtpRunner.h"
#include "platform/system/Shell.h"
#include "session/Sessione.h"

namespace {

using velmora::FtpClient;
using velmora::FtpRunner;
using velmora::fixtures::Server_Ftp;

double Best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Outcome {
    double ms = 0;
    int progressEvents = 0;
    bool ok = false;
    QString error;
};

// Runs one job on a fresh runner and waits in an event loop, as a window would.
Outcome Run_Job(const velmora::FtpAccount& account, const FtpRunner::Job& job) {
    FtpRunner runner(account);
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(&runner, &FtpRunner::progress, &loop,
                     [&outcome](qint64, qint64, double) { ++outcome.progressEvents; });
    QObject::connect(&runner, &FtpRunner::finished, &loop, [&](FtpRunner::End end, const QString& error) {
        outcome.ok = end == FtpRunner::End::Done;
        outcome.error = error;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    runner.start(job);
    loop.exec();
    outcome.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return outcome;
}

// curl's own measure of the transfer, in milliseconds; negative on failure.
double Curl_Ms(const QStringList& arguments) {
    QProcess curl;
    curl.start(QStringLiteral("curl"), QStringList{QStringLiteral("-s"), QStringLiteral("-S"),
                                                   QStringLiteral("-w"), QStringLiteral("%{time_total}")} +
                                           arguments);
    if (!curl.waitForFinished(600'000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return curl.readAllStandardOutput().trimmed().toDouble() * 1000.0;
}

QByteArray Content(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 12345;
    for (qint64 i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // The send dialog is measured too; no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int sizeMb = 20;
    int runs = 9;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--size")) {
            sizeMb = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--runs")) {
            runs = args[i + 1].toInt();
        }
    }
    if (sizeMb <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_ftp [--size MB] [--runs N]\n");
        return 2;
    }

    Server_Ftp server;
    if (!server.Is_Ready()) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(server.Error_String()));
        return 1;
    }
    const qint64 size = qint64(sizeMb) * 1024 * 1024;
    const QByteArray bytes = Content(size);
    server.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), bytes);
    server.Make_Folder(QStringLiteral("Velmora/Ordini"));
    QTemporaryDir local;
    const QString source = local.filePath(QStringLiteral("order.bin"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
            return 1;
        }
    }
    const auto account = server.Account();
    const QString base = QStringLiteral("ftp://127.0.0.1:%1/").arg(server.Port());
    const QString user = QStringLiteral("velmora:kubreh4");

    std::vector<double> ourUp, curlUp, ourDown, curlDown;
    int upEvents = 0;
    int downEvents = 0;
    for (int run = 0; run < runs; ++run) {
        const Outcome up = Run_Job(account, [&source](FtpClient& ftp) {
            ftp.store(source, QStringLiteral("Velmora/Ordini/upload_program.bin"));
        });
        const Outcome down = Run_Job(account, [&local](FtpClient& ftp) {
            ftp.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"),
                         local.filePath(QStringLiteral("download_program.zip")));
        });
        if (!up.ok || !down.ok) {
            std::fprintf(stderr, "program transfer failed: %s%s\n", qPrintable(up.error),
                         qPrintable(down.error));
            return 1;
        }
        const double cu = Curl_Ms({QStringLiteral("-u"), user, QStringLiteral("-T"), source,
                                  base + QStringLiteral("Velmora/Ordini/upload_curl.bin")});
        const double cd = Curl_Ms({QStringLiteral("-u"), user, QStringLiteral("-o"),
                                  local.filePath(QStringLiteral("download_curl.zip")),
                                  base + QStringLiteral("Velmora/dbvelmora.zip")});
        if (cu < 0 || cd < 0) {
            return 1;
        }
        if (server.File_Content(QStringLiteral("Velmora/Ordini/upload_program.bin")).size() != size) {
            std::fprintf(stderr, "the program's upload arrived incomplete\n");
            return 1;
        }
        ourUp.push_back(up.ms);
        ourDown.push_back(down.ms);
        curlUp.push_back(cu);
        curlDown.push_back(cd);
        upEvents = up.progressEvents;
        downEvents = down.progressEvents;
        std::printf("run %d: upload program %.1f ms curl %.1f ms, download program %.1f ms curl %.1f ms\n",
                    run + 1, up.ms, cu, down.ms, cd);
    }
    std::printf("\n%d MB, median of %d runs (progress events of the last run: %d up, %d down)\n", sizeMb,
                runs, upEvents, downEvents);
    std::printf("%-9s %12s %12s %7s %12s %12s %7s\n", "", "program ms", "curl ms", "ratio", "best prog.",
                "best curl", "ratio");
    const auto row = [](const char* name, const std::vector<double>& ours,
                        const std::vector<double>& theirs) {
        std::printf("%-9s %12.1f %12.1f %7.2f %12.1f %12.1f %7.2f\n", name, Median(ours), Median(theirs),
                    Median(ours) / Median(theirs), Best(ours), Best(theirs), Best(ours) / Best(theirs));
    };
    row("upload", ourUp, curlUp);
    row("download", ourDown, curlDown);

    // Abort: from abort() to the finished signal, during a throttled download.
    Server_Ftp::Opzioni_Server options;
    options.throttleBytesPerSecond = 512 * 1024;
    Server_Ftp slow(options);
    if (!slow.Is_Ready()) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(slow.Error_String()));
        return 1;
    }
    slow.Put_File(QStringLiteral("Velmora/dbvelmora.zip"), bytes);
    std::vector<double> abortMs;
    for (int run = 0; run < runs; ++run) {
        FtpRunner runner(slow.Account());
        QEventLoop loop;
        QElapsedTimer clock;
        int events = 0;
        // Abort at a different point of the stream each run.
        const int abortAfter = 3 + run;
        QObject::connect(&runner, &FtpRunner::progress, &loop, [&](qint64, qint64, double) {
            if (++events == abortAfter) {
                clock.start();
                runner.abort();
            }
        });
        QObject::connect(&runner, &FtpRunner::finished, &loop,
                         [&](FtpRunner::End, const QString&) { loop.quit(); });
        runner.start([&local](FtpClient& ftp) {
            ftp.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"),
                         local.filePath(QStringLiteral("aborted.zip")));
        });
        loop.exec();
        abortMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("\nabort() to finished during a download: median %.2f ms, worst %.2f ms (%d runs)\n",
                Median(abortMs), *std::max_element(abortMs.begin(), abortMs.end()), runs);

    // Cancel in the send-order dialog while it uploads an order's PDF: from the click to the
    // dialog closed with Cancel.
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("ORDERS"));
    const QString order = QStringLiteral("01001_20250301_101010");
    for (const QString& name : {order + QStringLiteral(".txt"), order + QStringLiteral(".pdf")}) {
        QFile file(install.filePath(QStringLiteral("ORDERS/") + name));
        const QByteArray part =
            name.endsWith(QLatin1String(".pdf")) ? bytes.left(8 * 1024 * 1024) : "A1;1,00000;1,00000\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(part) != part.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    slow.Make_Folder(QStringLiteral("Velmora/Ordini"));
    slow.Write_Supplier_Config(install.path());
    velmora::ScriptedBoxes boxes;
    velmora::ScriptedShell shell;
    velmora::SystemClock systemClock;
    velmora::Sessione sessione(velmora::InstallFolder(install.path()), boxes, shell, systemClock);
    std::vector<double> cancelMs;
    for (int run = 0; run < runs; ++run) {
        velmora::Dialogo_Spedisci dialog(sessione);
        dialog.Imposta_Nome_Base(order);
        dialog.Apri();
        QEventLoop loop;
        QElapsedTimer clock;
        int events = 0;
        const int cancelAfter = 3 + run;
        QObject::connect(dialog.Esecutore(), &FtpRunner::progress, &loop, [&](qint64, qint64, double) {
            if (++events == cancelAfter) {
                clock.start();
                dialog.Bottone_Annulla()->click();
            }
        });
        QObject::connect(&dialog, &QDialog::finished, &loop, [&](int) { loop.quit(); });
        dialog.Invia();
        loop.exec();
        if (dialog.result() != QDialog::Rejected || !boxes.errors().isEmpty()) {
            std::fprintf(stderr, "the send did not end with Cancel: %s\n",
                         qPrintable(boxes.errors().join(' ')));
            return 1;
        }
        cancelMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "Cancel to the send dialog closed during an upload: median %.2f ms, worst %.2f ms (%d runs)\n",
        Median(cancelMs), *std::max_element(cancelMs.begin(), cancelMs.end()), runs);
    return 0;
}
