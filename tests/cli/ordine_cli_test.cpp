// velmora-cli order ...: the order commands, and what a killed store leaves behind.
#include <signal.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"
#include "platform/db/Database.h"

namespace {

// Bundles the exit code with the captured output as std::string, so gtest messages can stream it
// directly, as in `<< prima.err`.
struct Esito {
    int codice;
    std::string out;
    std::string err;
};

// Each test gets a fresh temporary folder holding the minimal data set plus two articles, and a
// signed-in session, before any order command runs.
class OrdineCli : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
        for (const char* codice : {"AB-1", "AB-2"}) {
            velmora::fixtures::Articolo a;
            a.codice = QString::fromLatin1(codice);
            a.gr = QStringLiteral("G1");
            a.sg = QStringLiteral("S1");
            // The weight of 2 and the single price of 12.5 drive every expected number below: 2,5
            // pieces give 2,5 × 12,50 = 31,25 and a weight of 2,5 × 2 = 5,00.
            a.peso = 2;
            dati.articoli.push_back(a);
            dati.descrizioni.push_back(
                {a.codice, 0, QStringLiteral("Vite ") + a.codice, QVariant(), QString(), QString()});
            dati.prezzi.push_back({a.codice, 0, 1, 12.5, QVariant()});
        }
        // The database must exist in m_dir before sign-in runs against it.
        velmora::fixtures::Crea(m_dir.path(), dati);
        // A fatal failure here makes gtest skip the test body, so no order command runs without a
        // session.
        ASSERT_EQ(
            Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI")}).codice,
            0);
    }

    // Every call runs the program on the test folder and waits up to 60 s, which leaves room for
    // the slow kill test.
    Esito Cli(const QStringList& args) {
        velmora::test::Opzioni_Cli opzioni;
        opzioni.attesaMs = 60000;
        const velmora::test::Esito_Cli esito = velmora::test::Esegui_Cli_In(m_dir.path(), args, opzioni);
        return {esito.codice, esito.out.toStdString(), esito.err.toStdString()};
    }

    Esito Ordine(const QStringList& args) { return Cli(QStringList{QStringLiteral("order")} + args); }

    // Deleted together with the fixture, so no test sees another test's database.
    QTemporaryDir m_dir;
};

TEST_F(OrdineCli, LinesHeaderAndTotals) {
    // A quantity with blanks around it and a decimal comma is accepted. The newline in the note is
    // stored, and list shows it escaped as \n.
    const Esito prima = Ordine({QStringLiteral("add"), QStringLiteral("AB-1"), QStringLiteral(" 2,5 "),
                                QStringLiteral("--note"), QStringLiteral("prima\nseconda")});
    ASSERT_EQ(prima.codice, 0) << prima.err;
    // add prints the number given to the new line.
    EXPECT_EQ(prima.out, std::string("1\n"));
    EXPECT_EQ(Ordine({QStringLiteral("add"), QStringLiteral("AB-2"), QStringLiteral("4")}).out,
              std::string("2\n"));
    // Unknown code and a quantity that is not a number: clear errors, nothing stored.
    const Esito ignoto = Ordine({QStringLiteral("add"), QStringLiteral("ZZ-9"), QStringLiteral("1")});
    EXPECT_NE(ignoto.codice, 0);
    EXPECT_NE(ignoto.err.find("ZZ-9"), std::string::npos);
    // A decimal point instead of a comma is refused.
    EXPECT_NE(Ordine({QStringLiteral("add"), QStringLiteral("AB-1"), QStringLiteral("2.5")}).codice, 0);

    // The second line gives 4 × 12,50 = 50,00 and 4 × 2 = 8,00. Each row ends in a tab and an
    // empty last field.
    EXPECT_EQ(Ordine({QStringLiteral("list")}).out,
              std::string("1\tAB-1\tVite AB-1\tPZ\t2,5\t12,50\t31,25\t5,00\t0,0000\tprima\\nseconda\t\n"
                          "2\tAB-2\tVite AB-2\tPZ\t4\t12,50\t50,00\t8,00\t0,0000\t\t\n"));
    // The sums of the two lines: 31,25 + 50,00 = 81,25 € and 5,00 + 8,00 = 13,00 Kg.
    EXPECT_EQ(Ordine({QStringLiteral("totals")}).out, std::string("81,25 € \n13,00 Kg \n0,0000 m³ \n"));

    ASSERT_EQ(Ordine({QStringLiteral("set"), QStringLiteral("2"), QStringLiteral("--qta"),
                      QStringLiteral("1"), QStringLiteral("--note"), QStringLiteral("urgente")})
                  .codice,
              0);
    // Setting the quantity to 1 recomputes the row: 1 × 12,50 = 12,50 and 1 × 2 = 2,00.
    EXPECT_NE(Ordine({QStringLiteral("list")}).out.find("2\tAB-2\tVite AB-2\tPZ\t1\t12,50\t12,50\t2,00"),
              std::string::npos);
    EXPECT_NE(
        Ordine({QStringLiteral("set"), QStringLiteral("9"), QStringLiteral("--qta"), QStringLiteral("1")})
            .codice,
        0);

    ASSERT_EQ(Ordine({QStringLiteral("header"), QStringLiteral("--recipient"),
                      QStringLiteral("Via Roma 1\nMilano")})
                  .codice,
              0);
    // A newline in the recipient comes back escaped, as it does in the notes.
    EXPECT_EQ(Ordine({QStringLiteral("header")}).out,
              std::string("Recipient: Via Roma 1\\nMilano\nNotes: \n"));

    ASSERT_EQ(Ordine({QStringLiteral("delete"), QStringLiteral("1")}).codice, 0);
    EXPECT_EQ(Ordine({QStringLiteral("add"), QStringLiteral("AB-1"), QStringLiteral("1")}).out,
              std::string("3\n"));
    // clear empties both the lines and the header, as the two checks after it show.
    ASSERT_EQ(Ordine({QStringLiteral("clear")}).codice, 0);
    EXPECT_EQ(Ordine({QStringLiteral("list")}).out, std::string());
    EXPECT_EQ(Ordine({QStringLiteral("header")}).out, std::string("Recipient: \nNotes: \n"));
    // After the deletion the header has its row again.
    ASSERT_EQ(Ordine({QStringLiteral("header"), QStringLiteral("--notes"), QStringLiteral("dopo")}).codice,
              0);
    EXPECT_EQ(Ordine({QStringLiteral("header")}).out, std::string("Recipient: \nNotes: dopo\n"));
}

// Checks that a locked database gets a clear message rather than a low-level error.
TEST_F(OrdineCli, AFolderInUseByTheProgramIsSaidPlainly) {
    // This process holds the database, as a running copy of the program does.
    velmora::db::Connection tenuta;
    // While this connection stays open, each CLI run below must find the database taken.
    tenuta.open(m_dir.filePath(QStringLiteral("DATI.IDB")));
    // Three different commands, so the message does not depend on which command first opens the
    // database.
    for (const QStringList& comando :
         {QStringList{QStringLiteral("order"), QStringLiteral("list")},
          QStringList{QStringLiteral("customer")}, QStringList{QStringLiteral("info")}}) {
        const Esito esito = Cli(comando);
        EXPECT_NE(esito.codice, 0) << comando.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(esito.err.find("in use by a running copy of Velmora"), std::string::npos) << esito.err;
        EXPECT_EQ(esito.err.find("I/O error"), std::string::npos) << esito.err;
    }
}

// A loop adding lines is killed with SIGKILL at some moment: every line it reported is there,
// at most the one being stored at that moment is there unreported, and every line is whole.
TEST_F(OrdineCli, KilledInTheMiddleOfStoringLosesNoLine) {
    // Kept across rounds, because the database keeps the rows of earlier rounds too.
    QSet<int> dette;  // the lines the loops reported, over every round
    for (int giro = 0; giro < 3; ++giro) {
        SCOPED_TRACE(giro);
        QProcess ciclo;
        // `|| exit 1` ends the loop on the first failed add. The running-state assertion after the
        // read then fails and shows the error output.
        const QString comando =
            QStringLiteral("while true; do \"%1\" --home \"%2\" order add AB-1 1 || exit 1; done")
                .arg(QStringLiteral(VELMORA_CLI_PATH), m_dir.path());
        // A session of its own, so that the kill reaches the loop and the program it runs.
        ciclo.start(QStringLiteral("setsid"), {QStringLiteral("bash"), QStringLiteral("-c"), comando});
        ASSERT_TRUE(ciclo.waitForStarted());
        QByteArray riportate;
        // Kills after 5, 12 and 19 reported lines, so each round cuts the loop at a different
        // point.
        const int attese = 5 + 7 * giro;
        while (riportate.count('\n') < attese && ciclo.state() == QProcess::Running) {
            ciclo.waitForReadyRead(1000);
            riportate += ciclo.readAllStandardOutput();
        }
        ASSERT_EQ(ciclo.state(), QProcess::Running) << ciclo.readAllStandardError().toStdString();
        // Under setsid the started process leads its own group, so the negative id signals bash
        // and the running CLI together.
        const pid_t gruppo = static_cast<pid_t>(ciclo.processId());
        ::kill(-gruppo, SIGKILL);
        ASSERT_TRUE(ciclo.waitForFinished(10000));
        // Every process of the loop has gone, and with it its hold on the database.
        ASSERT_TRUE(QTest::qWaitFor([gruppo] { return ::kill(-gruppo, 0) != 0; }, 10000));
        // Output written just before the kill still counts as reported.
        riportate += ciclo.readAllStandardOutput();

        for (const QByteArray& riga : riportate.split('\n')) {
            if (!riga.trimmed().isEmpty()) {
                dette.insert(riga.trimmed().toInt());
            }
        }
        velmora::db::Connection db;
        db.open(m_dir.filePath(QStringLiteral("DATI.IDB")));
        // Reads back every stored line, from all rounds so far.
        velmora::db::Statement righe(db, QStringLiteral("SELECT PROGR, QTA, IMPORTO, PESO, MC FROM ORDINI"));
        righe.open();
        QSet<int> trovate;
        while (righe.next()) {
            trovate.insert(righe.value(0).toInt());
            // A whole line has quantity 1, amount 12.5, and weight and volume filled in.
            EXPECT_EQ(righe.value(1).toDouble(), 1);
            EXPECT_EQ(righe.value(2).toDouble(), 12.5);
            EXPECT_FALSE(righe.isNull(3));
            EXPECT_FALSE(righe.isNull(4));
        }
        db.close();
        EXPECT_TRUE(trovate.contains(dette)) << "a reported line is gone";
        // At most one line per kill was stored without being reported.
        EXPECT_LE(trovate.size(), dette.size() + giro + 1);
        EXPECT_GE(trovate.size(), dette.size());
    }
}

}  // namespace
