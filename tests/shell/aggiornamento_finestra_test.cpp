// The updates as the main window reaches them: the first start without a database, the catalogue
// toolbar's update button and its double-click.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "browser/ui/Pagina_Catalogo.h"
#include "common/Finestra_Test.h"
#include "fixtures/Server_Ftp.h"
#include "updates/ui/Dialogo_Aggiorna.h"

namespace velmora {
namespace {

class AggiornamentoFinestra : public test::Finestra_Test {
protected:
    // The supplier's server with its folder tree and a new database on offer; the installation
    // points at it. Started before the window opens the database (a process started later would
    // inherit the open database file).
    void Avvia_Server() {
        ASSERT_TRUE(m_server.Is_Ready()) << m_server.Error_String().toStdString();
        for (const char* cartella : {"Velmora/AggUltimati", "Velmora/Images/Items", "Velmora/UpdateExe"}) {
            ASSERT_TRUE(m_server.Make_Folder(QString::fromLatin1(cartella)));
        }
        ASSERT_TRUE(m_server.Write_Supplier_Config(m_root));
        QTemporaryDir nuovo;
        fixtures::Crea(nuovo.path(), fixtures::Minimo());
        QProcess zip;
        zip.setWorkingDirectory(nuovo.path());
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("8142"),
                   m_server.Path(QStringLiteral("Velmora/dbvelmora.zip")), QStringLiteral("DATI.IDB")});
        ASSERT_TRUE(zip.waitForFinished(60000));
        ASSERT_EQ(zip.exitCode(), 0);
        QFile profilo(m_root + QStringLiteral("/VELMORA.INI"));
        ASSERT_TRUE(profilo.open(QIODevice::WriteOnly));
        profilo.write("[Utente]\r\nNome=Mario Rossi\r\n");
    }

    // Answers the update dialog once it offers its options: what it shows is kept, then `azione`.
    void Rispondi(const std::function<void(Dialogo_Aggiorna*)>& azione) {
        QObject::connect(&m_guarda, &QTimer::timeout, m_window.get(), [this, azione] {
            for (auto* dialogo : m_window->findChildren<Dialogo_Aggiorna*>()) {
                if (dialogo->isVisible() && dialogo->Stato_Corrente() == Dialogo_Aggiorna::Stato::Scelta &&
                    !m_risposti.contains(dialogo)) {
                    m_risposti << dialogo;
                    m_visti << dialogo->windowTitle() + QLatin1Char('|') + dialogo->Opzione_Database()->text();
                    azione(dialogo);
                }
            }
        });
        m_guarda.start(10);
    }

    fixtures::Server_Ftp m_server;
    QTimer m_guarda;
    QList<QObject*> m_risposti;
    QStringList m_visti;
};

TEST_F(AggiornamentoFinestra, AFirstStartWithoutTheDatabaseOffersTheUpdateWithoutAnEngineError) {
    Prepara(fixtures::Minimo());
    ASSERT_TRUE(QFile::remove(m_root + QStringLiteral("/DATI.IDB")));
    Avvia_Server();
    Rispondi([](Dialogo_Aggiorna* d) {
        // Nothing recorded a last update: the database is offered.
        EXPECT_TRUE(d->Opzione_Database()->isChecked());
        QTest::mouseClick(d->Bottone_Ok(), Qt::LeftButton);
    });
    ASSERT_TRUE(m_window->Esegui_Avvio());
    EXPECT_EQ(m_visti,
              QStringList{QStringLiteral("Updates|Update Articles DataBase (Last Update ") +
                          Testo_Mai(Lingua_Sistema()) + QLatin1Char(')')});
    // The new database is in place; no engine error came before or after.
    EXPECT_TRUE(m_boxes.errors().isEmpty()) << m_boxes.errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Download completed, click to close program")});
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("/DATI.IDB")));
    // The first show ends the program.
    QSignalSpy fine(m_window.get(), &Finestra_Principale::Terminato);
    m_window->show();
    ASSERT_TRUE(fine.count() > 0 || fine.wait(30000));

    // Without a database and without a connection to offer one: the message, and still no engine
    // error.
    m_window.reset();
    m_sessione.reset();
    ASSERT_TRUE(QFile::remove(m_root + QStringLiteral("/DATI.IDB")));
    m_server.Kill();
    m_boxes.clear();
    Apri_Sessione();
    m_window = std::make_unique<Finestra_Principale>(*m_sessione);
    m_window->Set_Nome_Istanza(m_dir.path());
    ASSERT_TRUE(m_window->Esegui_Avvio());
    // The fixed text, then in plain words what happened and what to do; the technical reason
    // under the details.
    ASSERT_EQ(m_boxes.shown().size(), 1) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.shown().first().startsWith(
        QStringLiteral("You must have a Internet Connection to Continue!\n\nThe supplier's server ")))
        << m_boxes.shown().first().toStdString();
    EXPECT_TRUE(m_boxes.shown().first().contains(QStringLiteral("call the supplier")))
        << m_boxes.shown().first().toStdString();
    ASSERT_EQ(m_boxes.details().size(), 1);
    EXPECT_TRUE(m_boxes.details().first().startsWith(QStringLiteral("Login to ")))
        << m_boxes.details().first().toStdString();
    EXPECT_TRUE(m_boxes.errors().isEmpty());
}

TEST_F(AggiornamentoFinestra, TheToolbarsUpdateButtonAndItsDoubleClick) {
    Prepara(fixtures::Minimo());
    Avvia_Server();
    Avvia(Accedi(QStringLiteral("ROSSI"), 2));
    ASSERT_FALSE(m_sessione->Terminata());
    m_boxes.clear();

    // A double-click on the toolbar: the version check, in fixed texts.
    QWidget* toolbar = m_window->Catalogo()->Barra();
    ASSERT_NE(toolbar, nullptr);
    QTest::mouseDClick(toolbar, Qt::LeftButton, {}, QPoint(toolbar->width() - 3, toolbar->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.shown().isEmpty(); }, 30000));
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Nessun Aggiornamento Disponibile")});
    const QByteArray programma("nuovo");
    ASSERT_TRUE(
        m_server.Put_File(QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
                         "[Velmora]\nVersion=999.0.0.0\nFiles=1\n[File1]\nName=Velmora_New\nSize=5\nSHA256=" +
                             QCryptographicHash::hash(programma, QCryptographicHash::Sha256).toHex() + "\n"));
    m_boxes.clear();
    QTest::mouseDClick(toolbar, Qt::LeftButton, {}, QPoint(toolbar->width() - 3, toolbar->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.shown().isEmpty(); }, 30000));
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Aggiornamento Disponibile")});

    // A5 opens the update dialog; Cancel leaves the program as it was.
    m_boxes.clear();
    Rispondi([](Dialogo_Aggiorna* d) {
        // A newer program: its option is checked and brings the database, locked.
        EXPECT_TRUE(d->Opzione_Programma()->isChecked());
        EXPECT_FALSE(d->Opzione_Database()->isEnabled());
        QTest::mouseClick(d->Bottone_Annulla(), Qt::LeftButton);
    });
    m_window->Catalogo()->Azione(Azione_Barra::Aggiorna_Dati)->trigger();
    EXPECT_EQ(m_risposti.size(), 1);
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(m_sessione->Connessione().isOpen());
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_window->isVisible());
}

}  // namespace
}  // namespace velmora
