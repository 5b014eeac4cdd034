// Links, the supplier's settings, the contact lookup and the article request by mail: the mail
// link read back with QUrl as a mail program reads it.
#include "extras/Collegamenti.h"

#include <QUrl>
#include <QUrlQuery>

#include "extras/Dati_Fornitore.h"
#include "extras/Extras_Test.h"
#include "platform/files/Cp1252.h"

namespace velmora {
namespace {

using test::Scrivi_File;

// Subject and body as a mail program finds them in a mailto: link.
struct Mail_Letta {
    bool valida = false;
    QString indirizzo;
    QStringList chiavi;
    QString oggetto;
    QString corpo;
};

// Reads a link as a mail program would: a strict parse, the scheme must be mailto, the path is the
// address, and the values are fully decoded.
Mail_Letta Leggi_Mail(const QString& link) {
    Mail_Letta mail;
    const QUrl url(link, QUrl::StrictMode);
    // `valida` is false both for a link the strict parse rejects and for one with another scheme.
    mail.valida = url.isValid() && url.scheme() == QLatin1String("mailto");
    mail.indirizzo = url.path();
    const QUrlQuery query(url);
    // Every key is kept in order. An unencoded `&` or `=` in the subject or body would show up
    // here as an extra key after Subject and Body.
    for (const auto& [chiave, valore] : query.queryItems(QUrl::FullyDecoded)) {
        mail.chiavi << chiave;
    }
    mail.oggetto = query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded);
    mail.corpo = query.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded);
    return mail;
}

// Corpo_Mail_Articolo splits the template into lines and, on each line, replaces only the first
// `#qta#` and the first `#codice#`. The code is written followed by one blank.
TEST(Corpo_Mail_Articolo, PlaceholdersReplacedOncePerLine) {
    struct Caso {
        const char* nome;
        QString modello;
        int quantita;
        QString codice;
        QStringList righe;
    };
    // Trace of the fourth case: the line "#codice##codice#" with code C becomes "C #codice#", as
    // only the first placeholder is filled. CR, LF and CRLF each end a line, and the closing CRLF
    // adds no empty line. An empty template gives no lines at all.
    const Caso casi[] = {
        {"two #qta# on a line: only the first",
         QStringLiteral("Send #qta# or #qta# of #codice#\r\nThanks"),
         5,
         QStringLiteral("AB-1"),
         {QStringLiteral("Send 5 or #qta# of AB-1 "), QStringLiteral("Thanks")}},
        {"no placeholders: the template unchanged",
         QStringLiteral("Hello\r\nplain text\r\nBye"),
         3,
         QStringLiteral("X"),
         {QStringLiteral("Hello"), QStringLiteral("plain text"), QStringLiteral("Bye")}},
        {"a four-character code and one blank after it",
         QStringLiteral("Article #codice#."),
         1,
         QStringLiteral("A123"),
         {QStringLiteral("Article A123 .")}},
        {"each line on its own; LF and CR breaks too; a final break adds no line",
         QStringLiteral("#codice##codice#\n#qta#\r#qta# #codice#\r\n"),
         12,
         QStringLiteral("C"),
         {QStringLiteral("C #codice#"), QStringLiteral("12"), QStringLiteral("12 C ")}},
        {"an empty template", QString(), 1, QStringLiteral("C"), {}},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(Corpo_Mail_Articolo(caso.modello, caso.quantita, caso.codice), caso.righe) << caso.nome;
    }
}

// Link_Mail_Articolo builds `mailto:address?Subject=…&Body=…`, with every line of the body
// followed by CRLF. A last empty line therefore still adds a CRLF.
TEST(Link_Mail_Articolo, ReadsBackAsTheIntendedSubjectAndBody) {
    struct Caso {
        const char* nome;
        QString oggetto;
        QStringList righe;
    };
    // The second case carries `&`, `#`, `?`, `%`, `=` and `+`: each must be encoded so that it
    // decodes back as itself, and `+` must not turn into a blank. "%20%41" must come back as
    // typed, so `%` itself is encoded.
    const Caso casi[] = {
        {"plain text", QStringLiteral("Article request"), {QStringLiteral("Please send 3 of A1 ")}},
        {"delimiters of a link inside the text",
         QStringLiteral("Q&A #1? 100% = yes + no"),
         {QStringLiteral("Code R&D#7?x=1&y=2 "), QStringLiteral("50% off; a+b, c/d"), QString()}},
        {"accented and other letters",
         QStringLiteral("Demande d'article – disponibilité"),
         {QStringLiteral("Müller Größe ½ €"), QStringLiteral("日本語 ÆØÅ")}},
        {"encoded text already", QStringLiteral("%20%41"), {QStringLiteral("%0D%0A stays as typed")}},
        {"no lines", QStringLiteral("Subject"), {}},
    };
    for (const Caso& caso : casi) {
        const QString indirizzo = QStringLiteral("vendite@velmora.example");
        const QString link = Link_Mail_Articolo(indirizzo, caso.oggetto, caso.righe);
        // With no lines the expected body is empty, yet Body must still be present as the second
        // key.
        QString corpo;
        for (const QString& riga : caso.righe) {
            corpo += riga + QStringLiteral("\r\n");
        }
        const Mail_Letta mail = Leggi_Mail(link);
        EXPECT_TRUE(mail.valida) << caso.nome;
        EXPECT_TRUE(link.startsWith(QStringLiteral("mailto:vendite@velmora.example?Subject="))) << caso.nome;
        EXPECT_EQ(mail.indirizzo, indirizzo) << caso.nome;
        EXPECT_EQ(mail.chiavi, (QStringList{QStringLiteral("Subject"), QStringLiteral("Body")})) << caso.nome;
        EXPECT_EQ(mail.oggetto, caso.oggetto) << caso.nome;
        EXPECT_EQ(mail.corpo, corpo) << caso.nome;
        // Nothing a shell or a mail program could take apart: ASCII, no blanks, no line breaks.
        for (const QChar c : link) {
            // Only the characters 33 to 126 are allowed: printable ASCII without the blank.
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << caso.nome << " " << link.toStdString();
        }
    }
}

// Quantita_Mail trims blanks around the answer and accepts a leading `+`. It refuses decimal
// separators, text, zero, negatives, trailing words and an empty answer. It also refuses
// 99999999999, which is above 2147483647, the largest 32-bit int.
TEST(Quantita_Mail, WholeNumbersAboveZeroOnly) {
    struct Caso {
        const char* risposta;
        std::optional<int> quantita;
    };
    const Caso casi[] = {
        {"3", 3},
        {" 12 ", 12},
        {"+4", 4},
        {"2,5", std::nullopt},
        {"2.5", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999", std::nullopt},
        {"3 pezzi", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(Quantita_Mail(QString::fromLatin1(caso.risposta)), caso.quantita) << caso.risposta;
    }
}

// Apri_Collegamento passes the whole text to the shell and returns true when the shell succeeds.
// No box is shown on success.
TEST(Apri_Collegamento, TheShellReceivesExactlyTheWholeText) {
    ScriptedShell shell;
    ScriptedBoxes boxes;
    // Far beyond the 255 characters a fixed buffer would have held.
    const QString lungo =
        QStringLiteral("mailto:a@b.example?Subject=x&Body=") + QString(600, QLatin1Char('y'));
    EXPECT_TRUE(Apri_Collegamento(shell, boxes, lungo));
    EXPECT_TRUE(Apri_Collegamento(shell, boxes, QStringLiteral("/tmp/VELMORA/README.HTML")));
    EXPECT_EQ(shell.opened(), (QStringList{lungo, QStringLiteral("/tmp/VELMORA/README.HTML")}));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Nothing to open, and a shell that fails: said, never silent.
    EXPECT_FALSE(Apri_Collegamento(shell, boxes, QStringLiteral("  ")));
    shell.setResult(false);
    EXPECT_FALSE(Apri_Collegamento(shell, boxes, QStringLiteral("https://www.velmora.example/")));
    EXPECT_FALSE(Apri_Collegamento(shell, boxes, lungo));
    EXPECT_EQ(shell.opened().size(), 4);
    EXPECT_EQ(
        boxes.shown(),
        (QStringList{QStringLiteral("No address is set for this link!"),
                     QStringLiteral("Unable to open https://www.velmora.example/!"),
                     QStringLiteral("Unable to open a mail to a@b.example: no mail program answered!")}));
}

TEST(Dati_Fornitore, SettingsDefaultsAndRefusedAddresses) {
    struct Caso {
        const char* nome;
        QByteArray ini;  // null: no file
        QString email;
        QString ragioneSociale;
        QString indirizzo;
        QString citta;
        QString telefono;
        QString fax;
        QString logo;  // relative to the installation folder
    };
    const QString predefinita = QStringLiteral("orders@supplier.example");
    // Key names match in any case, and the first Email wins over a later duplicate. A `;` after a
    // blank starts a comment, a `;` inside a value does not, and quotes keep one. A backslash in
    // Logo becomes `/`. Keys from other sections and empty values are ignored.
    const Caso casi[] = {
        {"no file",
         QByteArray(),
         predefinita,
         QStringLiteral("Velmora"),
         {},
         {},
         {},
         {},
         QStringLiteral("LOGO.JPG")},
        {"every key, keys in any case, comments and quotes",
         "; supplier\r\n[Fornitore]\r\nHost=ftp.example:21\r\nEMAIL=vendite@rossi.example ; general\r\n"
         "ragionesociale=\"Rossi & Figli ; S.p.A.\"\r\nIndirizzo=Via Roma 1\r\nCitta=20100 Milano\r\n"
         "Telefono=02 555;0100\r\nFax=02 5550199\r\nLogo=img\\marchio.png\r\nEmail=second@rossi.example\r\n",
         QStringLiteral("vendite@rossi.example"), QStringLiteral("Rossi & Figli ; S.p.A."),
         QStringLiteral("Via Roma 1"), QStringLiteral("20100 Milano"), QStringLiteral("02 555;0100"),
         QStringLiteral("02 5550199"), QStringLiteral("img/marchio.png")},
        {"other sections and empty values keep the defaults",
         "[Altro]\nEmail=x@y.example\n[fornitore]\nEmail=\nRagioneSociale=\n",
         predefinita,
         QStringLiteral("Velmora"),
         {},
         {},
         {},
         {},
         QStringLiteral("LOGO.JPG")},
        {"Windows-1252 text",
         toCp1252(QStringLiteral("[Fornitore]\nRagioneSociale=Müller Eisenwaren\nCitta=Città\n")),
         predefinita,
         QStringLiteral("Müller Eisenwaren"),
         {},
         QStringLiteral("Città"),
         {},
         {},
         QStringLiteral("LOGO.JPG")},
    };
    for (const Caso& caso : casi) {
        QTemporaryDir dir;
        if (!caso.ini.isNull()) {
            Scrivi_File(dir.filePath(QStringLiteral("FORNITORE.INI")), caso.ini);
        }
        const Dati_Fornitore dati = Leggi_Dati_Fornitore(InstallFolder(dir.path()));
        EXPECT_EQ(dati.mailFornitore, caso.email) << caso.nome;
        EXPECT_EQ(dati.ragioneSociale, caso.ragioneSociale) << caso.nome;
        EXPECT_EQ(dati.indirizzo, caso.indirizzo) << caso.nome;
        EXPECT_EQ(dati.citta, caso.citta) << caso.nome;
        EXPECT_EQ(dati.telefono, caso.telefono) << caso.nome;
        EXPECT_EQ(dati.fax, caso.fax) << caso.nome;
        // The logo is returned as a full path inside the installation folder, even when it has its
        // default value.
        EXPECT_EQ(dati.logo, dir.filePath(caso.logo)) << caso.nome;
    }

    // A logo named in another case than its file is found, as every name of the folder.
    QTemporaryDir dir;
    // The logo's file name is matched without regard to case: Logo=MARCHIO.png finds marchio.PNG.
    Scrivi_File(dir.filePath(QStringLiteral("marchio.PNG")), "x");
    Scrivi_File(dir.filePath(QStringLiteral("FORNITORE.INI")), "[Fornitore]\nLogo=MARCHIO.png\n");
    EXPECT_EQ(Leggi_Dati_Fornitore(InstallFolder(dir.path())).logo,
              dir.filePath(QStringLiteral("marchio.PNG")));

    // An address that would break the link, or two of them, is refused with a text naming it.
    for (const char* email : {"vendite@rossi.example?cc=x@y.example", "vendite", "a b@c.example",
                              "a@b.example;c@d.example#", "a@b@c.example", "a%20@b.example"}) {
        Scrivi_File(dir.filePath(QStringLiteral("FORNITORE.INI")),
                   QByteArray("[Fornitore]\nEmail=") + email + QByteArray("\n"));
        try {
            Leggi_Dati_Fornitore(InstallFolder(dir.path()));
            ADD_FAILURE() << email << " was accepted";
        } catch (const Errore_Fornitore& e) {
            EXPECT_TRUE(e.Testo().contains(QString::fromLatin1(email))) << e.Testo().toStdString();
            EXPECT_TRUE(e.Testo().contains(QStringLiteral("FORNITORE.INI"))) << e.Testo().toStdString();
        }
    }
}

class Contatti : public test::Sessione_Extras {};

// Cerca_Contatto maps a customer to its sales contact. `trovato` is true only when an employee row
// is found. 1001's address is trimmed. 1002 keeps its name and telephone but gets the supplier's
// address for its blank one. 1003, 1004 and the unknown 4242 get only the supplier's address.
TEST_F(Contatti, LookupWithAndWithoutASalesContact) {
    struct Caso {
        int cliente;
        bool trovato;
        QString nome;
        QString telefono;
        QString email;
    };
    const QString fornitore = QStringLiteral("orders@supplier.example");
    const Caso casi[] = {
        // Blanks around the address are not part of it.
        {1001, true, QStringLiteral("Giulia Bianchi"), QStringLiteral("+39 035 555 0101"),
         QStringLiteral("giulia.bianchi@velmora.example")},
        // A blank address: the supplier's.
        {1002, true, QStringLiteral("Marc Lefèvre"), QStringLiteral("+39 035 555 0102"), fornitore},
        // No employee row, or no employee code: empty name and telephone, the supplier's address.
        {1003, false, QString(), QString(), fornitore},
        {1004, false, QString(), QString(), fornitore},
        {4242, false, QString(), QString(), fornitore},
    };
    for (const Caso& caso : casi) {
        const Contatto_Vendite contatto = Cerca_Contatto(m_sessione->Connessione(), caso.cliente, fornitore);
        EXPECT_EQ(contatto.trovato, caso.trovato) << caso.cliente;
        EXPECT_EQ(contatto.nome, caso.nome) << caso.cliente;
        EXPECT_EQ(contatto.telefono, caso.telefono) << caso.cliente;
        EXPECT_EQ(contatto.email, caso.email) << caso.cliente;
    }
}

// In all four languages, the only box shown is the quantity input, with A30 as title and A30 plus
// a colon as prompt. The answer " 7 " is trimmed to 7. The link that is returned is also the one
// given to the shell.
TEST_F(Contatti, ArticleRequestGoesToTheContactWithTheTemplateFilledIn) {
    Fornitore("[Fornitore]\nEmail=ordini@velmora.example\n");
    for (int lingua = 0; lingua < 4; ++lingua) {
        Carica(1001, lingua);
        m_boxes.clear();
        m_boxes.answerInput(QStringLiteral(" 7 "));
        const std::optional<QString> link = Mail_Articolo(*m_sessione, QStringLiteral("BU-0042"));
        ASSERT_TRUE(link.has_value()) << lingua;
        ASSERT_FALSE(m_shell.opened().isEmpty());
        EXPECT_EQ(m_shell.opened().last(), *link);
        const QString titolo = Testo(lingua, "A30");
        EXPECT_EQ(m_boxes.shown(), QStringList{titolo + QLatin1Char('|') + titolo + QLatin1Char(':')});

        QString atteso = Testo(lingua, "M3") + QStringLiteral("\r\n");
        atteso.replace(QStringLiteral("#qta#"), QStringLiteral("7"));
        atteso.replace(QStringLiteral("#codice#"), QStringLiteral("BU-0042 "));
        const Mail_Letta mail = Leggi_Mail(*link);
        EXPECT_TRUE(mail.valida);
        EXPECT_EQ(mail.indirizzo, QStringLiteral("giulia.bianchi@velmora.example"));
        EXPECT_EQ(mail.oggetto, Testo(lingua, "A81"));
        EXPECT_EQ(mail.corpo, atteso) << lingua;
    }

    // Without a contact, and with a lookup that fails: the supplier's address.
    Carica(1003, 2);
    m_boxes.answerInput(QStringLiteral("1"));
    EXPECT_EQ(Leggi_Mail(Mail_Articolo(*m_sessione, QStringLiteral("A")).value()).indirizzo,
              QStringLiteral("ordini@velmora.example"));
    // With the employee table dropped and committed, the lookup fails. Mail_Articolo still returns
    // a link, addressed to the supplier.
    m_sessione->Connessione().executeImmediate(QStringLiteral("DROP TABLE T_DIPEND"));
    m_sessione->Connessione().commitRetaining();
    Carica(1001, 2);
    m_boxes.answerInput(QStringLiteral("1"));
    EXPECT_EQ(Leggi_Mail(Mail_Articolo(*m_sessione, QStringLiteral("A")).value()).indirizzo,
              QStringLiteral("ordini@velmora.example"));
}

// In this template the second `#qta#` stays as it is. The code "R&D#5?é" plus its blank gives two
// blanks before "»". Delimiters in both subject and body must decode back as themselves.
TEST_F(Contatti, ArticleRequestWithAwkwardCodeAndTemplate) {
    // A supplier's texts and an article code full of what a link would take apart.
    m_sessione->Testi().Imposta(
        1, {{QStringLiteral("A30"), QStringLiteral("Quantité")},
            {QStringLiteral("A29"), QStringLiteral("Quantité non valable")},
            {QStringLiteral("A81"), QStringLiteral("Demande & question #1 ?")},
            {QStringLiteral("M3"),
             QStringLiteral("Bonjour,\r\n#qta# × « #codice# » #qta# ?\r\n100% merci & à bientôt")}});
    // The answer is queued before the call, since Mail_Articolo asks for the quantity through the
    // boxes double.
    m_boxes.answerInput(QStringLiteral("2"));
    const std::optional<QString> link = Mail_Articolo(*m_sessione, QStringLiteral("R&D#5?é"));
    ASSERT_TRUE(link.has_value());
    const Mail_Letta mail = Leggi_Mail(*link);
    EXPECT_EQ(mail.chiavi, (QStringList{QStringLiteral("Subject"), QStringLiteral("Body")}));
    EXPECT_EQ(mail.oggetto, QStringLiteral("Demande & question #1 ?"));
    EXPECT_EQ(mail.corpo,
              QStringLiteral("Bonjour,\r\n2 × « R&D#5?é  » #qta# ?\r\n100% merci & à bientôt\r\n"));
}

// `mid(1)` skips the input box itself. Blanks only, or a cancelled input, end the request with no
// message at all. A decimal, a non-number or zero shows A29.
TEST_F(Contatti, ArticleRequestStopsOnBlankCancelledOrWrongQuantities) {
    struct Caso {
        const char* nome;
        std::optional<QString> risposta;
        QStringList mostrati;  // after the input box
    };
    const QString a29 = Testo(2, "A29");
    const Caso casi[] = {
        {"blanks only: no mail, no message", QStringLiteral("   "), {}},
        {"cancelled: no mail, no message", std::nullopt, {}},
        {"a decimal part", QStringLiteral("2,5"), {a29}},
        {"not a number", QStringLiteral("tre"), {a29}},
        {"zero pieces", QStringLiteral("0"), {a29}},
    };
    Carica(1001, 2);
    for (const Caso& caso : casi) {
        m_boxes.clear();
        m_boxes.answerInput(caso.risposta);
        EXPECT_FALSE(Mail_Articolo(*m_sessione, QStringLiteral("A1")).has_value()) << caso.nome;
        EXPECT_EQ(m_boxes.shown().mid(1), caso.mostrati) << caso.nome;
    }
    // None of the refused quantities opened anything in the shell.
    EXPECT_TRUE(m_shell.opened().isEmpty());

    // Unusable settings stop the request before anything is asked.
    Fornitore("[Fornitore]\nEmail=ordini@velmora.example?bcc=x@y.example\n");
    m_boxes.clear();
    m_boxes.answerInput(QStringLiteral("1"));
    EXPECT_THROW(Mail_Articolo(*m_sessione, QStringLiteral("A1")), Errore_Fornitore);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_TRUE(m_shell.opened().isEmpty());
}

}  // namespace
}  // namespace velmora
