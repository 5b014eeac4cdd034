// Articles added to the order from the catalogue page of the main window, as a person does.
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "common/Finestra_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/ui/Pagina_Ordine.h"
#include "shell/ui/MainWindow.h"

namespace velmora {
namespace {

class OrdineFinestraTest : public test::Finestra_Test {
protected:
    void SetUp() override {
        prepara(fixtures::realistico(3000, 5));
        avvia(accedi(QStringLiteral("SMITH42"), 2));
        ASSERT_FALSE(m_sessione->terminata());
        m_catalogo = m_window->catalogo();
        m_catalogo->Seleziona_Ordine(Ordinamento::Codice);
        m_boxes.clear();
    }

    int righeOrdine() {
        db::Statement conta(m_sessione->connessione(), QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
        return conta.first() ? conta.value(0).toInt() : -1;
    }

    Pagina_Catalogo* m_catalogo = nullptr;
};

TEST_F(OrdineFinestraTest, EveryTriggerAddsTheCurrentArticleAndKeepsThePlace) {
    QTableView* griglia = m_catalogo->griglia();
    Modello_Catalogo* modello = m_catalogo->modello();
    // Deep in the list: rows fetched far beyond the first screen, the view scrolled there.
    const int riga = 1200;
    while (modello->rowCount() <= riga && modello->canFetchMore(QModelIndex())) {
        modello->fetchMore(QModelIndex());
    }
    ASSERT_GT(modello->rowCount(), riga);
    griglia->setCurrentIndex(modello->index(riga, 0));
    griglia->scrollTo(modello->index(riga, 0), QAbstractItemView::PositionAtCenter);
    const int scorrimento = griglia->verticalScrollBar()->value();
    const int righe = modello->rowCount();
    const QString codice = modello->data(modello->index(riga, 0)).toString();
    const int inOrdine = modello->colonnaDi(QStringLiteral("InOrdine"));
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 0);

    // 1: the button under the picture.
    m_boxes.answerInput(QStringLiteral("2"));
    m_catalogo->bottone(16)->click();
    EXPECT_EQ(righeOrdine(), 1);
    // 2: double-click on the row.
    m_boxes.answerInput(QStringLiteral("1,5"));
    const QRect cella = griglia->visualRect(modello->index(riga, 1));
    // The first click of a double click presses the row; the second one opens it.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    EXPECT_EQ(righeOrdine(), 2);
    // 3: the pop-up menu's first entry.
    m_boxes.answerInput(QStringLiteral("3"));
    QTimer::singleShot(0, m_catalogo, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        menu->close();
    });
    emit griglia->customContextMenuRequested(cella.center());

    EXPECT_EQ(righeOrdine(), 3);
    // The place stays: current row, scroll position, rows fetched; the mark shows on the article.
    EXPECT_EQ(griglia->currentIndex().row(), riga);
    EXPECT_EQ(griglia->verticalScrollBar()->value(), scorrimento);
    EXPECT_EQ(modello->rowCount(), righe);
    EXPECT_EQ(modello->data(modello->index(riga, 0)).toString(), codice);
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 1);

    // The order page shows the three lines with the quantities typed, and their total.
    Pagina_Ordine* ordine = m_window->ordine();
    m_window->pagine()->setCurrentWidget(ordine);
    ASSERT_EQ(ordine->modello()->rowCount(), 3);
    const int qta = ordine->modello()->colonnaDi(QStringLiteral("QTA"));
    EXPECT_EQ(ordine->modello()->data(ordine->modello()->index(1, qta)).toString(), QStringLiteral("1,5"));
    EXPECT_TRUE(ordine->totale(0)->text().endsWith(QStringLiteral(" € ")));
    EXPECT_FALSE(ordine->totale(0)->text().startsWith(QStringLiteral("0,00")));

    // Deleting the whole order brings the catalogue back and the mark goes.
    m_boxes.answerConfirm(true);
    ordine->azione(Azione_Barra::Elimina_Ordine)->trigger();
    EXPECT_EQ(m_window->pagine()->currentWidget(), m_catalogo);
    EXPECT_EQ(righeOrdine(), 0);
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 0);
    EXPECT_EQ(griglia->currentIndex().row(), riga);
}

TEST_F(OrdineFinestraTest, WithoutACurrentRowOnlyTheStatusBarSpeaks) {
    m_catalogo->ricerca()->setText(QStringLiteral("no article has this text"));
    m_catalogo->Esegui_Ricerca(Qt::Key_A);
    ASSERT_EQ(m_catalogo->modello()->rowCount(), 0);
    m_catalogo->bottone(16)->click();
    EXPECT_EQ(righeOrdine(), 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(m_window->pannelloStato(1)->text(), fixtures::testiLingua(2).value(QStringLiteral("A2001")));
}

}  // namespace
}  // namespace velmora
