// The print preview of the order page's print button.
#include "output/ui/Anteprima.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"

namespace velmora {
namespace {

// Fixture whose timer callback answers the modal preview; the callback sets m_visto and m_pagine,
// and the tests read them once Anteprima_Ordine has returned.
class AnteprimaTest : public test::Ordine_Firmato {
protected:
    // Answers the preview when it opens: records its pages and closes it.
    void Chiudi_Anteprima(int tentativi = 200) {
        // The preview is modal and blocks its caller, so this timer must be armed before the
        // preview call; each miss re-arms it, giving the dialog about 200 × 10 ms, some two
        // seconds, to appear.
        QTimer::singleShot(10, [this, tentativi] {
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialogo) {
                if (tentativi > 0) {
                    Chiudi_Anteprima(tentativi - 1);  // not shown yet
                }
                return;
            }
            m_visto = true;
            if (auto* anteprima = dialogo->findChild<QPrintPreviewWidget*>()) {
                // Refreshing first makes pageCount count the pages laid out from the stored order
                // lines.
                anteprima->updatePreview();
                m_pagine = anteprima->pageCount();
            }
            // A picture of the preview for a person to look at, when asked for.
            if (qEnvironmentVariableIsSet("VELMORA_SCREENSHOT_DIR")) {
                dialogo->resize(1000, 800);
                dialogo->grab().save(qEnvironmentVariable("VELMORA_SCREENSHOT_DIR") +
                                     QStringLiteral("/anteprima.png"));
            }
            // Rejecting ends the dialog's modal loop, which lets Anteprima_Ordine return.
            dialogo->reject();
        });
    }

    bool m_visto = false;
    int m_pagine = -1;
};

TEST_F(AnteprimaTest, ShowsTheOrderAndReturnsItsTotals) {
    Accedi();
    Riga(1, QStringLiteral("A1"), 1234.5, 1.0);
    Riga(2, QStringLiteral("A2"), 10.0, 1.0);
    for (int i = 3; i <= 40; ++i) {
        Riga(i, QStringLiteral("A3"), 1.0, 0.0, QStringLiteral("uno\ndue"));
    }
    // Armed before the call, because Anteprima_Ordine does not return while the preview is open.
    Chiudi_Anteprima();
    const std::optional<Totali_Ordine> totali = Anteprima_Ordine(*m_sessione, *m_gestione, nullptr);
    EXPECT_TRUE(m_visto);
    EXPECT_GE(m_pagine, 2);
    ASSERT_TRUE(totali.has_value());
    // 1234.5 × 1.0 + 10.0 × 1.0 + 38 × 1.0 × 0.0 gives 1244.50.
    EXPECT_EQ(totali->testoImporto, QStringLiteral("1.244,50 € "));
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
}

// No timer is armed: with A28 missing from the texts, the preview fails before any dialog opens,
// names the code in one error box and leaves the session open.
TEST_F(AnteprimaTest, AMissingTextIsShownAndNothingIsPreviewed) {
    fixtures::Dati d = Dati();
    d.codiciMancanti << QStringLiteral("A28");
    Accedi(d);
    const std::optional<Totali_Ordine> totali = Anteprima_Ordine(*m_sessione, *m_gestione, nullptr);
    EXPECT_FALSE(totali.has_value());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("A28")));
    EXPECT_FALSE(m_sessione->Terminata());
}

}  // namespace
}  // namespace velmora
