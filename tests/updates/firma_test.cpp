// Update signatures: files signed by the real minisign command, checked by the program's own
// verification (libsodium), and the demo supplier's signer checked by minisign.
#include "updates/Firma.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Stampa_Qt.h"

namespace velmora {
namespace {

// Fixture giving each test a fresh temporary folder (m_dir) where the minisign keys, the signed
// files and their .minisig files all live, so the helpers below find one another's output by name
// alone.
class Firma : public ::testing::Test {
protected:
    // A key pair made by minisign -G, without a password; returns the public key's base64 line.
    QString Nuova_Chiave(const QString& nome) {
        const QString pub = m_dir.filePath(nome + QStringLiteral(".pub"));
        const QString key = m_dir.filePath(nome + QStringLiteral(".key"));
        // -W makes the key without a password, -f lets it overwrite an existing key file, and the
        // public and secret key files are named after `nome` in m_dir so Firma_File can find the
        // secret key by that same name.
        Esegui({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"), QStringLiteral("-p"), pub,
                QStringLiteral("-s"), key});
        QFile file(pub);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The second line of the .pub file (index 1) holds the base64 key; the first is a comment
        // line. A missing line gives an empty string.
        return QString::fromLatin1(file.readAll().split('\n').value(1)).trimmed();
    }

    // minisign -S (prehashed, "ED") or -S -l (legacy, "Ed") of `file` with the named key.
    void Firma_File(const QString& file, const QString& chiave, bool legacy = false) {
        // The -t text becomes the trusted comment that the verification must report back unchanged
        // in commentoFidato.
        QStringList argomenti{QStringLiteral("-S"),
                              QStringLiteral("-s"),
                              m_dir.filePath(chiave + QStringLiteral(".key")),
                              QStringLiteral("-m"),
                              file,
                              QStringLiteral("-t"),
                              QStringLiteral("Velmora test update")};
        if (legacy) {
            argomenti << QStringLiteral("-l");
        }
        Esegui(argomenti);
    }

    // Standard input comes from the null device, so minisign cannot wait on a prompt; the run gets
    // 60 seconds, and on a wrong exit code its stderr is printed with the failure.
    void Esegui(const QStringList& argomenti, int atteso = 0) {
        QProcess minisign;
        minisign.setStandardInputFile(QProcess::nullDevice());
        minisign.start(QStringLiteral("minisign"), argomenti);
        ASSERT_TRUE(minisign.waitForFinished(60000));
        ASSERT_EQ(minisign.exitCode(), atteso) << minisign.readAllStandardError().toStdString();
    }

    QString Scrivi(const QString& nome, const QByteArray& dati) {
        const QString percorso = m_dir.filePath(nome);
        QFile file(percorso);
        // Truncate makes a rewrite of an existing name replace its whole content; the path is
        // returned even if opening fails.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dati);
        return percorso;
    }

    static QByteArray Leggi(const QString& percorso) {
        QFile file(percorso);
        // An unreadable file gives an empty array, which the checks then see as a missing or empty
        // signature.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each text goes through Leggi_Chiave; one that cannot be read is reported as a failure and
    // left out, so the list may be shorter than `testi`.
    static QList<Chiave_Aggiornamento> Chiavi(const QStringList& testi) {
        QList<Chiave_Aggiornamento> out;
        for (const QString& t : testi) {
            const std::optional<Chiave_Aggiornamento> c = Leggi_Chiave(t);
            EXPECT_TRUE(c.has_value()) << t.toStdString();
            if (c) {
                out << *c;
            }
        }
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_F(Firma, MinisignSignaturesAreCheckedAsMinisignDoes) {
    const QString a = Nuova_Chiave(QStringLiteral("a"));
    const QString b = Nuova_Chiave(QStringLiteral("b"));
    const QByteArray dati(300000, 'x');
    const QString prehashed = Scrivi(QStringLiteral("dbvelmora.zip"), dati);
    const QString legacy = Scrivi(QStringLiteral("UpdateVelmora.INF"), "[Velmora]\r\nVersion=1.0.0.2\r\n");
    Firma_File(prehashed, QStringLiteral("a"));
    Firma_File(legacy, QStringLiteral("a"), true);
    // The second line of a .minisig is base64; its first two decoded bytes name the algorithm,
    // "ED" for prehashed and "Ed" for legacy.
    const auto algoritmo = [](const QString& firmato) {
        return QByteArray::fromBase64(Leggi(firmato + QStringLiteral(".minisig")).split('\n').value(1))
            .left(2);
    };
    ASSERT_EQ(algoritmo(prehashed), QByteArray("ED"));
    ASSERT_EQ(algoritmo(legacy), QByteArray("Ed"));

    // Both signing modes must pass the same three cases: the right key alone, the right key after
    // another one, and only the wrong key.
    for (const QString& file : {prehashed, legacy}) {
        SCOPED_TRACE(file.toStdString());
        const Esito_Firma buona = Verifica_File_Firmato(file, Chiavi({a}));
        EXPECT_TRUE(buona.valida) << buona.errore.toStdString();
        EXPECT_EQ(buona.commentoFidato, QStringLiteral("Velmora test update"));
        // A change of key: the old and the new key are both known.
        EXPECT_TRUE(Verifica_File_Firmato(file, Chiavi({b, a})).valida);
        // Only another key is known.
        const Esito_Firma ignota = Verifica_File_Firmato(file, Chiavi({b}));
        EXPECT_FALSE(ignota.valida);
        EXPECT_TRUE(ignota.errore.contains(QLatin1String("not a known update key")))
            << ignota.errore.toStdString();
    }

    const QByteArray originale = Leggi(prehashed + QStringLiteral(".minisig"));
    QList<QByteArray> righe = originale.split('\n');
    // Copies the lines and swaps line n, so each bad case differs from the real signature in just
    // one line.
    const auto conRiga = [&righe](int n, const QByteArray& riga) {
        QList<QByteArray> copia = righe;
        copia[n] = riga;
        return copia.join('\n');
    };
    QByteArray firmaRovinata = righe[1];
    // Swapping 'A' and 'B' at position 40 keeps the line valid base64 but changes the decoded
    // signature bytes, so the failure must come from the cryptographic check, not from parsing.
    firmaRovinata[40] = firmaRovinata[40] == 'A' ? 'B' : 'A';
    const struct {
        const char* caso;
        QByteArray firma;
        const char* errore;
    } sbagliate[] = {
        {"damaged signature", conRiga(1, firmaRovinata), "does not match"},
        {"damaged trusted comment", conRiga(2, "trusted comment: Velmora test update, version 9"),
         "trusted comment"},
        {"trusted comment line missing", conRiga(2, "Velmora test update"), "damaged"},
        {"not base64", conRiga(1, "RUS!!!"), "damaged"},
        {"empty", QByteArray(), "damaged"},
    };
    for (const auto& s : sbagliate) {
        SCOPED_TRACE(s.caso);
        // Verifica_Firma takes the signature bytes directly, while Verifica_File_Firmato reads the
        // file's ".minisig" neighbour.
        const Esito_Firma esito = Verifica_Firma(prehashed, s.firma, Chiavi({a}));
        EXPECT_FALSE(esito.valida);
        EXPECT_TRUE(esito.errore.contains(QLatin1String(s.errore))) << esito.errore.toStdString();
    }
    // The file changed after signing.
    Scrivi(QStringLiteral("dbvelmora.zip"), dati + "y");
    EXPECT_FALSE(Verifica_File_Firmato(prehashed, Chiavi({a})).valida);
    // No signature beside the file.
    ASSERT_TRUE(QFile::remove(legacy + QStringLiteral(".minisig")));
    const Esito_Firma mancante = Verifica_File_Firmato(legacy, Chiavi({a}));
    EXPECT_FALSE(mancante.valida);
    EXPECT_TRUE(mancante.errore.contains(QLatin1String("no signature file")))
        << mancante.errore.toStdString();
}

// The reverse direction: a signature made by Firma_Dati, written where minisign -V looks for it
// (file + ".minisig"), must pass minisign with exit 0 and fail with exit 1 once the data changes.
TEST_F(Firma, DemoSignerIsAcceptedByMinisign) {
    const Coppia_Chiavi coppia = Nuova_Coppia_Chiavi();
    const QByteArray dati = "news archive bytes";
    const QString file = Scrivi(QStringLiteral("nwvelmora.zip"), dati);
    Scrivi(QStringLiteral("nwvelmora.zip.minisig"), Firma_Dati(dati, coppia, QStringLiteral("demo news")));
    Esegui({QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-P"), coppia.Testo_Pubblica(),
            QStringLiteral("-m"), file});
    EXPECT_TRUE(Verifica_File_Firmato(file, Chiavi({coppia.Testo_Pubblica()})).valida);
    // minisign refuses it too once the file changed.
    Scrivi(QStringLiteral("nwvelmora.zip"), dati + "!");
    Esegui({QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-P"), coppia.Testo_Pubblica(),
            QStringLiteral("-m"), file},
           1);
}

TEST_F(Firma, KeysComeFromTheSupplierSettings) {
    const QString a = Nuova_Chiave(QStringLiteral("a"));
    const QString b = Nuova_Chiave(QStringLiteral("b"));
    InstallFolder cartella(m_dir.path());
    // With no FORNITORE.INI there is only the built-in key, if one is set.
    EXPECT_EQ(Chiavi_Aggiornamento(cartella).size(), Chiave_Incorporata().isEmpty() ? 0 : 1);
    // The key in [Altro] must be ignored, and the lowercase "updatekey" with spaces around the
    // comma must still give keys a and b.
    Scrivi(QStringLiteral("FORNITORE.INI"),
           ("[Altro]\r\nUpdateKey=nonsense\r\n[Fornitore]\r\nHost=127.0.0.1\r\nupdatekey= " + a + " , " + b +
            "\r\n")
               .toLatin1());
    const QList<Chiave_Aggiornamento> lette = Chiavi_Aggiornamento(cartella);
    ASSERT_EQ(lette.size(), Chiave_Incorporata().isEmpty() ? 2 : 3);
    // The settings file's keys come after any built-in key, in the order written, so b is last.
    EXPECT_EQ(lette.last().chiave, Leggi_Chiave(b)->chiave);
    // A key that cannot be read does not switch the check off.
    Scrivi(QStringLiteral("FORNITORE.INI"), ("[Fornitore]\r\nUpdateKey=" + a + ",RWQtypo\r\n").toLatin1());
    EXPECT_THROW(Chiavi_Aggiornamento(cartella), Errore_Firma);
}

}  // namespace
}  // namespace velmora
