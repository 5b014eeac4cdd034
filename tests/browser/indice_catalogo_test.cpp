#include "browser/Indice_Catalogo.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "browser/Costruzione_Indice.h"
#include "browser/Modello_Catalogo.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "common/Esegui_Cli.h"
#include "common/Sessione_Test.h"
#include "confronto/Confronto_Motori.h"
#include "fixtures/Fornitore.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora {
namespace {

// Every order, without and with each filter, for every search text: the index and the
// statements must give the same rows in the same order.
// The search walks an order testing row by row and, past a number of rows, scans every text at
// once: `soglie` are those numbers (0: the scan from the start).
void Confronta_Tutto(db::Connection& db, const QStringList& testi, const std::vector<size_t>& soglie) {
    const std::shared_ptr<const Indice_Catalogo> indice = Indice_Catalogo::Costruisci(db);
    const std::vector<confronto::Filtro_Di_Prova> filtri = confronto::Filtri_Di_Prova(db);
    ASSERT_GE(filtri.size(), 5u);
    for (const size_t soglia : soglie) {
        Indice_Catalogo::Ricerca::Imposta_Soglia(soglia);
        int dalDatabase = 0;
        for (const Ordinamento ordine : kOrdinamenti) {
            const bool conTesto = Ordine_Catalogo_Info(ordine).haParametro;
            for (const confronto::Filtro_Di_Prova& filtro : filtri) {
                for (const QString& testo : conTesto ? testi : QStringList{QString()}) {
                    bool usatoIndice = false;
                    const std::optional<QString> differenza =
                        confronto::Differenza(db, indice, ordine, testo, filtro, &usatoIndice);
                    ASSERT_FALSE(differenza)
                        << "scan after " << soglia << " rows: " << differenza->toStdString();
                    dalDatabase += usatoIndice ? 0 : 1;
                }
            }
        }
        // Only a text longer than the statements take goes to them (and fails there, as before).
        EXPECT_EQ(dalDatabase, 3 * static_cast<int>(filtri.size()));
    }
    Indice_Catalogo::Ricerca::Imposta_Soglia(Indice_Catalogo::kSogliaScansione);
}

class IndiceTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        Crea_Database(fixtures::Minimo());
        Apri();
        ASSERT_TRUE(Crea_Tabella_Listino(Db(), m_boxes));
        ASSERT_TRUE(Crea_Tabelle_Ordini(Db(), m_boxes));
        Db().commit();
        Crea_Indici_Listino(Db());  // the table as a sign-in leaves it
    }

    void Apri() { Connetti_Sessione(); }

    db::Connection& Db() { return m_sessione->Connessione(); }

    // Rows made to catch the engine's rules: equal keys, nulls in every column, trailing and
    // leading blanks, wildcard characters and accented letters in the data, codes that differ
    // only in case, prices and dates that repeat; some deleted and written again so that the
    // record order is not the order of writing.
    void Righe_Difficili() {
        static const char* const kDescr[] = {"Vite",       "Vite  ",          " Vite",  "vite",
                                             "VITE zinc",  "100% nylon",      "a_b",    "a%b_c",
                                             "Perçage ø8", "Müller Schraube", "",       "Dado M8",
                                             "Dado M8",    "Tassello\tlungo", "Ž€ƒ…†‡", "Œuvre",
                                             "Vite 4x40",  "Vite 4x40 ",      "zz top", "Bullone_ab"};
        static const char* const kGruppi[] = {"B1", "B1 ", "b1", "", "B2", "Bè", nullptr};
        static const char* const kPreferiti[] = {"T", "F", "t", "T ", nullptr};
        QRandomGenerator caso(11);
        db::Statement ins(Db(),
                          QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, PREZZO_LIST, NETTO, "
                                         "GRUPPONE, GR, SG, BARCODE, PREFERITI, DATA_LIST) VALUES (:C, :D, "
                                         ":PL, :N, :GP, :GR, :SG, :B, :P, :DT)"));
        const auto testo = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        for (int i = 0; i < 400; ++i) {
            const int k = caso.bounded(20);
            QString codice =
                QStringLiteral("%1%2").arg(i % 3 == 0 ? QStringLiteral("a") : QStringLiteral("A")).arg(i);
            if (i % 17 == 0) {
                codice = QStringLiteral("X_%1%").arg(i);
            } else if (i % 23 == 0) {
                codice = QStringLiteral("Ä %1").arg(i);
            }
            ins.set(QStringLiteral("C"), i % 50 == 7 ? QVariant() : QVariant(codice));
            ins.set(QStringLiteral("D"), i % 41 == 5 ? QVariant() : testo(kDescr[k]));
            const double prezzi[] = {0, -0.0, 1.5, 10, 10, 99.99, -3};
            ins.set(QStringLiteral("PL"), i % 13 == 0 ? QVariant() : QVariant(prezzi[caso.bounded(7)]));
            ins.set(QStringLiteral("N"), i % 11 == 0 ? QVariant() : QVariant(prezzi[caso.bounded(7)]));
            ins.set(QStringLiteral("GP"), testo(kGruppi[caso.bounded(7)]));
            ins.set(QStringLiteral("GR"), testo(kGruppi[caso.bounded(7)]));
            ins.set(QStringLiteral("SG"), testo(kGruppi[caso.bounded(7)]));
            const char* const barcodes[] = {"8012", "8012 ", "80123", "", "7", "8012\x01", nullptr, "9"};
            ins.set(QStringLiteral("B"), testo(barcodes[caso.bounded(8)]));
            ins.set(QStringLiteral("P"), testo(kPreferiti[caso.bounded(5)]));
            ins.set(QStringLiteral("DT"), i % 19 == 0
                                              ? QVariant()
                                              : QVariant(QDateTime(QDate(2026, 1, 1 + caso.bounded(5)),
                                                                   QTime(caso.bounded(2) * 12, 0))));
            ins.execute();
            if (i == 200) {
                Db().executeImmediate(QStringLiteral("DELETE FROM LISTINO WHERE CODICE LIKE '%1%'"));
            }
        }
        Db().commitRetaining();
    }
};

TEST_F(IndiceTest, AnswersLikeTheStatementsOnRowsMadeToCatchTheRules) {
    Righe_Difficili();
    QStringList testi = confronto::Testi_Di_Prova(Db(), 400, 3);
    testi << QStringLiteral("Vite ") << QStringLiteral(" Vite") << QStringLiteral("8012")
          << QStringLiteral("8012 ") << QStringLiteral("Ä") << QStringLiteral("\t");
    Confronta_Tutto(Db(), testi, {0, 7, Indice_Catalogo::kSogliaScansione});
}

TEST(IndiceRealistico, AnswersLikeTheStatementsOnARealisticCatalogue) {
    QTemporaryDir dir;
    fixtures::Crea(dir.path(), fixtures::Realistico(1500, 9));
    const test::Esito_Cli accesso = test::Esegui_Cli_In(
        dir.path(), {QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI2024")});
    ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();

    ScriptedBoxes boxes;
    ScriptedShell shell;
    SystemClock clock;
    Sessione sessione(InstallFolder(dir.path()), boxes, shell, clock);
    sessione.Connetti();
    Confronta_Tutto(sessione.Connessione(), confronto::Testi_Di_Prova(sessione.Connessione(), 400, 5),
                   {0, 40});
}

TEST_F(IndiceTest, EveryChangeOfTheTableOutdatesTheIndex) {
    const auto pronto = [this] { return Indice_Catalogo::Costruisci(Db()); };
    struct Cambio {
        const char* nome;
        std::function<void()> fai;
    };
    const Cambio cambi[] = {
        {"update through a statement",
         [this] {
             db::Statement s(Db(),
                             QStringLiteral("UPDATE LISTINO\nSET PREFERITI = 'T'\nWHERE CODICE = :CODICE"));
             s.set(QStringLiteral("CODICE"), QStringLiteral("A1"));
             s.execute();
         }},
        {"delete run directly",
         [this] { Db().executeImmediate(QStringLiteral("DELETE FROM LISTINO WHERE CODICE = 'A2'")); }},
        {"the table made again", [this] { ASSERT_TRUE(Crea_Tabella_Listino(Db(), m_boxes)); }},
        {"rollback", [this] { Db().rollback(); }},
        {"the connection opened again", [this] { Apri(); }},
    };
    for (const Cambio& cambio : cambi) {
        ASSERT_TRUE(Crea_Tabella_Listino(Db(), m_boxes));
        Db().commit();
        Crea_Indici_Listino(Db());
        Righe_Difficili();
        const std::shared_ptr<const Indice_Catalogo> indice = pronto();
        ASSERT_TRUE(indice->Attuale(Db())) << cambio.nome;
        // Reading and writing other tables leaves it current.
        Db().executeImmediate(QStringLiteral("DELETE FROM ORDINI"));
        db::Statement leggi(Db(), QStringLiteral("SELECT COUNT(*) FROM LISTINO"));
        ASSERT_TRUE(leggi.first());
        leggi.closeCursor();
        Db().commitRetaining();
        EXPECT_TRUE(indice->Attuale(Db())) << cambio.nome;
        cambio.fai();
        EXPECT_FALSE(indice->Attuale(Db())) << cambio.nome;
    }
}

TEST_F(IndiceTest, AnOutdatedIndexIsDroppedAndTheStatementsAnswer) {
    Righe_Difficili();
    Query_Catalogo query(Db());
    int superato = 0;
    query.indiceSuperato = [&superato] { ++superato; };
    query.Usa_Indice(Indice_Catalogo::Costruisci(Db()));
    Filtro_Catalogo preferiti;
    preferiti.attivo = true;
    preferiti.soloPreferiti = true;
    query.Filtro() = preferiti;
    query.Imposta_Ordine(Ordinamento::Codice);
    query.Apri(QStringLiteral("%%"));
    ASSERT_TRUE(query.Dall_Indice());
    ASSERT_GT(query.Carica(5), 0);

    // Favourites marked while the grid shows the first rows: the opening goes on with the
    // statement from where it was, and the next one no longer uses the index.
    Db().executeImmediate(QStringLiteral("UPDATE LISTINO SET PREFERITI = 'T'"));
    while (query.Carica(50) > 0) {
    }
    EXPECT_EQ(superato, 1);
    EXPECT_FALSE(query.Indice());
    // After the five rows shown, the rows of the table as it now is.
    const confronto::Esito tutte = confronto::Cerca(Db(), nullptr, Ordinamento::Codice, QString(), preferiti);
    ASSERT_EQ(tutte.righe.size(), static_cast<qsizetype>(query.Righe().size()));
    for (size_t i = 5; i < query.Righe().size(); ++i) {
        const Riga_Catalogo& r = query.Righe()[i];
        EXPECT_EQ(r.codice + QLatin1Char('|') + r.descrizione + QLatin1Char('|') + r.barcode,
                  tutte.righe[qsizetype(i)]);
    }
    query.Apri(QStringLiteral("%%"));
    EXPECT_FALSE(query.Dall_Indice());
}

TEST_F(IndiceTest, TheBackgroundBuildStartsAgainWhenTheTableChangesUnderIt) {
    Righe_Difficili();
    for (int i = 0; i < 3000; ++i) {
        Db().executeImmediate(
            QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE) VALUES ('Z%1', 'Riempitivo')").arg(i));
    }
    Costruzione_Indice costruzione(Db());
    costruzione.Set_Fetta(0);  // a few rows per slice: the build is surely under way after one
    std::shared_ptr<const Indice_Catalogo> indice;
    QObject::connect(&costruzione, &Costruzione_Indice::Pronto,
                     [&indice](std::shared_ptr<const Indice_Catalogo> i) { indice = std::move(i); });
    costruzione.Avvia();
    // The first slice runs from the event loop; the window would handle a key here.
    QCoreApplication::processEvents();
    ASSERT_TRUE(costruzione.In_Corso());
    Db().executeImmediate(
        QStringLiteral("UPDATE LISTINO SET DESCRIZIONE = 'Cambiata' WHERE CODICE = 'Z2999'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return indice != nullptr; }, 30000));
    EXPECT_TRUE(indice->Attuale(Db()));
    const confronto::Esito esito = confronto::Cerca(Db(), indice, Ordinamento::Descrizione, QStringLiteral("Cambiata"), {});
    EXPECT_TRUE(esito.dallIndice);
    EXPECT_EQ(esito.righe, QStringList{QStringLiteral("Z2999|Cambiata|")});

    // Letting go of the table stops a build under way, and the table can then be dropped.
    indice.reset();
    costruzione.Avvia();
    QCoreApplication::processEvents();
    costruzione.Ferma();
    EXPECT_FALSE(costruzione.In_Corso());
    EXPECT_TRUE(Crea_Tabella_Listino(Db(), m_boxes));
    QTest::qWait(50);
    EXPECT_EQ(indice, nullptr);
}

TEST_F(IndiceTest, ThePageSearchesWithTheIndexOnceReadyAndAfterEveryChange) {
    Righe_Difficili();
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.resize(800, 500);
    pagina.show();
    pagina.Apri_Catalogo(false);
    Modello_Catalogo* modello = pagina.Modello();
    ASSERT_TRUE(QTest::qWaitFor([&] { return modello->Indice_Pronto(); }, 30000));

    const auto codici = [modello] {
        while (modello->canFetchMore(QModelIndex())) {
            modello->fetchMore(QModelIndex());
        }
        QStringList out;
        for (int row = 0; row < modello->rowCount(); ++row) {
            out << modello->Riga(row)->codice;
        }
        return out;
    };
    QTest::keyClicks(pagina.Ricerca(), QStringLiteral("Dado"));
    EXPECT_TRUE(modello->Query().Dall_Indice());
    const QStringList dado = codici();
    EXPECT_EQ(dado, confronto::Cerca(Db(), nullptr, Ordinamento::Codice, QStringLiteral("Dado"), {})
                        .righe.replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString()));

    // A write to the table: the next key searches with the statements and the rebuilt index
    // takes over again.
    Db().executeImmediate(
        QStringLiteral("UPDATE LISTINO SET DESCRIZIONE = 'Dado nuovo' WHERE CODICE = 'A2'"));
    QTest::keyClick(pagina.Ricerca(), Qt::Key_Space);
    EXPECT_FALSE(modello->Query().Dall_Indice());
    EXPECT_TRUE(codici().contains(QStringLiteral("A2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return modello->Indice_Pronto(); }, 30000));
    QTest::keyClick(pagina.Ricerca(), Qt::Key_Backspace);
    EXPECT_TRUE(modello->Query().Dall_Indice());
    EXPECT_TRUE(codici().contains(QStringLiteral("A2")));
}

}  // namespace
}  // namespace velmora
