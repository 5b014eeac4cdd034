// The program version check: the control file, both modes against a real server, the digest.
#include "updates/Versione.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "Minisign.h"
#include "common/Stampa_Qt.h"
#include "fixtures/Server_Ftp.h"
#include "platform/ftp/FtpConfig.h"
#include "updates/Applica.h"
#include "updates/Offerte.h"

namespace velmora {
namespace {

// Builds a control file with CRLF line ends: a [Velmora] section with the version and the file
// count, then one numbered [FileN] section per entry with its name, its size taken from the data,
// a trailing "; bytes" comment and the digest as given. A caller that wants a wrong size must pass
// different data.
QByteArray Controllo(const QString& versione, const QList<std::tuple<QString, QByteArray, QString>>& file) {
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

// Lower-case hex SHA-256 of the data.
QString Digest(const QByteArray& dati) {
    return QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex());
}

TEST(Versione, ControlFileAndVersionOrder) {
    const QByteArray programma("nuovo programma");
    // The program's digest is given in upper case and the README's in lower case; both are read.
    const Controllo_Programma letto = Leggi_Controllo(Controllo(
        QStringLiteral("1.2.0.10"), {{QStringLiteral("Velmora_New"), programma, Digest(programma).toUpper()},
                                     {QStringLiteral("README.HTML"), "<p>", Digest("<p>")}}));
    EXPECT_EQ(letto.versione, QStringLiteral("1.2.0.10"));
    ASSERT_EQ(letto.file.size(), 2);
    EXPECT_EQ(letto.file[0].destinazione, QStringLiteral("Velmora_New"));
    EXPECT_EQ(letto.file[0].byte, programma.size());
    // The new program is marked executable and the README is not.
    EXPECT_TRUE(letto.file[0].eseguibile);
    EXPECT_FALSE(letto.file[1].eseguibile);
    // The digest is kept as the 32 raw bytes, not as hex text.
    EXPECT_EQ(letto.file[1].sha256, QCryptographicHash::hash("<p>", QCryptographicHash::Sha256));

    // Each malformed control file, written with bare LF line ends, must be refused with an
    // Errore_Controllo whose text contains the given word.
    const struct {
        const char* cosa;
        QByteArray testo;
        const char* errore;
    } sbagliati[] = {
        {"no version", "[Velmora]\nFiles=1\n", "Version"},
        {"three numbers", "[Velmora]\nVersion=1.2.3\nFiles=1\n", "four numbers"},
        {"no files", "[Velmora]\nVersion=1.2.3.4\nFiles=0\n", "Files="},
        {"missing section", "[Velmora]\nVersion=1.2.3.4\nFiles=1\n", "[File1]"},
        {"short digest", "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=a.pdf\nSize=1\nSHA256=abcd\n",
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
         "[Velmora]\nVersion=1.2.3.4\nFiles=1\n[File1]\nName=a.pdf\nSize=-4\nSHA256=" + QByteArray(64, 'a') +
             "\n",
         "Size="},
        {"no key", "[Velmora]\nVersion\n", "key=value"},
    };
    // A text that reads without throwing counts as a failure.
    for (const auto& s : sbagliati) {
        SCOPED_TRACE(s.cosa);
        try {
            Leggi_Controllo(s.testo);
            ADD_FAILURE() << "accepted";
        } catch (const Errore_Controllo& e) {
            EXPECT_TRUE(e.Testo().contains(QLatin1String(s.errore))) << e.Testo().toStdString();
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

// Each test gets a running server with the Velmora/UpdateExe folder, a client on its account and a
// temporary installation folder.
class VersioneServer : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = std::make_unique<fixtures::Server_Ftp>();
        ASSERT_TRUE(m_server->Is_Ready()) << m_server->Error_String().toStdString();
        ASSERT_TRUE(m_server->Make_Folder(QStringLiteral("Velmora/UpdateExe")));
        m_ftp = std::make_unique<FtpClient>(m_server->Account(5));
    }

    // Publishes the program as Velmora_New and a control file of the given version that names it
    // with the given digest.
    void Pubblica(const QString& versione, const QByteArray& programma, const QString& firma) {
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
        ASSERT_TRUE(
            m_server->Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
                              Controllo(versione, {{QStringLiteral("Velmora_New"), programma, firma}})));
    }

    // The update log's content, or empty when none was written.
    QByteArray Log() const {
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
    Pubblica(QStringLiteral("1.0.0.7"), programma, Digest(programma));
    const struct {
        const char* corrente;
        bool disponibile;
    } casi[] = {{"1.0.0.6", true}, {"1.0.0.7", false}, {"1.0.1.0", false}};
    // An older current version finds the update available; the same or a newer one does not. In
    // every case the offered version is reported and there is no error.
    for (const auto& c : casi) {
        const Esito_Programma esito = Aggiorna_Programma(Modo_Programma::Solo_Controllo, *m_ftp, m_cartella,
                                                         QString::fromLatin1(c.corrente));
        EXPECT_EQ(esito.risultato, c.disponibile) << c.corrente << " " << esito.errore.toStdString();
        EXPECT_EQ(esito.versione, QStringLiteral("1.0.0.7"));
        EXPECT_TRUE(esito.errore.isEmpty());
    }
    // The check alone downloads no program file.
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile))));
    EXPECT_TRUE(Log().contains("The control file offers version 1.0.0.7: newer"));
    // Nothing is left behind in the installation folder but the log.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromLatin1(kLogAggiornamento)});

    // An unreachable server, or no control file: no update, said in the log.
    ASSERT_TRUE(QFile::remove(m_server->Path(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"))));
    // Without a control file the check offers nothing.
    EXPECT_FALSE(Aggiorna_Programma(Modo_Programma::Solo_Controllo, *m_ftp, m_cartella, QStringLiteral("1.0.0.1"))
                     .risultato);
    // From here on the server no longer answers.
    m_server->Kill();
    const Esito_Programma irraggiungibile =
        Aggiorna_Programma(Modo_Programma::Solo_Controllo, *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
    EXPECT_FALSE(irraggiungibile.risultato);
    // An unreachable server yields an error text and a "Failed: " line in the log rather than an
    // exception.
    EXPECT_FALSE(irraggiungibile.errore.isEmpty());
    EXPECT_TRUE(Log().contains("Failed: "));
}

TEST_F(VersioneServer, UpdateNowChecksEverySizeAndDigestBeforeInstalling) {
    const QByteArray programma = QByteArray("#!/bin/sh\necho nuovo\n") + QByteArray(200000, '#');
    const QString nuovo = m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile));
    // A digest that does not match, then a size that does not: nothing is installed.
    QByteArray altro = programma;
    // One changed byte makes the published digest differ from the program's.
    altro[100] = 'X';
    // First pass: a wrong digest, refused with SHA-256 in the error. Second pass: the right digest
    // but a size one byte larger, refused with "bytes instead of".
    for (const QString& firma : {Digest(altro), Digest(programma)}) {
        // True on the second pass, where only the size is wrong.
        const bool taglia = firma == Digest(programma);
        Pubblica(QStringLiteral("9.0.0.0"), programma, firma);
        if (taglia) {
            // The control file announces one byte more than the server holds.
            ASSERT_TRUE(
                m_server->Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
                                  Controllo(QStringLiteral("9.0.0.0"),
                                            {{QStringLiteral("Velmora_New"), programma + "x", firma}})));
        }
        const Esito_Programma esito =
            Aggiorna_Programma(Modo_Programma::Sempre, *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
        EXPECT_FALSE(esito.risultato);
        EXPECT_TRUE(
            esito.errore.contains(taglia ? QStringLiteral("bytes instead of") : QStringLiteral("SHA-256")))
            << esito.errore.toStdString();
        // A refused download leaves no new program file behind.
        EXPECT_FALSE(QFileInfo::exists(nuovo));
    }
    EXPECT_TRUE(Log().contains("does not match its SHA-256"));

    // Good: the new program file waits, executable, for the shutdown's replacement.
    Pubblica(QStringLiteral("9.0.0.0"), programma, Digest(programma));
    // Sempre installs because the offer is newer than 1.0.0.1.
    const Esito_Programma esito =
        Aggiorna_Programma(Modo_Programma::Sempre, *m_ftp, m_cartella, QStringLiteral("1.0.0.1"));
    EXPECT_TRUE(esito.risultato) << esito.errore.toStdString();
    // The installed list names the one file written.
    EXPECT_EQ(esito.installati, QStringList{nuovo});
    QFile file(nuovo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), programma);
    // The new program can be run as it lies.
    EXPECT_TRUE(QFileInfo(nuovo).isExecutable());
    EXPECT_TRUE(Log().contains("Version 9.0.0.0 is ready"));
    // No temporary folder stays.
    EXPECT_TRUE(QDir(m_dir.path())
                    .entryList({QStringLiteral(".aggiornamento-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());

    // Not newer: nothing to do, and that is no error.
    QFile::remove(nuovo);
    // Sempre with the same version installs nothing and still reports success.
    const Esito_Programma uguale =
        Aggiorna_Programma(Modo_Programma::Sempre, *m_ftp, m_cartella, QStringLiteral("9.0.0.0"));
    EXPECT_TRUE(uguale.risultato);
    EXPECT_FALSE(QFileInfo::exists(nuovo));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Adds three signing keys, made in their own temporary folder, to the server fixture.
class VersioneFirmata : public VersioneServer {
protected:
    void SetUp() override {
        VersioneServer::SetUp();
        // The members hold what Chiave returns for each name, which Chiavi writes as UpdateKey
        // values.
        m_vecchia = m_minisign.Chiave(QStringLiteral("vecchia"));
        m_nuova = m_minisign.Chiave(QStringLiteral("nuova"));
        m_altra = m_minisign.Chiave(QStringLiteral("altra"));
    }
    // Writes the supplier configuration into the installation with one UpdateKey line of
    // comma-separated keys.
    void Chiavi(const QString& valore) {
        ASSERT_TRUE(m_server->Write_Supplier_Config(m_dir.path(), {QStringLiteral("UpdateKey=") + valore}));
    }
    // The control file's path on the server; its signature lies beside it with ".minisig"
    // appended.
    QString Inf() const { return m_server->Path(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF")); }
    QString Nuovo() const { return m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile)); }

    QTemporaryDir m_chiavi;
    Minisign m_minisign{m_chiavi.path()};
    QString m_vecchia;
    QString m_nuova;
    QString m_altra;
};

TEST_F(VersioneFirmata, TheControlFileMustBeSignedWithAKnownKey) {
    const QByteArray programma = QByteArray("#!/bin/sh\necho firmato\n") + QByteArray(5000, '#');
    Pubblica(QStringLiteral("9.0.0.0"), programma, Digest(programma));
    const QString firma = Inf() + QStringLiteral(".minisig");
    // Removes any earlier new program, then updates with a client built from the account read from
    // the installation's configuration.
    const auto aggiorna = [&] {
        QFile::remove(Nuovo());
        FtpClient ftp(readFtpAccount(m_cartella));
        return Aggiorna_Programma(Modo_Programma::Sempre, ftp, m_cartella, QStringLiteral("1.0.0.1"));
    };

    // A key change: the supplier signs with its new key while customers still know the old one too.
    Chiavi(m_vecchia + QStringLiteral(",") + m_nuova);
    // Both signature forms made with the new key pass while the configuration lists both old and
    // new keys.
    for (const bool legacy : {false, true}) {
        m_minisign.Firma(Inf(), QStringLiteral("nuova"), legacy);
        const Esito_Programma esito = aggiorna();
        EXPECT_TRUE(esito.risultato) << legacy << " " << esito.errore.toStdString();
        EXPECT_TRUE(QFileInfo::exists(Nuovo()));
    }

    // The good signature's lines are kept so a case can alter one of them.
    QFile originale(firma);
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = originale.readAll().split('\n');
    originale.close();
    // Each case spoils the signature another way and gives a word the error must contain.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        const char* errore;
    } rifiuti[] = {
        {"another key", [&] { m_minisign.Firma(Inf(), QStringLiteral("altra")); }, "not a known update key"},
        {"no signature", [&] { QFile::remove(firma); }, "not signed"},
        {"damaged trusted comment",
         [&] {
             QList<QByteArray> r = righe;
             // The third line, the trusted comment, is replaced while the rest stays as signed.
             r[2] = "trusted comment: version 9.0.0.0 for everyone";
             ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF.minisig"),
                                           r.join('\n')));
         },
         "trusted comment"},
        {"control file changed after signing",
         [&] {
             m_minisign.Firma(Inf(), QStringLiteral("nuova"));
             QFile f(Inf());
             ASSERT_TRUE(f.open(QIODevice::Append));
             // A section appended after signing changes the signed bytes.
             f.write("\r\n[File2]\r\nName=x.pdf\r\nSize=1\r\nSHA256=" + QByteArray(64, 'a') + "\r\n");
         },
         "does not match"},
    };
    for (const auto& r : rifiuti) {
        SCOPED_TRACE(r.caso);
        // Each case starts from a freshly published program and control file.
        Pubblica(QStringLiteral("9.0.0.0"), programma, Digest(programma));
        r.prepara();
        const Esito_Programma esito = aggiorna();
        EXPECT_FALSE(esito.risultato);
        // These refusals are flagged as rejected signatures, apart from other errors.
        EXPECT_TRUE(esito.firmaRifiutata);
        EXPECT_TRUE(esito.errore.contains(QLatin1String(r.errore))) << esito.errore.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Nuovo()));
        // The check alone offers nothing either.
        FtpClient ftp(readFtpAccount(m_cartella));
        // The check mode refuses the same control file too.
        EXPECT_FALSE(Aggiorna_Programma(Modo_Programma::Solo_Controllo, ftp, m_cartella, QStringLiteral("1.0.0.1"))
                         .risultato);
    }
    EXPECT_TRUE(Log().contains("Failed: the signature of the control file is not valid"));

    // Without a key the program goes on as before, and says so in the log.
    ASSERT_TRUE(m_server->Write_Supplier_Config(m_dir.path()));
    // With no UpdateKey line the unsigned control file is accepted and the log notes that updates
    // are not signed.
    Pubblica(QStringLiteral("9.0.0.0"), programma, Digest(programma));
    EXPECT_TRUE(aggiorna().risultato);
    EXPECT_TRUE(Log().contains("Updates are not signed"));
}

// Destinazione_Ammessa accepts the new program, with or without .exe, and HTML or PDF documents in
// any case.
TEST_F(VersioneServer, OnlyTheNewProgramAndDocumentationMayBeTargets) {
    const QByteArray dati("x");
    const QStringList ammessi = {QStringLiteral("Velmora_New"), QStringLiteral("Velmora_New.exe"),
                                 QStringLiteral("readme.html"), QStringLiteral("Manuale.PDF"),
                                 QStringLiteral("novita.html")};
    for (const QString& nome : ammessi) {
        EXPECT_TRUE(Destinazione_Ammessa(nome)) << nome.toStdString();
    }
    // Refused are configuration files, libraries, archives, the database, the program name itself
    // and scripts. So are names ending in a dot or blank, Windows device names even with an
    // extension or a blank, an empty stem, a path, and a name ending in .exe that is not the new
    // program.
    const QStringList vietati = {QStringLiteral("FORNITORE.INI"), QStringLiteral("libfbclient.so.2"),
                                 QStringLiteral("FB2.zip"),       QStringLiteral("GDS32.DLL"),
                                 QStringLiteral("VELMORA.INI"),   QStringLiteral("DATI.IDB"),
                                 QStringLiteral("Velmora"),       QStringLiteral("delapp.sh"),
                                 QStringLiteral("README.HTML."),  QStringLiteral("manuale.pdf "),
                                 QStringLiteral("CON"),           QStringLiteral("nul.pdf"),
                                 QStringLiteral("COM1.html"),     QStringLiteral("LPT9.pdf"),
                                 QStringLiteral("aux .html"),     QStringLiteral(".pdf"),
                                 QStringLiteral("a/b.pdf"),       QStringLiteral("x.pdf.exe")};
    for (const QString& nome : vietati) {
        EXPECT_FALSE(Destinazione_Ammessa(nome)) << nome.toStdString();
    }
    // Plain names refuse the same trailing dots, blanks and device names, pictures included.
    for (const char* nome : {"A1.JPG.", "A1.JPG ", "con.jpg", "PRN", "CONOUT$", "com3.JPG"}) {
        // Nome_Semplice applies the same trailing-character and device-name checks to every plain
        // name, pictures included.
        EXPECT_FALSE(Nome_Semplice(QString::fromLatin1(nome))) << nome;
    }
    // Only exact device names count: CONTO is no CON, and COM10 is no device name.
    EXPECT_TRUE(Nome_Semplice(QStringLiteral("CONTO.JPG")));
    EXPECT_TRUE(Nome_Semplice(QStringLiteral("COM10.JPG")));

    // A control file naming one forbidden target among good ones is refused whole.
    ASSERT_TRUE(m_server->Write_Supplier_Config(m_dir.path()));
    const QByteArray programma("#!/bin/sh\n");
    for (const char* vietato : {"FORNITORE.INI", "libfbclient.so.2", "FB2.zip", "CON.pdf", "manuale.pdf."}) {
        SCOPED_TRACE(vietato);
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
        // A second file whose content is later looked for in FORNITORE.INI.
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/altro"), "host=evil.example"));
        QByteArray testo =
            Controllo(QStringLiteral("9.0.0.0"),
                      {{QStringLiteral("Velmora_New"), programma, Digest(programma)},
                       {QStringLiteral("altro"), "host=evil.example", Digest("host=evil.example")}});
        // Adds a Target line to the second section only, so the first entry stays valid.
        testo.replace("Name=altro\r\n", "Name=altro\r\nTarget=" + QByteArray(vietato) + "\r\n");
        ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"), testo));
        FtpClient ftp(readFtpAccount(m_cartella));
        const Esito_Programma esito =
            Aggiorna_Programma(Modo_Programma::Sempre, ftp, m_cartella, QStringLiteral("1.0.0.1"));
        EXPECT_FALSE(esito.risultato);
        // Depending on the name, the refusal comes from the target list or from the plain-name
        // rule.
        EXPECT_TRUE(esito.errore.contains(QLatin1String("cannot be replaced by an update")) ||
                    esito.errore.contains(QLatin1String("is not a plain file name")))
            << esito.errore.toStdString();
        // Nothing is installed, not even the valid first file, and the named targets stay
        // untouched.
        EXPECT_TRUE(esito.installati.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile))));
        QFile fornitore(m_cartella.path(QStringLiteral("FORNITORE.INI")));
        ASSERT_TRUE(fornitore.open(QIODevice::ReadOnly));
        EXPECT_FALSE(fornitore.readAll().contains("evil"));
        EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QStringLiteral("libfbclient.so.2"))));
    }
}

TEST_F(VersioneServer, AHugeControlFileIsNotRead) {
    ASSERT_TRUE(m_server->Write_Supplier_Config(m_dir.path()));
    // 10 GB that take no room: a sparse file on the server.
    QFile enorme(m_server->Path(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    // Resizing without writing leaves the file sparse where the file system allows it.
    ASSERT_TRUE(enorme.resize(10LL * 1024 * 1024 * 1024));
    enorme.close();
    // First the server announces the size, then it refuses SIZE, so the limit must also hold while
    // counting the bytes received.
    for (const bool rifiutaSize : {false, true}) {
        SCOPED_TRACE(rifiutaSize);
        // The original server stays alive in a local while a second one serves the same root with
        // other options; it returns to the fixture at the end.
        std::unique_ptr<fixtures::Server_Ftp> server = std::move(m_server);
        fixtures::Server_Ftp::Opzioni_Server opzioni;
        opzioni.root = server->Root();
        // A server that announces no size: the bytes are counted as they arrive.
        opzioni.refuseSize = rifiutaSize;
        fixtures::Server_Ftp altro(opzioni);
        ASSERT_TRUE(altro.Is_Ready());
        FtpClient ftp(altro.Account(5));
        const Esito_Programma esito =
            Aggiorna_Programma(Modo_Programma::Solo_Controllo, ftp, m_cartella, QStringLiteral("1.0.0.1"));
        EXPECT_FALSE(esito.risultato);
        // Either way the control file is refused by its size, not read.
        EXPECT_TRUE(esito.errore.contains(QLatin1String("larger than the 1048576 bytes allowed")))
            << esito.errore.toStdString();
        m_server = std::move(server);
    }
    // Only the supplier configuration and the log remain: no part of the huge file is kept.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("FORNITORE.INI"), QString::fromLatin1(kLogAggiornamento)}));
}

// A folder nobody may write, also root (the immutable flag); empty when none can be had here.
QString Cartella_Bloccata(const QString& percorso) {
    QDir().mkpath(percorso);
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Clearing the write bits does not stop root, so the immutable flag is tried only when the
    // folder still takes writes.
    if (Cartella_Scrivibile(percorso)) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), percorso});
    }
    // Checked again, since chattr may be missing or refused.
    return Cartella_Scrivibile(percorso) ? QString() : percorso;
}

TEST_F(VersioneServer, AnInstalledPackageIsNotUpdatedByTheProgram) {
    const QString bin = Cartella_Bloccata(m_dir.path() + QStringLiteral("/usr-bin"));
    if (bin.isEmpty()) {
        GTEST_SKIP() << "no folder here is closed to this user";
    }
    // Restores the flag and the write permission when the test ends, so the temporary folder can
    // be removed.
    struct Sblocca {
        QString p;
        ~Sblocca() {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), p});
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } guardia{bin};
    const QByteArray programma(3000, 'p');
    Pubblica(QStringLiteral("9.0.0.0"), programma, Digest(programma));
    for (const Modo_Programma modo : {Modo_Programma::Solo_Controllo, Modo_Programma::Sempre}) {
        // The locked folder is passed as the program's folder; both modes stop there.
        const Esito_Programma esito = Aggiorna_Programma(modo, *m_ftp, m_cartella,
                                                         QStringLiteral("1.0.0.1"), nullptr, bin);
        EXPECT_FALSE(esito.risultato) << static_cast<int>(modo);
        // The refusal is marked as a system install, and the log points to the package manager.
        EXPECT_TRUE(esito.daSistema) << static_cast<int>(modo);
    }
    EXPECT_FALSE(QFileInfo::exists(m_cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile))));
    EXPECT_TRUE(Log().contains("package manager"));
    // The same program in a folder it may write is updated.
    const Esito_Programma libera = Aggiorna_Programma(Modo_Programma::Sempre, *m_ftp, m_cartella,
                                                      QStringLiteral("1.0.0.1"), nullptr, m_dir.path());
    // The same call with a writable folder installs, and byte equals the program's size.
    EXPECT_TRUE(libera.risultato) << libera.errore.toStdString();
    EXPECT_EQ(libera.byte, programma.size());
}

}  // namespace
}  // namespace velmora
