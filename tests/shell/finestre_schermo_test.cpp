// Every window the program opens over its main window fits an 800 x 600 screen, frame included,
// in the language with the longest texts.
#include <functional>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "browser/Fasce.h"
#include "browser/ui/Dialogo_Esporta_Listino.h"
#include "browser/ui/Dialogo_Fasce.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "common/Finestra_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/ui/Dialogo_Ordine_Rapido.h"
#include "orders/ui/Pagina_Ordine.h"
#include "output/ui/Dialogo_Invia_File.h"
#include "output/ui/Dialogo_Spedisci.h"
#include "shell/ui/Dialogo_Password.h"
#include "shell/ui/Finestra_Principale.h"
#include "shell/ui/Splash.h"
#include "widgets/ui/Boxes_Qt.h"

namespace velmora {
namespace {

// Fixture for the screen-fit checks. It skips unless the primary screen's available area is
// exactly 800 x 600. It then loads a fixture supplier, logs in, and requires an open session whose
// first tab reads "Katalog", so every check below runs in that language.
class FinestreSchermoTest : public test::Finestra_Test {
protected:
    void SetUp() override {
        const QScreen* schermo = QGuiApplication::primaryScreen();
        if (!schermo || schermo->availableGeometry().size() != QSize(800, 600)) {
            // When there is no primary screen the message reports 0x0. The available geometry
            // excludes any panels, so that is the area a window frame must stay inside.
            GTEST_SKIP() << "needs a screen of 800 x 600 (the offscreen platform's), not " << (schermo ? schermo->availableGeometry().width() : 0) << "x" << (schermo ? schermo->availableGeometry().height() : 0);
        }
        Prepara(fixtures::Realistico(300, 3));
        Avvia(Accedi(QStringLiteral("ROSSI2024"), 3));
        ASSERT_FALSE(m_sessione->Terminata());
        ASSERT_EQ(m_window->Pagine()->tabText(0), QStringLiteral("Katalog"));
    }

    // Runs `apri`, which opens a window, with an event loop of its own or without; as soon as
    // the window shows, its frame is checked against the screen, `mentre` runs on it, and it
    // is closed.
    void Controlla(const std::string& nome, const std::function<void()>& apri,
                   const std::function<void(QWidget*)>& mentre = {}) {
        SCOPED_TRACE(nome);
        // Windows already visible, such as the main window or an outer dialog of a nested call, go
        // into this list so that only the window opened by `apri` is checked.
        QList<QWidget*> prima;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                prima << w;
            }
        }
        bool vista = false;
        // Checks at most one window per call: once `vista` is set, every later window is skipped.
        // Popups and tooltips are skipped too. Rejecting a dialog ends its `exec()`, which lets
        // `apri` return.
        const auto cerca = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (vista || !w->isVisible() || prima.contains(w) || w->windowType() == Qt::Popup ||
                    w->windowType() == Qt::ToolTip) {
                    continue;
                }
                vista = true;
                const QRect schermo = w->screen()->availableGeometry();
                EXPECT_TRUE(schermo.contains(w->frameGeometry()))
                    << nome << ": frame " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
                    << w->frameGeometry().width() << "x" << w->frameGeometry().height();
                if (mentre) {
                    mentre(w);
                }
                if (auto* dialogo = qobject_cast<QDialog*>(w)) {
                    dialogo->reject();
                } else {
                    w->close();
                }
            }
        };
        // `apri` may block inside `exec()`, so the check runs from this timer. The dialog's own
        // event loop delivers the timeout every 20 ms while it is open.
        QTimer sonda;
        sonda.setInterval(20);
        QObject::connect(&sonda, &QTimer::timeout, cerca);
        sonda.start();
        apri();
        // A window shown without a loop of its own appears only after pending events are
        // processed. One last direct check then catches it, and it counts only if no earlier tick
        // already did.
        sonda.stop();
        QCoreApplication::processEvents();
        cerca();
        EXPECT_TRUE(vista) << nome << " did not open";
    }
};

TEST_F(FinestreSchermoTest, EveryDialogFitsTheScreen) {
    Finestra_Principale* finestra = m_window.get();
    Pagina_Catalogo* catalogo = finestra->Catalogo();
    Pagina_Ordine* ordine = finestra->Ordine();

    // A filled price-list form read in: its long title row is told under the lines, wrapped.
    const QString modulo = m_dir.filePath(QStringLiteral("bestellung.csv"));
    {
        QFile file(modulo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A UTF-8 byte-order mark, then a semicolon-separated header row and one article line with
        // net price 1 and quantity 2, ended by CRLF.
        file.write("\xEF\xBB\xBF\"Artikelnr.\";\"Bezeichnung\";\"Listenpreis\";\"Rabatt\";\"Preisdatum\";\"UM\";"
                   "\"Bestellt\";\"Hauptgruppe\";\"Gruppe\";\"Untergruppe\";\"Bild\";\"Strichcode\";"
                   "\"Status\";\"Nettopreis\";\"Menge\"\r\n\"A-000001\";\"x\";1;;;\"PZ\";\"\";;;;;;;1;2\r\n");
    }
    Controlla("quick order", [&] { ordine->findChild<QAction*>(QStringLiteral("Azione_Ordine_Rapido"))->trigger(); },
              [&](QWidget* w) {
                  auto* rapido = qobject_cast<Dialogo_Ordine_Rapido*>(w);
                  ASSERT_NE(rapido, nullptr);
                  rapido->Importa_File(modulo);
                  // The notice can appear after `Importa_File` returns, so this waits up to 10 s.
                  // The events processed afterwards let the grown dialog settle before its frame
                  // is measured again.
                  ASSERT_TRUE(QTest::qWaitFor([&] { return rapido->Avviso()->isVisible(); }, 10000));
                  QCoreApplication::processEvents();
                  EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
                      << "after the import: " << w->frameGeometry().width() << "x" << w->frameGeometry().height();
              });
    // The preview takes most of the screen, so that its toolbar and a page are whole.
    Controlla("print preview", [&] { ordine->Azione(Azione_Barra::Anteprima_Ordine)->trigger(); },
              [](QWidget* w) { EXPECT_GE(w->width(), 700) << "preview " << w->width() << "x" << w->height(); });
    Controlla("contacts", [&] { catalogo->Azione(Azione_Barra::Mostra_Contatti)->trigger(); });
    Controlla(
        "export price list", [&] { catalogo->findChild<QAction*>(QStringLiteral("Azione_Esporta_Listino"))->trigger(); },
        [&](QWidget* w) {
            auto* esporta = qobject_cast<Dialogo_Esporta_Listino*>(w);
            ASSERT_NE(esporta, nullptr);
            // Runs while the export dialog is open. That dialog is already visible at this point,
            // so only the file dialog opened by the browse button is checked here.
            Controlla("file dialog", [&] { esporta->Sfoglia()->click(); });
        });
    Controlla("bands", [&] {
        // Built on the stack with the main window as parent. `exec()` blocks until the probe
        // rejects it, and the dialog is destroyed when the lambda returns.
        Dialogo_Fasce dialogo(catalogo->Bottone_Fasce()->text(), Esito_Fasce{}, m_sessione->Testi(), finestra);
        dialogo.exec();
    });
    Controlla(
        "send",
        [&] {
            Dialogo_Spedisci dialogo(*m_sessione, finestra);
            dialogo.exec();
        },
        [&](QWidget* w) {
            Controlla("error box", [&] {
                // Forty repeats make the message far wider than the screen, and the error box
                // still has to fit. The box opens over the send dialog, which is excluded as
                // already visible.
                Boxes_Qt(w).error(QStringLiteral("Verbindung fehlgeschlagen: ").repeated(40));
            });
        });
    Controlla("upload", [&] {
        Dialogo_Invia_File dialogo(*m_sessione, finestra);
        dialogo.exec();
    });
    Controlla("password", [&] {
        Dialogo_Password dialogo(QString(), finestra);
        dialogo.exec();
    });
    // A dialog whose own size is larger than the screen is made to fit.
    Controlla("large dialog", [&] {
        QDialog dialogo(finestra);
        // The 900 x 700 request is larger than the 800 x 600 screen in both directions.
        dialogo.resize(900, 700);
        dialogo.exec();
    });
    // The splash picture is wider than 800 pixels: shown smaller, whole.
    {
        // Checked directly instead of through `Controlla`. The splash stays shown until it is
        // destroyed at the closing brace.
        Splash splash(QStringLiteral("1.0.0.1"));
        splash.Mostra();
        EXPECT_TRUE(splash.isVisible());
        EXPECT_TRUE(splash.screen()->availableGeometry().contains(splash.frameGeometry()));
    }
    // The input box blocks until the probe rejects it, so its return value is not used.
    Controlla("quantity", [&] { Boxes_Qt(finestra).input(QStringLiteral("Menge"), QStringLiteral("Menge:"), QStringLiteral("1")); });
}

}  // namespace
}  // namespace velmora
