// The order printout, written as a PDF and read back with poppler's tools: texts, positions on
// the page, page breaks, fonts and document settings.
#include "output/Stampa_Ordine.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"
#include "output/Pdf_Autore.h"

namespace velmora {
namespace {

constexpr double kMmPerPunto = 25.4 / 72.0;
constexpr double kMargine = 6.35;

// One word of a page with its box in millimetres from the page's top-left corner.
struct Parola {
    // One-based page number, since Parole_Pdf counts each page element before that page's words; a
    // word found before any page element would keep 0.
    int pagina = 0;
    QString testo;
    // Box edges in millimetres, with x growing rightwards and y downwards, so x1 is the right edge
    // and y1 the bottom edge of the word.
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// Runs pdftotext with -bbox, which writes every word with its box as XHTML on standard output, and
// turns each word element into a Parola in document order. A single regular expression matches
// both page starts and words, so one pass over the text keeps the page counter in step with the
// words that follow it.
std::vector<Parola> Parole_Pdf(const QString& pdf) {
    const QString html =
        test::Strumento(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Static, so it is compiled once for all calls. The first alternative matches a page start and
    // captures nothing; the second captures the four coordinates as groups 1 to 4 and the word's
    // text as group 5.
    static const QRegularExpression kParola(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Parola> parole;
    int pagina = 0;
    for (auto it = kParola.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A page match only advances the counter. Because the counter starts at 0, the words of
        // the first page get page 1.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        Parola p;
        p.pagina = pagina;
        // pdftotext reports PDF points, so each coordinate is converted here. For example, an xMin
        // of 72 pt becomes 25.4 mm.
        p.x0 = m.captured(1).toDouble() * kMmPerPunto;
        p.y0 = m.captured(2).toDouble() * kMmPerPunto;
        p.x1 = m.captured(3).toDouble() * kMmPerPunto;
        p.y1 = m.captured(4).toDouble() * kMmPerPunto;
        // Only the &amp; entity is turned back into "&", so a word written as "S&amp;C" compares
        // equal to "S&C". Other entities stay as pdftotext wrote them.
        p.testo = m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        parole.push_back(p);
    }
    return parole;
}

// Returns the volta-th word on the given page whose text equals testo exactly, or nullptr if there
// is none. The pointer points into parole, so it is valid only while that vector lives unchanged.
const Parola* Trova(const std::vector<Parola>& parole, const QString& testo, int pagina = 1, int volta = 1) {
    for (const Parola& p : parole) {
        // The decrement is reached only for words that already match page and text, so volta
        // counts matches alone. A volta of 2 skips the first match and returns the second; a volta
        // of 0 or less never reaches zero and yields nullptr.
        if (p.pagina == pagina && p.testo == testo && --volta == 0) {
            return &p;
        }
    }
    return nullptr;
}

// The cases pair a postal code given as text, number or null with the expected town line. Short
// numeric codes gain leading zeros whether given as text or as a number, "0" and null drop the
// code, surrounding blanks are trimmed, and longer codes are kept whole.
TEST(Riga_Localita, PostalCodeTownAndProvince) {
    struct Caso {
        QVariant cap;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("123"), QStringLiteral("00123  Roma RM")},
        {123, QStringLiteral("00123  Roma RM")},
        {QStringLiteral("0"), QStringLiteral("Roma RM")},
        {QVariant(), QStringLiteral("Roma RM")},
        {QStringLiteral(" 20100 "), QStringLiteral("20100  Roma RM")},
        {QStringLiteral("100123"), QStringLiteral("100123  Roma RM")},
        // A foreign postal code is not a number: written as stored instead of failing.
        {QStringLiteral("LS1 4AP"), QStringLiteral("LS1 4AP  Roma RM")},
    };
    for (const Caso& caso : casi) {
        // The postal code is streamed into the failure message, so a failing case names its input.
        EXPECT_EQ(Riga_Localita(caso.cap, QStringLiteral("Roma"), QStringLiteral("RM")), caso.atteso)
            << caso.cap.toString().toStdString();
    }
    // With postal code, town and province all null, the expected result is a single blank, not an
    // empty string.
    EXPECT_EQ(Riga_Localita(QVariant(), QVariant(), QVariant()), QStringLiteral(" "));
}

// Feeds a minimal hand-written PDF to Aggiungi_Autore_Pdf. The result is checked as an appended
// incremental update: a new copy of the information object carrying /Author, a one-entry xref
// section, and a trailer that links back to the old xref.
TEST(Aggiungi_Autore_Pdf, AnIncrementalUpdateThatPointsAtTheNewInformationObject) {
    // The trailer names object 1 as /Info and object 2 as /Root, and startxref 85 is the value
    // that the update's /Prev must repeat.
    QByteArray pdf(
        "%PDF-1.4\n1 0 obj\n<<\n/Title (Report)\n>>\nendobj\n2 0 obj\n<<\n/Type /Catalog\n>>\nendobj\n"
        "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000047 00000 n \n"
        "trailer\n<<\n/Size 3\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n85\n%%EOF\n");
    // A copy of the bytes from before the update, used to prove that the call only appends.
    const QByteArray prima = pdf;
    // The author's parentheses must come out escaped with backslashes inside the PDF string, as
    // the expected tail shows.
    ASSERT_TRUE(Aggiungi_Autore_Pdf(pdf, QStringLiteral("Administrator (IT)")));
    EXPECT_TRUE(pdf.startsWith(prima));
    const QByteArray coda = pdf.mid(prima.size());
    EXPECT_TRUE(
        coda.startsWith("1 0 obj\n<<\n/Title (Report)\n/Author (Administrator \\(IT\\))\n>>\nendobj\n"))
        << coda.toStdString();
    // The new xref section lists object 1 alone. Its offset must equal the old file's length,
    // because the new copy of object 1 begins right where the old file ended.
    const QRegularExpressionMatch voce =
        QRegularExpression(QStringLiteral("xref\\n1 1\\n(\\d{10}) 00000 n \\n"))
            .match(QString::fromLatin1(coda));
    ASSERT_TRUE(voce.hasMatch()) << coda.toStdString();
    EXPECT_EQ(voce.captured(1).toLongLong(), prima.size());
    // /Prev carries the old startxref value, which chains the new trailer to the original xref.
    EXPECT_TRUE(coda.contains("/Prev 85\n"));
    // lastIndexOf finds the appended xref section, whose byte offset the final startxref must
    // state.
    const qsizetype xref = pdf.lastIndexOf("xref\n1 1");
    EXPECT_TRUE(coda.endsWith("startxref\n" + QByteArray::number(xref) + "\n%%EOF\n")) << coda.toStdString();

    // The start and the end of the file are enough, as when the PDF is streamed to disk.
    EXPECT_EQ(Aggiornamento_Autore_Pdf(prima.left(60), prima.mid(100), prima.size(),
                                       QStringLiteral("Administrator (IT)")),
              coda);
    // An author already there needs no update; a missing information object is no PDF of ours.
    EXPECT_EQ(Aggiornamento_Autore_Pdf(pdf, pdf, pdf.size(), QStringLiteral("x")), QByteArray());
    // Here the head lacks the information object, and the result is std::nullopt. This is distinct
    // from the empty array returned above when no update is needed.
    EXPECT_EQ(
        Aggiornamento_Autore_Pdf(QByteArray("%PDF-1.4\n"), prima.mid(100), prima.size(), QStringLiteral("x")),
        std::nullopt);

    // A buffer that is not a PDF makes the call report failure and is left byte for byte as it
    // was.
    QByteArray rotto("not a pdf");
    EXPECT_FALSE(Aggiungi_Autore_Pdf(rotto, QStringLiteral("Administrator")));
    EXPECT_EQ(rotto, QByteArray("not a pdf"));
}

// Fixture built on test::Ordine_Firmato, adding helpers for the output path, for printing the
// order and for looking up texts by code.
class StampaTest : public test::Ordine_Firmato {
protected:
    // Every test writes to this same file name inside m_dir.
    QString Pdf() const { return m_dir.filePath(QStringLiteral("stampa.pdf")); }

    // Reads the print data and writes the PDF, returning Scrivi_Pdf_Ordine's result, which the
    // tests compare with page counts. If reading fails, the failed expectation is recorded and 0
    // is returned without writing anything.
    int Stampa() {
        const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(*m_sessione, *m_gestione);
        EXPECT_TRUE(dati.has_value());
        return dati ? Scrivi_Pdf_Ordine(Pdf(), *dati) : 0;
    }

    // Looks up a text by its code in the texts of fixtures::Testi_Lingua(2), so the expected
    // labels come from the same fixture data the printout uses.
    QString Testo(const char* codice) const {
        return fixtures::Testi_Lingua(2).value(QString::fromLatin1(codice));
    }
};

TEST_F(StampaTest, OnePageWithHeaderCustomerRecipientLinesAndNotes) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1234.5, 12.34, QStringLiteral("consegna al piano"));
    Riga(2, QStringLiteral("A2"), 2.0, 99.99, QVariant(), QStringLiteral("Viti autofilettanti"));
    m_ordine->Salva_Testata(QStringLiteral("Magazzino Nord\nVia Po 7\nTorino"),
                            QStringLiteral("Consegna mattina"));

    // Two order lines are expected to fit on a single page.
    ASSERT_EQ(Stampa(), 1);
    const QString t = test::Testo_Pdf(Pdf());
    // The expected quantity shows the number format: 1234.5 is written with a dot for thousands
    // and a comma for decimals, as "1.234,50".
    for (const QString& atteso : {Testo("A66") + QStringLiteral(" - ") + Testo("A67"),
                                  QStringLiteral("10/12/2026"),
                                  Testo("A28"),
                                  QStringLiteral("Rossi Ferramenta S.r.l."),
                                  QStringLiteral("Divisione Utensili"),
                                  QStringLiteral("Via Roma 1"),
                                  QStringLiteral("Scala B"),
                                  QStringLiteral("00123 Roma RM"),
                                  Testo("A43"),
                                  QStringLiteral("Magazzino Nord"),
                                  QStringLiteral("Via Po 7"),
                                  QStringLiteral("Torino"),
                                  Testo("A11"),
                                  Testo("A12"),
                                  Testo("A25"),
                                  QStringLiteral("Articolo A1"),
                                  QStringLiteral("1.234,50"),
                                  QStringLiteral("consegna al piano"),
                                  QStringLiteral("Viti autofilettanti"),
                                  QStringLiteral("2,00"),
                                  Testo("A45"),
                                  QStringLiteral("Consegna mattina")}) {
        // On failure, the whole extracted text is printed after the missing string.
        EXPECT_TRUE(t.contains(atteso)) << atteso.toStdString() << "\n" << t.toStdString();
    }
    // A delivery document: no price, amount or total.
    for (const QString& assente :
         {QStringLiteral("12,34"), QStringLiteral("99,99"), QStringLiteral("€"), Testo("A21")}) {
        EXPECT_FALSE(t.contains(assente)) << assente.toStdString();
    }
    // The customer code without leading zeros, on the heading's line of the customer box.
    const std::vector<Parola> parole = Parole_Pdf(Pdf());
    const Parola* codice = Trova(parole, QStringLiteral("1001"));
    ASSERT_NE(codice, nullptr);
    // The expected right edge is a layout offset plus a width, so the code must end flush with the
    // right side of that field.
    EXPECT_NEAR(codice->x1, kMargine + 84.402 + 14.817, 0.5);
    // Two blanks after the postal code: two character widths of 10 pt Courier (0.6 em each).
    const Parola* cap = Trova(parole, QStringLiteral("00123"));
    const Parola* citta = Trova(parole, QStringLiteral("Roma"), 1, 2);  // the first is in "Via Roma 1"
    ASSERT_TRUE(cap && citta);
    // 0.6 em of 10 pt is 6 pt, so two blanks are 12 pt, about 4.23 mm. The tolerance is 0.3 mm.
    EXPECT_NEAR(citta->x0 - cap->x1, 2 * 0.6 * 10 * kMmPerPunto, 0.3);

    EXPECT_EQ(test::Info_Pdf(Pdf(), QStringLiteral("Author")), QStringLiteral("Administrator"));
    EXPECT_EQ(test::Info_Pdf(Pdf(), QStringLiteral("Title")), QStringLiteral("Report"));
    EXPECT_EQ(test::Info_Pdf(Pdf(), QStringLiteral("Encrypted")), QStringLiteral("no"));
    // 595 x 842 points is A4, that is 210 x 297 mm at 72 points an inch.
    EXPECT_TRUE(test::Info_Pdf(Pdf(), QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
    // Courier New's metric twin, regular and bold, embedded.
    const QString fonts = test::Strumento(QStringLiteral("pdffonts"), {Pdf()});
    // pdffonts prints one line per font. Since "." does not match a line break here, the "yes"
    // must stand on the font's own line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("LiberationMono\\s.*\\byes\\b")).match(fonts).hasMatch())
        << fonts.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("LiberationMono-Bold\\s.*\\byes\\b")).match(fonts).hasMatch())
        << fonts.toStdString();
    // pdffonts' columns emb, sub and uni are followed by the object number. A "no" followed by two
    // yes/no values and a number therefore means a font whose emb column is "no".
    EXPECT_FALSE(
        QRegularExpression(QStringLiteral("\\bno\\s+(yes|no)\\s+(yes|no)\\s+\\d+")).match(fonts).hasMatch())
        << "a font is not embedded:\n"
        << fonts.toStdString();
}

TEST_F(StampaTest, ElementsStandWhereTheLayoutPutsThemAndBandsGrowWithTheirNotes) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("una"));
    // CRLF separators must give three separate note lines, so "prima" and "seconda" are found as
    // separate words.
    Riga(2, QStringLiteral("A2"), 22.0, 1.0, QStringLiteral("prima\r\nseconda\r\nterza"));
    Riga(3, QStringLiteral("A3"), 3.0, 1.0);
    ASSERT_EQ(Stampa(), 1);
    const std::vector<Parola> parole = Parole_Pdf(Pdf());
    const Parola* a1 = Trova(parole, QStringLiteral("A1"));
    const Parola* a2 = Trova(parole, QStringLiteral("A2"));
    const Parola* a3 = Trova(parole, QStringLiteral("A3"));
    const Parola* quantita = Trova(parole, QStringLiteral("22,00"));
    const Parola* prima = Trova(parole, QStringLiteral("prima"));
    const Parola* seconda = Trova(parole, QStringLiteral("seconda"));
    const Parola* data = Trova(parole, QStringLiteral("10/12/2026"));
    const Parola* cliente = Trova(parole, QStringLiteral("Rossi"));
    const Parola* localita = Trova(parole, QStringLiteral("00123"));
    const Parola* note = Trova(parole, Testo("A45"));
    ASSERT_TRUE(a1 && a2 && a3 && quantita && prima && seconda && data && cliente && localita && note);

    // Columns and rows from the layout tables, inside 6.35 mm margins.
    EXPECT_NEAR(a1->x0, kMargine + 1.059, 0.5);
    EXPECT_NEAR(prima->x0, kMargine + 37.305, 0.5);
    EXPECT_NEAR(quantita->x1, kMargine + 172.244 + 21.431, 0.5);
    EXPECT_NEAR(data->x1, kMargine + 148.432 + 48.154, 0.5);
    EXPECT_NEAR(cliente->x0, kMargine + 3.175, 0.5);
    // Only differences between texts are compared, so the checks do not depend on where the
    // extractor places a word's box within its line.
    EXPECT_NEAR(localita->y0 - cliente->y0, 48.948 - 30.956, 0.3);
    EXPECT_NEAR(a1->y0 - cliente->y0, 65.881 + 1.058 - 30.956, 0.3);
    EXPECT_NEAR(prima->y0 - a2->y0, 5.821 - 1.058, 0.3);

    // A band with a one-line note keeps its base height; three lines make it taller, and the
    // next line starts below it: note top, three lines, 1.27 below.
    EXPECT_NEAR(a2->y0 - a1->y0, 10.848, 0.2);
    // The note's line pitch is measured from the PDF itself, so the check does not fix the font's
    // leading.
    const double riga = seconda->y0 - prima->y0;
    EXPECT_GT(riga, 3.0);
    // Worked example: if riga were 4.5 mm, the third band would be expected 5.821 + 13.5 + 1.27 =
    // 20.591 mm below the second.
    EXPECT_NEAR(a3->y0 - a2->y0, 5.821 + 3 * riga + 1.27, 0.3);
    // The notes box follows the last band, whose note is empty: base height.
    EXPECT_NEAR(note->y0 - a3->y0, 10.848 + 2.117 - 1.058, 0.3);
}

// The silver ground marks a line's note: a line without a note has none.
TEST_F(StampaTest, OnlyALineWithANoteHasTheNotesGround) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("una"));
    Riga(2, QStringLiteral("A2"), 1.0, 1.0);
    ASSERT_EQ(Stampa(), 1);
    const std::vector<Parola> parole = Parole_Pdf(Pdf());
    const Parola* a1 = Trova(parole, QStringLiteral("A1"));
    const Parola* a2 = Trova(parole, QStringLiteral("A2"));
    ASSERT_TRUE(a1 && a2);
    // The page drawn by poppler at 100 dots an inch.
    const QString immagine = m_dir.filePath(QStringLiteral("pagina"));
    test::Strumento(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), Pdf(), immagine});
    const QImage pagina(immagine + QStringLiteral(".png"));
    ASSERT_FALSE(pagina.isNull());
    // Converts millimetres to pixels at 100 dpi, so 25.4 mm is pixel 100 and 10 mm is pixel 39.
    // qGray gives 0 for black and 255 for white.
    const auto grigio = [&](double xMm, double yMm) {
        return qGray(pagina.pixel(static_cast<int>(xMm * 100 / 25.4), static_cast<int>(yMm * 100 / 25.4)));
    };
    // Inside the note's place, right of its text and below the line's texts.
    const double x = kMargine + 37.305 + 80;
    const double sotto = 5.821 - 1.058 + 2.5;
    // 192 is the grey level of the web colour silver, #C0C0C0. Above 250 is nearly white, meaning
    // no ground.
    EXPECT_NEAR(grigio(x, a1->y0 + sotto), 192, 8);
    EXPECT_GT(grigio(x, a2->y0 + sotto), 250);
}

// The longest notes label, German "Anmerkungen", has the size of the other labels and stands
// clear of its box.
TEST_F(StampaTest, ALongNotesLabelKeepsItsSizeAndStandsClearOfItsBox) {
    // A customer without a second name or address line: no blank line in the block.
    fixtures::Dati dati = Dati();
    // Clears the customer's second name and second address line, to check that no empty lines are
    // left in the block.
    dati.clienti.front().ragsoc2 = QString();
    dati.clienti.front().indirizzo2 = QString();
    Accedi(dati, 3);
    m_ordine->Salva_Testata(QStringLiteral("Lager"), QStringLiteral("Bitte"));
    ASSERT_EQ(Stampa(), 1);
    const std::vector<Parola> parole = Parole_Pdf(Pdf());
    const Parola* etichetta = Trova(parole, QStringLiteral("Anmerkungen"));
    const Parola* cliente = Trova(parole, QStringLiteral("Kundendaten"));
    const Parola* nota = Trova(parole, QStringLiteral("Bitte"));
    ASSERT_TRUE(etichetta && cliente && nota);
    // In a monospaced font, equal heights and equal widths for two 11-letter words mean both are
    // printed at the same size.
    EXPECT_NEAR(etichetta->y1 - etichetta->y0, cliente->y1 - cliente->y0, 0.05);
    EXPECT_NEAR(etichetta->x1 - etichetta->x0, cliente->x1 - cliente->x0, 0.05);  // both 11 letters
    // The box's text starts 1.587 mm inside it; the label ends at least 1 mm before the box.
    EXPECT_LT(etichetta->x1, nota->x0 - 1.587 - 1.0);
    // Name, address and town on the first three lines of the block, 4.498 mm apart.
    const Parola* nome = Trova(parole, QStringLiteral("Rossi"));
    const Parola* localita = Trova(parole, QStringLiteral("00123"));
    ASSERT_TRUE(nome && localita);
    // Two line steps of 4.498 mm from name to town, so the address sits on the second line, with
    // nothing left for the cleared fields.
    EXPECT_NEAR(localita->y0 - nome->y0, 2 * 4.498, 0.3);
}

TEST_F(StampaTest, LongOrderRepeatsThePageHeaderAndPrintsTheNotesOnce) {
    Accedi();
    // 45 lines coded C001 to C045, since arg pads i to three digits with zeros. Every fifth line
    // gets a two-line note, nine notes in all, which is why "riga due" is expected nine times.
    for (int i = 1; i <= 45; ++i) {
        Riga(i, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), i, 1.0,
             i % 5 == 0 ? QVariant(QStringLiteral("riga uno\nriga due")) : QVariant());
    }
    m_ordine->Salva_Testata(QStringLiteral("Cantiere"), QStringLiteral("Nota finale"));
    const int pagine = Stampa();
    // With this many lines and notes, the order must run over at least three pages.
    ASSERT_GE(pagine, 3);
    EXPECT_EQ(test::Info_Pdf(Pdf(), QStringLiteral("Pages")), QString::number(pagine));

    QString tutto;
    for (int p = 1; p <= pagine; ++p) {
        const QString t = test::Testo_Pdf(Pdf(), p);
        for (const QString& intestazione :
             {Testo("A66") + QStringLiteral(" - ") + Testo("A67"), QStringLiteral("10/12/2026"), Testo("A28"),
              QStringLiteral("00123 Roma RM"), Testo("A43"), QStringLiteral("Cantiere"), Testo("A11"),
              Testo("A12"), Testo("A25")}) {
            EXPECT_TRUE(t.contains(intestazione)) << "page " << p << ": " << intestazione.toStdString();
        }
        // The order's notes must appear on the last page and on no other page.
        EXPECT_EQ(t.contains(QStringLiteral("Nota finale")), p == pagine) << "page " << p;
        tutto += t;
    }
    // Every line once, in order.
    qsizetype dove = -1;
    for (int i = 1; i <= 45; ++i) {
        const QString codice = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        // Anchored at a line start after optional blanks, so only a code that opens a line of
        // extracted text counts, not one appearing later in a line.
        const QRegularExpression inizio(QStringLiteral("^ *") + codice + QStringLiteral("\\b"),
                                        QRegularExpression::MultilineOption);
        int volte = 0;
        for (auto it = inizio.globalMatch(tutto); it.hasNext(); it.next()) {
            ++volte;
        }
        EXPECT_EQ(volte, 1) << codice.toStdString();
        // indexOf with the same pattern gives the first occurrence. Each code must come after the
        // previous one, which proves the order across pages.
        const qsizetype qui = tutto.indexOf(inizio);
        EXPECT_GT(qui, dove) << codice.toStdString();
        dove = qui;
    }
    EXPECT_EQ(tutto.count(QStringLiteral("riga due")), 9);
}

TEST_F(StampaTest, ANoteLongerThanAPageGoesOnOverTheNextPagesUncut) {
    Accedi();
    QStringList righe;
    for (int i = 1; i <= 90; ++i) {
        righe << QStringLiteral("nota%1").arg(i);
    }
    // 90 note lines joined with CRLF, enough to overflow a page.
    Riga(1, QStringLiteral("A1"), 1.0, 1.0, righe.join(QStringLiteral("\r\n")));
    Riga(2, QStringLiteral("A2"), 1.0, 1.0);
    const int pagine = Stampa();
    ASSERT_GE(pagine, 2);
    QString tutto;
    for (int p = 1; p <= pagine; ++p) {
        tutto += test::Testo_Pdf(Pdf(), p);
    }
    for (int i = 1; i <= 90; ++i) {
        // The word boundaries keep "nota1" from being satisfied by "nota10" or "nota19".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\bnota%1\\b").arg(i)).match(tutto).hasMatch()) << i;
    }
    // The band after the long note appears once, so the page break neither drops nor repeats it.
    EXPECT_EQ(tutto.count(QStringLiteral("Articolo A2")), 1);
}

TEST_F(StampaTest, LongCodesAndDescriptionsGoOnOverFurtherLinesAndLongQuantitiesShrink) {
    Accedi();
    // A description at its full 200 characters, a code at its full 30, the largest quantity.
    QStringList parole;
    // Adds numbered words until the joined text reaches 190 characters.
    for (int i = 1; parole.join(QLatin1Char(' ')).size() < 190; ++i) {
        parole << QStringLiteral("parola%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    QString descrizione = parole.join(QLatin1Char(' '));
    // Pads to exactly 200: a joined length of 195, for example, gets a blank and 4 'z'.
    descrizione += QLatin1Char(' ') + QString(200 - descrizione.size() - 1, QLatin1Char('z'));
    ASSERT_EQ(descrizione.size(), 200);
    const QString codice = QStringLiteral("CODICE-LUNGO-0123456789-ABCDE");
    // 29 characters here, and the UPDATE below appends 'X' to make 30.
    ASSERT_EQ(codice.size(), 29);
    Riga(1, QStringLiteral("A1"), 99999999.99, 1.0, QStringLiteral("nota della riga"), descrizione);
    // Sets the code of the row with PROGR 1 directly in the ORDINI table.
    m_sessione->Connessione().executeImmediate(
        QStringLiteral("UPDATE ORDINI SET CODICE = '%1X' WHERE PROGR = 1").arg(codice));
    Riga(2, QStringLiteral("A2"), 1.0, 1.0);
    ASSERT_EQ(Stampa(), 1);

    const std::vector<Parola> tutte = Parole_Pdf(Pdf());
    // Nothing of the description, the code or the quantity is lost.
    for (const QString& parola : parole) {
        EXPECT_NE(Trova(tutte, parola), nullptr) << parola.toStdString();
    }
    // The final token is the run of 'z', which must also be present.
    EXPECT_NE(Trova(tutte, descrizione.mid(descrizione.lastIndexOf(QLatin1Char(' ')) + 1)), nullptr);
    QString colonnaCodice;
    for (const Parola& p : tutte) {
        // Collects first-page words lying left of the description column and below that vertical
        // limit. Their texts are joined without blanks, so the pieces of a wrapped code read as
        // one string.
        if (p.pagina == 1 && p.x0 < kMargine + 37.305 - 1 && p.y0 > kMargine + 65.881) {
            colonnaCodice += p.testo;
        }
    }
    EXPECT_TRUE(colonnaCodice.startsWith(codice + QLatin1Char('X'))) << colonnaCodice.toStdString();
    // The largest quantity, 99999999.99, must appear whole in the same number format.
    const Parola* quantita = Trova(tutte, QStringLiteral("99.999.999,99"));
    ASSERT_NE(quantita, nullptr);
    // A shrunk quantity must still start inside its column and end at the column's right edge.
    EXPECT_GE(quantita->x0, kMargine + 172.244 - 0.3);
    EXPECT_NEAR(quantita->x1, kMargine + 172.244 + 21.431, 0.5);
    // The code stays in its column, the description in its own.
    for (const Parola& p : tutte) {
        // "ABCDEX" is the code's last piece after wrapping.
        if (p.testo.startsWith(QStringLiteral("CODICE")) || p.testo == QStringLiteral("ABCDEX")) {
            EXPECT_LE(p.x1, kMargine + 1.059 + 35.453 + 0.3) << p.testo.toStdString();
        }
        if (p.testo.startsWith(QStringLiteral("parola"))) {
            EXPECT_GE(p.x0, kMargine + 37.305 - 0.3) << p.testo.toStdString();
            EXPECT_LE(p.x1, kMargine + 37.305 + 133.615 + 0.3) << p.testo.toStdString();
        }
    }
    // The note starts below the description's last line, and the next band below the note.
    const Parola* primaParola = Trova(tutte, parole.first());
    const Parola* ultimaParola = Trova(tutte, parole.last());
    const Parola* nota = Trova(tutte, QStringLiteral("nota"));
    const Parola* a2 = Trova(tutte, QStringLiteral("A2"));
    ASSERT_TRUE(primaParola && ultimaParola && nota && a2);
    // The note's line height, measured from its own word box.
    const double riga = nota->y1 - nota->y0;
    // The description must have wrapped over more than two lines.
    EXPECT_GT(ultimaParola->y0, primaParola->y0 + 2 * riga);
    EXPECT_GT(nota->y0, ultimaParola->y1 - 0.1);
    EXPECT_NEAR(nota->y0 - primaParola->y0, 5.821 - 1.058 + (ultimaParola->y0 - primaParola->y0), 0.3);
    EXPECT_NEAR(a2->y0 - nota->y0, 5.027 + 1.058 - 0.0 + (10.848 - 5.821 - 5.027), 0.5);
}

TEST_F(StampaTest, ControlCharactersInANoteComeOutAsBlanksAndAVeryLongNoteIsWhole) {
    Accedi();
    // The literal is split after \x7F because a hex escape takes every hex digit that follows;
    // "\x7Fcinque" would swallow the "c". Tab, 0x01, ESC and DEL sit between the words.
    Riga(1, QStringLiteral("A1"), 1.0, 1.0,
         QStringLiteral("uno\tdue\x01tre\x1Bquattro\x7F"
                        "cinque"));
    // 10,000 characters on one line, of words a reader can count.
    QString lunga;
    int parole = 0;
    // Each word "wNNNN " takes 6 characters, so the loop stops at 1666 words and 9996 characters.
    while (lunga.size() < 10000 - 6) {
        lunga += QStringLiteral("w%1 ").arg(++parole, 4, 10, QLatin1Char('0'));
    }
    // In this case 4 'y' characters bring the length to exactly 10,000.
    lunga += QString(10000 - lunga.size(), QLatin1Char('y'));
    ASSERT_EQ(lunga.size(), 10000);
    Riga(2, QStringLiteral("A2"), 1.0, 1.0, lunga);
    Riga(3, QStringLiteral("A3"), 1.0, 1.0);
    const int pagine = Stampa();
    ASSERT_GE(pagine, 2);
    QString tutto;
    for (int p = 1; p <= pagine; ++p) {
        tutto += test::Testo_Pdf(Pdf(), p);
    }
    // The control characters must come out as single blanks between the words.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\\buno due tre quattro cinque\\b")).match(tutto).hasMatch())
        << tutto.left(3000).toStdString();
    for (int i = 1; i <= parole; ++i) {
        EXPECT_TRUE(tutto.contains(QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')))) << i;
    }
    // The band after the long note appears once.
    EXPECT_EQ(tutto.count(QStringLiteral("Articolo A3")), 1);
}

TEST_F(StampaTest, EmptyOrderPrintsTheHeaderAndTheNotesBox) {
    Accedi();
    // Only the notes are set; the recipient is null.
    m_ordine->Salva_Testata(QVariant(), QStringLiteral("Solo note"));
    ASSERT_EQ(Stampa(), 1);
    const QString t = test::Testo_Pdf(Pdf());
    EXPECT_TRUE(t.contains(Testo("A28")));
    EXPECT_TRUE(t.contains(Testo("A45")));
    EXPECT_TRUE(t.contains(QStringLiteral("Solo note")));
}

TEST_F(StampaTest, TextsTooLongForTheirBoxesShrinkBeforeTheyAreCut) {
    Accedi();
    QStringList destinatario;
    for (int i = 1; i <= 8; ++i) {
        destinatario << QStringLiteral("Indirizzo riga %1").arg(i);
    }
    // 8 recipient lines and a 400-character note of 'n' with no blanks.
    m_ordine->Salva_Testata(destinatario.join(QLatin1Char('\n')), QString(400, QLatin1Char('n')));
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    ASSERT_EQ(Stampa(), 1);
    const QString t = test::Testo_Pdf(Pdf());
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(t.contains(QStringLiteral("Indirizzo riga %1").arg(i))) << i;
    }
    qsizetype enne = 0;
    // Adds up the lengths of all tokens made only of 'n', so the note can wrap anywhere and its
    // pieces must still total 400.
    for (const QString& parola : t.split(QRegularExpression(QStringLiteral("\\s+")))) {
        if (!parola.isEmpty() && parola.count(QLatin1Char('n')) == parola.size()) {
            enne += parola.size();
        }
    }
    EXPECT_EQ(enne, 400);
}

TEST_F(StampaTest, ARecipientTooLongEvenInSmallLettersIsCutAtTheBoxHeight) {
    Accedi();
    QStringList destinatario;
    for (int i = 1; i <= 30; ++i) {
        destinatario << QStringLiteral("Dest%1").arg(i);
    }
    m_ordine->Salva_Testata(destinatario.join(QLatin1Char('\n')), QVariant());
    ASSERT_EQ(Stampa(), 1);
    const std::vector<Parola> parole = Parole_Pdf(Pdf());
    const Parola* primo = Trova(parole, QStringLiteral("Dest1"));
    ASSERT_NE(primo, nullptr);
    // The last recipient line is cut. Every line that is shown must end within the box's bottom,
    // which is the layout position plus the height, within 0.3 mm.
    EXPECT_EQ(Trova(parole, QStringLiteral("Dest30")), nullptr);
    for (const Parola& p : parole) {
        if (p.testo.startsWith(QStringLiteral("Dest"))) {
            EXPECT_LE(p.y1, kMargine + 30.956 + 23.283 + 0.3) << p.testo.toStdString();
        }
    }
}

TEST_F(StampaTest, ACustomerNoLongerInTheDatabaseEndsTheProgramAndPrintsNothing) {
    Accedi();
    // Empties the table T_AN4 completely before the print data is read.
    m_sessione->Connessione().executeImmediate(QStringLiteral("DELETE FROM T_AN4"));
    // The expected result is no data, the session marked as ended, and a message box naming the
    // missing customer code.
    EXPECT_FALSE(Leggi_Dati_Stampa(*m_sessione, *m_gestione).has_value());
    EXPECT_TRUE(m_sessione->Terminata());
    EXPECT_TRUE(m_boxes.shown().contains(QStringLiteral("Customer Code not Found!")));
}

TEST_F(StampaTest, AMissingHeadingTextIsAnError) {
    fixtures::Dati d = Dati();
    // Leaves the heading text A67 out of the fixture data, and reading must throw
    // db::DatabaseError.
    d.codiciMancanti << QStringLiteral("A67");
    Accedi(d);
    EXPECT_THROW(Leggi_Dati_Stampa(*m_sessione, *m_gestione), db::DatabaseError);
}

TEST_F(StampaTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(*m_sessione, *m_gestione);
    ASSERT_TRUE(dati.has_value());
    try {
        // The "manca" directory does not exist, so the write must throw.
        Scrivi_Pdf_Ordine(m_dir.filePath(QStringLiteral("manca/stampa.pdf")), *dati);
        // Reached only if no exception was thrown.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The error message must contain the path that failed.
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(QStringLiteral("manca/stampa.pdf")))
            << e.what();
    }
}

}  // namespace
}  // namespace velmora
