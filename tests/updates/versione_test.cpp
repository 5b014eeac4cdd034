// The program version check: the control file, both modes against a real server, the digest.
#include "updates/Versione.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Stampa_Qt.h"
#include "fixtures/Server_Ftp.h"
#include "updates/Applica.h"

namespace velmora {
namespace {

QByteArray controllo(const QString& versione, const QList<std::tuple<QString, QByteArray, QString>>& file) {
    QByteArray testo = "; Velmora program update\r\n[Velmora]\r\nVersion=" + versione.toLatin1() +
                       "\r\nFiles=" + QByteArray::number(file.size()) + "\r\n";
    int i = 0;
    for (const auto& [nome, dati, digest] : file) {
        testo += "\r\n[File" + QByteArray::number(++i) + "]\r\nName=" + nome.toLatin1() +
                 "\r\nSize=" + QByteArray::number(dati.size()) + "   ; bytes\r\nSHA256=" + digest.toLatin1() +
                 "\r\n";
    }
    return testo;
}

QString digest(const QByteArray& dati) {
    return QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex());
}

TEST(Versione, ControlFileAndVersionOrder) {
    const QByteArray programma("nuovo programma");
    const Controllo_Programma letto = Leggi_Controllo(controllo(
        QStringLiteral("1.2.0.10"), {{QStringLiteral("Velmora_New"), programma, digest(programma).toUpper()},
                                     {QStringLiteral("README.HTML"), "<p>", digest("<p>")}}));
    EXPECT_EQ(letto.versione, QStringLiteral("1.2.0.10"));
    ASSERT_EQ(letto.file.size(), 2);
    EXPECT_EQ(letto.file[0].destinazione, QStringLiteral("Velmora_New"));
    EXPECT_EQ(letto.file[0].byte, programma.size());
    EXPECT_TRUE(letto.file[0].eseguibile);
    EXPECT_FALSE(letto.file[1].eseguibile);
    EXPECT_EQ(letto.file[1].sha256, QCryptographicHash::hash("<p>", QCryptographicHash::Sha256));

    const struct {
        const char* cosa;
        QByteArray testo;
        const char* errore;
    } sbagliati[] = {
        {"no version", "[Velmora]\nFiles=1\n", "Version"},
        {"three numbers", "[Velmora]\nVersion=1.2.3\nFiles=1\n", "four numbers"},
        {"no files", "[Velmora]\nVersion=1.2.3.4\nFiles=0\n", "Files="},
        {"missing section", "[Velmora]\nVersion=1.2.3.4\nFiles=1\n", "[File1]"},
        {"short digest", "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=a\nSize=1\nSHA256=abcd\n",
         "SHA256"},
        {"a path",
         "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=../a\nSize=1\nSHA256=" + QByteArray(64, 'a') +
             "\n",
         "plain file name"},
        {"the database",
         "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=a\nTarget=dati.idb\nSize=1\nSHA256=" +
             QByteArray(64, 'a') + "\n",
         "cannot be replaced"},
        {"a bad size",
         "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=a\nSize=-4\nSHA256=" + QByteArray(64, 'a') +
             "\n",
         "Size="},
        {"no key", "[Velmora]\nVersion\n", "key=value"},
    };
    for (const auto& s : sbagliati) {
        SCOPED_TRACE(s.cosa);
        try {
            Leggi_Controllo(s.testo);
            ADD_FAILURE() << "accepted";
        } catch (const Errore_Controllo& e) {
            EXPECT_TRUE(e.testo().contains(QLatin1String(s.errore))) << e.testo().toStdString();
        }
    }

    const struct {
        const char* offerta;
        const char* corrente;
        bool successiva;
    } versioni[] = {{"1.0.0.2", "1.0.0.1", true},  {"1.0.0.10", "1.0.0.9", true},
                    {"2.0.0.0", "1.9.9.9", true},  {"1.0.0.1", "1.0.0.1", false},
                    {"1.0.0.0", "1.0.0.1", false}, {"1.0.0", "0.0.0.1", false},
                    {"1.x.0.1", "1.0.0.0", false}, {"1.0.0.70000", "1.0.0.1", false}};
    for (const auto& v : versioni) {
        EXPECT_EQ(Versione_Successiva(QString::fromLatin1(v.offerta), QString::fromLatin1(v.corrente)),
                  v.successiva)
            << v.offerta << " vs " << v.corrente;
    }
}

class VersioneServer : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = std::make_unique<fixtures::Server_Ftp>();
        ASSERT_TRUE(m_server->isReady()) << m_server->errorString().toStdString();
        ASSERT_TRUE(m_server->makeFolder(QStringLiteral("Velmora/UpdateExe")));
        m_ftp = std::make_unique<FtpClient>(m_server->account(5));
    }

    void pubblica(const QString& versione, const QByteArray& programma, const QString& firma) {
        ASSERT_TRUE(m_server->putFile(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
        ASSERT_TRUE(
            m_server->putFile(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
                              controllo(versione, {{QStringLiteral("Velmora_New"), programma, firma}})));
    }

    QByteArray log() const {
        QFile file(m_cartella.path(QString::fromLatin1(kLogAggiornamento)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    InstallFolder m_cartella{m_dir.path()};
    std::unique_ptr<fixtures::Server_Ftp> m_server;
    std::unique_ptr<FtpClient> m_ftp;
};

TEST_F(VersioneServer, CheckOnlyComparesVersionsAndInstallsNothing) {
    const QByteArray programma(300000, 'p');
    pubblica(QStringLiteral("1.0.0.7"), programma, digest(programma));
    const struct {
        const char* corrente;
        bool disponibile;
    } casi[] = {{"1.0.0.6", true}, {"1.0.0.7", false}, {"1.0.1.0", false}};
    for (const auto& c : casi) {
        const Esito_Programma esito = Aggiorna_Programma(QStringLiteral("SOLOCTR"), *m_ftp, m_cartella,
                                                         QString::fromLatin1(c.corrente));
        EXPECT_EQ(esito.risultato, c.disponibile) << c.corrente << " " << esito.errore.toStdString();
        EXPECT_EQ(esito.versione, QStringLiteral("1.0.0.7"));
        EXPECT_TRUE(esito.errore.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile))));
    EXPECT_TRUE(log().contains("The control file offers version 1.0.0.7: newer"));
    // Nothing is left behind in the installation folder but the log.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromLatin1(kLogAggiornamento)});

    // An unreachable server, or no control file: no update, said in the log.
    ASSERT_TRUE(QFile::remove(m_server->path(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"))));
    EXPECT_FALSE(Aggiorna_Programma(QStringLiteral("SOLOCTR"), *m_ftp, m_cartella, QStringLiteral("1.0.0.1"))
                     .risultato);
    m_server->kill();
    const Esito_Programma irraggiungibile =
        Aggiorna_Programma(QStringLiteral("SOLOCTR"), *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
    EXPECT_FALSE(irraggiungibile.risultato);
    EXPECT_FALSE(irraggiungibile.errore.isEmpty());
    EXPECT_TRUE(log().contains("Failed: "));
}

TEST_F(VersioneServer, UpdateNowChecksEverySizeAndDigestBeforeInstalling) {
    const QByteArray programma = QByteArray("#!/bin/sh\necho nuovo\n") + QByteArray(200000, '#');
    const QString nuovo = m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile));
    // A digest that does not match, then a size that does not: nothing is installed.
    QByteArray altro = programma;
    altro[100] = 'X';
    for (const QString& firma : {digest(altro), digest(programma)}) {
        const bool taglia = firma == digest(programma);
        pubblica(QStringLiteral("9.0.0.0"), programma, firma);
        if (taglia) {
            // The control file announces one byte more than the server holds.
            ASSERT_TRUE(
                m_server->putFile(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
                                  controllo(QStringLiteral("9.0.0.0"),
                                            {{QStringLiteral("Velmora_New"), programma + "x", firma}})));
        }
        const Esito_Programma esito =
            Aggiorna_Programma(QStringLiteral("SEMPRE"), *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
        EXPECT_FALSE(esito.risultato);
        EXPECT_TRUE(
            esito.errore.contains(taglia ? QStringLiteral("bytes instead of") : QStringLiteral("SHA-256")))
            << esito.errore.toStdString();
        EXPECT_FALSE(QFileInfo::exists(nuovo));
    }
    EXPECT_TRUE(log().contains("does not match its SHA-256"));

    // Good: the new program file waits, executable, for the shutdown's replacement.
    pubblica(QStringLiteral("9.0.0.0"), programma, digest(programma));
    const Esito_Programma esito =
        Aggiorna_Programma(QStringLiteral("SEMPRE"), *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
    EXPECT_TRUE(esito.risultato) << esito.errore.toStdString();
    EXPECT_EQ(esito.installati, QStringList{nuovo});
    QFile file(nuovo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), programma);
    EXPECT_TRUE(QFileInfo(nuovo).isExecutable());
    EXPECT_TRUE(log().contains("Version 9.0.0.0 is ready"));
    // No temporary folder stays.
    EXPECT_TRUE(QDir(m_dir.path())
                    .entryList({QStringLiteral(".aggiornamento-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());

    // Not newer: nothing to do, and that is no error.
    QFile::remove(nuovo);
    const Esito_Programma uguale =
        Aggiorna_Programma(QStringLiteral("SEMPRE"), *m_ftp, m_cartella, QStringLiteral("9.0.0.0"));
    EXPECT_TRUE(uguale.risultato);
    EXPECT_FALSE(QFileInfo::exists(nuovo));
}

}  // namespace
}  // namespace velmora
