// velmora-cli order import: the quick order's preview and Add without windows.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"

namespace {

struct Esito {
    int codice;
    std::string out;
    std::string err;
};

// The second code contains a blank, so the import's matching of codes with spaces is tested. No
// weight is set, so list shows 0,00.
class RapidoCli : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
        for (const char* codice : {"AB-1", "AB 2"}) {
            velmora::fixtures::Articolo a;
            a.codice = QString::fromLatin1(codice);
            a.gr = QStringLiteral("G1");
            a.sg = QStringLiteral("S1");
            dati.articoli.push_back(a);
            dati.descrizioni.push_back(
                {a.codice, 0, QStringLiteral("Vite ") + a.codice, QVariant(), QString(), QString()});
            dati.prezzi.push_back({a.codice, 0, 1, 12.5, QVariant()});
        }
        velmora::fixtures::Crea(m_dir.path(), dati);
        ASSERT_EQ(
            Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI")}).codice,
            0);
    }

    // ingresso is fed to the program's standard input, which an import from "-" reads.
    Esito Cli(const QStringList& args, const QByteArray& ingresso = QByteArray()) {
        velmora::test::Opzioni_Cli opzioni;
        opzioni.ingresso = ingresso;
        opzioni.attesaMs = 60000;
        const velmora::test::Esito_Cli esito = velmora::test::Esegui_Cli_In(m_dir.path(), args, opzioni);
        return {esito.codice, esito.out.toStdString(), esito.err.toStdString()};
    }

    // Returns the full path. The file is closed when f goes out of scope, after the name is taken.
    QString File(const char* nome, const QByteArray& byte) {
        QFile f(m_dir.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
        return f.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(RapidoCli, PreviewThenAddTheGoodLines) {
    const QString csv =
        File("ordine.csv", "Codice;Quantit\xE0\r\nAB-1;2\r\nab 2 3\r\n\r\nZZ;1\r\nAB-1;-1\r\n");
    const QStringList importa = {QStringLiteral("order"), QStringLiteral("import"), csv};
    const Esito anteprima = Cli(importa);
    // Exit code 3 when some lines are not good. The add run later gets 0 when all lines are.
    EXPECT_EQ(anteprima.codice, 3);
    EXPECT_EQ(anteprima.out, std::string("2\trepeated\tAB-1\t2\tVite AB-1\n"
                                         "3\tfound\tAB 2\t3\tVite AB 2\n"
                                         "5\tunknown-code\tZZ\t1\t\n"
                                         "6\tbad-quantity\tAB-1\t-1\tVite AB-1\n"));
    EXPECT_NE(anteprima.err.find("Header line left out"), std::string::npos);
    // A preview without --add stores nothing.
    EXPECT_EQ(Cli({QStringLiteral("order"), QStringLiteral("list")}).out, std::string());

    const Esito aggiunta = Cli(importa + QStringList{QStringLiteral("--add")});
    EXPECT_EQ(aggiunta.codice, 3);
    // Only the lines marked repeated and found are added; the unknown code and the negative
    // quantity are left out.
    EXPECT_NE(aggiunta.err.find("2 lines added"), std::string::npos) << aggiunta.err;
    // 2 × 12,50 = 25,00 and 3 × 12,50 = 37,50. The weight is 0,00 because the articles have none.
    EXPECT_EQ(Cli({QStringLiteral("order"), QStringLiteral("list")}).out,
              std::string("1\tAB-1\tVite AB-1\tPZ\t2\t12,50\t25,00\t0,00\t0,0000\t\t\n"
                          "2\tAB 2\tVite AB 2\tPZ\t3\t12,50\t37,50\t0,00\t0,0000\t\t\n"));

    // From standard input, every line good: exit code 0, the lines numbered on, the state says
    // that the article is in the order already.
    const Esito ingresso =
        Cli({QStringLiteral("order"), QStringLiteral("import"), QStringLiteral("-"), QStringLiteral("--add")},
            "\xEF\xBB\xBF"
            "AB-1;1,00000;9,00000#nota\n");
    EXPECT_EQ(ingresso.codice, 0) << ingresso.err;
    // Numbering restarts at 1 for the new input. AB-1 is already among the order's lines, hence
    // in-order.
    EXPECT_EQ(ingresso.out, std::string("1\tin-order\tAB-1\t1\tVite AB-1\n"));
    // The text after # becomes the line's note. The line gets number 3 after the two earlier ones.
    EXPECT_NE(Cli({QStringLiteral("order"), QStringLiteral("list")})
                  .out.find("3\tAB-1\tVite AB-1\tPZ\t1\t12,50\t12,50"
                            "\t0,00\t0,0000\tnota\t\n"),
              std::string::npos);
}

TEST_F(RapidoCli, BadInputAndARefusedAddStoreNothing) {
    const Esito binario = Cli({QStringLiteral("order"), QStringLiteral("import"),
                               File("foglio.xlsx", QByteArray("PK\x03\x04\0\0\0\0", 8))});
    // A file that is not text fails with 1 and names the file.
    EXPECT_EQ(binario.codice, 1);
    EXPECT_NE(binario.err.find("foglio.xlsx is not a text file."), std::string::npos) << binario.err;
    // A missing or extra argument gives 2; a file that does not exist gives 1.
    EXPECT_EQ(Cli({QStringLiteral("order"), QStringLiteral("import")}).codice, 2);
    EXPECT_EQ(
        Cli({QStringLiteral("order"), QStringLiteral("import"), QStringLiteral("a"), QStringLiteral("b")})
            .codice,
        2);
    EXPECT_EQ(
        Cli({QStringLiteral("order"), QStringLiteral("import"), m_dir.filePath(QStringLiteral("manca"))})
            .codice,
        1);
    // The second line's note cannot be stored: the database refuses it, and the first line,
    // inserted before, goes back with it.
    const Esito rifiutato =
        Cli({QStringLiteral("order"), QStringLiteral("import"), QStringLiteral("-"), QStringLiteral("--add")},
            QStringLiteral("AB-1;1\nAB-1;1,00000;1,00000#\u03A9\n").toUtf8());
    // The whole add fails, and the empty list shows the first line was rolled back.
    EXPECT_EQ(rifiutato.codice, 1);
    EXPECT_EQ(Cli({QStringLiteral("order"), QStringLiteral("list")}).out, std::string());
}

}  // namespace
