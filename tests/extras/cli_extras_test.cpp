// velmora-cli's news, contact and mail-article commands, each in a process of its own on an
// installation folder where a customer signed in through the command line.
#include <QUrl>
#include <QUrlQuery>

#include "common/Esegui_Cli.h"
#include "extras/Extras_Test.h"

namespace velmora {
namespace {

using test::Esito_Cli;

// Runs velmora-cli once, in its own process, on the installation folder `root`, and hands back its
// exit code (`codice`), standard output (`out`) and standard error (`err`) for the checks below.
Esito_Cli Cli(const QString& root, const QStringList& args) {
    return test::Esegui_Cli_In(root, args);
}

class Cli_Extras : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.filePath(QStringLiteral("VELMORA"));
        fixtures::Dati dati = test::Dati_Contatti();
        // Two articles. "R&D#5" holds an `&` and a `#`, which a mailto link must encode; the
        // mail-article test requests it by that code.
        for (const char* codice : {"A1", "R&D#5"}) {
            fixtures::Articolo articolo;
            articolo.codice = QString::fromLatin1(codice);
            articolo.gr = QStringLiteral("G1");
            articolo.sg = QStringLiteral("S1");
            articolo.stato = QStringLiteral("3");
            dati.articoli.push_back(articolo);
            dati.prezzi.push_back({articolo.codice, 0, 1, 10.0, QVariant()});
        }
        // The installation comes first, and the supplier's settings are written into it
        // afterwards. The address in them must be one the settings reader accepts, or even
        // `contact` fails.
        fixtures::Installa(m_root, dati);
        test::Scrivi_File(m_root + QStringLiteral("/FORNITORE.INI"),
                         "[Fornitore]\nEmail=ordini@velmora.example\n");
        // Every later command needs a customer signed in, here with language 1. ASSERT inside
        // SetUp ends the test at once if the sign-in fails, so no command runs without one.
        const Esito_Cli accesso =
            Cli(m_root, {QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI"),
                         QStringLiteral("--language"), QStringLiteral("1")});
        ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(Cli_Extras, NewsOfTheCustomersLanguage) {
    // Until Prepara_News runs there is no news table. The command then exits with 1, prints
    // nothing on standard output and gives its message on standard error.
    const Esito_Cli nessuna = Cli(m_root, {QStringLiteral("news")});
    EXPECT_EQ(nessuna.codice, 1);
    EXPECT_TRUE(nessuna.out.isEmpty());
    EXPECT_TRUE(nessuna.err.contains(QStringLiteral("No News!"))) << nessuna.err.toStdString();

    test::Prepara_News(m_root);
    const Esito_Cli news = Cli(m_root, {QStringLiteral("news")});
    ASSERT_EQ(news.codice, 0) << news.err.toStdString();
    const QString cartella = m_root + QStringLiteral("/NEWS/");
    // One output line per row of language 1, as date, tab, note, tab, full picture path. Line
    // breaks inside a note come out as the two characters `\n`. A row without a picture ends on
    // the tab, and a row without a date starts with one. Missing or unreadable picture files are
    // still listed by their path.
    EXPECT_EQ(news.out, QStringLiteral("01/03/2026\tF1 Nouveau catalogue\\nDeuxième ligne\\nTroisième\t") +
                            cartella +
                            QStringLiteral("ROSSO.jpg\n"
                                           "15/01/2026\tF2 Sans image\t\n"
                                           "\tF3 Image absente\t") +
                            cartella + QStringLiteral("manca.jpg\n20/12/2025\tF4 Image illisible\t") +
                            cartella + QStringLiteral("rotta.jpg\n01/12/2025\tF5 & # ? % à\t") + cartella +
                            QStringLiteral("blu.bmp\n"));

    // Overwriting the table with 700 identical bytes must give exit code 1 and an error naming
    // NEWS.DBF, not a crash or empty output.
    test::Scrivi_File(cartella + QStringLiteral("NEWS.DBF"), QByteArray(700, '\x03'));
    const Esito_Cli rotta = Cli(m_root, {QStringLiteral("news")});
    EXPECT_EQ(rotta.codice, 1);
    EXPECT_TRUE(rotta.err.contains(QStringLiteral("NEWS.DBF"))) << rotta.err.toStdString();
}

TEST_F(Cli_Extras, ContactAndArticleRequest) {
    // The contact comes from the signed-in customer's sales contact, not from the supplier's
    // address in FORNITORE.INI.
    const Esito_Cli contatto = Cli(m_root, {QStringLiteral("contact")});
    ASSERT_EQ(contatto.codice, 0) << contatto.err.toStdString();
    EXPECT_EQ(contatto.out, QStringLiteral("Name: Giulia Bianchi\nTelephone: +39 035 555 0101\n"
                                           "E-mail: giulia.bianchi@velmora.example\n"));

    const Esito_Cli mail =
        Cli(m_root, {QStringLiteral("mail-article"), QStringLiteral("R&D#5"), QStringLiteral("3")});
    ASSERT_EQ(mail.codice, 0) << mail.err.toStdString();
    ASSERT_TRUE(mail.out.endsWith(QLatin1Char('\n')));
    // StrictMode makes the parse fail on any character a URL may not hold as it stands. So this
    // also checks that the printed link is fully encoded.
    const QUrl url(mail.out.chopped(1), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << mail.out.toStdString();
    EXPECT_EQ(url.path(), QStringLiteral("giulia.bianchi@velmora.example"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
              fixtures::Testi_Lingua(1).value(QStringLiteral("A81")));
    // The expected body is template M3 of language 1 plus CRLF. `#qta#` becomes 3, and `#codice#`
    // becomes the code followed by one blank.
    QString corpo = fixtures::Testi_Lingua(1).value(QStringLiteral("M3")) + QStringLiteral("\r\n");
    corpo.replace(QStringLiteral("#qta#"), QStringLiteral("3"))
        .replace(QStringLiteral("#codice#"), QStringLiteral("R&D#5 "));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded), corpo);

    struct Caso {
        QStringList args;
        int codice;
        QString errore;
    };
    // Each refusal exits with 1 and prints its reason: a decimal quantity gives text A29, a blank
    // one gives "No quantity", an unknown code names that code. A missing quantity argument exits
    // with 2 instead.
    const Caso casi[] = {
        {{QStringLiteral("A1"), QStringLiteral("2,5")},
         1,
         fixtures::Testi_Lingua(1).value(QStringLiteral("A29"))},
        {{QStringLiteral("A1"), QStringLiteral(" ")}, 1, QStringLiteral("No quantity")},
        {{QStringLiteral("NONE"), QStringLiteral("1")}, 1, QStringLiteral("No article NONE")},
        {{QStringLiteral("A1")}, 2, QStringLiteral("needs the article code and the quantity")},
    };
    for (const Caso& caso : casi) {
        const Esito_Cli esito = Cli(m_root, QStringList{QStringLiteral("mail-article")} + caso.args);
        EXPECT_EQ(esito.codice, caso.codice) << caso.args.join(' ').toStdString();
        // A refused request must not print a partial or empty link.
        EXPECT_TRUE(esito.out.isEmpty()) << esito.out.toStdString();
        EXPECT_TRUE(esito.err.contains(caso.errore)) << esito.err.toStdString();
    }

    // An address containing a blank is refused when the settings are read. So `contact`, which
    // builds no link, also fails with 1 and quotes the offending setting line.
    test::Scrivi_File(m_root + QStringLiteral("/FORNITORE.INI"), "[Fornitore]\nEmail=a b@c.example\n");
    const Esito_Cli sbagliata = Cli(m_root, {QStringLiteral("contact")});
    EXPECT_EQ(sbagliata.codice, 1);
    EXPECT_TRUE(sbagliata.err.contains(QStringLiteral("Email=a b@c.example"))) << sbagliata.err.toStdString();
}

}  // namespace
}  // namespace velmora
