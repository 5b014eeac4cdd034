// velmora-cli's order output commands, run as a process of their own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"
#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"
#include "platform/db/Database.h"

namespace velmora {
namespace {

using Esecuzione = test::Esito_Cli;

// Each test gets a fresh installation under a temporary folder, so files and database rows written
// by one test never reach another; the ORDERS folder is made empty here because the installed
// fixture data is not relied on to contain it.
class CliUscitaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.filePath(QStringLiteral("VELMORA"));
        fixtures::Installa(m_root, test::Dati_Ordine());
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
    }

    // The command needs no display of its own.
    Esecuzione Cli(const QStringList& args) {
        // QT_QPA_PLATFORM and DISPLAY are listed in senza for every run, so each command in these
        // tests is exercised without those display settings in its environment.
        test::Opzioni_Cli opzioni;
        opzioni.senza = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")};
        // Every run uses m_root as the installation the command works on, so state left by one
        // command (sign-in, order lines, files in ORDERS) is what the next command sees.
        return test::Esegui_Cli_In(m_root, args, opzioni);
    }

    void Scrivi(const QString& nome, const QByteArray& contenuto) {
        // Files are written straight into ORDERS so the commands find them as if an earlier order
        // had produced them; the file is closed when the QFile goes out of scope.
        QFile file(m_root + QStringLiteral("/ORDERS/") + nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }

    // Order lines stored straight into the signed-in database.
    void Righe() {
        // The connection is opened on the installation's DATI.IDB directly, not through the
        // command line, so order lines can be put in place without an order-entry command.
        db::Connection db;
        db.open(m_root + QStringLiteral("/DATI.IDB"));
        db.executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO, NOTE_RIGA) "
                           "VALUES (1001, 1, 'A1', 'Articolo uno', 3, 12.5, 'a mano')"));
        db.executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO) VALUES "
                           "(1001, 2, 'A2', 'Due', 1, 2)"));
        // No WHERE clause: every header row gets the recipient, and the test later looks for that
        // text in the order's PDF.
        db.executeImmediate(QStringLiteral("UPDATE T_ORDINI SET DESTINATARIO = 'Cantiere Sud'"));
        // The connection is closed before the next command runs, so the rows are in place when the
        // separate process opens the same database.
        db.close(true);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(CliUscitaTest, SignInMarksEarlierOrdersThenOrderFilesArchiveAndFavourites) {
    // A text file of an earlier order, present before sign-in: its one code, A3, is what sign-in
    // turns into the single favourite checked just below.
    Scrivi(QStringLiteral("01001_20250101_101010.txt"), "A3;1,00000;1,00000\r\n");
    const Esecuzione accesso =
        Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("rossi"),
             QStringLiteral("--language"), QStringLiteral("2")});
    ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
    Esecuzione catalogo = Cli({QStringLiteral("catalogue"), QStringLiteral("--favourites")});
    ASSERT_EQ(catalogo.codice, 0) << catalogo.err.toStdString();
    EXPECT_EQ(catalogo.out.count(QLatin1Char('\n')), 1) << catalogo.out.toStdString();
    EXPECT_TRUE(catalogo.out.startsWith(QStringLiteral("A3\t")));

    Righe();
    // order files prints Nome_File_Ordine and nothing else.
    const Esecuzione file = Cli({QStringLiteral("order"), QStringLiteral("files")});
    ASSERT_EQ(file.codice, 0) << file.err.toStdString();
    const QRegularExpressionMatch nome =
        QRegularExpression(QStringLiteral("^(01001_\\d{8}_\\d{6})\\n$")).match(file.out);
    ASSERT_TRUE(nome.hasMatch()) << file.out.toStdString();
    const QString base = m_root + QStringLiteral("/ORDERS/") + nome.captured(1);
    QFile testo(base + QStringLiteral(".txt"));
    ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
    // Byte-for-byte check of the text file: quantity and price with a comma and five decimals, the
    // line note after "#", and CR LF after every line, including the last.
    EXPECT_EQ(testo.readAll(), QByteArray("A1;3,00000;12,50000#a mano\r\nA2;1,00000;2,00000\r\n"));
    const QString pdf = test::Testo_Pdf(base + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Cantiere Sud")));
    EXPECT_TRUE(pdf.contains(fixtures::Testi_Lingua(2).value(QStringLiteral("A28"))));

    // The archive page's rows in its order: the new order first, the other names last.
    Scrivi(QStringLiteral("00042_20200101_120000.pdf"), "");
    Scrivi(QStringLiteral("leggimi.pdf"), "");
    const Esecuzione archivio = Cli({QStringLiteral("archive")});
    ASSERT_EQ(archivio.codice, 0) << archivio.err.toStdString();
    const QString n = nome.captured(1);
    // The date and time come from fixed positions of the file name. For example
    // "01001_20261210_093005" gives day mid(12,2) "10", month mid(10,2) "12", year mid(6,4)
    // "2026", then "09:30:05". The same slices of "leggimi.pdf" yield "/f/i.pd" and "::", which is
    // the last expected row.
    EXPECT_EQ(archivio.out, n.mid(12, 2) + QLatin1Char('/') + n.mid(10, 2) + QLatin1Char('/') + n.mid(6, 4) +
                                QLatin1Char('\t') + n.mid(15, 2) + QLatin1Char(':') + n.mid(17, 2) +
                                QLatin1Char(':') + n.mid(19, 2) + QLatin1Char('\t') + n +
                                QStringLiteral(".pdf\t\n01/01/2020\t12:00:00\t00042_20200101_120000.pdf\t\n"
                                               "/f/i.pd\t::\tleggimi.pdf\t\n"))
        << archivio.out.toStdString();

    // Only the text file of that base name is read: its codes A1 and A2 give one file, two codes,
    // two marked. Favourites then grow from one line (A3) to three.
    const Esecuzione preferiti = Cli({QStringLiteral("favourites"), n});
    ASSERT_EQ(preferiti.codice, 0) << preferiti.err.toStdString();
    EXPECT_EQ(preferiti.out, QStringLiteral("Files: 1\nCodes: 2\nMarked: 2\n"));
    catalogo = Cli({QStringLiteral("catalogue"), QStringLiteral("--favourites")});
    EXPECT_EQ(catalogo.out.count(QLatin1Char('\n')), 3) << catalogo.out.toStdString();
    // Without a base name every text file is read.
    const Esecuzione tutti = Cli({QStringLiteral("favourites")});
    ASSERT_EQ(tutti.codice, 0) << tutti.err.toStdString();
    EXPECT_EQ(tutti.out, QStringLiteral("Files: 2\nCodes: 3\nMarked: 3\n"));

    const QString fuori = m_dir.filePath(QStringLiteral("copia.pdf"));
    // The current order's PDF is written to a path outside ORDERS; the command prints that path, a
    // tab and the page count.
    const Esecuzione copia = Cli({QStringLiteral("order"), QStringLiteral("pdf"), fuori});
    ASSERT_EQ(copia.codice, 0) << copia.err.toStdString();
    EXPECT_EQ(copia.out, fuori + QStringLiteral("\t1 page\n"));
    EXPECT_TRUE(test::Testo_Pdf(fuori).contains(QStringLiteral("Articolo uno")));
}

TEST_F(CliUscitaTest, FailuresGiveAnExitCodeAndTheReason) {
    ASSERT_EQ(Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI")}).codice,
              0);
    // ORDERS is removed after a successful sign-in, so it is the order-file command itself that
    // must report the missing folder.
    ASSERT_TRUE(QDir(m_root + QStringLiteral("/ORDERS")).removeRecursively());
    const Esecuzione senzaCartella = Cli({QStringLiteral("order"), QStringLiteral("files")});
    // Exit code 1 marks a failure while running, as opposed to 2 for wrong arguments in the loop
    // below. Standard output stays empty and the folder is not created again.
    EXPECT_EQ(senzaCartella.codice, 1);
    EXPECT_TRUE(senzaCartella.err.contains(QStringLiteral("The orders folder")) &&
                senzaCartella.err.contains(QStringLiteral("does not exist")))
        << senzaCartella.err.toStdString();
    EXPECT_TRUE(senzaCartella.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/ORDERS")));

    // Wrong arguments: the old option form, too many names, a missing file.
    for (const QStringList& args :
         {QStringList{QStringLiteral("order"), QStringLiteral("pdf")},
          QStringList{QStringLiteral("order"), QStringLiteral("files"), QStringLiteral("x")},
          QStringList{QStringLiteral("favourites"), QStringLiteral("--order"), QStringLiteral("x")},
          QStringList{QStringLiteral("favourites"), QStringLiteral("a"), QStringLiteral("b")},
          QStringList{QStringLiteral("archive"), QStringLiteral("x")}}) {
        // Every one of these argument lists must be refused with exit code 2 and a reason on
        // standard error.
        const Esecuzione esito = Cli(args);
        EXPECT_EQ(esito.codice, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(esito.err.isEmpty());
    }
    // Another subcommand of "order" is not one of these.
    EXPECT_NE(Cli({QStringLiteral("order"), QStringLiteral("nonsense")}).codice, 0);
    // With ORDERS gone, archive still succeeds and simply prints no rows.
    const Esecuzione vuoto = Cli({QStringLiteral("archive")});
    EXPECT_EQ(vuoto.codice, 0);
    EXPECT_TRUE(vuoto.out.isEmpty());
}

}  // namespace
}  // namespace velmora
