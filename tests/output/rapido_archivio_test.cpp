// Order again on the archive page: the toolbar button and the pop-up menu hand on the text file
// of the selected order.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "output/ui/Pagina_Archivio.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

// Fixture that puts an archive page over an ORDERS folder of empty files, shown as the second tab
// of a real window so that clicks and context menus reach its list. The tests compare texts
// against language 3.
class OrdinaDiNuovoTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
        // Three files but two orders: the page is expected to list two rows, so the capitalised
        // TXT does not add a row of its own. The December order has no text file at all.
        for (const char* nome :
             {"01001_20261110_120000.pdf", "01001_20261110_120000.TXT", "01001_20261201_080000.pdf"}) {
            QFile file(m_root + QStringLiteral("/ORDERS/") + QString::fromLatin1(nome));
            // Opening for writing creates the file empty; the QFile closes it when it goes out of
            // scope.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        Apri_Sessione();
        m_sessione->Testi().Imposta(3, fixtures::Testi_Lingua(3));
        m_traduzioni = std::make_unique<Traduzioni>(m_sessione->Cliente());
        m_traduzioni->Installa(3);
        m_pagina = new Pagina_Archivio(*m_sessione, &m_pagine);
        m_pagine.addTab(new QWidget(&m_pagine), QStringLiteral("Katalog"));
        m_pagine.addTab(m_pagina, QStringLiteral("Archiv"));
        m_pagine.resize(800, 400);
        m_pagine.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_pagine));
        // The rows may not be there at once, so QTRY_COMPARE polls the model until it holds both
        // or the wait times out.
        m_pagine.setCurrentIndex(1);
        QTRY_COMPARE(m_pagina->Modello()->rowCount(), 2);
    }

    // Centre of the row's first-column cell, in viewport coordinates, used for both clicks and
    // context-menu events.
    QPoint Cella(int row) const {
        QTreeView* lista = m_pagina->Lista();
        return lista->visualRect(lista->model()->index(row, 0)).center();
    }

    QTabWidget m_pagine;
    Pagina_Archivio* m_pagina = nullptr;
    std::unique_ptr<Traduzioni> m_traduzioni;
};

TEST_F(OrdinaDiNuovoTest, TheButtonHandsOnTheTextFileOfTheSelectedOrder) {
    QAction* azione = m_pagina->Azione_Ordina_Di_Nuovo();
    EXPECT_EQ(azione->text(), QStringLiteral("Erneut bestellen"));
    // With no row selected the action starts disabled, and calling the slot directly emits
    // nothing.
    EXPECT_FALSE(azione->isEnabled());
    QSignalSpy ordina(m_pagina, &Pagina_Archivio::Riordino_Richiesto);
    m_pagina->Ordina_Di_Nuovo();  // nothing selected: nothing
    EXPECT_EQ(ordina.count(), 0);

    // Newest first: the November order is the second row; its text file's name is in capitals.
    QTest::mouseClick(m_pagina->Lista()->viewport(), Qt::LeftButton, {}, Cella(1));
    EXPECT_TRUE(azione->isEnabled());
    azione->trigger();
    ASSERT_EQ(ordina.count(), 1);
    EXPECT_EQ(ordina.first().first().toString(),
              m_root + QStringLiteral("/ORDERS/01001_20261110_120000.TXT"));
    // An order whose text file is gone: its expected name, for the reader to tell.
    QTest::mouseClick(m_pagina->Lista()->viewport(), Qt::LeftButton, {}, Cella(0));
    azione->trigger();
    ASSERT_EQ(ordina.count(), 2);
    EXPECT_EQ(ordina.last().first().toString(), m_root + QStringLiteral("/ORDERS/01001_20261201_080000.txt"));
}

TEST_F(OrdinaDiNuovoTest, ThePopUpMenuOpensOrOrdersAgainTheRowClicked) {
    QSignalSpy ordina(m_pagina, &Pagina_Archivio::Riordino_Richiesto);
    QStringList voci;
    // sendEvent returns only after the menu closes, so the choice is queued on a zero timer
    // beforehand; it fires while the menu waits, records its item texts, triggers the item at
    // index quale and closes it.
    const auto scegli = [&voci](int quale) {
        QTimer::singleShot(0, [&voci, quale] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no popup open, voci stays empty and the comparison below fails instead of
            // dereferencing null.
            if (!menu) {
                return;
            }
            voci.clear();
            for (QAction* a : menu->actions()) {
                voci << a->text();
            }
            menu->actions().value(quale)->trigger();
            menu->close();
        });
    };
    scegli(1);
    QWidget* viewport = m_pagina->Lista()->viewport();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, Cella(1), viewport->mapToGlobal(Cella(1)));
    QApplication::sendEvent(viewport, &evento);
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Öffnen"), QStringLiteral("Erneut bestellen")}));
    ASSERT_EQ(ordina.count(), 1);
    EXPECT_EQ(ordina.first().first().toString(),
              m_root + QStringLiteral("/ORDERS/01001_20261110_120000.TXT"));

    // Item 0 opens the row's PDF through the shell, so the reorder count must stay at 1.
    scegli(0);
    QContextMenuEvent altro(QContextMenuEvent::Mouse, Cella(0), viewport->mapToGlobal(Cella(0)));
    QApplication::sendEvent(viewport, &altro);
    ASSERT_EQ(m_shell.opened().size(), 1);
    EXPECT_EQ(m_shell.opened().first(), m_root + QStringLiteral("/ORDERS/01001_20261201_080000.pdf"));
    EXPECT_EQ(ordina.count(), 1);
}

}  // namespace
}  // namespace velmora
