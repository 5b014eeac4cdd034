// Column layouts of the catalogue grid saved from the window and found again at the next start.
#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

// A person moves and widens a column, saves the layout from the pop-up menu's action, and finds
// it again at the next start, with the titles as saved.
using Layout_Finestra = test::Sessione_Test;

TEST_F(Layout_Finestra, MovedColumnComesBackAtTheNextStart) {
    Installa(fixtures::Minimo());
    const auto avvia = [&](Sessione& sessione, Finestra_Principale& window, int lingua) {
        window.Set_Nome_Istanza(m_dir.path());
        QObject::connect(&window, &Finestra_Principale::Password_Richiesta, &window, [lingua](Dialogo_Password* d) {
            d->Password()->setText(QStringLiteral("ROSSI"));
            d->Lingua()->setCurrentIndex(lingua);
            d->Ok()->click();
        });
        ASSERT_TRUE(window.Esegui_Avvio());
        QSignalSpy done(&window, &Finestra_Principale::Avvio_Completato);
        window.show();
        ASSERT_TRUE(done.wait(20000));
        ASSERT_FALSE(sessione.Terminata());
    };
    {
        Sessione& sessione = Apri_Sessione();
        Finestra_Principale window(sessione);
        avvia(sessione, window, 0);
        QTableView* griglia = window.Catalogo()->Griglia();
        const int barcode = window.Catalogo()->Modello()->Colonna_Di(QStringLiteral("BARCODE"));
        griglia->horizontalHeader()->moveSection(griglia->horizontalHeader()->visualIndex(barcode), 0);
        griglia->setColumnWidth(barcode, 400);
        window.Salva_Layout_Catalogo();
        window.close();
    }
    // The next start, now with the language changed to German: the saved titles stay Italian.
    {
        db::Connection db;
        db.open(m_root + QStringLiteral("/DATI.IDB"));
        db.executeImmediate(QStringLiteral("UPDATE T_AN4 SET CLI_LINGUA = 3"));
    }
    Sessione& sessione = Apri_Sessione();
    Finestra_Principale window(sessione);
    avvia(sessione, window, 0);
    const Colonne colonne = window.Catalogo()->Modello()->Colonne();
    ASSERT_FALSE(colonne.isEmpty());
    EXPECT_EQ(colonne.first().campo, QStringLiteral("BARCODE"));
    EXPECT_EQ(colonne.first().titolo, QStringLiteral("Codice a barre"));
    EXPECT_GT(colonne.first().larghezza, 30);
    EXPECT_EQ(window.Pagine()->tabText(0), QStringLiteral("Katalog"));
    EXPECT_GT(window.Catalogo()->Griglia()->columnWidth(0), 300);
}

}  // namespace
}  // namespace velmora
