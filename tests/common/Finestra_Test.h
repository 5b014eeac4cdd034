#pragma once

#include <functional>
#include <memory>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "shell/ui/Form_Password.h"
#include "shell/ui/MainWindow.h"

namespace velmora::test {

// The main window on an installation folder of its own, started as the program starts it.
class Finestra_Test : public Sessione_Test {
protected:
    // Makes the installation folder and the window over it.
    void prepara(const fixtures::Dati& dati) {
        Installa(dati);
        Apri_Sessione();
        m_window = std::make_unique<MainWindow>(*m_sessione);
        // Test programs run side by side: each window has a single-instance name of its own.
        m_window->setNomeIstanza(m_dir.path());
    }

    // Creates and shows the window; `answer` answers the password dialog when it opens.
    void avvia(const std::function<void(Form_Password*)>& answer) {
        QObject::connect(m_window.get(), &MainWindow::passwordRichiesta, m_window.get(), answer);
        ASSERT_TRUE(m_window->FormCreate());
        QSignalSpy done(m_window.get(), &MainWindow::avvioCompletato);
        m_window->show();
        ASSERT_TRUE(done.wait(60000));
    }

    // An answer that signs in with a password and a language.
    static std::function<void(Form_Password*)> accedi(const QString& password, int lingua) {
        return [password, lingua](Form_Password* dialogo) {
            dialogo->password()->setText(password);
            dialogo->lingua()->setCurrentIndex(lingua);
            dialogo->ok()->click();
        };
    }

    std::unique_ptr<MainWindow> m_window;
};

}  // namespace velmora::test
