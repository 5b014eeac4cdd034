// velmora-cli runs in a process of its own, as support staff and scripts run it.
#include <unistd.h>

#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"
#include "platform/db/Database.h"
#include "platform/files/Dbase.h"
#include "platform/files/InstallFolder.h"
#include "session/Riporto_Ordini.h"

namespace {

using velmora::test::Esito_Cli;

// velmora-cli (or `program`) with `args`, behind the wrapper command `prefix` when there is one.
Esito_Cli Cli(const QStringList& args, const QStringList& prefix = {},
              const QString& program = QStringLiteral(VELMORA_CLI_PATH)) {
    // The options carry the wrapper command, the program and a wait of 60000 ms, one minute, which
    // the sign-ins that build price lists of thousands of rows in the later tests run within; how
    // each option is applied is up to Esegui_Cli.
    velmora::test::Opzioni_Cli opzioni;
    opzioni.prefisso = prefix;
    opzioni.programma = program;
    opzioni.attesaMs = 60000;
    return velmora::test::Esegui_Cli(args, opzioni);
}

// Creates a database at `path` holding only the table T_PROGR with its single integer column and
// no customer or article data, which is enough for the info command to open it and report the SQL
// dialect.
void Make_Database(const QString& path) {
    velmora::db::Connection db;
    db.create(path);
    db.executeImmediate(QStringLiteral("CREATE TABLE T_PROGR (MOLL_MATASSE INTEGER)"));
}

TEST(Cli, VersionAndHelp) {
    const Esito_Cli version = Cli({QStringLiteral("--version")});
    EXPECT_EQ(version.codice, 0);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+\\n$")).match(version.out).hasMatch())
        << version.out.toStdString();
    const Esito_Cli help = Cli({QStringLiteral("--help")});
    EXPECT_EQ(help.codice, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("info")));
    // An unknown command only has to end with a non-zero code here; the exact code 2 for a refused
    // command line is checked in the next test.
    EXPECT_NE(Cli({QStringLiteral("nonsense")}).codice, 0);
}

// A command line the commands' table refuses ends with exit code 2 before the installation folder
// is looked at (here it does not exist, which would end a command with 1).
TEST(Cli, TheCommandLineIsReadAgainstTheCommands) {
    // The home folder does not exist, so any run that got past the reading of its command line
    // would end with 1; an exit code of 2 therefore shows that the refusal came first.
    const QStringList home{QStringLiteral("--home"), QStringLiteral("/nonexistent/velmora-cli-test")};
    // Each case pairs a command line with a fragment of the expected error, matched with contains,
    // so "order takes add, list," also matches the longer list printed for an unknown subcommand.
    struct Caso {
        QStringList args;
        const char* errore;
    };
    const std::vector<Caso> casi = {
        {{QStringLiteral("--turbo")}, "Unknown option --turbo"},
        {{QStringLiteral("frobnicate")}, "Unknown command frobnicate"},
        {{QStringLiteral("listino"), QStringLiteral("--turbo")}, "Unknown option --turbo of listino"},
        {{QStringLiteral("listino"), QStringLiteral("--note"), QStringLiteral("x")},
         "Unknown option --note of listino"},
        {{QStringLiteral("order")},
         "order takes add, list, set, delete, clear, header, totals, import, files or pdf"},
        {{QStringLiteral("order"), QStringLiteral("frobnicate")}, "order takes add, list,"},
        {{QStringLiteral("order"), QStringLiteral("add"), QStringLiteral("A1")},
         "order add needs CODE and QTY"},
        {{QStringLiteral("info"), QStringLiteral("x")}, "info takes no arguments"},
        {{QStringLiteral("sign-in")}, "sign-in needs --password P"},
        {{QStringLiteral("catalogue"), QStringLiteral("--search")}, "--search needs TEXT"},
        {{QStringLiteral("update"), QStringLiteral("--offer"), QStringLiteral("--news")},
         "update --offer takes no other option"},
    };
    // Every case starts a process of its own, so no refusal can depend on state left by an earlier
    // case.
    for (const Caso& caso : casi) {
        const Esito_Cli esito = Cli(home + caso.args);
        EXPECT_EQ(esito.codice, 2) << caso.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(esito.err.contains(QLatin1String(caso.errore)))
            << caso.args.join(QLatin1Char(' ')).toStdString() << ": " << esito.err.toStdString();
    }
    // The same options where the command takes them: read, then the missing folder ends the run.
    const Esito_Cli letto =
        Cli(home + QStringList{QStringLiteral("order"), QStringLiteral("add"), QStringLiteral("A1"),
                               QStringLiteral("1"), QStringLiteral("--note"), QStringLiteral("x")});
    // The --note refused after listino is accepted after order add with CODE and QTY; parsing
    // succeeds, the missing folder then ends the run with 1 rather than 2, which shows the option
    // is checked per command.
    EXPECT_EQ(letto.codice, 1) << letto.err.toStdString();
    // Every option of a command is in the help, with its line of help.
    const Esito_Cli help = Cli({QStringLiteral("--help")});
    // The pattern requires a line that starts after a newline with spaces, names --engine with its
    // values index|database (the pipe escaped because it is literal), and is followed by spaces
    // and the start of its help text.
    EXPECT_TRUE(help.out.contains(
        QRegularExpression(QStringLiteral("\\n +--engine index\\|database +the in-memory"))))
        << help.out.toStdString();
}

// The database file is written in lower case on purpose; the marker AGGPGM.INI is created empty
// because only its presence is reported, while FB2.TXT is never created and so must show as
// missing.
TEST(Cli, InfoReportsMarkersAndDialect) {
    QTemporaryDir dir;
    Make_Database(dir.filePath(QStringLiteral("dati.idb")));  // found whatever its case
    QFile marker(dir.filePath(QStringLiteral("AGGPGM.INI")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const Esito_Cli run = Cli({QStringLiteral("--home"), dir.path(), QStringLiteral("info")});
    EXPECT_EQ(run.codice, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("AGGPGM.INI: present")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("FB2.TXT: missing")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("SQL dialect: 1"))) << run.out.toStdString();

    // In an empty folder info still prints its report, marking DATI.IDB missing, yet ends with a
    // non-zero code.
    QTemporaryDir empty;
    const Esito_Cli none = Cli({QStringLiteral("--home"), empty.path(), QStringLiteral("info")});
    EXPECT_NE(none.codice, 0);
    EXPECT_TRUE(none.out.contains(QStringLiteral("DATI.IDB: missing")));
}

// The system's Firebird client library is copied into the folder under the name in
// InstallFolder::kClientLibrary; the report must then name a client library inside that folder, so
// info loads the folder's own copy. The copy assertion fails on a machine without the library at
// that path.
TEST(Cli, InfoConnectsWithTheFoldersOwnClientLibrary) {
    QTemporaryDir dir;
    Make_Database(dir.filePath(QStringLiteral("DATI.IDB")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"),
                            dir.filePath(QString::fromLatin1(velmora::InstallFolder::kClientLibrary))));
    const Esito_Cli run = Cli({QStringLiteral("--home"), dir.path(), QStringLiteral("info")});
    EXPECT_EQ(run.codice, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Client library: ") + dir.path())) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("SQL dialect: 1")));
}

// Switching to another user with setpriv needs root, so the test is skipped for any other user.
TEST(Cli, InfoRunsForAnOrdinaryUser) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to switch to an unprivileged user";
    }
    // A world-writable folder the unprivileged user can reach.
    const QString base = QStringLiteral("/tmp/velmora-user-test-%1").arg(QCoreApplication::applicationPid());
    QDir(base).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(base));
    // All nine read, write and execute bits for owner, group and others, the equivalent of mode
    // 0777, are applied to the folder, the database and the copied program.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                     QFile::ExeOther;
    QFile::setPermissions(base, all);
    const QString database = base + QStringLiteral("/DATI.IDB");
    Make_Database(database);
    QFile::setPermissions(database, all);
    // The program itself is copied there too: the build folder may not be open to that user.
    const QString program = base + QStringLiteral("/velmora-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_CLI_PATH), program));
    QFile::setPermissions(program, all);
    // setpriv runs the rest as nobody and nogroup with no supplementary groups; env then removes
    // FIREBIRD_LOCK and sets HOME to /tmp, so neither the lock setting nor the home folder of the
    // calling environment reaches the run.
    const Esito_Cli run =
        Cli({QStringLiteral("--home"), base, QStringLiteral("info")},
            {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
             QStringLiteral("--clear-groups"), QStringLiteral("env"), QStringLiteral("-u"),
             QStringLiteral("FIREBIRD_LOCK"), QStringLiteral("HOME=/tmp")},
            program);
    EXPECT_EQ(run.codice, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("SQL dialect: 1"))) << run.out.toStdString();
    // The folder is not a QTemporaryDir, so it is removed by hand once the checks are done.
    QDir(base).removeRecursively();
}

// One article VT-1 with one price of 12.5 and a description in language 2 that contains a
// semicolon, so the CSV output must quote it.
TEST(Cli, SignInCustomerAndPriceList) {
    QTemporaryDir dir;
    velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
    velmora::fixtures::Articolo a;
    a.codice = QStringLiteral("VT-1");
    a.gr = QStringLiteral("G1");
    a.sg = QStringLiteral("S1");
    dati.articoli.push_back(a);
    dati.prezzi.push_back({a.codice, 0, 1, 12.5, QVariant()});
    dati.descrizioni.push_back(
        {a.codice, 2, QStringLiteral("Screw; zinc"), QVariant(), QString(), QString()});
    velmora::fixtures::Crea(dir.path(), dati);
    const QStringList home = {QStringLiteral("--home"), dir.path()};

    // A wrong password is refused with the engine's text, and the customer command fails while
    // nobody is signed in.
    const Esito_Cli wrong = Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                                   QStringLiteral("bianchi")});
    EXPECT_NE(wrong.codice, 0);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Invalid Password!")));
    EXPECT_NE(Cli(home + QStringList{QStringLiteral("customer")}).codice, 0);

    // The same Minimo fixture signs in with "ROSSI" in later tests, so the password is accepted
    // here in lower case; the language chosen at sign-in is the one customer reports next.
    const Esito_Cli signIn =
        Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                               QStringLiteral("rossi"), QStringLiteral("--language"), QStringLiteral("2")});
    ASSERT_EQ(signIn.codice, 0) << signIn.err.toStdString();
    // The price-list date printed is the day of the sign-in, in dd/MM/yyyy form, compared with
    // today's date when the check runs.
    const Esito_Cli customer = Cli(home + QStringList{QStringLiteral("customer")});
    EXPECT_EQ(customer.codice, 0);
    EXPECT_TRUE(customer.out.contains(QStringLiteral("Customer: 1001\n")));
    EXPECT_TRUE(customer.out.contains(QStringLiteral("Language: 2\n")));
    EXPECT_TRUE(customer.out.contains(QStringLiteral("Data_Listino: ") +
                                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));

    // The CSV has one header line and one line per article, so exactly two lines means VT-1 alone;
    // the description is wrapped in double quotes because of its semicolon, and the price 12.5
    // prints with a decimal comma as 12,50.
    const Esito_Cli listino = Cli(home + QStringList{QStringLiteral("listino"), QStringLiteral("--csv")});
    EXPECT_EQ(listino.codice, 0) << listino.err.toStdString();
    const QStringList lines = listino.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CODICE;DESCRIZIONE;MEMO;")));
    EXPECT_TRUE(lines[1].startsWith(
        QStringLiteral("VT-1;\"Screw; zinc\";;PZ;;G1;S1;BG;12,50;0,00;0,00;12,50;12,50;0,00;")))
        << lines[1].toStdString();
}

// A sign-in killed in the middle of the price-list build leaves a database on which the next
// start asks for the password again.
TEST(Cli, KilledSignInAsksForThePasswordAgain) {
    // A large realistic fixture is used so that the price-list build lasts long enough to be
    // interrupted.
    QTemporaryDir dir;
    velmora::fixtures::Crea(dir.path(), velmora::fixtures::Realistico(20000, 7));
    const QStringList home = {QStringLiteral("--home"), dir.path()};

    QProcess signIn;
    signIn.start(QStringLiteral(VELMORA_CLI_PATH),
                 home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                    QStringLiteral("ROSSI2024")});
    ASSERT_TRUE(signIn.waitForStarted());
    QByteArray err;
    // Standard error is read in polls of at most 100 ms and accumulated, so a progress text split
    // across two reads is still found; the loop also stops if the process ends first.
    while (!err.contains("Listino: 1000/") && signIn.state() == QProcess::Running) {
        signIn.waitForReadyRead(100);
        err += signIn.readAllStandardError();
    }
    // A process that already ended cannot be killed mid-build, and the rest of the test would then
    // prove nothing.
    ASSERT_EQ(signIn.state(), QProcess::Running) << "the build finished before it could be cut short";
    // On Unix QProcess::kill sends SIGKILL, so the CLI gets no chance to undo or finish anything.
    signIn.kill();
    signIn.waitForFinished();

    // The interrupted build must leave the customer not signed in: the next command refuses and
    // asks for the password.
    const Esito_Cli customer = Cli(home + QStringList{QStringLiteral("customer")});
    EXPECT_NE(customer.codice, 0);
    EXPECT_TRUE(customer.err.contains(QStringLiteral("asks for the password"))) << customer.err.toStdString();
    // And the password signs the customer in again.
    const Esito_Cli again = Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                                   QStringLiteral("ROSSI2024")});
    EXPECT_EQ(again.codice, 0) << again.err.toStdString();
    EXPECT_EQ(Cli(home + QStringList{QStringLiteral("customer")}).codice, 0);
}

// After a database update the order waits in the dBase tables; a sign-in killed (SIGKILL) while it
// builds the price list, after it has restored the order, leaves the order for the next sign-in:
// complete, once, and the saved copy emptied only when a sign-in has finished.
TEST(Cli, SignInKilledDuringTheBuildAfterAnUpdateKeepsTheOrder) {
    // The saved dBase pair is written by hand as an update would leave it, for customer 1001,
    // before any sign-in has run.
    QTemporaryDir dir;
    velmora::fixtures::Crea(dir.path(), velmora::fixtures::Realistico(20000, 7));
    const QStringList home = {QStringLiteral("--home"), dir.path()};
    const QString righe = dir.filePath(QStringLiteral("App_Ordini.DBF"));
    {
        velmora::dbase::TableWriter testate(dir.filePath(QStringLiteral("App_T_Ordini.DBF")),
                                            velmora::Campi_File_Testate());
        // The recipient holds a CR LF inside the text and the note a non-ASCII letter; both go to
        // memo fields according to Campi_File_Testate.
        testate.append({1001, QStringLiteral("Magazzino Rossi\r\nVia Roma 1"), QStringLiteral("Entro venerdì")});
        testate.commit();
        velmora::dbase::TableWriter linee(righe, velmora::Campi_File_Righe());
        // Line numbers are p*3 (3, 6, …, 120) so they must survive as stored rather than be
        // renumbered; in the field order of Campi_File_Righe, p = 4 writes price 6.5, quantity 4,
        // amount 26 and the note "nota\r\n4", since a note is set on every fourth line only.
        for (int p = 1; p <= 40; ++p) {
            linee.append({1001, p * 3, QStringLiteral("RIP-%1").arg(p), QStringLiteral("Riga %1").arg(p), QVariant(),
                          QStringLiteral("PZ"), QVariant(), 2.5 + p, QVariant(), QVariant(), double(p),
                          (2.5 + p) * p, p % 4 == 0 ? QVariant(QStringLiteral("nota\r\n%1").arg(p)) : QVariant(),
                          0.5 * p, 0.001 * p});
        }
        linee.commit();
    }
    const QStringList accesso = home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                                   QStringLiteral("ROSSI2024")};
    QProcess signIn;
    signIn.start(QStringLiteral(VELMORA_CLI_PATH), accesso);
    ASSERT_TRUE(signIn.waitForStarted());
    QByteArray err;
    // Any progress line is enough here, because the order is restored before the build begins, so
    // the kill lands after the restore.
    while (!err.contains("Listino: ") && signIn.state() == QProcess::Running) {
        signIn.waitForReadyRead(100);
        err += signIn.readAllStandardError();
    }
    ASSERT_EQ(signIn.state(), QProcess::Running) << "the build finished before it could be cut short";
    signIn.kill();
    signIn.waitForFinished();
    // The copy still waits: the sign-in that restored it never finished.
    EXPECT_EQ(velmora::dbase::TableReader(righe).storedRecordCount(), 40);

    // Two complete sign-ins in a row: the first finishes with the restored order, and the second
    // must find the copy already emptied, so the count of 40 lines on both passes shows nothing
    // was added twice.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        const Esito_Cli again = Cli(accesso);
        ASSERT_EQ(again.codice, 0) << again.err.toStdString();
        const Esito_Cli elenco = Cli(home + QStringList{QStringLiteral("order"), QStringLiteral("list")});
        ASSERT_EQ(elenco.codice, 0) << elenco.err.toStdString();
        const QStringList linee = elenco.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(linee.size(), 40);
        for (int p = 1; p <= 40; ++p) {
            // Each listed line is tab-separated; index 0 must be the stored number p*3, index 1
            // the code, and index 4 must equal p, the quantity written for that line.
            const QStringList campi = linee[p - 1].split(QLatin1Char('\t'));
            EXPECT_EQ(campi.value(0), QString::number(p * 3));
            EXPECT_EQ(campi.value(1), QStringLiteral("RIP-%1").arg(p));
            EXPECT_EQ(campi.value(4), QString::number(p));
            // None of these codes is in the new price list: each line is marked.
            EXPECT_EQ(campi.last(), QStringLiteral("not-in-price-list"));
        }
        // The CR LF inside the recipient comes out as a literal backslash followed by n, which
        // keeps the header on a single output line.
        const Esito_Cli testata = Cli(home + QStringList{QStringLiteral("order"), QStringLiteral("header")});
        EXPECT_TRUE(testata.out.contains(QStringLiteral("Recipient: Magazzino Rossi\\nVia Roma 1")))
            << testata.out.toStdString();
        // Only a sign-in that ran to its end leaves the saved lines table empty.
        EXPECT_EQ(velmora::dbase::TableReader(righe).storedRecordCount(), 0);
    }
}

// A supplier database made once and copied into a folder of its own for every sign-in.
QString Copia_Database(const QString& da, const QString& cartella) {
    QDir().mkpath(cartella);
    const QString a = cartella + QStringLiteral("/DATI.IDB");
    return QFile::copy(da, a) ? a : QString();
}

// The price list split over three attachments is the one-attachment price list, byte for byte as
// `listino --csv` prints it: for a customer of price list 1 in Italian, for customer 1792 (no
// overall discount) and for a German customer of price list 4.
TEST(Cli, SignInSplitOverAttachmentsGivesTheSamePriceList) {
    // The model database is built once and copied for each sign-in, so all six runs start from
    // identical data.
    QTemporaryDir dir;
    const QString modello = velmora::fixtures::Crea(dir.filePath(QStringLiteral("modello")),
                                                     velmora::fixtures::Realistico(4000, 11));
    for (const char* password : {"ROSSI2024", "SPECIALE1", "MUELLER9"}) {
        SCOPED_TRACE(password);
        QString listini[2];
        for (int volta = 0; volta < 2; ++volta) {
            // The first pass uses one worker and the second three, each in its own folder named
            // from the password and the worker count, for example ROSSI20241 and ROSSI20243.
            const QString lavoratori = volta == 0 ? QStringLiteral("1") : QStringLiteral("3");
            const QString cartella = dir.filePath(QString::fromLatin1(password) + lavoratori);
            ASSERT_FALSE(Copia_Database(modello, cartella).isEmpty());
            const QStringList home = {QStringLiteral("--home"), cartella};
            const Esito_Cli accesso =
                Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                       QString::fromLatin1(password), QStringLiteral("--workers"), lavoratori});
            ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
            // The progress is the sum of the parts and reaches the end once.
            const QStringList progresso = accesso.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(progresso.isEmpty());
            const QString fine = progresso.last();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Listino: (\\d+)/\\1$")).match(fine).hasMatch())
                << fine.toStdString();
            const Esito_Cli listino = Cli(home + QStringList{QStringLiteral("listino"), QStringLiteral("--csv")});
            ASSERT_EQ(listino.codice, 0) << listino.err.toStdString();
            listini[volta] = listino.out;
        }
        // More than 3000 lines keeps the comparison from passing on a nearly empty list; comparing
        // with == inside EXPECT_TRUE keeps a failure from printing both long texts.
        EXPECT_GT(listini[0].count(QLatin1Char('\n')), 3000);
        EXPECT_TRUE(listini[0] == listini[1]);
    }
    // Zero workers is a command-line error ending with code 2.
    EXPECT_EQ(Cli({QStringLiteral("--home"), dir.path(), QStringLiteral("sign-in"), QStringLiteral("--password"),
                   QStringLiteral("ROSSI2024"), QStringLiteral("--workers"), QStringLiteral("0")})
                  .codice,
              2);
}

// A failure in one of the parts (an article whose description does not fit the price list) ends
// the sign-in with the engine's text and leaves the customer not signed in: no row of any part,
// the next start asks for the password, and the order restored from the saved copy is there
// whole, with the copy still waiting.
TEST(Cli, AFailedPartLeavesTheCustomerNotSignedIn) {
    // The chosen article has a state other than "1", a code shorter than 27 characters and the
    // greatest such code in string order; its language 0 description is then given 240 characters
    // so that it cannot fit the price list.
    QTemporaryDir dir;
    velmora::fixtures::Dati dati = velmora::fixtures::Realistico(4000, 7);
    QString ultimo;
    for (const velmora::fixtures::Articolo& a : dati.articoli) {
        if (a.stato != QLatin1String("1") && a.codice.size() < 27 && a.codice > ultimo) {
            ultimo = a.codice;
        }
    }
    bool cambiata = false;
    for (velmora::fixtures::Descrizione& d : dati.descrizioni) {
        if (d.articolo == ultimo && d.lingua == 0) {
            d.desLunga = QString(240, QLatin1Char('x'));
            cambiata = true;
        }
    }
    // When that article has no language 0 description, one with the long text is added, so the
    // failure is always set up.
    if (!cambiata) {
        dati.descrizioni.push_back({ultimo, 0, QString(240, QLatin1Char('x')), {}, QString(), QString()});
    }
    velmora::fixtures::Crea(dir.path(), dati);
    // A saved copy of 12 lines and a header for customer 1001, to show the restored order survives
    // the failed build.
    const QString righe = dir.filePath(QStringLiteral("App_Ordini.DBF"));
    {
        velmora::dbase::TableWriter testate(dir.filePath(QStringLiteral("App_T_Ordini.DBF")),
                                            velmora::Campi_File_Testate());
        testate.append({1001, QStringLiteral("Magazzino Rossi"), QStringLiteral("Entro venerdì")});
        testate.commit();
        velmora::dbase::TableWriter linee(righe, velmora::Campi_File_Righe());
        for (int p = 1; p <= 12; ++p) {
            linee.append({1001, p, QStringLiteral("RIP-%1").arg(p), QStringLiteral("Riga %1").arg(p), QVariant(),
                          QStringLiteral("PZ"), QVariant(), 2.5, QVariant(), QVariant(), double(p), 2.5 * p,
                          QVariant(), 0.5, 0.001});
        }
        linee.commit();
    }
    const QStringList home = {QStringLiteral("--home"), dir.path()};
    // Three workers split the build into parts, and the failure arises in one of them.
    const Esito_Cli accesso = Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                                     QStringLiteral("ROSSI2024"), QStringLiteral("--workers"),
                                                     QStringLiteral("3")});
    EXPECT_NE(accesso.codice, 0);
    EXPECT_TRUE(accesso.err.contains(QStringLiteral("truncation"))) << accesso.err.toStdString();
    const Esito_Cli cliente = Cli(home + QStringList{QStringLiteral("customer")});
    EXPECT_NE(cliente.codice, 0);
    EXPECT_TRUE(cliente.err.contains(QStringLiteral("asks for the password"))) << cliente.err.toStdString();
    // The saved copy still holds its 12 records because the sign-in never finished.
    EXPECT_EQ(velmora::dbase::TableReader(righe).storedRecordCount(), 12);

    // The database itself is checked directly: no price-list row kept from any part, all 12 order
    // lines present, and MOLL_MATASSE in T_PROGR left null.
    velmora::db::Connection db;
    db.open(dir.filePath(QStringLiteral("DATI.IDB")));
    for (const auto& [tabella, attese] : {std::pair{"LISTINO", 0}, std::pair{"ORDINI", 12}}) {
        velmora::db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabella));
        ASSERT_TRUE(conta.first());
        EXPECT_EQ(conta.value(0).toInt(), attese) << tabella;
    }
    velmora::db::Statement cliente1(db, QStringLiteral("SELECT MOLL_MATASSE FROM T_PROGR"));
    ASSERT_TRUE(cliente1.first());
    EXPECT_TRUE(cliente1.isNull(0));
    db.close(false);
}

// Whether the process has the file open.
bool Tiene_Aperto(qint64 pid, const QString& percorso) {
    // Link targets under /proc/<pid>/fd are absolute paths with symbolic links resolved, so the
    // file's canonical path is what they are compared with; QDir::System is needed to list those
    // links, and a process that is gone or a folder that cannot be read yields false.
    const QString vero = QFileInfo(percorso).canonicalFilePath();
    for (const QFileInfo& f : QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                  .entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (f.symLinkTarget() == vero) {
            return true;
        }
    }
    return false;
}

// A command that waits for standard input (and holds the database meanwhile) stops on SIGINT and
// on SIGTERM: one line saying so, a non-zero exit, nothing of what it had read stored.
TEST(Cli, ACommandWaitingForInputStopsOnSigintAndSigterm) {
    QTemporaryDir dir;
    velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
    velmora::fixtures::Articolo art;
    art.codice = QStringLiteral("AB-1");
    art.gr = QStringLiteral("G1");
    art.sg = QStringLiteral("S1");
    dati.articoli.push_back(art);
    dati.prezzi.push_back({art.codice, 0, 1, 2.0, QVariant()});
    velmora::fixtures::Crea(dir.path(), dati);
    const QStringList home = {QStringLiteral("--home"), dir.path()};
    ASSERT_EQ(Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                     QStringLiteral("ROSSI")})
                  .codice,
              0);
    // The same run is repeated once for each signal, each time against the database left by the
    // previous run.
    for (const int segnale : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(segnale);
        QProcess importa;
        importa.start(QStringLiteral(VELMORA_CLI_PATH),
                      home + QStringList{QStringLiteral("order"), QStringLiteral("import"), QStringLiteral("-"),
                                         QStringLiteral("--add")});
        ASSERT_TRUE(importa.waitForStarted());
        // Two lines are written but standard input is left open, so the import keeps waiting for
        // more input.
        importa.write("AB-1;2\nAB-1;3\n");
        ASSERT_TRUE(importa.waitForBytesWritten());
        // Polls up to 600 times, about 30 seconds in 50 ms waits, until the process holds DATI.IDB
        // open; if the process ends during the wait the assertion fails and shows its error
        // output.
        for (int i = 0; i < 600 && !Tiene_Aperto(importa.processId(), dir.filePath(QStringLiteral("DATI.IDB")));
             ++i) {
            ASSERT_FALSE(importa.waitForFinished(50)) << importa.readAllStandardError().toStdString();
        }
        // The signal is sent directly with kill(2) so that each of SIGINT and SIGTERM can be
        // chosen.
        ASSERT_EQ(::kill(static_cast<pid_t>(importa.processId()), segnale), 0);
        ASSERT_TRUE(importa.waitForFinished(10000)) << "still waiting for its input";
        EXPECT_EQ(importa.exitStatus(), QProcess::NormalExit);
        // NormalExit means the program handled the signal and exited by itself; the code is 128
        // plus the signal number, 130 for SIGINT (2) and 143 for SIGTERM (15).
        EXPECT_EQ(importa.exitCode(), 128 + segnale);
        const QString errori = QString::fromLocal8Bit(importa.readAllStandardError());
        // Exactly one newline in the error output means one line, the stop message alone.
        EXPECT_EQ(errori.count(QLatin1Char('\n')), 1) << errori.toStdString();
        EXPECT_TRUE(errori.startsWith(segnale == SIGINT ? QStringLiteral("Stopped by SIGINT")
                                                        : QStringLiteral("Stopped by SIGTERM")))
            << errori.toStdString();
        EXPECT_FALSE(errori.contains(QStringLiteral("shutdown"))) << errori.toStdString();
        // The database opens again, and the lines read were not stored.
        const Esito_Cli elenco = Cli(home + QStringList{QStringLiteral("order"), QStringLiteral("list")});
        EXPECT_EQ(elenco.codice, 0) << elenco.err.toStdString();
        EXPECT_TRUE(elenco.out.isEmpty()) << elenco.out.toStdString();
    }
}

// Three articles with codeNum 1, 2 and 3, prices 3, 12.5 and 40, and Italian descriptions, two of
// which contain "zincat".
TEST(Cli, CatalogueRowsAsTheGridShowsThem) {
    QTemporaryDir dir;
    velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
    const struct {
        const char* codice;
        const char* descrizione;
        double prezzo;
        double codeNum;
    } articoli[] = {
        {"AB-1", "Vite zincata", 12.5, 1}, {"AB-2", "Bullone", 3, 2}, {"CD-3", "Dado zincato", 40, 3}};
    for (const auto& a : articoli) {
        velmora::fixtures::Articolo art;
        art.codice = QString::fromLatin1(a.codice);
        art.gr = QStringLiteral("G1");
        art.sg = QStringLiteral("S1");
        art.codeNum = a.codeNum;
        dati.articoli.push_back(art);
        dati.prezzi.push_back({art.codice, 0, 1, a.prezzo, QVariant()});
        dati.descrizioni.push_back(
            {art.codice, 0, QString::fromLatin1(a.descrizione), QVariant(), QString(), QString()});
    }
    velmora::fixtures::Crea(dir.path(), dati);
    const QStringList home = {QStringLiteral("--home"), dir.path()};
    ASSERT_EQ(Cli(home + QStringList{QStringLiteral("sign-in"), QStringLiteral("--password"),
                                     QStringLiteral("ROSSI")})
                  .codice,
              0);

    // Runs catalogue with the given options and keeps only the first tab-separated field of each
    // output line, the article code.
    const auto codici = [&](const QStringList& args) {
        const Esito_Cli run = Cli(home + QStringList{QStringLiteral("catalogue")} + args);
        EXPECT_EQ(run.codice, 0) << run.err.toStdString();
        QStringList out;
        for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            out << line.section(QLatin1Char('\t'), 0, 0);
        }
        return out;
    };
    // The search text matches inside the descriptions "Vite zincata" and "Dado zincato" but not
    // "Bullone".
    EXPECT_EQ(codici({QStringLiteral("--search"), QStringLiteral("zincat")}),
              (QStringList{QStringLiteral("AB-1"), QStringLiteral("CD-3")}));
    // Order 4 returns AB-2, AB-1, CD-3, which is neither code order nor codeNum order; in this
    // data it matches the prices 3, 12.5 and 40 rising.
    EXPECT_EQ(codici({QStringLiteral("--order"), QStringLiteral("4")}),
              (QStringList{QStringLiteral("AB-2"), QStringLiteral("AB-1"), QStringLiteral("CD-3")}));
    EXPECT_EQ(codici({QStringLiteral("--barcode"), QStringLiteral("801234500002")}),
              (QStringList{QStringLiteral("AB-2"), QStringLiteral("CD-3")}));
    // The upper bound is given with a decimal comma and includes 12.5, so AB-1 is kept while 3 and
    // 40 fall outside the range.
    EXPECT_EQ(codici({QStringLiteral("--price-from"), QStringLiteral("10"), QStringLiteral("--price-to"),
                      QStringLiteral("12,5")}),
              QStringList{QStringLiteral("AB-1")});
    // No favourite has been set after this sign-in, so the list is empty.
    EXPECT_EQ(codici({QStringLiteral("--favourites")}), QStringList());

    // A search by the code itself returns AB-1's full row: fourteen tab-separated fields with the
    // price as 12,50 and the barcode 801234500001.
    const Esito_Cli row = Cli(
        home + QStringList{QStringLiteral("catalogue"), QStringLiteral("--search"), QStringLiteral("AB-1")});
    EXPECT_EQ(row.out,
              QStringLiteral(
                  "AB-1\tAB-1\tVite zincata\t12,50\t\t\tPZ\t0\tBG\tG1\tS1\t0\t801234500001\tDisponibile\n"));
    // A bound that is not a number fails with "Error!" and a non-zero code, without the exit code
    // 2 used for a refused command line.
    const Esito_Cli bad = Cli(home + QStringList{QStringLiteral("catalogue"), QStringLiteral("--price-from"),
                                                 QStringLiteral("dieci")});
    EXPECT_NE(bad.codice, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Error!")));
    // The order is a number from 0 to 7; anything else is refused before the catalogue opens.
    for (const char* numero : {"-1", "8", "x"}) {
        const Esito_Cli fuori = Cli(home + QStringList{QStringLiteral("catalogue"), QStringLiteral("--order"),
                                                       QString::fromLatin1(numero)});
        EXPECT_EQ(fuori.codice, 2) << numero;
        EXPECT_TRUE(fuori.err.contains(QStringLiteral("--order takes 0 to 7"))) << numero;
    }
    // The orders without a search box take no search text, and say which order was asked.
    const Esito_Cli senzaTesto =
        Cli(home + QStringList{QStringLiteral("catalogue"), QStringLiteral("--order"), QStringLiteral("7"),
                               QStringLiteral("--search"), QStringLiteral("AB")});
    EXPECT_EQ(senzaTesto.codice, 2);
    EXPECT_TRUE(senzaTesto.err.contains(QStringLiteral("Order 7 takes no search text")))
        << senzaTesto.err.toStdString();
}

}  // namespace
