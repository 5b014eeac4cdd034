// The order archive: rows read from the file names, their order, and the archive page that
// lists them and opens a file.
#include "output/Archivio.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "common/Verifica_Modello.h"
#include "fixtures/Fornitore.h"
#include "output/Modello_Archivio.h"
#include "output/Registro_Invii.h"
#include "output/ui/Pagina_Archivio.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

// Creates an empty file at the path; the QFile closes it when it goes out of scope.
void Tocca(const QString& percorso) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
}

// Names of the form code_yyyymmdd_hhmmss.pdf give a valid UTC moment. Any other name takes its
// characters from fixed positions: day 12–13, month 10–11 and year 6–9, then hour 15–16, minutes
// 17–18 and seconds 19–20, with short names leaving parts empty. For "fattura.pdf" that gives "" /
// "f" / "a.pd".
TEST(Riga_Da_Nome, DateAndHourOfTheNamesPatternElseFromFixedPositions) {
    struct Caso {
        const char* nome;
        const char* data;
        const char* ora;
        bool schema;
    };
    const Caso casi[] = {
        {"00123_20240305_140709.pdf", "05/03/2024", "14:07:09", true},
        {"01001_20261210_093005.PDF", "10/12/2026", "09:30:05", true},
        // A customer code of six digits: the same pattern, one character longer.
        {"123456_20240305_140709.pdf", "05/03/2024", "14:07:09", true},
        // Not a date or not a time: the fixed positions, and no place in time order.
        {"00123_20241301_090000.pdf", "01/13/2024", "09:00:00", false},
        {"00123_20240305_250000.pdf", "05/03/2024", "25:00:00", false},
        {"00123_20240305_140709 copia.pdf", "05/03/2024", "14:07:09", false},
        {"fattura.pdf", "/f/a.pd", "::", false},
        {"00123_2024.pdf", "df/.p/2024", "::", false},
        {"a.pdf", "//", "::", false},
        {"заказ_20240101.pdf", "01/01/2024", "pd:f:", false},
    };
    // Whatever the case, the row keeps the whole file name; only the date, the hour and the moment
    // depend on the pattern.
    for (const Caso& caso : casi) {
        const QString nome = QString::fromUtf8(caso.nome);
        const Riga_Archivio riga = Riga_Da_Nome(nome);
        EXPECT_EQ(riga.data, QString::fromLatin1(caso.data)) << caso.nome;
        EXPECT_EQ(riga.ora, QString::fromLatin1(caso.ora)) << caso.nome;
        EXPECT_EQ(riga.nome, nome);
        // The moment is valid only when the pattern matched. Valid rows are the only ones with a
        // place in time order.
        EXPECT_EQ(riga.momento.isValid(), caso.schema) << caso.nome;
    }
    EXPECT_EQ(Riga_Da_Nome(QStringLiteral("123456_20240305_140709.pdf")).momento,
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
}

// An orders folder with names of every kind.
class CartellaArchivio : public ::testing::Test {
protected:
    // The folder mixes several kinds of entry: pattern names in .pdf and .PDF, a month 13 and
    // other plain PDF names. It also holds a Cyrillic name, a .txt and a .doc, and a folder whose
    // name ends in .pdf. The expected listings show that the last three are left out.
    void SetUp() override {
        for (const char* nome :
             {"00123_20240115_100000.pdf", "00123_20241201_090000.pdf", "00007_20240115_080000.PDF",
              "00123_20231231_235959.pdf", "123456_20250101_000000.pdf", "00123_20241301_090000.pdf",
              "fattura.pdf", "a.pdf", "Zeta.pdf", "заказ.pdf", "00123_20241201_090000.txt", "leggimi.doc"}) {
            Tocca(m_dir.filePath(QString::fromUtf8(nome)));
        }
        // A name written on Windows in its code page: not UTF-8, which Qt's own listing leaves out.
        const QByteArray percorso = QFile::encodeName(m_dir.path()) + "/ordine_caff\xE8.pdf";
        FILE* f = std::fopen(percorso.constData(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        // A folder named like a PDF must not become a row.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("cartella.pdf")));
    }

    // Reduces rows to their file names, in order, so that whole listings can be compared at once.
    static QStringList Nomi(const std::vector<Riga_Archivio>& righe) {
        QStringList n;
        for (const Riga_Archivio& riga : righe) {
            n << riga.nome;
        }
        return n;
    }

    // Removed with its files when the fixture ends.
    QTemporaryDir m_dir;
};

// Pattern rows come first, newest moment first. The 15/01/2024 pair is ordered by hour. Then come
// the other names, including the invalid month 13, in case-insensitive name order: digits, then a,
// f, o, Z, then Cyrillic. Eleven rows in all, without the .txt, the .doc or the folder.
TEST_F(CartellaArchivio, NewestFirstThenTheOtherNamesInNameOrder) {
    const std::vector<Riga_Archivio> righe = Leggi_Archivio(m_dir.path());
    // 01/12/2024 after 01/01/2025 and before 15/01/2024: time order across months and years.
    EXPECT_EQ(Nomi(righe),
              (QStringList{
                  QStringLiteral("123456_20250101_000000.pdf"), QStringLiteral("00123_20241201_090000.pdf"),
                  QStringLiteral("00123_20240115_100000.pdf"), QStringLiteral("00007_20240115_080000.PDF"),
                  QStringLiteral("00123_20231231_235959.pdf"), QStringLiteral("00123_20241301_090000.pdf"),
                  QStringLiteral("a.pdf"), QStringLiteral("fattura.pdf"), QStringLiteral("ordine_caffè.pdf"),
                  QStringLiteral("Zeta.pdf"), QStringLiteral("заказ.pdf")}));
    // What the shell opens: the path, or for the name Qt cannot give back, a URL with its bytes.
    EXPECT_EQ(righe[1].apertura, m_dir.filePath(QStringLiteral("00123_20241201_090000.pdf")));
    // A name that Qt can decode opens as a plain path, even when it is not Latin.
    EXPECT_EQ(righe[10].apertura, m_dir.filePath(QStringLiteral("заказ.pdf")));
    // The folder's bytes are percent-encoded with '/' kept, and the name's byte 0xE8 becomes %E8,
    // so the shell gets the exact bytes on disk.
    EXPECT_EQ(righe[8].apertura,
              QStringLiteral("file://") +
                  QString::fromLatin1(QFile::encodeName(m_dir.path()).toPercentEncoding("/")) +
                  QStringLiteral("/ordine_caff%E8.pdf"));
    // The fixed positions apply to the decoded name "ordine_caffè.pdf": characters 12–13 ".p",
    // 10–11 "fè" and 6–9 "_caf".
    EXPECT_EQ(righe[8].data, QStringLiteral(".p/fè/_caf"));

    QTemporaryDir vuota;
    // Both an empty folder and a missing one give no rows, and no error.
    EXPECT_TRUE(Leggi_Archivio(vuota.path()).empty());
    EXPECT_TRUE(Leggi_Archivio(vuota.filePath(QStringLiteral("manca"))).empty());
}

TEST_F(CartellaArchivio, EachColumnSortsBothWaysAndTheOtherNamesStayLast) {
    std::vector<Riga_Archivio> righe = Leggi_Archivio(m_dir.path());
    const QStringList altri{QStringLiteral("00123_20241301_090000.pdf"),
                            QStringLiteral("a.pdf"),
                            QStringLiteral("fattura.pdf"),
                            QStringLiteral("ordine_caffè.pdf"),
                            QStringLiteral("Zeta.pdf"),
                            QStringLiteral("заказ.pdf")};
    // Oldest first by date. The six rows without a valid moment stay after them, in name order.
    Ordina_Archivio(righe, Colonna_Archivio::Data, Qt::AscendingOrder);
    EXPECT_EQ(
        Nomi(righe),
        (QStringList{QStringLiteral("00123_20231231_235959.pdf"), QStringLiteral("00007_20240115_080000.PDF"),
                     QStringLiteral("00123_20240115_100000.pdf"), QStringLiteral("00123_20241201_090000.pdf"),
                     QStringLiteral("123456_20250101_000000.pdf")} +
         altri));
    // Sorting by hour compares only the time of day: 00:00:00, 08:00:00, 09:00:00, 10:00:00,
    // 23:59:59, whatever the dates.
    Ordina_Archivio(righe, Colonna_Archivio::Ora, Qt::AscendingOrder);
    EXPECT_EQ(Nomi(righe),
              (QStringList{
                   QStringLiteral("123456_20250101_000000.pdf"), QStringLiteral("00007_20240115_080000.PDF"),
                   QStringLiteral("00123_20241201_090000.pdf"), QStringLiteral("00123_20240115_100000.pdf"),
                   QStringLiteral("00123_20231231_235959.pdf")} +
               altri));
    // Descending reverses only the timed rows. The other names still start at index 5, in the same
    // order.
    Ordina_Archivio(righe, Colonna_Archivio::Ora, Qt::DescendingOrder);
    EXPECT_EQ(Nomi(righe).mid(0, 2), (QStringList{QStringLiteral("00123_20231231_235959.pdf"),
                                                  QStringLiteral("00123_20240115_100000.pdf")}));
    EXPECT_EQ(Nomi(righe).mid(5), altri);
    // By name every file takes part, both ways.
    Ordina_Archivio(righe, Colonna_Archivio::Nome, Qt::AscendingOrder);
    const QStringList perNome = Nomi(righe);
    // Names beginning with digits come first, so the six pattern-like names fill indexes 0–5 and
    // the plain names follow.
    EXPECT_EQ(perNome.first(), QStringLiteral("00007_20240115_080000.PDF"));
    EXPECT_EQ(perNome.mid(6), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("fattura.pdf"),
                                           QStringLiteral("ordine_caffè.pdf"), QStringLiteral("Zeta.pdf"),
                                           QStringLiteral("заказ.pdf")}));
    Ordina_Archivio(righe, Colonna_Archivio::Nome, Qt::DescendingOrder);
    QStringList rovescio = perNome;
    std::reverse(rovescio.begin(), rovescio.end());
    // By name, descending is the exact reverse of ascending, with no group held at the end.
    EXPECT_EQ(Nomi(righe), rovescio);
}

// With the default newest-first order, row 0 is the 2025 file, row 1 the March 2024 file and row 2
// note.pdf.
TEST(Modello_Archivio, ColumnsHeadingsValuesPathsAndSorting) {
    QTemporaryDir dir;
    Tocca(dir.filePath(QStringLiteral("00123_20240305_140709.pdf")));
    Tocca(dir.filePath(QStringLiteral("00123_20250101_080000.pdf")));
    Tocca(dir.filePath(QStringLiteral("note.pdf")));
    Modello_Archivio modello;
    // Qt's model tester checks the model's signals and indexes through every reset and sort below.
    test::Verifica_Modello verifica(&modello);
    // The model holds no rows until Aggiorna reads a folder.
    EXPECT_EQ(modello.rowCount(), 0);
    modello.Aggiorna(dir.path());
    ASSERT_EQ(modello.rowCount(), 3);
    // Four columns, but only the first three have fixed titles; the fourth is tested on the
    // archive page.
    ASSERT_EQ(modello.columnCount(), 4);
    QStringList titoli;
    QStringList celle;
    for (int c = 0; c < 3; ++c) {
        titoli << modello.headerData(c, Qt::Horizontal).toString();
        celle << modello.index(1, c).data().toString();
    }
    EXPECT_EQ(titoli,
              (QStringList{QStringLiteral("Date"), QStringLiteral("Hour"), QStringLiteral("FileName")}));
    EXPECT_EQ(celle, (QStringList{QStringLiteral("05/03/2024"), QStringLiteral("14:07:09"),
                                  QStringLiteral("00123_20240305_140709.pdf")}));
    // The value role gives typed data for sorting: a QDateTime for the date column and a QTime for
    // the hour column.
    EXPECT_EQ(modello.index(1, 0).data(Ruolo_Valore).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(modello.index(1, 1).data(Ruolo_Valore).toTime(), QTime(14, 7, 9));
    // A name without the pattern has no value to sort by.
    EXPECT_TRUE(modello.index(2, 0).data(Ruolo_Valore).isNull());
    // The path role gives the full path that the page hands to the shell.
    EXPECT_EQ(modello.index(1, 2).data(Ruolo_Percorso).toString(),
              dir.filePath(QStringLiteral("00123_20240305_140709.pdf")));

    // A persistent index (the selection) follows its row through a sort, and a refresh keeps
    // the order chosen.
    const QPersistentModelIndex marzo(modello.index(1, 2));
    // By name, descending: note.pdf, then the 2025 file, then March 2024. So the persistent index
    // has to move to row 2.
    modello.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(modello.index(0, 2).data().toString(), QStringLiteral("note.pdf"));
    EXPECT_EQ(marzo.data().toString(), QStringLiteral("00123_20240305_140709.pdf"));
    EXPECT_EQ(marzo.row(), 2);
    Tocca(dir.filePath(QStringLiteral("zz.pdf")));
    // A refresh keeps column 2 descending, so the new zz.pdf lands at row 0.
    modello.Aggiorna(dir.path());
    EXPECT_EQ(modello.index(0, 2).data().toString(), QStringLiteral("zz.pdf"));
    // A missing folder empties the model instead of keeping the old rows.
    modello.Aggiorna(dir.filePath(QStringLiteral("manca")));
    EXPECT_EQ(modello.rowCount(), 0);
}

// A tab widget with a blank tab 0 and the archive page at tab 1; switching from tab 0 to tab 1
// makes the page active.
class PaginaArchivioTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        // The orders folder has to exist before the session opens, since the page lists it.
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
        Apri_Sessione();
        m_pagine.resize(800, 400);
        m_pagine.addTab(new QWidget(&m_pagine), QStringLiteral("Catalogo"));
        m_pagina = new Pagina_Archivio(*m_sessione, &m_pagine);
        m_pagine.addTab(m_pagina, QStringLiteral("Archivio"));
        m_pagine.show();
        // The window must be exposed before visualRect and the synthetic mouse and key events
        // refer to real positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_pagine));
    }

    QString Ordini(const char* nome) const {
        return m_root + QStringLiteral("/ORDERS/") + QString::fromLatin1(nome);
    }

    // The position of a row's date cell in the list's viewport.
    QPoint Cella(int row) const {
        // The cell's centre, in viewport coordinates, is where QTest sends clicks for that row.
        QTreeView* lista = m_pagina->Lista();
        return lista->visualRect(lista->model()->index(row, 0)).center();
    }

    QTabWidget m_pagine;
    // Owned by m_pagine, which became its parent on construction.
    Pagina_Archivio* m_pagina = nullptr;
};

TEST_F(PaginaArchivioTest, ReadsTheFolderEachTimeThePageBecomesActive) {
    Tocca(Ordini("00123_20240305_140709.pdf"));
    // The file already exists, but the page has not been active yet, so nothing has been read.
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 0);
    m_pagine.setCurrentIndex(1);
    // Polls while processing events until the row appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pagina->Modello()->rowCount() == 1; }));

    Tocca(Ordini("00123_20240306_080000.pdf"));
    // A file added later is not seen while the page simply stays active.
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 1);
    m_pagine.setCurrentIndex(0);
    // Leaving the page and coming back is what triggers the new read.
    m_pagine.setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pagina->Modello()->rowCount() == 2; }));

    QTreeView* lista = m_pagina->Lista();
    EXPECT_EQ(lista->objectName(), QStringLiteral("ListView3"));
    EXPECT_EQ(lista->columnWidth(0), 120);
    EXPECT_EQ(lista->columnWidth(1), 80);
    EXPECT_EQ(lista->columnWidth(2), 550);
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(192, 220, 192));
    EXPECT_EQ(lista->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(lista->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(lista->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(lista->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("FileName"));
    // A picture of the page for a person to look at, when asked for.
    if (qEnvironmentVariableIsSet("VELMORA_SCREENSHOT_DIR")) {
        m_pagina->grab().save(qEnvironmentVariable("VELMORA_SCREENSHOT_DIR") +
                              QStringLiteral("/archivio.png"));
    }
}

// The sent column: the remote names recorded beside the PDF the moment both files were verified
// on the server, its title in the user's language; a send cancelled or failed shows nothing.
TEST_F(PaginaArchivioTest, TheSentColumnShowsWhatReachedTheSupplierInTheUsersLanguage) {
    Tocca(Ordini("00123_20240305_140709.pdf"));
    Tocca(Ordini("00123_20240306_080000.pdf"));
    // Records the two remote names for the order whose base name has no extension.
    registro_invii::Scrivi_Inviato(m_root + QStringLiteral("/ORDERS"), QStringLiteral("00123_20240305_140709"),
                                   {QStringLiteral("00123_20240305_140709_2.txt"),
                                    QStringLiteral("00123_20240305_140709_1.pdf")});
    Traduzioni traduzioni(m_sessione->Cliente());
    const QStringList inviato{
        QStringLiteral("Inviato al fornitore"), QStringLiteral("Envoyée au fournisseur"),
        QStringLiteral("Sent to the supplier"), QStringLiteral("An den Lieferanten gesendet")};
    // For each language, the customer texts and the translations are installed. The page is then
    // reactivated, so the list and its titles are read again.
    for (int lingua : {0, 1, 2, 3}) {
        SCOPED_TRACE(lingua);
        m_sessione->Testi().Imposta(lingua, fixtures::Testi_Lingua(lingua));
        traduzioni.Installa(lingua);
        m_pagine.setCurrentIndex(0);
        m_pagine.setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_pagina->Modello()->rowCount() == 2; }));
        const QAbstractItemModel* lista = m_pagina->Lista()->model();
        // Only column 3's title follows the language.
        EXPECT_EQ(lista->headerData(3, Qt::Horizontal).toString(), inviato[lingua]);
        EXPECT_FALSE(lista->headerData(3, Qt::Horizontal).toString().isEmpty());
        // The other titles are fixed texts.
        EXPECT_EQ(lista->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
        // Newest first: the unsent order, then the one that reached the supplier.
        EXPECT_EQ(lista->index(0, 2).data().toString(), QStringLiteral("00123_20240306_080000.pdf"));
        // An order with no record shows an empty cell, not a placeholder text.
        EXPECT_EQ(lista->index(0, 3).data().toString(), QString());
        // The recorded names are joined with ", " in the order they were written.
        EXPECT_EQ(lista->index(1, 3).data().toString(),
                  QStringLiteral("00123_20240305_140709_2.txt, 00123_20240305_140709_1.pdf"));
    }
    // Sorted by the column: what reached the supplier first.
    m_pagina->Lista()->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(m_pagina->Lista()->model()->index(0, 2).data().toString(),
              QStringLiteral("00123_20240305_140709.pdf"));
}

TEST_F(PaginaArchivioTest, DoubleClickOpensTheRowsFileThroughTheShell) {
    Tocca(Ordini("00123_20240305_140709.pdf"));
    Tocca(Ordini("00123_20240101_080000.pdf"));
    m_pagine.setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pagina->Modello()->rowCount() == 2; }));

    // Nothing selected: nothing opens.
    m_pagina->Apri_Selezionato();
    EXPECT_TRUE(m_shell.opened().isEmpty());

    // Newest first: the March order is the first row.
    QWidget* viewport = m_pagina->Lista()->viewport();
    // The first click selects the row; the double click then opens it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Cella(0));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, Cella(0));
    ASSERT_EQ(m_shell.opened().size(), 1);
    EXPECT_EQ(m_shell.opened().first(), Ordini("00123_20240305_140709.pdf"));

    // Enter on the selected row does the same.
    m_pagina->Lista()->setFocus();
    // Down moves the selection from the March row to the January row.
    QTest::keyClick(m_pagina->Lista(), Qt::Key_Down);
    QTest::keyClick(m_pagina->Lista(), Qt::Key_Return);
    ASSERT_EQ(m_shell.opened().size(), 2);
    EXPECT_EQ(m_shell.opened().last(), Ordini("00123_20240101_080000.pdf"));
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // No program for PDF files answers: the user is told which file and what to do.
    m_shell.setResult(false);
    // The shell now reports failure. Opening the same row gives one message, which names the file
    // and suggests a PDF viewer.
    QTest::keyClick(m_pagina->Lista(), Qt::Key_Return);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("00123_20240101_080000.pdf")))
        << m_boxes.shown().first().toStdString();
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("PDF viewer")));
}

TEST_F(PaginaArchivioTest, AClickOnAColumnTitleSortsByThatColumn) {
    // Qt's model tester watches the list's model through the reads, sorts and reloads below.
    test::Verifica_Modello verifica(m_pagina->Modello());
    Tocca(Ordini("00123_20240305_140709.pdf"));
    Tocca(Ordini("00123_20241201_080000.pdf"));
    Tocca(Ordini("altro.pdf"));
    m_pagine.setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pagina->Modello()->rowCount() == 3; }));
    QTreeView* lista = m_pagina->Lista();
    const auto prima = [lista] { return lista->model()->index(0, 2).data().toString(); };
    EXPECT_EQ(prima(), QStringLiteral("00123_20241201_080000.pdf"));
    // The list starts sorted by date, descending, which matches the newest-first reading.
    EXPECT_EQ(lista->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(lista->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    QHeaderView* titoli = lista->header();
    // Clicks the middle of a section in the header's viewport, as a user would.
    const auto clicca = [titoli](int colonna) {
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, {},
                          QPoint(titoli->sectionViewportPosition(colonna) + titoli->sectionSize(colonna) / 2,
                                 titoli->height() / 2));
    };
    clicca(2);
    EXPECT_EQ(titoli->sortIndicatorSection(), 2);
    const QString primaPerNome = prima();
    clicca(2);
    EXPECT_NE(prima(), primaPerNome);  // the other way
    // Whichever way digits and letters compare, altro.pdf sits at one end, first in one direction
    // and last in the other.
    EXPECT_TRUE((QStringList{primaPerNome, prima()}.contains(QStringLiteral("altro.pdf"))));
    clicca(1);
    EXPECT_EQ(titoli->sortIndicatorSection(), 1);
    // By hour, the untimed altro.pdf stays last, whichever direction the click chose.
    EXPECT_EQ(lista->model()->index(2, 2).data().toString(), QStringLiteral("altro.pdf"));

    // Coming back to the page reads the folder again in the order last chosen.
    const Qt::SortOrder verso = titoli->sortIndicatorOrder();
    m_pagine.setCurrentIndex(0);
    m_pagine.setCurrentIndex(1);
    // Reactivation reads the folder again, keeping the hour column and direction chosen in the
    // header.
    EXPECT_EQ(m_pagina->Modello()->Colonna_Ordine(), Colonna_Archivio::Ora);
    EXPECT_EQ(m_pagina->Modello()->Verso_Ordine(), verso);
    EXPECT_EQ(lista->model()->index(2, 2).data().toString(), QStringLiteral("altro.pdf"));
}

TEST_F(PaginaArchivioTest, AnEmptyOrMissingOrdersFolderGivesAnEmptyList) {
    m_pagine.setCurrentIndex(1);
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 0);
    // Removing the orders folder as well covers the missing-folder case on the page.
    ASSERT_TRUE(QDir(m_root + QStringLiteral("/ORDERS")).removeRecursively());
    m_pagine.setCurrentIndex(0);
    m_pagine.setCurrentIndex(1);
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 0);
    QWidget* viewport = m_pagina->Lista()->viewport();
    // A double click on empty space selects no row, so the shell is asked to open nothing.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(m_shell.opened().isEmpty());
}

}  // namespace
}  // namespace velmora
