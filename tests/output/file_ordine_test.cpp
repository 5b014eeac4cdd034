// The order files: base name, the order-intake text file byte for byte, the PDF beside it, and
// what happens when the orders folder cannot take them.
#include "output/File_Ordine.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cartella_Limitata.h"
#include "Ordine_Firmato.h"

namespace velmora {
namespace {

// The customer code is padded with zeros to five digits, followed by the date as yyyyMMdd and the
// time as HHmmss, separated by underscores. Codes wider than five digits are printed in full, not
// cut.
TEST(Nome_File_Ordine, CustomerCodeDateAndTime) {
    struct Caso {
        int codice;
        QDateTime momento;
        const char* atteso;
    };
    const Caso casi[] = {
        {123, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "00123_20240305_140709"},
        {42, QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0)), "00042_20251231_000000"},
        {0, QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59)), "00000_20240101_235959"},
        {99999, QDateTime(QDate(2024, 1, 1), QTime(8, 5, 3)), "99999_20240101_080503"},
        // Six digits take as many as they need.
        {123456, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "123456_20240305_140709"},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(Nome_File_Ordine(caso.codice, caso.momento), QString::fromLatin1(caso.atteso));
    }
    // For a five-digit code the name is always 5 + 1 + 8 + 1 + 6 = 21 characters.
    EXPECT_EQ(Nome_File_Ordine(123, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))).size(), 21);
}

// Each line is code;quantity;price, with a comma and five decimals after rounding: 1.000004 gives
// 1,00000 and 2.999996 gives 3,00000. A null quantity or price gives 0,00000. In the note, CR and
// LF each become one space and nothing is trimmed, so "abc\r\ndef" gives "abc  def". A note made
// only of blanks and control characters adds no "#" at all. The code is written as stored,
// trailing spaces included, and an empty code leaves the line starting with ";".
TEST(Riga_File_Ordine, FieldsAndNote) {
    struct Caso {
        QString codice;
        QVariant qta;
        QVariant prezzo;
        QVariant nota;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("A1"), 2.0, 1234.5, QVariant(), QStringLiteral("A1;2,00000;1234,50000")},
        {QStringLiteral("A1"), 0.125, 0.0, QVariant(), QStringLiteral("A1;0,12500;0,00000")},
        {QStringLiteral("A1"), -3.0, 1e7, QVariant(), QStringLiteral("A1;-3,00000;10000000,00000")},
        {QStringLiteral("A1"), QVariant(), QVariant(), QVariant(), QStringLiteral("A1;0,00000;0,00000")},
        {QStringLiteral("A1"), 1.000004, 2.999996, QVariant(), QStringLiteral("A1;1,00000;3,00000")},
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("abc\r\ndef"),
         QStringLiteral("A1;1,00000;1,00000#abc  def")},
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral(" x;y#z \n"),
         QStringLiteral("A1;1,00000;1,00000# x;y#z  ")},
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("  \r\n\t\r\n "),
         QStringLiteral("A1;1,00000;1,00000")},
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral(""), QStringLiteral("A1;1,00000;1,00000")},
        {QStringLiteral("AB 1  "), 1.0, 1.0, QVariant(), QStringLiteral("AB 1  ;1,00000;1,00000")},
        {QString(), 5.0, 1.0, QVariant(), QStringLiteral(";5,00000;1,00000")},
        // Control characters other than CR and LF stay as stored; they alone make a note blank.
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("a\tb\x01c\x1B"),
         QStringLiteral("A1;1,00000;1,00000#a\tb\x01c\x1B")},
        {QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("\t\x01\x1B\r\n"),
         QStringLiteral("A1;1,00000;1,00000")},
        {QStringLiteral("A1"), 1.0, 1.0, QString(10000, QLatin1Char('x')),
         QStringLiteral("A1;1,00000;1,00000#") + QString(10000, QLatin1Char('x'))},
    };
    for (const Caso& caso : casi) {
        // A fresh Riga_Ordine for each case, so no field set by an earlier case carries over.
        Riga_Ordine riga;
        riga.codice = caso.codice;
        riga.qta = caso.qta;
        riga.prezzo = caso.prezzo;
        riga.noteRiga = caso.nota;
        EXPECT_EQ(Riga_File_Ordine(riga), caso.atteso);
    }
}

// The text is encoded in a Windows code page: è and € each become the single byte the expected
// array shows. CR LF follows every line, including the last, and an empty list gives an empty
// array.
TEST(Testo_File_Ordine, WindowsCodePageAndCrLfAfterEveryLine) {
    Riga_Ordine a;
    a.codice = QStringLiteral("A1");
    a.qta = 1.0;
    a.prezzo = 2.0;
    a.noteRiga = QStringLiteral("caffè €");
    Riga_Ordine b;
    b.codice = QStringLiteral("B2");
    b.qta = 3.0;
    b.prezzo = 4.0;
    EXPECT_EQ(Testo_File_Ordine({a, b}),
              QByteArray("A1;1,00000;2,00000#caff\xE8 \x80\r\nB2;3,00000;4,00000\r\n"));
    EXPECT_TRUE(Testo_File_Ordine({}).isEmpty());
}

// Creates an empty file to occupy a name; it is closed when the QFile is destroyed. A failed
// ASSERT returns only from this helper.
void Tocca(const QString& percorso) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
}

// A clock for the tests of the waiting: it stands still unless told, and counts its readings.
class Orologio_Di_Prova final : public Clock {
public:
    // With the default step of 0 the clock stands still until Set moves it. A positive step moves
    // it on by that many milliseconds after each reading.
    explicit Orologio_Di_Prova(QDateTime when, qint64 passoMs = 0)
        : m_when(std::move(when)), m_passo(passoMs) {}
    // Returns the time as it was before the reading, then advances by the step. The counter and
    // the time are mutable so that readings can be counted through the const interface of Clock.
    QDateTime now() const override {
        ++m_letture;
        const QDateTime letto = m_when;
        m_when = m_when.addMSecs(m_passo);
        return letto;
    }
    void Set(QDateTime when) { m_when = std::move(when); }
    int Letture() const { return m_letture; }

private:
    mutable QDateTime m_when;
    qint64 m_passo;
    mutable int m_letture = 0;
};

// Trace from 14:07:09.400. The first reading gives 140709, which the .pdf takes, so the wait is
// asked for 14:07:10 and the callback sets the clock to 10.250. The second reading gives 140710,
// taken by the .TXT. The wait for 14:07:11 follows, and the third reading finds 140711 free,
// because the 00124 file belongs to another customer. That makes three readings and two waits,
// each aimed at the next whole second.
TEST(Nome_File_Libero, ATakenNameWaitsForTheNextSecondAndReadsTheClockAgain) {
    QTemporaryDir dir;
    const QDateTime inizio(QDate(2024, 3, 5), QTime(14, 7, 9, 400));
    Tocca(dir.filePath(QStringLiteral("00123_20240305_140709.pdf")));
    // Another case of the name, and only the text file: taken all the same.
    Tocca(dir.filePath(QStringLiteral("00123_20240305_140710.TXT")));
    // Another customer's files do not take the name.
    Tocca(dir.filePath(QStringLiteral("00124_20240305_140711.pdf")));

    Orologio_Di_Prova orologio(inizio);
    QList<QDateTime> attese;
    const QString nome =
        Nome_File_Libero(dir.path(), 123, orologio, [&](Clock& clock, const QDateTime& momento) {
            // The wait callback must receive the same clock that was passed in, so it can move
            // that clock.
            EXPECT_EQ(&clock, &orologio);
            attese << momento;
            orologio.Set(momento.addMSecs(250));  // the clock goes on as time passes
        });
    EXPECT_EQ(nome, QStringLiteral("00123_20240305_140711"));
    EXPECT_EQ(attese, (QList<QDateTime>{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 10)),
                                        QDateTime(QDate(2024, 3, 5), QTime(14, 7, 11))}));
    EXPECT_EQ(orologio.Letture(), 3);

    // A free name is taken at once, from one reading of the clock.
    Orologio_Di_Prova libero(inizio.addDays(1));
    EXPECT_EQ(Nome_File_Libero(dir.path(), 123, libero,
                               [](Clock&, const QDateTime&) { ADD_FAILURE() << "waited for a free name"; }),
              QStringLiteral("00123_20240306_140709"));
    EXPECT_EQ(libero.Letture(), 1);
    EXPECT_TRUE(Nome_Libero(dir.path(), QStringLiteral("00123_20240306_140709")));
    EXPECT_FALSE(Nome_Libero(dir.path(), QStringLiteral("00123_20240305_140710")));
}

// With a 700 ms step from 09.400, the first reading is 09.400, short of the target, and the second
// is 10.100, which reaches it, so at least two readings happen.
TEST(Attendi_Orologio, ReturnsOnceTheClockIsThereAndRefusesAClockThatStandsStill) {
    const QDateTime inizio(QDate(2024, 3, 5), QTime(14, 7, 9, 400));
    const QDateTime secondo(QDate(2024, 3, 5), QTime(14, 7, 10));
    // A clock that moves on by itself: no sleeping needed once it reads the next second.
    Orologio_Di_Prova avanza(inizio, 700);
    Attendi_Orologio(avanza, secondo);
    EXPECT_GE(avanza.Letture(), 2);
    EXPECT_GE(avanza.now(), secondo);

    // Already there.
    Orologio_Di_Prova fermo(secondo);
    // The third argument, given as 0, applies to both remaining cases: a clock already at the
    // target returns at once, and a clock 1 ms short that never moves throws runtime_error instead
    // of looping.
    Attendi_Orologio(fermo, secondo, 0);

    // A clock that never gets there ends the wait with an error instead of hanging.
    Orologio_Di_Prova bloccato(secondo.addMSecs(-1));
    EXPECT_THROW(Attendi_Orologio(bloccato, secondo, 0), std::runtime_error);
}

class FileOrdineTest : public test::Ordine_Firmato {
protected:
    QByteArray Leggi(const QString& percorso) {
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
        return file.readAll();
    }

    // Hidden files are included and the list is sorted by name, so any temporary or partial file
    // left in the folder would show up in comparisons with an expected list.
    QStringList Presenti() const { return QDir(Ordini()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A write that fails: an error that names the folder or the file, nothing left in the
    // folder but what was there before, and the order as it was.
    void Fallisce(const QStringList& prima, const QString& atteso) {
        const int righe = m_ordine->Numero_Righe();
        const Testata_Ordine testata = m_ordine->Testata();
        try {
            Crea_File_Ordine(*m_sessione, *m_gestione);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(atteso)) << e.what();
        }
        EXPECT_EQ(Presenti(), prima);
        EXPECT_EQ(m_ordine->Numero_Righe(), righe);
        EXPECT_EQ(m_ordine->Testata().destinatario, testata.destinatario);
        EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(FileOrdineTest, WritesThePdfAndTheTextFileUnderOneBaseName) {
    // The fixture's clock gives 2026-12-10 09:30:05, which is the time in every expected name in
    // these tests.
    Accedi();
    Riga(1, QStringLiteral("A1"), 2.0, 1234.5, QStringLiteral("abc\r\ndef"));
    Riga(2, QStringLiteral("A2"), 0.125, 10.0, QStringLiteral(" \r\n "));
    Riga(3, QString(), 1.0, 0.5);
    m_ordine->Salva_Testata(QStringLiteral("Cantiere"), QStringLiteral("Urgente"));

    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    // The PDF and the text file share one base name and differ only in extension, both inside the
    // orders folder.
    EXPECT_EQ(file->nome, QStringLiteral("01001_20261210_093005"));
    EXPECT_EQ(file->pdf, Ordini() + QStringLiteral("/01001_20261210_093005.pdf"));
    EXPECT_EQ(file->testo, Ordini() + QStringLiteral("/01001_20261210_093005.txt"));
    // 2 -> 2,00000, 1234.5 -> 1234,50000, 0.125 -> 0,12500; the two-line note with two blanks;
    // no "#" for a blank note; a line without code starts with ";"; CR LF after the last line.
    EXPECT_EQ(Leggi(file->testo), QByteArray("A1;2,00000;1234,50000#abc  def\r\n"
                                             "A2;0,12500;10,00000\r\n"
                                             ";1,00000;0,50000\r\n"));
    // The PDF shows the same values rounded to two decimals, so 0.125 appears as "0,13".
    EXPECT_EQ(file->pagine, 1);
    const QString pdf = test::Testo_Pdf(file->pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Cantiere")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Urgente")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("abc")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("0,13")));
    // PDF metadata: the author and title are fixed strings, and the file is not encrypted.
    EXPECT_EQ(test::Info_Pdf(file->pdf, QStringLiteral("Author")), QStringLiteral("Administrator"));
    EXPECT_EQ(test::Info_Pdf(file->pdf, QStringLiteral("Title")), QStringLiteral("Report"));
    EXPECT_EQ(test::Info_Pdf(file->pdf, QStringLiteral("Encrypted")), QStringLiteral("no"));
    // Only the two files: nothing temporary is left beside them.
    EXPECT_EQ(Presenti(), (QStringList{QStringLiteral("01001_20261210_093005.pdf"),
                                       QStringLiteral("01001_20261210_093005.txt")}));
}

// An order without lines still gets both files: a zero-byte text file and a one-page PDF.
TEST_F(FileOrdineTest, AnEmptyOrderGivesAnEmptyTextFile) {
    Accedi();
    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(QFileInfo::exists(file->testo));
    EXPECT_EQ(QFileInfo(file->testo).size(), 0);
    EXPECT_EQ(test::Info_Pdf(file->pdf, QStringLiteral("Pages")), QStringLiteral("1"));
}

// Lines are inserted with PROGR 2 before 1, and customer 42 is added after them. The text file
// holds every line of the table, sorted by customer and then by line number, so 42's line comes
// first. In the PDF the header note appears once per customer: it follows the other customer's
// lines and comes before A1's line.
TEST_F(FileOrdineTest, EveryLineOfTheTableInCustomerThenLineOrderWithANotesBoxPerCustomer) {
    Accedi();
    Riga(2, QStringLiteral("A2"), 2.0, 1.0);
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    m_ordine->Salva_Testata(QVariant(), QStringLiteral("Nota finale"));
    // A line of another customer, left over in the table.
    m_sessione->Connessione().executeImmediate(
        QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO) "
                       "VALUES (42, 7, 'ZZ', 'Altro cliente', 3, 4)"));
    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(Leggi(file->testo),
              QByteArray("ZZ;3,00000;4,00000\r\nA1;1,00000;1,00000\r\nA2;2,00000;1,00000\r\n"));
    const QString pdf = test::Testo_Pdf(file->pdf);
    EXPECT_EQ(pdf.count(QStringLiteral("Nota finale")), 2);
    EXPECT_LT(pdf.indexOf(QStringLiteral("Altro cliente")), pdf.indexOf(QStringLiteral("Nota finale")));
    EXPECT_LT(pdf.indexOf(QStringLiteral("Nota finale")), pdf.indexOf(QStringLiteral("Articolo A1")));
}

// The injected wait records the requested second and moves the fixture clock 100 ms past it,
// standing in for time passing.
TEST_F(FileOrdineTest, ASecondOrderInTheSameSecondWaitsForAFreeNameAndLeavesTheFirstAlone) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    QList<QDateTime> attese;
    const Attesa_Orologio attendi = [&](Clock&, const QDateTime& momento) {
        attese << momento;
        m_clock.set(momento.addMSecs(100));
    };
    const std::optional<File_Ordine> primo = Crea_File_Ordine(*m_sessione, *m_gestione, attendi);
    ASSERT_TRUE(primo.has_value());
    EXPECT_TRUE(attese.isEmpty());
    const QByteArray testoPrimo = Leggi(primo->testo);
    const QByteArray pdfPrimo = Leggi(primo->pdf);

    // The clock has not moved: the same second.
    Riga(2, QStringLiteral("A2"), 7.0, 1.0);
    // The second order is written in the same second as the first: its name is taken, so the wait
    // runs once, for 09:30:06. The first order's two files keep their bytes, leaving four files in
    // the folder.
    const std::optional<File_Ordine> secondo = Crea_File_Ordine(*m_sessione, *m_gestione, attendi);
    ASSERT_TRUE(secondo.has_value());
    EXPECT_EQ(attese, QList<QDateTime>{QDateTime(QDate(2026, 12, 10), QTime(9, 30, 6))});
    EXPECT_EQ(primo->nome, QStringLiteral("01001_20261210_093005"));
    EXPECT_EQ(secondo->nome, QStringLiteral("01001_20261210_093006"));
    EXPECT_EQ(Leggi(primo->testo), testoPrimo);
    EXPECT_EQ(Leggi(primo->pdf), pdfPrimo);
    EXPECT_EQ(Leggi(secondo->testo), QByteArray("A1;1,00000;1,00000\r\nA2;7,00000;1,00000\r\n"));
    EXPECT_TRUE(test::Testo_Pdf(secondo->pdf).contains(QStringLiteral("7,00")));
    EXPECT_EQ(Presenti().size(), 4);
}

// A separate session is built on a stepping clock, starting at 09:30:05.500 and moving 300 ms per
// reading. The fixture's order is dropped and its connection closed before the new session
// connects. No wait callback is passed, so the program's own wait is the one exercised.
TEST_F(FileOrdineTest, TheProgramsOwnWaitReadsTheClockUntilTheNextSecond) {
    m_root = m_dir.filePath(QStringLiteral("VELMORA"));
    Accedi();
    // A clock that moves on by 300 ms at every reading, as time passes while the program waits.
    Orologio_Di_Prova orologio(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 5, 500)), 300);
    Sessione sessione(InstallFolder(m_root), m_boxes, m_shell, orologio);
    m_ordine.reset();
    m_sessione->Connessione().close(true);
    sessione.Connetti();
    Gestione_Cliente gestione(sessione);
    gestione.Riprendi_Cliente();
    ASSERT_FALSE(sessione.Terminata());
    sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
    // An empty text file alone is enough to take the 093005 name. The program must then move to
    // 093006 and leave this file at zero bytes, with no PDF beside it.
    Tocca(Ordini() + QStringLiteral("/01001_20261210_093005.txt"));

    const std::optional<File_Ordine> file = Crea_File_Ordine(sessione, gestione);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->nome, QStringLiteral("01001_20261210_093006"));
    EXPECT_EQ(QFileInfo(Ordini() + QStringLiteral("/01001_20261210_093005.txt")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(Ordini() + QStringLiteral("/01001_20261210_093005.pdf")));
}

TEST_F(FileOrdineTest, AMissingOrdersFolderIsReportedAndNotCreated) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    ASSERT_TRUE(QDir(Ordini()).removeRecursively());
    try {
        Crea_File_Ordine(*m_sessione, *m_gestione);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The exact message quotes the folder path with native separators. The folder is not
        // created, and the order keeps its line.
        EXPECT_EQ(QString::fromLocal8Bit(e.what()), QStringLiteral("The orders folder \"%1\" does not exist")
                                                        .arg(QDir::toNativeSeparators(Ordini())));
    }
    EXPECT_FALSE(QFileInfo::exists(Ordini()));
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);
}

TEST_F(FileOrdineTest, AReadOnlyOrdersFolderIsAnErrorAndNothingIsWritten) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0, QStringLiteral("nota"));
    m_ordine->Salva_Testata(QStringLiteral("Cantiere"), QVariant());
    // When the restricted folder cannot be set up on this system, the test is skipped with the
    // reason that Cartella_Limitata gives.
    test::Cartella_Limitata cartella(Ordini(), test::Cartella_Limitata::Tipo::SolaLettura);
    if (!cartella.Pronta()) {
        GTEST_SKIP() << cartella.Motivo().toStdString();
    }
    // The folder was empty before, so it must still be empty, and the error must name the PDF
    // file.
    Fallisce({}, QStringLiteral("01001_20261210_093005.pdf"));
}

TEST_F(FileOrdineTest, AFullDiskIsAnErrorAndNoHalfWrittenFileIsLeft) {
    Accedi();
    // Sixty lines, each with a two-line note, make both files large enough to meet the full disk.
    for (int i = 1; i <= 60; ++i) {
        Riga(i, QStringLiteral("A%1").arg(1 + i % 3), i, 1.0, QStringLiteral("una nota\r\ndi due righe"));
    }
    test::Cartella_Limitata cartella(Ordini(), test::Cartella_Limitata::Tipo::Piena);
    if (!cartella.Pronta()) {
        GTEST_SKIP() << cartella.Motivo().toStdString();
    }
    // The filler file already in the folder must be the only file left. The expected text ends at
    // the dot, so the message may name either the PDF or the text file.
    Fallisce({QStringLiteral("riempimento.bin")}, QStringLiteral("01001_20261210_093005."));
}

TEST_F(FileOrdineTest, WhenTheTextFileCannotBeCreatedThePdfIsNotLeftEither) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1.0, 1.0);
    // Room for one more file in the folder: the PDF's, not the text file's.
    test::Cartella_Limitata cartella(Ordini(), test::Cartella_Limitata::Tipo::SenzaPostoPerFile);
    if (!cartella.Pronta()) {
        GTEST_SKIP() << cartella.Motivo().toStdString();
    }
    Fallisce({}, QStringLiteral("01001_20261210_093005.txt"));
}

}  // namespace
}  // namespace velmora
