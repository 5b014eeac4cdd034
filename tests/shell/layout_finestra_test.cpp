// Column layouts of the catalogue grid saved from the window and found again at the next start.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/MainWindow.h"

namespace velmora {
namespace {

// A person moves and widens a column, saves the layout from the pop-up menu's action, and finds
// it again at the next start, with the titles as saved.
TEST(Layout_Griglia, MovedColumnComesBackAtTheNextStart) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("VELMORA"));
    fixtures::installa(root, fixtures::minimo());
    const auto avvia = [&](Sessione& sessione, MainWindow& window, int lingua) {
        window.setNomeIstanza(dir.path());
        QObject::connect(&window, &MainWindow::passwordRichiesta, &window, [lingua](Form_Password* d) {
            d->password()->setText(QStringLiteral("ROSSI"));
            d->lingua()->setCurrentIndex(lingua);
            d->ok()->click();
        });
        ASSERT_TRUE(window.FormCreate());
        QSignalSpy done(&window, &MainWindow::avvioCompletato);
        window.show();
        ASSERT_TRUE(done.wait(20000));
        ASSERT_FALSE(sessione.terminata());
    };
    ScriptedBoxes boxes;
    ScriptedShell shell;
    FixedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    {
        Sessione sessione(InstallFolder(root), boxes, shell, clock);
        MainWindow window(sessione);
        avvia(sessione, window, 0);
        QTableView* griglia = window.catalogo()->griglia();
        const int barcode = window.catalogo()->modello()->colonnaDi(QStringLiteral("BARCODE"));
        griglia->horizontalHeader()->moveSection(griglia->horizontalHeader()->visualIndex(barcode), 0);
        griglia->setColumnWidth(barcode, 400);
        window.Salva_Layout_Catalogo();
        window.close();
    }
    // The next start, now with the language changed to German: the saved titles stay Italian.
    {
        db::Connection db;
        db.open(root + QStringLiteral("/DATI.IDB"));
        db.executeImmediate(QStringLiteral("UPDATE T_AN4 SET CLI_LINGUA = 3"));
    }
    Sessione sessione(InstallFolder(root), boxes, shell, clock);
    MainWindow window(sessione);
    avvia(sessione, window, 0);
    const Colonne colonne = window.catalogo()->modello()->colonne();
    ASSERT_FALSE(colonne.isEmpty());
    EXPECT_EQ(colonne.first().campo, QStringLiteral("BARCODE"));
    EXPECT_EQ(colonne.first().titolo, QStringLiteral("Codice a barre"));
    EXPECT_GT(colonne.first().larghezza, 30);
    EXPECT_EQ(window.pagine()->tabText(0), QStringLiteral("Katalog"));
    EXPECT_GT(window.catalogo()->griglia()->columnWidth(0), 300);
}

}  // namespace
}  // namespace velmora
