#pragma once

#include <functional>
#include <memory>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/Dialogo_Password.h"
#include "shell/ui/Finestra_Principale.h"

namespace velmora::test {

// The main window on an installation folder of its own, started as the program starts it.
class Finestra_Test : public Sessione_Test {
protected:
    // Makes the installation folder and the window over it.
    void Prepara(const fixtures::Dati& dati) {
        Installa(dati);
        Apri_Sessione();
        m_window = std::make_unique<Finestra_Principale>(*m_sessione);
        // Test programs run side by side: each window has a single-instance name of its own.
        m_window->Set_Nome_Istanza(m_dir.path());
    }

    // Creates and shows the window; `answer` answers the password dialog when it opens.
    void Avvia(const std::function<void(Dialogo_Password*)>& answer) {
        QObject::connect(m_window.get(), &Finestra_Principale::Password_Richiesta, m_window.get(), answer);
        ASSERT_TRUE(m_window->Esegui_Avvio());
        QSignalSpy done(m_window.get(), &Finestra_Principale::Avvio_Completato);
        m_window->show();
        ASSERT_TRUE(done.wait(60000));
    }

    // An answer that signs in with a password and a language.
    static std::function<void(Dialogo_Password*)> Accedi(const QString& password, int lingua) {
        return [password, lingua](Dialogo_Password* dialogo) {
            dialogo->Password()->setText(password);
            dialogo->Lingua()->setCurrentIndex(lingua);
            dialogo->Ok()->click();
        };
    }

    std::unique_ptr<Finestra_Principale> m_window;
};

}  // namespace velmora::test
