// The preparation and the downloads against a real FTP server.
#include "updates/Scaricamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Stampa_Qt.h"
#include "fixtures/Server_Ftp.h"
#include "platform/ftp/FtpConfig.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;

// What the preparation and the downloads report, in order.
class Registro final : public Eventi_Scaricamento {
public:
    // Each report is kept as "name bytes" so whole sequences compare as one list.
    void File(const QString& nome, qint64 byte) override {
        file << QStringLiteral("%1 %2").arg(nome).arg(byte);
    }
    void Totale(qint64 byte) override { totali << byte; }
    void Elenco(int fatti, int totale) override { elenchi << QStringLiteral("%1/%2").arg(fatti).arg(totale); }
    // Only the number of these reports is kept, not their content.
    void Offerte(const velmora::Offerte&) override { ++passi; }

    QStringList file;
    QList<qint64> totali;
    QStringList elenchi;
    int passi = 0;
};

class Scaricamento : public ::testing::Test {
protected:
    // Starts a server with the given options, creates its picture folder and the local IMAGES
    // folder, and opens a client on the server's account.
    void Avvia(Server_Ftp::Opzioni_Server opzioni = {}) {
        m_server = std::make_unique<Server_Ftp>(opzioni);
        ASSERT_TRUE(m_server->Is_Ready()) << m_server->Error_String().toStdString();
        ASSERT_TRUE(m_server->Make_Folder(QStringLiteral("Velmora/Images/Items")));
        m_ftp = std::make_unique<FtpClient>(m_server->Account(10));
        QDir().mkpath(m_cartella.path(QStringLiteral("IMAGES")));
    }

    void Offri() {
        // Two test files of different sizes, 64 KB and 192 KB, so a speed can be computed from
        // their difference.
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test1.zip"), QByteArray(64 * 1024, '1')));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test2.zip"), QByteArray(192 * 1024, '2')));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/dbvelmora.zip"), QByteArray(300 * 1024, 'd')));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/nwvelmora.zip"), QByteArray(20 * 1024, 'n')));
        // One picture the installation holds as it is, one it holds older, one it lacks.
        const QDateTime ora(QDate(2026, 11, 3), QTime(8, 15, 42), Qt::UTC);
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Images/Items/A1.JPG"), "uguale", ora));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Images/Items/A2.JPG"), "cambiata", ora));
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Images/Items/A3.JPG"), "nuova!", ora));
        Locale(QStringLiteral("IMAGES/A1.JPG"), "uguale", ora);
        // A2 has as many bytes as the server's copy but a time 30 days older, so only the time
        // marks it changed.
        Locale(QStringLiteral("IMAGES/A2.JPG"), "vecchia!", ora.addDays(-30));
    }

    // Writes a file in the installation; an invalid time leaves the time the write itself gave.
    void Locale(const QString& nome, const QByteArray& dati, const QDateTime& ora = QDateTime()) {
        QFile file(m_cartella.path(nome));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dati);
        file.flush();
        if (ora.isValid()) {
            file.setFileTime(ora, QFileDevice::FileModificationTime);
        }
    }

    QByteArray Leggi(const QString& nome) const {
        QFile file(m_cartella.path(nome));
        // An unreadable file reads as a marker that equals no expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Lists every dot-named entry in the installation folder and in IMAGES, so a test can require
    // that none is left.
    QStringList Nascosti() const {
        QStringList trovati;
        for (const QString& dove : {m_dir.path(), m_dir.filePath(QStringLiteral("IMAGES"))}) {
            trovati << QDir(dove).entryList({QStringLiteral(".*")},
                                            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        }
        return trovati;
    }

    QTemporaryDir m_dir;
    InstallFolder m_cartella{m_dir.path()};
    std::unique_ptr<Server_Ftp> m_server;
    std::unique_ptr<FtpClient> m_ftp;
};

TEST_F(Scaricamento, ThePreparationFindsSizesTheSpeedAndTheChangedPictures) {
    Avvia();
    Offri();
    Registro registro;
    // The observer receives the listing progress and the offers as they are found.
    const Offerte offerte = Prepara_Offerte(*m_ftp, m_cartella, &registro);
    EXPECT_TRUE(offerte.connesso);
    EXPECT_TRUE(offerte.secondiPerKb.has_value());
    EXPECT_EQ(offerte.database, 300 * 1024);
    EXPECT_EQ(offerte.news, 20 * 1024);
    ASSERT_TRUE(offerte.immaginiElencate);
    ASSERT_EQ(offerte.immagini.file.size(), 2);
    // Only A2 and A3 are wanted: A1 matches in size and time.
    EXPECT_EQ(offerte.immagini.file[0].nome, QStringLiteral("A2.JPG"));
    EXPECT_EQ(offerte.immagini.file[1].nome, QStringLiteral("A3.JPG"));
    // 8 bytes for A2 and 6 for A3.
    EXPECT_EQ(offerte.immagini.byte, 8 + 6);
    // One progress step per listed picture, three in all.
    EXPECT_EQ(registro.elenchi,
              QStringList({QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    // One preparation reports offers four times.
    EXPECT_EQ(registro.passi, 4);
    // The test files do not stay, nor does anything half-written.
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QStringLiteral("Test1.zip"))));
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QStringLiteral("Test2.zip"))));
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();

    // Test files of the same size in whole KB: the estimate is unknown, the rest works.
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test2.zip"), QByteArray(64 * 1024 + 300, '2')));
    // 64 × 1024 + 300 bytes still rounds to 64 KB, the size of Test1, so no speed follows; a null
    // observer is accepted.
    const Offerte uguali = Prepara_Offerte(*m_ftp, m_cartella, nullptr);
    EXPECT_FALSE(uguali.secondiPerKb.has_value());
    EXPECT_EQ(uguali.database, 300 * 1024);
    // The pictures are compared as before even without an estimate.
    EXPECT_EQ(uguali.immagini.file.size(), 2);

    // Nothing offered: sizes -1, shown as 0 Kb, and no picture folder on the server.
    ASSERT_TRUE(QDir(m_server->Path(QStringLiteral("Velmora"))).removeRecursively());
    ASSERT_TRUE(m_server->Make_Folder(QStringLiteral("Velmora")));
    // An empty Velmora folder: the connection works but nothing is there to offer.
    const Offerte niente = Prepara_Offerte(*m_ftp, m_cartella, nullptr);
    EXPECT_TRUE(niente.connesso);
    // -1 marks a file not found on the server.
    EXPECT_EQ(niente.database, -1);
    EXPECT_EQ(niente.news, -1);
    EXPECT_FALSE(niente.immaginiElencate);
    EXPECT_FALSE(niente.secondiPerKb.has_value());
}

TEST_F(Scaricamento, DownloadsArriveWholeAndPicturesKeepTheServersTime) {
    Avvia();
    Offri();
    Registro registro;
    // The four flags follow the order database, images, news, program, as the other selections in
    // this file show.
    const Selezione tutto{true, true, true, true};
    const Esito_Scaricamento esito = Scarica_Aggiornamenti(*m_ftp, m_cartella, tutto, &registro);
    EXPECT_TRUE(esito.connesso);
    EXPECT_TRUE(esito.errori.isEmpty()) << esito.errori.join(QLatin1Char('\n')).toStdString();
    // One total before any file: 307200 + 20480 + 14 = 327694 bytes.
    EXPECT_EQ(registro.totali, QList<qint64>{300 * 1024 + 20 * 1024 + 14});
    // Downloads go database, news, then the pictures in listing order.
    EXPECT_EQ(registro.file,
              QStringList({QStringLiteral("dbvelmora.zip 307200"), QStringLiteral("nwvelmora.zip 20480"),
                           QStringLiteral("A2.JPG 8"), QStringLiteral("A3.JPG 6")}));
    EXPECT_EQ(Leggi(QStringLiteral("dbvelmora.zip")), QByteArray(300 * 1024, 'd'));
    EXPECT_EQ(Leggi(QStringLiteral("nwvelmora.zip")), QByteArray(20 * 1024, 'n'));
    EXPECT_TRUE(QFileInfo::exists(m_cartella.path(QStringLiteral("AGGNEW.TXT"))));
    EXPECT_EQ(Leggi(QStringLiteral("IMAGES/A2.JPG")), QByteArray("cambiata"));
    EXPECT_EQ(Leggi(QStringLiteral("IMAGES/A3.JPG")), QByteArray("nuova!"));
    // The server's time is copied onto the local picture.
    EXPECT_EQ(QFileInfo(m_cartella.path(QStringLiteral("IMAGES/A3.JPG"))).lastModified().toUTC(),
              QDateTime(QDate(2026, 11, 3), QTime(8, 15, 42), Qt::UTC));
    // So the next listing finds nothing to fetch again.
    EXPECT_TRUE(Elenca_Immagini(*m_ftp, m_cartella, nullptr).file.isEmpty());
    // No hidden temporary file stays after the downloads.
    EXPECT_TRUE(Nascosti().isEmpty());
}

// An observer that aborts the running transfer once it has seen some bytes of it.
class Interruttore final : public FtpEvents {
public:
    explicit Interruttore(FtpClient& ftp) : m_ftp(ftp) {}
    // Aborts once any byte of the running transfer is reported, so the abort lands inside a file.
    void progress(const FtpProgress& p) override {
        if (p.done > 0) {
            m_ftp.abort();
        }
    }

private:
    FtpClient& m_ftp;
};

TEST_F(Scaricamento, AFailedOrAbortedDownloadNeverReplacesAGoodFile) {
    Server_Ftp::Opzioni_Server lento;
    // At 64 KB per second the 300 KB archive takes several seconds, leaving time for progress
    // reports to reach the observer.
    lento.throttleBytesPerSecond = 64 * 1024;
    Avvia(lento);
    Offri();
    // Good local copies that a failed transfer must leave as they are.
    Locale(QStringLiteral("dbvelmora.zip"), "buono");
    Locale(QStringLiteral("IMAGES/A3.JPG"), "buona");
    // A picture listed, then gone before its turn: noted, and the local one stays.
    Registro registro;
    // Deletes A3 on the server when A2 is reported, after the listing has already named A3.
    struct Sparisce final : Eventi_Scaricamento {
        Server_Ftp* server;
        void File(const QString& nome, qint64) override {
            if (nome == QLatin1String("A2.JPG")) {
                QFile::remove(server->Path(QStringLiteral("Velmora/Images/Items/A3.JPG")));
            }
        }
    } sparisce;
    sparisce.server = m_server.get();
    const Esito_Scaricamento esito =
        Scarica_Aggiornamenti(*m_ftp, m_cartella, Selezione{false, true, false, false}, &sparisce);
    // The missing picture becomes one error naming it and the run goes on: A2 still arrives.
    ASSERT_EQ(esito.errori.size(), 1);
    EXPECT_TRUE(esito.errori.first().contains(QStringLiteral("A3.JPG")));
    EXPECT_EQ(Leggi(QStringLiteral("IMAGES/A3.JPG")), QByteArray("buona"));
    EXPECT_EQ(Leggi(QStringLiteral("IMAGES/A2.JPG")), QByteArray("cambiata"));

    // An abort in the middle of the database archive: thrown, and the earlier archive stays.
    Interruttore interruttore(*m_ftp);
    // From now on the client reports progress to the observer.
    m_ftp->setEvents(&interruttore);
    try {
        Scarica_Aggiornamenti(*m_ftp, m_cartella, Selezione{true, false, true, false}, &registro);
        ADD_FAILURE() << "the abort was not thrown";
    } catch (const FtpError& e) {
        // The abort reaches the caller as an FtpError of kind Aborted, not as an entry among the
        // errors.
        EXPECT_EQ(e.kind(), FtpErrorKind::Aborted);
    }
    // Detached before the observer goes out of scope at the end of the test.
    m_ftp->setEvents(nullptr);
    EXPECT_EQ(Leggi(QStringLiteral("dbvelmora.zip")), QByteArray("buono"));
    // No news archive appears: the abort ends the run before the news, which comes after the
    // database.
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QStringLiteral("nwvelmora.zip"))));
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace velmora
