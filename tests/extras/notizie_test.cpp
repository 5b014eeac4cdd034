// The news table written by python3-dbf, read through the program's dBase module: rows of one
// language in file order, picture paths, damaged tables, and emptying the news folder.
#include "extras/Notizie.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>

#include "extras/Extras_Test.h"
#include "platform/files/Dbase.h"
#include "extras/Modello_News.h"

namespace velmora {
namespace {

using test::Prepara_News;
using test::Scrivi_File;

// Each test gets a fresh temporary directory with a VELMORA folder inside it; QTemporaryDir
// removes the directory and everything in it when the test object is destroyed.
class News : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.filePath(QStringLiteral("VELMORA"));
        // ASSERT stops the test here, so no later step runs against a root folder that was never
        // created.
        ASSERT_TRUE(QDir().mkpath(m_root));
    }
    // With no name this gives the news folder itself; with a name it adds one path part, e.g.
    // "blu.bmp" gives "<root>/NEWS/blu.bmp".
    QString Percorso_News(const QString& nome = QString()) const {
        return m_root + QStringLiteral("/NEWS") + (nome.isEmpty() ? QString() : QLatin1Char('/') + nome);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(News, RowsOfOneLanguageInFileOrder) {
    // The assertions below depend on the table and picture files that Prepara_News writes under
    // m_root.
    Prepara_News(m_root);
    const InstallFolder cartella(m_root);
    const std::vector<Notizia> francesi = Leggi_News(cartella, 1);
    QStringList note;
    QStringList immagini;
    QStringList percorsi;
    for (const Notizia& n : francesi) {
        // Only the two-character row tag such as "F1" is kept, so the order check does not depend
        // on the rest of the note.
        note << n.nota.left(2);
        immagini << n.immagine;
        percorsi << n.pathImmagine;
    }
    // File order, not PROGR, not the date.
    EXPECT_EQ(note, (QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                                 QStringLiteral("F4"), QStringLiteral("F5")}));
    // Blanks at both ends removed; the file found whatever the case of its name; no file, no matter.
    EXPECT_EQ(immagini, (QStringList{QStringLiteral("rosso.JPG"), QString(), QStringLiteral("manca.jpg"),
                                     QStringLiteral("rotta.jpg"), QStringLiteral("blu.bmp")}));
    // The expected path uses the name as it stands on disk (ROSSO.jpg), not as written in the row
    // (rosso.JPG); a row whose file is absent still gets a path.
    EXPECT_EQ(percorsi,
              (QStringList{Percorso_News(QStringLiteral("ROSSO.jpg")), QString(), Percorso_News(QStringLiteral("manca.jpg")),
                           Percorso_News(QStringLiteral("rotta.jpg")), Percorso_News(QStringLiteral("blu.bmp"))}));
    // The size is asserted before any indexing, so a short result stops the test instead of
    // reading past the vector.
    ASSERT_EQ(francesi.size(), 5u);
    EXPECT_EQ(francesi[0].data, QDate(2026, 3, 1));
    // The memo's \r\n line breaks come back exactly as stored; the model test further down checks
    // the display form.
    EXPECT_EQ(francesi[0].nota, QStringLiteral("F1 Nouveau catalogue\r\nDeuxième ligne\r\nTroisième"));
    // A row with an empty date field comes back as an invalid QDate.
    EXPECT_FALSE(francesi[2].data.isValid());
    EXPECT_EQ(francesi[4].nota, QStringLiteral("F5 & # ? % à"));

    // A name with a folder part points outside the news folder: no picture at all.
    const std::vector<Notizia> italiane = Leggi_News(cartella, 0);
    ASSERT_EQ(italiane.size(), 1u);
    EXPECT_EQ(italiane[0].immagine, QStringLiteral("../fuori.jpg"));
    EXPECT_TRUE(italiane[0].pathImmagine.isEmpty());

    // A language without rows, and a row without a language, which no language shows.
    EXPECT_TRUE(Leggi_News(cartella, 2).empty());
    ASSERT_EQ(Leggi_News(cartella, 3).size(), 1u);
    EXPECT_EQ(Leggi_News(cartella, 3)[0].nota, QStringLiteral("D1 Neuigkeit"));
}

// The table's absence must be reported as NotFound, while a damaged table is reported as Damaged.
TEST_F(News, MissingAndDamagedTables) {
    const InstallFolder cartella(m_root);
    try {
        Leggi_News(cartella, 0);
        // This line is reached only if Leggi_News returns instead of throwing.
        ADD_FAILURE() << "no table was read";
    } catch (const dbase::DbaseError& e) {
        EXPECT_EQ(e.kind(), dbase::DbaseError::Kind::NotFound);
    }

    // Each case pairs a label for failure messages with a function that damages a freshly written
    // table in place.
    struct Caso {
        const char* nome;
        std::function<void(const QString& dbf)> danno;
    };
    const Caso casi[] = {
        {"cut short in the middle of a record",
         [](const QString& dbf) {
             QFile file(dbf);
             // Cutting 200 bytes from the end leaves the file shorter than the record count in its
             // header.
             ASSERT_TRUE(file.resize(file.size() - 200));
         }},
        {"without its memo file",
         [](const QString& dbf) {
             QDir dir = QFileInfo(dbf).dir();
             // Both cases of the extension are matched, so the memo file is removed whatever the
             // case of its name.
             for (const QString& memo : dir.entryList({QStringLiteral("*.dbt"), QStringLiteral("*.DBT")})) {
                 ASSERT_TRUE(dir.remove(memo));
             }
         }},
        {"not a table at all", [](const QString& dbf) { Scrivi_File(dbf, QByteArray(600, 'x')); }},
        {"a table without LINGUA",
         [](const QString& dbf) {
             // A well-formed table with every expected field but LINGUA replaces the prepared one,
             // so the fault lies in the structure, not in the bytes.
             dbase::TableWriter writer(
                 dbf, {dbase::Field::date(QStringLiteral("DATA")), dbase::Field::memo(QStringLiteral("NOTA")),
                       dbase::Field::character(QStringLiteral("IMMAGINE"), 254)});
             writer.append({QDate(2026, 1, 1), QStringLiteral("x"), QString()});
             writer.commit();
         }},
    };
    for (const Caso& caso : casi) {
        // The folder is removed and rebuilt for each case, so one case's damage cannot carry over
        // into the next.
        QDir(Percorso_News()).removeRecursively();
        Prepara_News(m_root);
        caso.danno(Percorso_News(QStringLiteral("NEWS.DBF")));
        try {
            Leggi_News(cartella, 1);
            ADD_FAILURE() << caso.nome << ": read";
        } catch (const dbase::DbaseError& e) {
            EXPECT_EQ(e.kind(), dbase::DbaseError::Kind::Damaged)
                << caso.nome << ": " << e.text().toStdString();
            // The error must carry a message text as well as its kind.
            EXPECT_FALSE(e.text().isEmpty());
        }
    }

    // The table's name in another case is still the table.
    QDir(Percorso_News()).removeRecursively();
    Prepara_News(m_root);
    ASSERT_TRUE(QFile::rename(Percorso_News(QStringLiteral("NEWS.DBF")), Percorso_News(QStringLiteral("news.dbf"))));
    EXPECT_EQ(Leggi_News(cartella, 1).size(), 5u);
}

TEST_F(News, SvuotaNewsDeletesEveryFileOfTheFolder) {
    const InstallFolder cartella(m_root);
    // A missing folder, then an empty one: nothing happens.
    EXPECT_TRUE(Svuota_News(cartella).isEmpty());
    ASSERT_TRUE(QDir().mkpath(Percorso_News()));
    EXPECT_TRUE(Svuota_News(cartella).isEmpty());
    // Emptying the folder leaves the folder itself in place.
    EXPECT_TRUE(QFileInfo(Percorso_News()).isDir());

    Prepara_News(m_root);
    // A hidden file and a file without an extension must be deleted along with the table files.
    Scrivi_File(Percorso_News(QStringLiteral(".nascosto")), "x");
    Scrivi_File(Percorso_News(QStringLiteral("LEGGIMI")), "x");
    ASSERT_TRUE(QDir().mkpath(Percorso_News(QStringLiteral("sotto"))));
    Scrivi_File(Percorso_News(QStringLiteral("sotto/resta.txt")), "x");
    EXPECT_TRUE(Svuota_News(cartella).isEmpty());
    // Hidden and System are listed too, so a hidden file left behind would show up; the subfolder
    // survives because only files are deleted.
    EXPECT_EQ(QDir(Percorso_News()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sotto")});
    EXPECT_TRUE(QFileInfo::exists(Percorso_News(QStringLiteral("sotto/resta.txt"))));
    // Nothing outside the news folder is touched.
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("/fuori.jpg")));
}

TEST_F(News, ModelShowsDateAndNote) {
    Prepara_News(m_root);
    Modello_News modello;
    // The tester checks the model's consistency after every change and, in Fatal mode, stops the
    // test at the first broken rule.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(modello.rowCount(), 0);
    modello.Imposta(Leggi_News(InstallFolder(m_root), 1));
    ASSERT_EQ(modello.rowCount(), 5);
    ASSERT_EQ(modello.columnCount(), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(modello.headerData(c, Qt::Horizontal).toString(), QStringLiteral(" "));
    }
    // Reads one cell by row, named column and role, with the display role as the default.
    const auto cella = [&modello](int r, Modello_News::Colonna c, int role = Qt::DisplayRole) {
        return modello.index(r, static_cast<int>(c)).data(role);
    };
    // The display role shows the date as dd/MM/yyyy and the note with \n in place of \r\n, while
    // Ruolo_Valore returns the raw QDate and the stored text.
    EXPECT_EQ(cella(0, Modello_News::Colonna::Data).toString(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(cella(0, Modello_News::Colonna::Nota).toString(),
              QStringLiteral("F1 Nouveau catalogue\nDeuxième ligne\nTroisième"));
    EXPECT_EQ(cella(0, Modello_News::Colonna::Data, Ruolo_Valore).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(cella(0, Modello_News::Colonna::Nota, Ruolo_Valore).toString(),
              QStringLiteral("F1 Nouveau catalogue\r\nDeuxième ligne\r\nTroisième"));
    // The row with an invalid date shows an empty cell.
    EXPECT_EQ(cella(2, Modello_News::Colonna::Data).toString(), QString());
    EXPECT_FALSE(modello.flags(modello.index(0, 1)).testFlag(Qt::ItemIsEditable));
    modello.Svuota();
    EXPECT_EQ(modello.rowCount(), 0);
}

}  // namespace
}  // namespace velmora
