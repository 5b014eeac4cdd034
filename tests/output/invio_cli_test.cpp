// velmora-cli's send, back-orders and ftp-check, run as processes of their own against a real
// pyftpdlib server with the supplier's folder tree.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"
#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"
#include "fixtures/Server_Ftp.h"
#include "invio_fixture.h"
#include "platform/db/Database.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;

using Esecuzione = test::Esito_Cli;

// Each test installs a fresh copy, writes a user profile with CR LF line ends, which back-orders
// later uploads byte for byte, creates the supplier's folders on the FTP server, and writes a
// supplier configuration under m_root for this server.
class CliInvioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.filePath(QStringLiteral("VELMORA"));
        fixtures::Installa(m_root, test::Dati_Ordine());
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
        QFile profilo(m_root + QStringLiteral("/VELMORA.INI"));
        ASSERT_TRUE(profilo.open(QIODevice::WriteOnly));
        profilo.write("[Utente]\r\nNome=Mario Rossi\r\nLingua=2\r\n");
        profilo.close();
        ASSERT_TRUE(m_server.Is_Ready()) << m_server.Error_String().toStdString();
        for (const QString& cartella : test::Cartelle_Server()) {
            ASSERT_TRUE(m_server.Make_Folder(cartella));
        }
        ASSERT_TRUE(m_server.Write_Supplier_Config(m_root));
    }

    // `fermaDopo`: the step of a send after which the process stops itself with SIGKILL. No
    // display needed.
    Esecuzione Cli(const QStringList& args, const QString& fermaDopo = QString()) {
        // The options that stop the process after a step are built first, then the display
        // variables are added to them.
        test::Opzioni_Cli opzioni = test::Ferma_Dopo(fermaDopo);
        opzioni.senza = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")};
        return test::Esegui_Cli_In(m_root, args, opzioni);
    }

    // Signs in as customer 1001 in language 2, then stores two order lines straight into the
    // database, with PROGR 1 and 2 for codes A1 and A3.
    void Accedi_Con_Ordine() {
        const Esecuzione accesso =
            Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI"),
                 QStringLiteral("--language"), QStringLiteral("2")});
        ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
        db::Connection db;
        db.open(m_root + QStringLiteral("/DATI.IDB"));
        db.executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO) VALUES "
                           "(1001, 1, 'A1', 'Uno', 3, 12.5)"));
        db.executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO) VALUES "
                           "(1001, 2, 'A3', 'Tre', 1, 2)"));
        db.close(true);
    }

    // Counts the newlines printed by "order list" as the number of order lines. Each call is a
    // process of its own, so it also does whatever "order list" does at start-up.
    int Righe_Ordine() {
        const Esecuzione elenco = Cli({QStringLiteral("order"), QStringLiteral("list")});
        EXPECT_EQ(elenco.codice, 0) << elenco.err.toStdString();
        return static_cast<int>(elenco.out.count(QLatin1Char('\n')));
    }

    QByteArray Locale(const QString& nome) {
        QFile file(m_root + QStringLiteral("/ORDERS/") + nome);
        // A marker stands in for an unreadable file, so a missing local file never compares equal
        // to an empty server file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QString m_root;
    Server_Ftp m_server;
};

TEST_F(CliInvioTest, SendUploadsMarksDeletesAndPrintsTheRemoteNames) {
    Accedi_Con_Ordine();
    ASSERT_EQ(Righe_Ordine(), 2);

    const Esecuzione invio = Cli({QStringLiteral("send")});
    ASSERT_EQ(invio.codice, 0) << invio.err.toStdString();
    // The back-reference \1 makes both remote names start with the printed base name, followed by
    // "_1" and the extension.
    const QRegularExpressionMatch nomi =
        QRegularExpression(
            QStringLiteral("^Order: (01001_\\d{8}_\\d{6})\\nText: Velmora/Ordini/(\\1_1\\.txt)\\n"
                           "PDF: Velmora/Ordini/(\\1_1\\.pdf)\\n$"))
            .match(invio.out);
    ASSERT_TRUE(nomi.hasMatch()) << invio.out.toStdString();
    // Qt may warn about the environment first; the program's own words come last.
    EXPECT_TRUE(invio.err.endsWith(QStringLiteral("\nOperation completed.\n")) ||
                invio.err == QStringLiteral("Operation completed.\n"))
        << invio.err.toStdString();
    EXPECT_FALSE(invio.err.contains(QStringLiteral("Error"))) << invio.err.toStdString();
    const QString base = nomi.captured(1);
    // Each uploaded file must equal the local file of the same base name, byte for byte.
    EXPECT_EQ(m_server.File_Content(QStringLiteral("Velmora/Ordini/") + nomi.captured(2)),
              Locale(base + QStringLiteral(".txt")));
    EXPECT_EQ(m_server.File_Content(QStringLiteral("Velmora/Ordini/") + nomi.captured(3)),
              Locale(base + QStringLiteral(".pdf")));
    EXPECT_EQ(Locale(base + QStringLiteral(".txt")),
              QByteArray("A1;3,00000;12,50000\r\nA3;1,00000;2,00000\r\n"));
    // After a successful send the order has no lines left, and its codes A1 and A3 are the
    // favourites, in that order.
    EXPECT_EQ(Righe_Ordine(), 0);
    const Esecuzione preferiti = Cli({QStringLiteral("catalogue"), QStringLiteral("--favourites")});
    ASSERT_EQ(preferiti.codice, 0) << preferiti.err.toStdString();
    QStringList codici;
    for (const QString& riga : preferiti.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        codici << riga.section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_EQ(codici, QStringList({QStringLiteral("A1"), QStringLiteral("A3")}));
}

TEST_F(CliInvioTest, AFailedSendIsAnErrorAndKeepsTheOrder) {
    Accedi_Con_Ordine();
    // Without the remote Ordini folder, the change of folder fails once the login has worked.
    QDir(m_server.Path(QStringLiteral("Velmora/Ordini"))).removeRecursively();
    const Esecuzione invio = Cli({QStringLiteral("send")});
    EXPECT_EQ(invio.codice, 1);
    // The order's files were already created, so the Order line is printed, but no remote name is,
    // and the two local files and both lines stay.
    EXPECT_TRUE(invio.out.startsWith(QStringLiteral("Order: 01001_"))) << invio.out.toStdString();
    EXPECT_FALSE(invio.out.contains(QStringLiteral("Text:"))) << invio.out.toStdString();
    EXPECT_TRUE(invio.err.contains(QStringLiteral("Error: Change to folder Velmora/Ordini failed: ")))
        << invio.err.toStdString();
    EXPECT_TRUE(invio.err.contains(QStringLiteral("Operation completed.\n"))) << invio.err.toStdString();
    EXPECT_TRUE(invio.err.contains(QStringLiteral("The order was not sent and is kept")))
        << invio.err.toStdString();
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_EQ(QDir(m_root + QStringLiteral("/ORDERS")).entryList(QDir::Files).size(), 2);

    // A server that is gone.
    m_server.Kill();
    const Esecuzione spento = Cli({QStringLiteral("send")});
    EXPECT_EQ(spento.codice, 1);
    EXPECT_TRUE(spento.err.contains(
        QStringLiteral("Error: Login to %1 as velmora failed: ").arg(m_server.Host_And_Port())))
        << spento.err.toStdString();
    EXPECT_EQ(Righe_Ordine(), 2);
}

// A send killed (SIGKILL) right after its mark was written, and one killed after both files
// were verified on the server but before anything local was done: the next run finds the first
// order complete with nothing of it on the server, and finishes the second: the order emptied,
// its files on the server once, the archive's mark written.
TEST_F(CliInvioTest, ASendKilledIsSettledByTheNextRun) {
    Accedi_Con_Ordine();
    const auto sulServer = [this] {
        return QDir(m_server.Path(QStringLiteral("Velmora/Ordini")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const auto inOrders = [this](const QString& filtro) {
        return QDir(m_root + QStringLiteral("/ORDERS")).entryList({filtro}, QDir::Files, QDir::Name);
    };

    // A process killed this way reports exit code -1. The mark file (.invio) is the only trace
    // left in ORDERS.
    const Esecuzione registrato = Cli({QStringLiteral("send")}, QStringLiteral("recorded"));
    EXPECT_EQ(registrato.codice, -1) << registrato.err.toStdString();
    EXPECT_EQ(inOrders(QStringLiteral("*.invio")).size(), 1);
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(sulServer().isEmpty()) << sulServer().join(',').toStdString();
    // The "order list" run inside Righe_Ordine settled that mark: nothing had reached the server,
    // so the mark was removed and the order kept its lines.
    EXPECT_TRUE(inOrders(QStringLiteral("*.invio")).isEmpty());

    const Esecuzione caricato = Cli({QStringLiteral("send")}, QStringLiteral("uploaded"));
    EXPECT_EQ(caricato.codice, -1) << caricato.err.toStdString();
    // The process ended before it printed anything: the mark names the order.
    ASSERT_EQ(inOrders(QStringLiteral("*.invio")).size(), 1);
    // The six characters cut off are ".invio", which leaves the order's base name.
    const QString base = inOrders(QStringLiteral("*.invio")).first().chopped(6);
    ASSERT_TRUE(base.startsWith(QStringLiteral("01001_"))) << base.toStdString();
    EXPECT_EQ(sulServer(), QStringList({base + QStringLiteral("_1.pdf"), base + QStringLiteral("_1.txt")}));
    EXPECT_TRUE(inOrders(QStringLiteral("*.inviato")).isEmpty());

    // This run settles the second mark: both files are on the server, so the order is emptied with
    // a message naming it, nothing is uploaded again, and the .invio mark gives way to a .inviato
    // mark.
    const Esecuzione elenco = Cli({QStringLiteral("order"), QStringLiteral("list")});
    EXPECT_EQ(elenco.codice, 0) << elenco.err.toStdString();
    EXPECT_TRUE(elenco.out.isEmpty()) << elenco.out.toStdString();
    EXPECT_TRUE(elenco.err.contains(QStringLiteral("Order %1 had reached the supplier").arg(base)))
        << elenco.err.toStdString();
    EXPECT_EQ(sulServer(), QStringList({base + QStringLiteral("_1.pdf"), base + QStringLiteral("_1.txt")}));
    EXPECT_TRUE(inOrders(QStringLiteral("*.invio")).isEmpty());
    EXPECT_EQ(inOrders(QStringLiteral("*.inviato")), QStringList{base + QStringLiteral(".inviato")});

    // The archive says which order reached the supplier.
    const Esecuzione archivio = Cli({QStringLiteral("archive")});
    ASSERT_EQ(archivio.codice, 0) << archivio.err.toStdString();
    const QStringList righe = archivio.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 2) << archivio.out.toStdString();
    for (const QString& riga : righe) {
        const QStringList campi = riga.split(QLatin1Char('\t'));
        ASSERT_EQ(campi.size(), 4) << riga.toStdString();
        EXPECT_EQ(campi[3], campi[2] == base + QStringLiteral(".pdf")
                                ? base + QStringLiteral("_1.txt, ") + base + QStringLiteral("_1.pdf")
                                : QString())
            << riga.toStdString();
    }
}

TEST_F(CliInvioTest, BackOrdersAndFtpCheck) {
    Accedi_Con_Ordine();
    const Esecuzione richiesta = Cli({QStringLiteral("back-orders")});
    ASSERT_EQ(richiesta.codice, 0) << richiesta.err.toStdString();
    // The request is the profile file, uploaded as the customer's code in five digits with an .INI
    // extension.
    EXPECT_EQ(richiesta.out, QStringLiteral("Back-order request: Velmora/BackOrders/01001.INI\n"));
    EXPECT_TRUE(richiesta.err.endsWith(QStringLiteral("Back-order request sent.\n")))
        << richiesta.err.toStdString();
    EXPECT_EQ(m_server.File_Content(QStringLiteral("Velmora/BackOrders/01001.INI")),
              QByteArray("[Utente]\r\nNome=Mario Rossi\r\nLingua=2\r\n"));

    const Esecuzione prova = Cli({QStringLiteral("ftp-check")});
    ASSERT_EQ(prova.codice, 0) << prova.err.toStdString();
    // ftp-check prints the server address followed by the server's greeting and login replies.
    EXPECT_EQ(prova.out,
              QStringLiteral("Server: %1\n220 Velmora test FTP server ready.\n230 Login successful.\n")
                  .arg(m_server.Host_And_Port()));

    // With the BackOrders folder gone, the request fails with exit code 1 and a message naming the
    // folder change.
    QDir(m_server.Path(QStringLiteral("Velmora/BackOrders"))).removeRecursively();
    const Esecuzione fallita = Cli({QStringLiteral("back-orders")});
    EXPECT_EQ(fallita.codice, 1);
    EXPECT_TRUE(
        fallita.err.startsWith(QStringLiteral("Error Sending File!\nChange to folder Velmora/BackOrders")))
        << fallita.err.toStdString();

    // With the server stopped, ftp-check fails with exit code 1, and the message names the failed
    // login.
    m_server.Kill();
    const Esecuzione spento = Cli({QStringLiteral("ftp-check")});
    EXPECT_EQ(spento.codice, 1);
    EXPECT_TRUE(
        spento.err.startsWith(QStringLiteral("You must have a Internet Connection to Continue!\nLogin to ")))
        << spento.err.toStdString();
}

}  // namespace
}  // namespace velmora
