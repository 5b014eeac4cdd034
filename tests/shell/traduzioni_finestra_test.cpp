// The customer's language at sign-in reaches Qt's own texts and the program's own texts.
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/Finestra_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/ui/Pagina_Ordine.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora {
namespace {

struct Caso_Lingua {
    const char* nome;
    int lingua;
    const char* annulla;    // Qt's standard Cancel button
    const char* rapido;     // the order page's quick order action, a text of the program's own
    const char* richiesta;  // a message of the program's own with a count
};

class TraduzioniFinestraTest : public test::Finestra_Test,
                               public ::testing::WithParamInterface<Caso_Lingua> {};

TEST_P(TraduzioniFinestraTest, SigningInSwitchesQtsAndTheProgramsTexts) {
    const Caso_Lingua caso = GetParam();
    Prepara(fixtures::Minimo());
    // Built before the sign-in, in whatever language was installed then.
    QDialogButtonBox prima(QDialogButtonBox::Cancel);
    Avvia(Accedi(QStringLiteral("ROSSI"), caso.lingua));
    ASSERT_FALSE(m_sessione->Terminata());

    // Qt posts the change of language to every window.
    QTest::qWaitFor(
        [&] { return prima.button(QDialogButtonBox::Cancel)->text() == QString::fromUtf8(caso.annulla); },
        5000);
    EXPECT_EQ(prima.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(caso.annulla));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(caso.annulla));
    EXPECT_EQ(m_window->Ordine()->Azione_Rapido()->text(), QString::fromUtf8(caso.rapido));
    EXPECT_EQ(QCoreApplication::translate("velmora::Dialogo_Ordine_Rapido", "%Ln lines added to the order.",
                                          nullptr, 1),
              QString::fromUtf8(caso.richiesta));
}

INSTANTIATE_TEST_SUITE_P(
    Lingue, TraduzioniFinestraTest,
    ::testing::Values(
        Caso_Lingua{"German", 3, "Abbrechen", "Schnellbestellung", "1 Zeile zur Bestellung hinzugefügt."},
        Caso_Lingua{"Italian", 0, "Annulla", "Ordine rapido", "1 riga aggiunta all'ordine."},
        Caso_Lingua{"French", 1, "Annuler", "Commande rapide", "1 ligne ajoutée à la commande."},
        Caso_Lingua{"English", 2, "Cancel", "Quick order", "1 line added to the order."}),
    [](const ::testing::TestParamInfo<Caso_Lingua>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace velmora
