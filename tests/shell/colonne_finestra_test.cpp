// The grids' columns at the window's first size, in every language: the catalogue's discount in
// sight, and the order lines' numbers whole up to the largest a line can hold.
#include <QHeaderView>
#include <QStyle>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "common/Finestra_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/Ordine.h"
#include "orders/ui/Pagina_Ordine.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

class ColonneFinestraTest : public test::Finestra_Test {
protected:
    // Starts the window again on the same folder, the customer now speaking the language.
    void Avvia_In(int lingua) {
        m_sessione->Connessione().executeImmediate(QStringLiteral("UPDATE T_AN4 SET CLI_LINGUA = %1").arg(lingua));
        m_sessione->Connessione().commitRetaining();
        m_window.reset();
        Apri_Sessione();
        m_window = std::make_unique<Finestra_Principale>(*m_sessione);
        m_window->Set_Nome_Istanza(m_dir.path());
        Avvia(Accedi(QStringLiteral("ROSSI2024"), lingua));
        ASSERT_EQ(Scalar(QStringLiteral("SELECT CLI_LINGUA FROM T_AN4 WHERE CLI_CODICE = 1001")).toInt(), lingua);
        ASSERT_FALSE(m_sessione->Terminata());
    }

    // Lines with the largest numbers the order-saving tables take, positive and negative.
    void Righe_Estreme() {
        const auto riga = [](int progr, double valore) {
            Riga_Ordine r;
            r.cliente = 1001;
            r.progr = progr;
            r.codice = QStringLiteral("ESTREMO");
            r.descrizione = QStringLiteral("Largest values");
            r.um = QStringLiteral("PZ");
            r.prezzo = valore;
            r.qta = valore;
            r.importo = valore;
            r.peso = valore;
            r.mc = valore;
            return r;
        };
        // Just under the limits, so that the formats round them up to the next power of ten.
        const Riga_Ordine righe[] = {riga(1, 99999999.999), riga(2, -9999999.999)};
        for (const Riga_Ordine& r : righe) {
            ASSERT_TRUE(Campo_Non_Riportabile(r).isEmpty());
            m_sessione->Connessione().executeImmediate(QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, UM, PREZZO, QTA, "
                                  "IMPORTO, PESO, MC) VALUES (%1, %2, '%3', '%4', 'PZ', %5, %5, %5, %5, %5)")
                       .arg(r.cliente)
                       .arg(r.progr)
                       .arg(r.codice, r.descrizione.toString())
                       .arg(r.importo.toDouble(), 0, 'f', 3));
        }
        m_sessione->Connessione().commitRetaining();
        // One step further is a line no longer held.
        EXPECT_EQ(Campo_Non_Riportabile(riga(3, 100000000.0)), QStringLiteral("QTA"));
        EXPECT_EQ(Campo_Non_Riportabile(riga(3, -10000000.0)), QStringLiteral("QTA"));
    }
};

TEST_F(ColonneFinestraTest, EveryLanguageShowsTheDiscountAndTheLargestLinesWhole) {
    Prepara(fixtures::Realistico(300, 3));
    Avvia(Accedi(QStringLiteral("ROSSI2024"), 0));
    Righe_Estreme();
    for (int lingua = 0; lingua < 4; ++lingua) {
        SCOPED_TRACE(lingua);
        Avvia_In(lingua);
        QCoreApplication::processEvents();

        // The catalogue at the window's first size: the columns through the discount in sight.
        QTableView* catalogo = m_window->Catalogo()->Griglia();
        const int sconto = m_window->Catalogo()->Modello()->Colonna_Di(QStringLiteral("Vedi_Sconto"));
        ASSERT_GE(sconto, 0);
        const QHeaderView* titoli = catalogo->horizontalHeader();
        EXPECT_LE(titoli->sectionViewportPosition(sconto) + titoli->sectionSize(sconto),
                  catalogo->viewport()->width());
        EXPECT_GE(titoli->sectionViewportPosition(sconto), 0);

        // The order page: each number of both lines whole in its cell, padding included.
        Pagina_Ordine* ordine = m_window->Ordine();
        m_window->Pagine()->setCurrentWidget(ordine);
        QCoreApplication::processEvents();
        const Modello_Ordine* modello = ordine->Modello();
        ASSERT_EQ(modello->rowCount(), 2);
        QTableView* griglia = ordine->findChild<QTableView*>(QStringLiteral("wwDBGrid2"));
        ASSERT_NE(griglia, nullptr);
        const int margine = griglia->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, griglia) + 1;
        for (const char* campo : {"QTA", "PREZZO", "IMPORTO", "PESO", "MC"}) {
            const int colonna = modello->Colonna_Di(QString::fromLatin1(campo));
            ASSERT_GE(colonna, 0) << campo;
            for (int riga = 0; riga < 2; ++riga) {
                const QString testo = modello->data(modello->index(riga, colonna)).toString();
                EXPECT_GE(testo.size(), 10) << campo;
                EXPECT_LE(griglia->fontMetrics().horizontalAdvance(testo) + 2 * margine,
                          griglia->columnWidth(colonna))
                    << campo << " " << testo.toStdString();
            }
        }
        // The last of those columns still begins inside the grid's first view.
        const int mc = modello->Colonna_Di(QStringLiteral("MC"));
        EXPECT_LT(griglia->horizontalHeader()->sectionViewportPosition(mc), griglia->viewport()->width());
    }
}

}  // namespace
}  // namespace velmora
