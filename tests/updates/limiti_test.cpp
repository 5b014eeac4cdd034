// The bounds of every download against real servers that trickle, announce huge files or list
// huge folders: each transfer ends by its deadline or its cap, and the disk and the memory are
// spared.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Stampa_Qt.h"
#include "fixtures/Server_Ftp.h"
#include "platform/ftp/FtpClient.h"
#include "platform/files/ZipExtractor.h"
#include "updates/Scaricamento.h"

namespace velmora {
namespace {

// A sparse file on the server: its size, none of its room.
void Sparso(const QString& percorso, qint64 byte) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(byte));
}

QStringList Restanti(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Limiti, ATricklingServerFailsWithinTheIdleTimeout) {
    fixtures::Server_Ftp::Opzioni_Server opzioni;
    opzioni.trickleBytesPerSecond = 2;
    fixtures::Server_Ftp server(opzioni);
    ASSERT_TRUE(server.Is_Ready()) << server.Error_String().toStdString();
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"), QByteArray(4096, ';')));
    QTemporaryDir locale;
    constexpr int kTimeout = 2;
    FtpClient ftp(server.Account(kTimeout));
    QElapsedTimer orologio;
    orologio.start();
    try {
        ftp.retrieve(QStringLiteral("/Velmora/UpdateExe/UpdateVelmora.INF"),
                     locale.filePath(QStringLiteral("inf")));
        ADD_FAILURE() << "a download at 2 bytes a second was accepted";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpErrorKind::Timeout) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("too slow"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // Two bytes a second keep a "no byte for N seconds" rule quiet for 34 minutes here; the speed
    // limit ends it a few seconds after the idle timeout.
    const qint64 ms = orologio.elapsed();
    std::printf("[ figures ] trickling server (2 B/s), Timeout=%d: download failed after %.1f s\n", kTimeout,
                ms / 1000.0);
    EXPECT_LT(ms, 60'000);
    EXPECT_TRUE(Restanti(locale.path()).isEmpty());
}

TEST(Limiti, AHugeListingIsRefusedWithoutHoldingIt) {
    fixtures::Server_Ftp server;
    ASSERT_TRUE(server.Is_Ready());
    // Some 19 MB of MLSD lines.
    const QString items = server.Path(QStringLiteral("Velmora/Images/Items"));
    ASSERT_TRUE(QDir().mkpath(items));
    const QString lungo(200, QLatin1Char('n'));
    for (int i = 0; i < 60000; ++i) {
        QFile file(items + QStringLiteral("/%1%2.JPG").arg(lungo).arg(i, 6, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir locale;
    FtpClient ftp(server.Account());
    try {
        ftp.list(QStringLiteral("/Velmora/Images/Items"));
        ADD_FAILURE() << "the listing was read whole";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpErrorKind::TooLarge) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("larger than 16 MB"))) << e.message().toStdString();
    }
    // The preparation goes on without pictures and says why.
    const Offerte offerte = Prepara_Offerte(ftp, InstallFolder(locale.path()), nullptr);
    EXPECT_TRUE(offerte.connesso);
    EXPECT_FALSE(offerte.immaginiElencate);
    EXPECT_TRUE(offerte.immagini.file.isEmpty());
    EXPECT_TRUE(offerte.errori.join(QLatin1Char('|')).contains(QLatin1String("larger than 16 MB")));
}

TEST(Limiti, DownloadsThatWouldNotFitAreRefusedBeforeTheyStart) {
    fixtures::Server_Ftp server;
    ASSERT_TRUE(server.Is_Ready());
    // More than this disk holds.
    Sparso(server.Path(QStringLiteral("Velmora/dbvelmora.zip")), 1LL << 40);
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/nwvelmora.zip"), "news"));
    QTemporaryDir locale;
    ASSERT_TRUE(server.Write_Supplier_Config(locale.path()));
    FtpClient ftp(server.Account());
    QElapsedTimer orologio;
    orologio.start();
    try {
        ftp.retrieve(QStringLiteral("/Velmora/dbvelmora.zip"),
                     locale.filePath(QStringLiteral("dbvelmora.zip")));
        ADD_FAILURE() << "a terabyte was accepted";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpErrorKind::NoSpace) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("has no room for it"))) << e.message().toStdString();
    }
    EXPECT_LT(orologio.elapsed(), 30'000);

    // The update's downloads: nothing starts, not even the small news archive.
    Selezione scelta;
    scelta.database = true;
    scelta.news = true;
    const Esito_Scaricamento esito =
        Scarica_Aggiornamenti(ftp, InstallFolder(locale.path()), scelta, nullptr);
    EXPECT_TRUE(esito.spazioInsufficiente);
    EXPECT_TRUE(esito.scaricati.isEmpty());
    EXPECT_TRUE(esito.errori.join(QLatin1Char('|')).contains(QLatin1String("has no room for the updates")));
    EXPECT_EQ(Restanti(locale.path()), QStringList{QStringLiteral("FORNITORE.INI")});

    // A download that announces one size and is larger is cut at the announced size.
    ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/small.bin"), QByteArray(5000, 's')));
    try {
        ftp.retrieve(QStringLiteral("/Velmora/small.bin"), locale.filePath(QStringLiteral("small.bin")),
                     FtpClient::FileTime::Download, 4096);
        ADD_FAILURE() << "a file above its cap was accepted";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpErrorKind::TooLarge) << e.message().toStdString();
    }
    EXPECT_EQ(Restanti(locale.path()), QStringList{QStringLiteral("FORNITORE.INI")});
}

TEST(Limiti, AZipEntryThatWouldNotFitIsRefused) {
    QTemporaryDir dir;
    // 200 MB of zeros, a few hundred KB packed.
    const QString grande = dir.filePath(QStringLiteral("DATI.IDB"));
    Sparso(grande, 200LL * 1024 * 1024);
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-q"), QStringLiteral("a.zip"), QStringLiteral("DATI.IDB")});
    ASSERT_TRUE(zip.waitForFinished(120000));
    ASSERT_EQ(zip.exitCode(), 0);
    ASSERT_TRUE(QFile::remove(grande));
    const QString destinazione = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(destinazione));

    // As if the disk had only 50 MB left beyond the margin.
    ZipExtractor estrattore;
    estrattore.setFreeSpaceMargin(QStorageInfo(destinazione).bytesAvailable() - 50LL * 1024 * 1024);
    const ZipResult rifiutato =
        estrattore.extractAll(dir.filePath(QStringLiteral("a.zip")), destinazione, {});
    EXPECT_FALSE(rifiutato.ok);
    EXPECT_TRUE(rifiutato.error.contains(QLatin1String("does not fit"))) << rifiutato.error.toStdString();
    EXPECT_TRUE(Restanti(destinazione).isEmpty());

    estrattore.setFreeSpaceMargin(ZipExtractor::kFreeSpaceMargin);
    const ZipResult fatto = estrattore.extractAll(dir.filePath(QStringLiteral("a.zip")), destinazione, {});
    EXPECT_TRUE(fatto.ok) << fatto.error.toStdString();
    EXPECT_EQ(QFileInfo(destinazione + QStringLiteral("/DATI.IDB")).size(), 200LL * 1024 * 1024);
}

}  // namespace
}  // namespace velmora
