// velmora-cli update --database killed (SIGKILL) right after each step of the replacement: the next
// start finds either the old database with its order, or the new database with the order waiting
// in the dBase tables, never neither. Then the command line's own update commands.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Aggiornamento_Test.h"
#include "common/Esegui_Cli.h"
#include "updates/Applica.h"

namespace velmora {
namespace {

// The command line on the installation folder; `fermaDopo` names the step after which it stops
// itself with SIGKILL.
test::Esito_Cli Cli(const QString& home, const QStringList& argomenti, const QString& fermaDopo = QString()) {
    return test::Esegui_Cli_In(home, argomenti, test::Ferma_Dopo(fermaDopo, 180000));
}

class Interruzione : public test::Aggiornamento_Test {
protected:
    void SetUp() override {
        Prepara();
        Ordine_Lungo300();
        m_prima = Righe_Dell_Ordine(m_sessione->Connessione());
        Offri_Database();
        // The command line opens the database itself: this process lets go of it.
        m_sessione->Connessione().close(true);
    }

    // The next start: which database it finds, and that the order is there or waits.
    enum class Trovato { Vecchio, Nuovo };
    Trovato Prossimo_Avvio() {
        Apri_Sessione();
        m_sessione->Connetti();
        if (m_gestione->Listino_Presente()) {
            // The old database, taken up again as a start does, with its order.
            m_gestione->Riprendi_Cliente();
            EXPECT_FALSE(m_sessione->Terminata());
            EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), m_prima);
            m_sessione->Connessione().close(true);
            return Trovato::Vecchio;
        }
        // The new database: the order waits in the dBase tables and the sign-in brings it back.
        EXPECT_EQ(Righe_Salvate(), 300);
        m_sessione->Connessione().close(true);
        Prossimo_Accesso();
        EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), m_prima);
        m_sessione->Connessione().close(true);
        return Trovato::Nuovo;
    }

    QStringList m_prima;
};

TEST_F(Interruzione, AKillAtAnyStepLeavesTheOldDatabaseOrTheNewOneWithTheOrderWaiting) {
    const struct {
        const char* passo;
        Trovato atteso;
    } casi[] = {
        {"downloaded", Trovato::Vecchio}, {"unpacking", Trovato::Vecchio}, {"checked", Trovato::Vecchio},
        {"saved", Trovato::Vecchio},      {"replaced", Trovato::Nuovo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.passo);
        const test::Esito_Cli e = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--database")},
                                      QString::fromLatin1(c.passo));
        ASSERT_TRUE(e.interrotto) << e.err.toStdString();
        EXPECT_TRUE(e.err.contains(QStringLiteral("Stopping after: ") + QString::fromLatin1(c.passo)))
            << e.err.toStdString();
        EXPECT_EQ(Prossimo_Avvio(), c.atteso);
        if (c.atteso == Trovato::Nuovo) {
            break;
        }
    }
}

TEST_F(Interruzione, AnUpdateAfterAKilledOneCleansUpAndCarriesTheOrder) {
    const test::Esito_Cli fermata =
        Cli(m_root, {QStringLiteral("update"), QStringLiteral("--database")}, QStringLiteral("unpacking"));
    ASSERT_TRUE(fermata.interrotto);
    // The killed run left its temporary folder behind.
    EXPECT_FALSE(Nascosti().isEmpty());

    const test::Esito_Cli e = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--database")});
    ASSERT_FALSE(e.interrotto);
    EXPECT_EQ(e.codice, 0) << e.err.toStdString();
    EXPECT_TRUE(e.out.contains(QStringLiteral("Database: replaced"))) << e.out.toStdString();
    EXPECT_TRUE(e.out.contains(QStringLiteral("Update notice: sent"))) << e.out.toStdString();
    EXPECT_TRUE(e.err.contains(QStringLiteral("Download dbvelmora.zip"))) << e.err.toStdString();
    // The closing message in the customer's language (English).
    EXPECT_TRUE(e.err.contains(fixtures::Testi_Lingua(2).value(QStringLiteral("M7")))) << e.err.toStdString();
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Sul_Server(QStringLiteral("Velmora/AggUltimati")).size(), 1);
    EXPECT_EQ(Prossimo_Avvio(), Trovato::Nuovo);

    // A bad archive: the message, exit 1, and the database signed in just now stays.
    Scrivi(m_server->Path(QStringLiteral("Velmora/dbvelmora.zip")), "not a zip");
    const test::Esito_Cli male = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--database")});
    EXPECT_EQ(male.codice, 1);
    EXPECT_TRUE(male.err.contains(QStringLiteral("DataBase not valid! Please repeat Download!")));
    EXPECT_TRUE(male.out.contains(QStringLiteral("Database: not replaced"))) << male.out.toStdString();
    Apri_Sessione();
    m_sessione->Connetti();
    EXPECT_TRUE(m_gestione->Listino_Presente());
    EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), m_prima);
}

TEST_F(Interruzione, OfferAndProgramCheckFromTheCommandLine) {
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test1.zip"), QByteArray(64 * 1024, '1')));
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Test2.zip"), QByteArray(192 * 1024, '2')));
    for (int i = 0; i < 250; ++i) {
        ASSERT_TRUE(
            m_server->Put_File(QStringLiteral("Velmora/Images/Items/P%1.JPG").arg(i, 3, 10, QLatin1Char('0')),
                              QByteArray(40960, 'i')));
    }
    const QByteArray programma("new program");
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
    ASSERT_TRUE(m_server->Put_File(
        QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
        "[Velmora]\r\nVersion=999.0.0.0\r\nFiles=1\r\n[File1]\r\nName=Velmora_New\r\nSize=" +
            QByteArray::number(programma.size()) + "\r\nSHA256=" + Sha256(programma).toLatin1() + "\r\n"));

    const test::Esito_Cli controllo = Cli(m_root, {QStringLiteral("program-check")});
    EXPECT_EQ(controllo.codice, 0);
    EXPECT_EQ(controllo.out, QStringLiteral("Aggiornamento Disponibile\n"));

    // Signed in today, with a newer program: the program comes with the database, which is then
    // locked; all four end checked, so the pictures are left out.
    const test::Esito_Cli offerta = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--offer")});
    EXPECT_EQ(offerta.codice, 0) << offerta.err.toStdString();
    const QHash<QString, QString> t = fixtures::Testi_Lingua(2);
    const QStringList righe = offerta.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 5) << offerta.out.toStdString();
    const QString kbDatabase =
        Testo_Kb(Kb(QFileInfo(m_server->Path(QStringLiteral("Velmora/dbvelmora.zip"))).size()));
    EXPECT_EQ(righe[0], QStringLiteral("database\tunchecked\tdisabled\t%1\t%2 (%3 10/12/2026)")
                            .arg(kbDatabase, t.value(QStringLiteral("A39")), t.value(QStringLiteral("A49"))));
    EXPECT_EQ(righe[1], QStringLiteral("images\tchecked\tenabled\t10.000 Kb \t%1    (250 Images)")
                            .arg(t.value(QStringLiteral("A40"))));
    EXPECT_EQ(righe[2],
              QStringLiteral("news\tunchecked\tenabled\t0 Kb \t%1").arg(t.value(QStringLiteral("A41"))));
    EXPECT_EQ(righe[3],
              QStringLiteral("program\tchecked\tenabled\t\t%1").arg(t.value(QStringLiteral("A87"))));
    EXPECT_TRUE(righe[4].startsWith(QStringLiteral("estimate\t%1  10.000 Kb   %2  ")
                                        .arg(t.value(QStringLiteral("A47")), t.value(QStringLiteral("A48")))))
        << righe[4].toStdString();

    // The program and the pictures through the command line.
    const test::Esito_Cli e =
        Cli(m_root, {QStringLiteral("update"), QStringLiteral("--program"), QStringLiteral("--images")});
    EXPECT_EQ(e.codice, 0) << e.err.toStdString();
    EXPECT_TRUE(e.out.contains(QStringLiteral("Pictures: 250 of 250 fetched"))) << e.out.toStdString();
    EXPECT_TRUE(e.out.contains(QStringLiteral("Program: updated"))) << e.out.toStdString();
    EXPECT_EQ(Leggi_File(m_root + QStringLiteral("/Velmora_New")), programma);
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/AGGNEW.TXT")));
    EXPECT_EQ(QDir(m_root + QStringLiteral("/IMAGES")).entryList(QDir::Files).size(), 250);
    // The pictures now match: the next offer has none.
    const test::Esito_Cli dopo = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--offer")});
    EXPECT_TRUE(dopo.out.contains(QStringLiteral("images\tunchecked\tenabled\t0 Kb \t")))
        << dopo.out.toStdString();

    EXPECT_EQ(Cli(m_root, {QStringLiteral("update")}).codice, 2);
    EXPECT_EQ(Cli(m_root, {QStringLiteral("update"), QStringLiteral("--everything")}).codice, 2);
}

TEST_F(Interruzione, WhatAKilledUpdateLeftIsNotAppliedByTheNextOne) {
    Crea_Zip(m_server->Path(QStringLiteral("Velmora/nwvelmora.zip")),
            {{QStringLiteral("NEWS.DBF"), "killed news"}});
    const QByteArray programma("new program");
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/UpdateExe/Velmora_New"), programma));
    ASSERT_TRUE(m_server->Put_File(
        QStringLiteral("Velmora/UpdateExe/UpdateVelmora.INF"),
        "[Velmora]\r\nVersion=999.0.0.0\r\nFiles=1\r\n[File1]\r\nName=Velmora_New\r\nSize=" +
            QByteArray::number(programma.size()) + "\r\nSHA256=" + Sha256(programma).toLatin1() + "\r\n"));
    const QStringList newsPrima = QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files, QDir::Name);

    // Killed once the news and the program marker have arrived, before anything was applied.
    const test::Esito_Cli fermata =
        Cli(m_root, {QStringLiteral("update"), QStringLiteral("--news"), QStringLiteral("--program")},
            QStringLiteral("downloaded"));
    ASSERT_TRUE(fermata.interrotto) << fermata.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));
    ASSERT_TRUE(QFileInfo::exists(m_root + QStringLiteral("/AGGNEW.TXT")));

    // The next update asks for the pictures only: the news and the program are not applied, and
    // what waited is gone.
    const test::Esito_Cli dopo = Cli(m_root, {QStringLiteral("update"), QStringLiteral("--images")});
    EXPECT_FALSE(dopo.interrotto) << dopo.err.toStdString();
    EXPECT_FALSE(dopo.out.contains(QStringLiteral("News:"))) << dopo.out.toStdString();
    EXPECT_EQ(QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files, QDir::Name), newsPrima);
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/AGGNEW.TXT")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/Velmora_New")));
}

}  // namespace
}  // namespace velmora
