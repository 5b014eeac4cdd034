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
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

class OrdineFinestraTest : public test::Finestra_Test {
protected:
    void SetUp() override {
        Prepara(fixtures::Realistico(3000, 5));
        Avvia(Accedi(QStringLiteral("SMITH42"), 2));
        ASSERT_FALSE(m_sessione->Terminata());
        m_catalogo = m_window->Catalogo();
        m_catalogo->Seleziona_Ordine(Ordinamento::Codice);
        m_boxes.clear();
    }

    int Righe_Ordine() {
        db::Statement conta(m_sessione->Connessione(), QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
        return conta.first() ? conta.value(0).toInt() : -1;
    }

    Pagina_Catalogo* m_catalogo = nullptr;
};

TEST_F(OrdineFinestraTest, EveryTriggerAddsTheCurrentArticleAndKeepsThePlace) {
    QTableView* griglia = m_catalogo->Griglia();
    Modello_Catalogo* modello = m_catalogo->Modello();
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
    const int inOrdine = modello->Colonna_Di(QStringLiteral("InOrdine"));
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 0);

    // 1: the button under the picture.
    m_boxes.answerInput(QStringLiteral("2"));
    m_catalogo->Bottone(16)->click();
    EXPECT_EQ(Righe_Ordine(), 1);
    // 2: double-click on the row.
    m_boxes.answerInput(QStringLiteral("1,5"));
    const QRect cella = griglia->visualRect(modello->index(riga, 1));
    // The first click of a double click presses the row; the second one opens it.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    EXPECT_EQ(Righe_Ordine(), 2);
    // 3: the pop-up menu's first entry.
    m_boxes.answerInput(QStringLiteral("3"));
    QTimer::singleShot(0, m_catalogo, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        menu->close();
    });
    emit griglia->customContextMenuRequested(cella.center());

    EXPECT_EQ(Righe_Ordine(), 3);
    // The place stays: current row, scroll position, rows fetched; the mark shows on the article.
    EXPECT_EQ(griglia->currentIndex().row(), riga);
    EXPECT_EQ(griglia->verticalScrollBar()->value(), scorrimento);
    EXPECT_EQ(modello->rowCount(), righe);
    EXPECT_EQ(modello->data(modello->index(riga, 0)).toString(), codice);
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 1);

    // The order page shows the three lines with the quantities typed, and their total.
    Pagina_Ordine* ordine = m_window->Ordine();
    m_window->Pagine()->setCurrentWidget(ordine);
    ASSERT_EQ(ordine->Modello()->rowCount(), 3);
    const int qta = ordine->Modello()->Colonna_Di(QStringLiteral("QTA"));
    EXPECT_EQ(ordine->Modello()->data(ordine->Modello()->index(1, qta)).toString(), QStringLiteral("1,5"));
    EXPECT_TRUE(ordine->Totale(0)->text().endsWith(QStringLiteral(" € ")));
    EXPECT_FALSE(ordine->Totale(0)->text().startsWith(QStringLiteral("0,00")));

    // Deleting the whole order brings the catalogue back and the mark goes.
    m_boxes.answerConfirm(true);
    ordine->Azione(Azione_Barra::Elimina_Ordine)->trigger();
    EXPECT_EQ(m_window->Pagine()->currentWidget(), m_catalogo);
    EXPECT_EQ(Righe_Ordine(), 0);
    EXPECT_EQ(modello->data(modello->index(riga, inOrdine), Ruolo_Immagine).toInt(), 0);
    EXPECT_EQ(griglia->currentIndex().row(), riga);
}

TEST_F(OrdineFinestraTest, WithoutACurrentRowOnlyTheStatusBarSpeaks) {
    m_catalogo->Ricerca()->setText(QStringLiteral("no article has this text"));
    m_catalogo->Esegui_Ricerca(Qt::Key_A);
    ASSERT_EQ(m_catalogo->Modello()->rowCount(), 0);
    m_catalogo->Bottone(16)->click();
    EXPECT_EQ(Righe_Ordine(), 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(m_window->Pannello_Stato(1)->text(), QStringLiteral("Choose an article in the list first"));
}

}  // namespace
}  // namespace velmora
