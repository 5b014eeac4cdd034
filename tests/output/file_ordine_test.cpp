// The order files: base name, the order-intake text file byte for byte, the PDF beside it, and
// what happens when the orders folder cannot take them.
#include "output/File_Ordine.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"

namespace velmora {
namespace {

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
    EXPECT_EQ(Nome_File_Ordine(123, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))).size(), 21);
}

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
    };
    for (const Caso& caso : casi) {
        Riga_Ordine riga;
        riga.codice = caso.codice;
        riga.qta = caso.qta;
        riga.prezzo = caso.prezzo;
        riga.noteRiga = caso.nota;
        EXPECT_EQ(Riga_File_Ordine(riga), caso.atteso);
    }
}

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

class FileOrdineTest : public test::Ordine_Firmato {
protected:
    QByteArray leggi(const QString& percorso) {
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
        return file.readAll();
    }
};

TEST_F(FileOrdineTest, WritesThePdfAndTheTextFileUnderOneBaseName) {
    accedi();
    riga(1, QStringLiteral("A1"), 2.0, 1234.5, QStringLiteral("abc\r\ndef"));
    riga(2, QStringLiteral("A2"), 0.125, 10.0, QStringLiteral(" \r\n "));
    riga(3, QString(), 1.0, 0.5);
    m_ordine->Salva_Testata(QStringLiteral("Cantiere"), QStringLiteral("Urgente"));

    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->nome, QStringLiteral("01001_20261210_093005"));
    EXPECT_EQ(file->pdf, ordini() + QStringLiteral("/01001_20261210_093005.pdf"));
    EXPECT_EQ(file->testo, ordini() + QStringLiteral("/01001_20261210_093005.txt"));
    EXPECT_EQ(leggi(file->testo), QByteArray("A1;2,00000;1234,50000#abc  def\r\n"
                                             "A2;0,12500;10,00000\r\n"
                                             ";1,00000;0,50000\r\n"));
    EXPECT_EQ(file->pagine, 1);
    const QString pdf = test::testoPdf(file->pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Cantiere")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Urgente")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("abc")));
    EXPECT_EQ(test::infoPdf(file->pdf, QStringLiteral("Author")), QStringLiteral("Administrator"));
    // Only the two files: nothing temporary is left beside them.
    EXPECT_EQ(QDir(ordini()).entryList(QDir::Files),
              (QStringList{QStringLiteral("01001_20261210_093005.pdf"),
                           QStringLiteral("01001_20261210_093005.txt")}));
}

TEST_F(FileOrdineTest, AnEmptyOrderGivesAnEmptyTextFile) {
    accedi();
    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(QFileInfo::exists(file->testo));
    EXPECT_EQ(QFileInfo(file->testo).size(), 0);
    EXPECT_EQ(test::infoPdf(file->pdf, QStringLiteral("Pages")), QStringLiteral("1"));
}

TEST_F(FileOrdineTest, TwoSendsInOneSecondReplaceBothFiles) {
    accedi();
    riga(1, QStringLiteral("A1"), 1.0, 1.0);
    const std::optional<File_Ordine> primo = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(primo.has_value());
    riga(2, QStringLiteral("A2"), 7.0, 1.0);
    const std::optional<File_Ordine> secondo = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(secondo.has_value());
    EXPECT_EQ(secondo->nome, primo->nome);
    EXPECT_EQ(leggi(secondo->testo), QByteArray("A1;1,00000;1,00000\r\nA2;7,00000;1,00000\r\n"));
    EXPECT_TRUE(test::testoPdf(secondo->pdf).contains(QStringLiteral("7,00")));

    // A second later, a new pair beside the first.
    m_clock.set(m_clock.now().addSecs(1));
    const std::optional<File_Ordine> terzo = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(terzo.has_value());
    EXPECT_EQ(terzo->nome, QStringLiteral("01001_20261210_093006"));
    EXPECT_EQ(QDir(ordini()).entryList(QDir::Files).size(), 4);
}

TEST_F(FileOrdineTest, AMissingOrdersFolderIsReportedAndNotCreated) {
    accedi();
    ASSERT_TRUE(QDir(ordini()).removeRecursively());
    try {
        Crea_File_Ordine(*m_sessione, *m_gestione);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(
            QString::fromLocal8Bit(e.what()).contains(QStringLiteral("ORDERS/01001_20261210_093005.pdf")))
            << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(ordini()));
}

TEST_F(FileOrdineTest, WhenTheTextFileCannotBeWrittenThePdfIsRemovedAgain) {
    accedi();
    riga(1, QStringLiteral("A1"), 1.0, 1.0);
    // A folder in the text file's place: the file cannot be created.
    ASSERT_TRUE(QDir(ordini()).mkdir(QStringLiteral("01001_20261210_093005.txt")));
    try {
        Crea_File_Ordine(*m_sessione, *m_gestione);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(QStringLiteral("01001_20261210_093005.txt")))
            << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(ordini() + QStringLiteral("/01001_20261210_093005.pdf")));
    EXPECT_EQ(QDir(ordini()).entryList(QDir::Files).size(), 0);
}

}  // namespace
}  // namespace velmora
