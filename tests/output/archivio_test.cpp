// The order archive: rows read from the file names, their order, and the archive page that
// lists them and opens a file.
#include "output/Archivio.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "output/ui/Pagina_Archivio.h"

namespace velmora {
namespace {

void tocca(const QString& percorso) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
}

TEST(Riga_Da_Nome, DateAndHourFromFixedPositions) {
    struct Caso {
        const char* nome;
        const char* data;
        const char* ora;
    };
    const Caso casi[] = {
        {"00123_20240305_140709.pdf", "05/03/2024", "14:07:09"},
        {"01001_20261210_093005.PDF", "10/12/2026", "09:30:05"},
        // A six-digit customer code shifts every position by one.
        {"123456_20240305_140709.pdf", "30/40/_202", "_1:40:70"},
        {"fattura.pdf", "/f/a.pd", "::"},
        {"00123_2024.pdf", "df/.p/2024", "::"},
        {"a.pdf", "//", "::"},
    };
    for (const Caso& caso : casi) {
        const Riga_Archivio riga = Riga_Da_Nome(QString::fromLatin1(caso.nome));
        EXPECT_EQ(riga.data, QString::fromLatin1(caso.data)) << caso.nome;
        EXPECT_EQ(riga.ora, QString::fromLatin1(caso.ora)) << caso.nome;
        EXPECT_EQ(riga.nome, QString::fromLatin1(caso.nome));
    }
}

TEST(Leggi_Archivio, EveryPdfSortedByTheDateText) {
    QTemporaryDir dir;
    for (const char* nome : {"00123_20240115_100000.pdf", "00123_20241201_090000.pdf",
                             "00007_20240115_080000.PDF", "00123_20241201_090000.txt", "leggimi.doc"}) {
        tocca(dir.filePath(QString::fromLatin1(nome)));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella.pdf")));
    const std::vector<Riga_Archivio> righe = Leggi_Archivio(dir.path());
    QStringList nomi;
    for (const Riga_Archivio& riga : righe) {
        nomi << riga.nome;
    }
    // 01/12/2024 comes before 15/01/2024: the text of the date, not the time order.
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("00123_20241201_090000.pdf"),
                                 QStringLiteral("00007_20240115_080000.PDF"),
                                 QStringLiteral("00123_20240115_100000.pdf")}));

    QTemporaryDir vuota;
    EXPECT_TRUE(Leggi_Archivio(vuota.path()).empty());
    EXPECT_TRUE(Leggi_Archivio(vuota.filePath(QStringLiteral("manca"))).empty());
}

TEST(Modello_Archivio, ColumnsHeadingsAndPaths) {
    QTemporaryDir dir;
    tocca(dir.filePath(QStringLiteral("00123_20240305_140709.pdf")));
    Modello_Archivio modello;
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(modello.rowCount(), 0);
    modello.Aggiorna(dir.path());
    ASSERT_EQ(modello.rowCount(), 1);
    ASSERT_EQ(modello.columnCount(), 3);
    QStringList titoli;
    QStringList celle;
    for (int c = 0; c < 3; ++c) {
        titoli << modello.headerData(c, Qt::Horizontal).toString();
        celle << modello.index(0, c).data().toString();
    }
    EXPECT_EQ(titoli,
              (QStringList{QStringLiteral("Date"), QStringLiteral("Hour"), QStringLiteral("FileName")}));
    EXPECT_EQ(celle, (QStringList{QStringLiteral("05/03/2024"), QStringLiteral("14:07:09"),
                                  QStringLiteral("00123_20240305_140709.pdf")}));
    EXPECT_EQ(modello.index(0, 1).data(Modello_Archivio::kRuoloPercorso).toString(),
              dir.filePath(QStringLiteral("00123_20240305_140709.pdf")));
    modello.Aggiorna(dir.filePath(QStringLiteral("manca")));
    EXPECT_EQ(modello.rowCount(), 0);
}

class PaginaArchivioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.filePath(QStringLiteral("VELMORA"));
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
        m_sessione = std::make_unique<Sessione>(InstallFolder(m_root), m_boxes, m_shell, m_clock);
        m_pagine.resize(800, 400);
        m_pagine.addTab(new QWidget(&m_pagine), QStringLiteral("Catalogo"));
        m_pagina = new Pagina_Archivio(*m_sessione, &m_pagine);
        m_pagine.addTab(m_pagina, QStringLiteral("Archivio"));
        m_pagine.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_pagine));
    }

    QString ordini(const char* nome) const {
        return m_root + QStringLiteral("/ORDERS/") + QString::fromLatin1(nome);
    }

    // The position of a row's date cell in the list's viewport.
    QPoint cella(int row) const {
        QTreeView* lista = m_pagina->lista();
        return lista->visualRect(lista->model()->index(row, 0)).center();
    }

    QTemporaryDir m_dir;
    QString m_root;
    ScriptedBoxes m_boxes;
    ScriptedShell m_shell;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    std::unique_ptr<Sessione> m_sessione;
    QTabWidget m_pagine;
    Pagina_Archivio* m_pagina = nullptr;
};

TEST_F(PaginaArchivioTest, ReadsTheFolderEachTimeThePageBecomesActive) {
    tocca(ordini("00123_20240305_140709.pdf"));
    EXPECT_EQ(m_pagina->modello()->rowCount(), 0);
    m_pagine.setCurrentIndex(1);
    QTRY_COMPARE(m_pagina->modello()->rowCount(), 1);

    tocca(ordini("00123_20240306_080000.pdf"));
    EXPECT_EQ(m_pagina->modello()->rowCount(), 1);
    m_pagine.setCurrentIndex(0);
    m_pagine.setCurrentIndex(1);
    QTRY_COMPARE(m_pagina->modello()->rowCount(), 2);

    QTreeView* lista = m_pagina->lista();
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

TEST_F(PaginaArchivioTest, DoubleClickOpensTheRowsFileThroughTheShell) {
    tocca(ordini("00123_20240305_140709.pdf"));
    tocca(ordini("00123_20240101_080000.pdf"));
    m_pagine.setCurrentIndex(1);
    QTRY_COMPARE(m_pagina->modello()->rowCount(), 2);

    // Nothing selected: nothing opens.
    m_pagina->Apri_Selezionato();
    EXPECT_TRUE(m_shell.opened().isEmpty());

    QWidget* viewport = m_pagina->lista()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cella(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cella(1));
    ASSERT_EQ(m_shell.opened().size(), 1);
    EXPECT_EQ(m_shell.opened().first(), ordini("00123_20240305_140709.pdf"));

    // Enter on the selected row does the same.
    m_pagina->lista()->setFocus();
    QTest::keyClick(m_pagina->lista(), Qt::Key_Up);
    QTest::keyClick(m_pagina->lista(), Qt::Key_Return);
    ASSERT_EQ(m_shell.opened().size(), 2);
    EXPECT_EQ(m_shell.opened().last(), ordini("00123_20240101_080000.pdf"));
}

TEST_F(PaginaArchivioTest, AnEmptyOrMissingOrdersFolderGivesAnEmptyList) {
    m_pagine.setCurrentIndex(1);
    EXPECT_EQ(m_pagina->modello()->rowCount(), 0);
    ASSERT_TRUE(QDir(m_root + QStringLiteral("/ORDERS")).removeRecursively());
    m_pagine.setCurrentIndex(0);
    m_pagine.setCurrentIndex(1);
    EXPECT_EQ(m_pagina->modello()->rowCount(), 0);
    QWidget* viewport = m_pagina->lista()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(m_shell.opened().isEmpty());
}

}  // namespace
}  // namespace velmora
