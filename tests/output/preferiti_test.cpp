// Favourites from the order text files: the code of each line, the files read, and the marks in
// LISTINO after a sign-in and after a send.
#include "output/Preferiti.h"

#include <unistd.h>

#include <QFile>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"
#include "output/File_Ordine.h"

namespace velmora {
namespace {

TEST(Codice_Riga_Ordine, TextBeforeTheFirstSeparatorWithoutTrailingBlanks) {
    struct Caso {
        const char* linea;
        const char* codice;
    };
    const Caso casi[] = {
        {"A1;2,00000;1,00000", "A1"},
        {"A1   ;2,00000;1,00000#nota; con; punti", "A1"},
        {" A1;1", " A1"},
        {"AB 1\t;1", "AB 1"},
        {";5,00000;1,00000", ""},
        {"   ;1", ""},
        {"senza separatore", ""},
        {"", ""},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(Codice_Riga_Ordine(QString::fromLatin1(caso.linea)), QString::fromLatin1(caso.codice))
            << caso.linea;
    }
}

// The codes of a whole file, as the favourites read it: every kind of line end, Windows-1252 text,
// lines without a code left out, repeated codes kept in file order.
TEST(Codici_File_Ordine, EveryLineEndWindows1252AndLinesWithoutACodeLeftOut) {
    const QByteArray file("A1;2,00000;1,00000\r\n\xC7-7 ;1,00000;1,00000#x\rB2;1\n;5,00000\r\n"
                          "no separator\r\n\r\nA1;1\n\nC3;1");
    EXPECT_EQ(Codici_File_Ordine(file), (QStringList{QStringLiteral("A1"), QStringLiteral("\u00C7-7"),
                                                      QStringLiteral("B2"), QStringLiteral("A1"),
                                                      QStringLiteral("C3")}));
    EXPECT_TRUE(Codici_File_Ordine(QByteArray()).isEmpty());
}

class PreferitiTest : public test::Ordine_Firmato {
protected:
    void Scrivi(const QString& nome, const QByteArray& contenuto) {
        QFile file(Ordini() + QLatin1Char('/') + nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }

    QStringList Preferiti() {
        db::Statement query(
            m_sessione->Connessione(),
            QStringLiteral("SELECT CODICE FROM LISTINO WHERE PREFERITI = 'T' ORDER BY CODICE"));
        query.open();
        QStringList codici;
        while (query.next()) {
            codici << query.value(0).toString();
        }
        return codici;
    }

    void Azzera() {
        m_sessione->Connessione().executeImmediate(QStringLiteral("UPDATE LISTINO SET PREFERITI = NULL"));
    }
};

TEST_F(PreferitiTest, EveryTextFileOfTheOrdersFolderWithAnEmptyBaseName) {
    Accedi();
    Azzera();
    Scrivi(QStringLiteral("00042_20240101_080000.txt"),
           "A1;2,00000;1,00000\r\n"
           "XX;1,00000;1,00000\r\n"                    // no such article
           ";1,00000;1,00000\r\n"                      // no code
           "riga senza separatore A2\r\n"              // skipped
           "0123456789012345678901234567890123;1\r\n"  // longer than any code: passed over
           "A1  ;5,00000;1,00000#di nuovo\r\n");
    Scrivi(QStringLiteral("ALTRO.TXT"), "A3;1,00000;1,00000\nA2;1\n");
    Scrivi(QStringLiteral("00042_20240101_080000.pdf"), "A2;1,00000;1,00000\r\n");
    const Esito_Preferiti esito = Segna_Preferiti(*m_sessione, QString());
    EXPECT_TRUE(esito.errore.isEmpty()) << esito.errore.toStdString();
    EXPECT_EQ(esito.file, 2);
    EXPECT_EQ(esito.codici, 4);  // A1, XX, A3, A2
    EXPECT_EQ(esito.segnati, 3);
    EXPECT_EQ(Preferiti(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));

    // The marks are durable: a new session on the folder sees them.
    m_sessione->Connessione().close(false);
    Apri_Sessione();
    m_sessione->Connetti();
    EXPECT_EQ(Preferiti().size(), 3);
}

TEST_F(PreferitiTest, WithABaseNameOnlyThatFileIsRead) {
    Accedi();
    Azzera();
    Scrivi(QStringLiteral("00001_20260101_000000.txt"), "A1;1,00000;1,00000\r\n");
    Scrivi(QStringLiteral("00001_20260102_000000.txt"), "A2;1,00000;1,00000\r\n");
    Esito_Preferiti esito = Segna_Preferiti(*m_sessione, QStringLiteral("00001_20260102_000000"));
    EXPECT_EQ(esito.file, 1);
    EXPECT_EQ(Preferiti(), QStringList{QStringLiteral("A2")});
    // A base name without a text file marks nothing and says nothing.
    esito = Segna_Preferiti(*m_sessione, QStringLiteral("00001_20991231_000000"));
    EXPECT_EQ(esito.file, 0);
    EXPECT_TRUE(esito.errore.isEmpty());
    EXPECT_EQ(Preferiti(), QStringList{QStringLiteral("A2")});
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(PreferitiTest, AFileThatCannotBeReadEndsTheRunAndWhatWasMarkedStays) {
    Accedi();
    Azzera();
    Scrivi(QStringLiteral("a.txt"), "A1;1,00000;1,00000\r\n");
    Scrivi(QStringLiteral("c.txt"), "A3;1,00000;1,00000\r\n");
    // A text file whose reading fails: for an ordinary user one without read permission; root
    // reads any file, but no one reads the memory of a process from its first byte.
    const QString illeggibile = Ordini() + QStringLiteral("/b.txt");
    if (::geteuid() == 0) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), illeggibile));
    } else {
        Scrivi(QStringLiteral("b.txt"), "A2;1\r\n");
        ASSERT_TRUE(QFile::setPermissions(illeggibile, QFileDevice::WriteOwner));
    }
    const Esito_Preferiti esito = Segna_Preferiti(*m_sessione, QString());
    EXPECT_EQ(esito.file, 1);
    EXPECT_EQ(esito.fileIlleggibili, QStringList{illeggibile});
    EXPECT_TRUE(esito.errore.contains(illeggibile)) << esito.errore.toStdString();
    EXPECT_EQ(Preferiti(), QStringList{QStringLiteral("A1")});
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(PreferitiTest, ABaseNameIsANameInTheOrdersFolderNeverAPath) {
    Accedi();
    Azzera();
    QFile fuori(m_root + QStringLiteral("/fuori.txt"));
    ASSERT_TRUE(fuori.open(QIODevice::WriteOnly));
    fuori.write("A1;1,00000;1,00000\r\n");
    fuori.close();
    const Esito_Preferiti esito = Segna_Preferiti(*m_sessione, QStringLiteral("../fuori"));
    EXPECT_EQ(esito.file, 0);
    EXPECT_TRUE(Preferiti().isEmpty());
}

TEST_F(PreferitiTest, TheSignInMarksTheArticlesOfEveryEarlierOrder) {
    m_root = m_dir.filePath(QStringLiteral("VELMORA"));
    ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
    Scrivi(QStringLiteral("01001_20250101_101010.txt"), "A3;1,00000;1,00000\r\n");
    Accedi();
    EXPECT_EQ(Preferiti(), QStringList{QStringLiteral("A3")});
}

TEST_F(PreferitiTest, TheFilesOfASentOrderMarkItsArticles) {
    Accedi();
    Azzera();
    Riga(1, QStringLiteral("A2"), 1.0, 1.0);
    Riga(2, QStringLiteral("A3"), 1.0, 1.0, QStringLiteral("nota"));
    const std::optional<File_Ordine> file = Crea_File_Ordine(*m_sessione, *m_gestione);
    ASSERT_TRUE(file.has_value());
    const Esito_Preferiti esito = Segna_Preferiti(*m_sessione, file->nome);
    EXPECT_EQ(esito.segnati, 2);
    EXPECT_EQ(Preferiti(), (QStringList{QStringLiteral("A2"), QStringLiteral("A3")}));
}

TEST_F(PreferitiTest, ADatabaseErrorEndsTheRunSilently) {
    Accedi();
    Scrivi(QStringLiteral("a.txt"), "A1;1\r\n");
    m_sessione->Connessione().close(true);
    Esito_Preferiti esito;
    EXPECT_NO_THROW(esito = Segna_Preferiti(*m_sessione, QString()));
    EXPECT_FALSE(esito.errore.isEmpty());
    EXPECT_EQ(esito.segnati, 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

}  // namespace
}  // namespace velmora
