// The order core: quantities, line numbers, the line computation, totals, header and deletion.
#include "orders/Ordine.h"

#include <cmath>

#include <QAbstractItemModelTester>

#include "orders/Modello_Ordine.h"
#include "orders/Ordine_Test.h"
#include "platform/files/Dbase.h"
#include "session/Riporto_Ordini.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

TEST(Leggi_Quantita, TheQuantityBoxReadsDecimalCommaNumbersOnly) {
    struct Case {
        const char* testo;
        std::optional<double> attesa;
    } cases[] = {
        {"2,5", 2.5},
        {" 3 ", 3},
        {"0", 0},
        {"-1", -1},
        {"+4", 4},
        {",5", 0.5},
        {"7,", 7},
        {"99999999,5", 99999999.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1 000", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {",", std::nullopt},
        {"2,5,1", std::nullopt},
        {"100000000", std::nullopt},
        {"1234567890123456789012345678901234567890", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Leggi_Quantita(QString::fromLatin1(c.testo)), c.attesa) << c.testo;
    }
    // No negative zero reaches a line.
    EXPECT_FALSE(std::signbit(*Leggi_Quantita(QStringLiteral("-0"))));
}

class OrdineTest : public test::Ordine_Test {};

TEST_F(OrdineTest, LineNumbersAreNeverReused) {
    EXPECT_EQ(m_ordine->Max_Ordine(), 0);
    EXPECT_EQ(Aggiungi("VT-1", 1), 1);
    EXPECT_EQ(Aggiungi("VT-1", 1), 2);  // the same article again: a line of its own
    EXPECT_EQ(Aggiungi("VT-2", 1), 3);
    m_ordine->Elimina_Riga(1001, 3);
    EXPECT_EQ(Aggiungi("VT-3", 1), 3);  // the highest number plus 1
    m_ordine->Elimina_Riga(1001, 2);
    EXPECT_EQ(Aggiungi("VT-3", 1), 4);  // a gap stays a gap
    std::vector<int> progr;
    for (const Riga_Ordine& r : m_ordine->Righe()) {
        progr.push_back(r.progr);
    }
    EXPECT_EQ(progr, (std::vector<int>{1, 3, 4}));
}

TEST_F(OrdineTest, NewLineTakesTheNetPriceAndIsWorkedOut) {
    const int progr = Aggiungi("VT-1", 3);
    const std::optional<Riga_Ordine> riga = m_ordine->Riga(1001, progr);
    ASSERT_TRUE(riga.has_value());
    EXPECT_EQ(riga->codice, QStringLiteral("VT-1"));
    EXPECT_EQ(riga->descrizione.toString(), QStringLiteral("Vite zincata"));
    EXPECT_EQ(riga->um.toString(), QStringLiteral("PZ"));
    EXPECT_DOUBLE_EQ(riga->prezzo.toDouble(), 10.555);
    // 10.555 rounds to 10.56 first; the product with the quantity is not rounded again.
    EXPECT_DOUBLE_EQ(riga->importo.toDouble(), 31.68);
    EXPECT_TRUE(riga->sc1.isNull());
    EXPECT_TRUE(riga->noteRiga.isNull());
}

TEST_F(OrdineTest, LineComputationExamples) {
    struct Case {
        const char* nome;
        const char* codice;
        QVariant prezzo;
        QVariant qta;
        QVariant sc1;
        QVariant sc2;
        double percPeso;
        double percVolume;
        double importo;
        double peso;
        double mc;
    } cases[] = {
        // Pack size 0 counts as 1: 3 x 12 kg; 40 x 30 x 20 cm = 0.024 m³ each.
        {"pack size 0", "VT-1", 10.555, 3, QVariant(), QVariant(), 0, 0, 31.68, 36, 0.072},
        // Both discounts in sequence: 100 -> 90 -> 85.5; a dimension 0 gives no volume.
        {"discounts", "VT-2", 100, 5, 10, 5, 10, 0, 427.5, 11, 0},
        // 12 kg a pack of 6, 5 pieces: 10 kg, plus 10 %: 11.
        {"weight surcharge", "VT-2", 100, 5, QVariant(), QVariant(), 10, 0, 500, 11, 0},
        // Volume surcharge before rounding: 3 x 24000 cm³ = 72000, plus 50 %.
        {"volume surcharge", "VT-1", 1, 3, QVariant(), QVariant(), 0, 50, 3, 36, 0.108},
        // No pack data at all: weight and volume 0.
        {"no pack data", "VT-3", 1.5, 2, QVariant(), QVariant(), 10, 10, 3, 0, 0},
        // An article that has left the price list: amount from the stored price.
        {"left the list", "GONE", 2, 4, QVariant(), QVariant(), 10, 10, 8, 0, 0},
        // Negative and zero quantities are stored as typed.
        {"negative", "VT-1", 10.555, -1, QVariant(), QVariant(), 0, 0, -10.56, -12, -0.024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Precisione(2, QStringLiteral("M"), c.percPeso, c.percVolume);
        Riga_Ordine riga;
        riga.codice = QString::fromLatin1(c.codice);
        riga.prezzo = c.prezzo;
        riga.qta = c.qta;
        riga.sc1 = c.sc1;
        riga.sc2 = c.sc2;
        m_ordine->Calcola_Riga(riga);
        EXPECT_NEAR(riga.importo.toDouble(), c.importo, 1e-9);
        EXPECT_NEAR(riga.peso.toDouble(), c.peso, 1e-9);
        EXPECT_NEAR(riga.mc.toDouble(), c.mc, 1e-9);
    }
}

TEST_F(OrdineTest, WeightOrVolumeThatCannotBeRoundedIsZeroAlone) {
    // A weight too large for the rounding: 0 for the weight, the rest as usual.
    Listino({"HEAVY", "Massa", 1, 1, 1e13, 100, 100, 100});
    Riga_Ordine riga;
    riga.codice = QStringLiteral("HEAVY");
    riga.prezzo = 1.0;
    riga.qta = 10.0;
    m_ordine->Calcola_Riga(riga);
    EXPECT_EQ(riga.peso.toDouble(), 0);
    EXPECT_DOUBLE_EQ(riga.importo.toDouble(), 10);
    EXPECT_DOUBLE_EQ(riga.mc.toDouble(), 10);  // 10 pieces of one cubic metre
}

TEST_F(OrdineTest, SuspendedComputationKeepsStoredValues) {
    Riga_Ordine riga;
    riga.cliente = 1001;
    riga.progr = 7;
    riga.codice = QStringLiteral("VT-1");
    riga.prezzo = 10.555;
    riga.qta = 3.0;
    riga.importo = 99.0;
    riga.peso = 1.0;
    riga.mc = 2.0;
    m_ordine->Sospendi_Calcolo(true);
    m_ordine->Memorizza_Riga(riga);
    m_ordine->Sospendi_Calcolo(false);
    const std::optional<Riga_Ordine> letta = m_ordine->Riga(1001, 7);
    ASSERT_TRUE(letta.has_value());
    EXPECT_EQ(letta->importo.toDouble(), 99);
    EXPECT_EQ(letta->peso.toDouble(), 1);
    EXPECT_EQ(letta->mc.toDouble(), 2);
    // Stored again with the computation on: worked out from the price list.
    Riga_Ordine nuova = *letta;
    nuova.noteRiga = QStringLiteral("solo la nota");
    m_ordine->Memorizza_Riga(nuova);
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 7)->importo.toDouble(), 31.68);
}

TEST_F(OrdineTest, TotalsTexts) {
    Totali_Ordine vuoto = m_ordine->Calcola_Totali();
    EXPECT_EQ(vuoto.testoImporto, QStringLiteral("0,00 € "));
    EXPECT_EQ(vuoto.testoPeso, QStringLiteral("0,00 Kg "));
    EXPECT_EQ(vuoto.testoMc, QStringLiteral("0,0000 m³ "));
    Articolo_Ordine articolo{QStringLiteral("VT-3"), QStringLiteral("Dado"), QVariant(), QVariant(), 1234.5};
    m_ordine->Aggiungi_Ordine(articolo, 1);
    articolo.netto = 10.0;
    m_ordine->Aggiungi_Ordine(articolo, 1);
    EXPECT_EQ(m_ordine->Calcola_Totali().testoImporto, QStringLiteral("1.244,50 € "));
    // Three amount decimals: the mask follows.
    Precisione(3, QStringLiteral("M"), 0, 0);
    EXPECT_EQ(m_ordine->Calcola_Totali().testoImporto, QStringLiteral("1.244,500 € "));
}

TEST_F(OrdineTest, DeletingTheOrderKeepsAHeaderRowForTheMemos) {
    Aggiungi("VT-1", 1);
    m_ordine->Salva_Testata(QStringLiteral("Via Roma 1\r\nMilano"), QStringLiteral("Urgente"));
    EXPECT_EQ(m_ordine->Testata().destinatario.toString(), QStringLiteral("Via Roma 1\r\nMilano"));
    m_ordine->Cancella_Ordine();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDINI")).toInt(), 0);
    const Testata_Ordine vuota = m_ordine->Testata();
    EXPECT_TRUE(vuota.presente);
    EXPECT_TRUE(vuota.destinatario.isNull());
    EXPECT_TRUE(vuota.note.isNull());
    // Text typed afterwards has its row to go to.
    m_ordine->Salva_Testata(QStringLiteral("Nuovo destinatario"), QVariant());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORDINI")).toInt(), 1);
    EXPECT_EQ(m_ordine->Testata().destinatario.toString(), QStringLiteral("Nuovo destinatario"));
}

// The header row that follows the deletions cannot be written: the deletions go back with it, and
// the order stays whole, durable as it was.
TEST_F(OrdineTest, ADeletionThatFailsHalfWayKeepsTheWholeOrder) {
    Aggiungi("VT-1", 1);
    Aggiungi("VT-2", 2);
    m_ordine->Salva_Testata(QStringLiteral("Destinatario"), QStringLiteral("Note"));
    db::Connection& db = m_sessione->Connessione();
    db.executeImmediate(QStringLiteral("CREATE EXCEPTION NESSUNA_TESTATA 'no header row'"));
    db.executeImmediate(QStringLiteral(
        "CREATE TRIGGER NESSUNA_TESTATA FOR T_ORDINI BEFORE INSERT AS BEGIN EXCEPTION NESSUNA_TESTATA; END"));
    db.commit();
    EXPECT_THROW(m_ordine->Cancella_Ordine(), db::DatabaseError);
    for (const bool riaperta : {false, true}) {
        SCOPED_TRACE(riaperta ? "reopened" : "same connection");
        if (riaperta) {
            db.close(false);
            m_sessione->Connetti();
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDINI")).toInt(), 2);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT DESTINATARIO FROM T_ORDINI")).toString(),
                  QStringLiteral("Destinatario"));
    }
}

TEST_F(OrdineTest, EveryStoreIsDurableAtOnce) {
    Aggiungi("VT-1", 2);
    m_ordine->Salva_Testata(QStringLiteral("Destinatario"), QVariant());
    // Another connection sees the work without this one closing: it was committed.
    m_sessione->Connessione().close(false);  // rolls back whatever was not committed
    m_sessione->Connetti();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDINI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DESTINATARIO FROM T_ORDINI")).toString(),
              QStringLiteral("Destinatario"));
    Ordine ordine(*m_sessione);
    ordine.Elimina_Riga(1001, 1);
    m_sessione->Connessione().close(false);
    m_sessione->Connetti();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDINI")).toInt(), 0);
}

// Every stored line must fit the tables that carry the order across a database update (N fields
// of 18 characters with 9 decimals): a line that would not is refused whole, and the rest of the
// order can still be carried.
TEST_F(OrdineTest, ALineTheOrderSavingTablesCannotHoldIsRefused) {
    Precisione(2, QStringLiteral("M"), 0, 0);
    const struct {
        const char* codice;
        double quantita;
        const char* campo;
    } rifiutate[] = {
        {"VT-2", 99999999, "IMPORTO"},  // 100 x 99,999,999
        {"VT-1", 9000000, "PESO"},      // 12 kg a pack of one: 108,000,000 kg
        {"VT-3", -99999999, "QTA"},     // a minus sign and eight digits: 19 characters
    };
    for (const auto& r : rifiutate) {
        SCOPED_TRACE(r.codice);
        const std::optional<Articolo_Ordine> articolo = m_ordine->Articolo(QString::fromLatin1(r.codice));
        ASSERT_TRUE(articolo);
        try {
            m_ordine->Aggiungi_Ordine(*articolo, r.quantita);
            ADD_FAILURE() << "stored";
        } catch (const Riga_Non_Riportabile& e) {
            EXPECT_EQ(e.Campo(), QString::fromLatin1(r.campo));
        }
        EXPECT_EQ(m_ordine->Numero_Righe(), 0);
    }
    // The largest amount the tables hold is stored, and carried.
    const int progr = Aggiungi("VT-3", 66666666);
    ASSERT_EQ(m_ordine->Numero_Righe(), 1);
    // Raised beyond what the tables hold, the stored line stays as it was.
    Riga_Ordine riga = *m_ordine->Riga(1001, progr);
    riga.qta = 99999999.0;
    EXPECT_THROW(m_ordine->Memorizza_Riga(riga), Riga_Non_Riportabile);
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, progr)->qta.toDouble(), 66666666.0);
    // A batch with one such line stores none.
    const Articolo_Ordine vt2 = *m_ordine->Articolo(QStringLiteral("VT-2"));
    std::vector<Nuova_Riga> batch{{vt2, m_ordine->Pacco(QStringLiteral("VT-2")), 1, QVariant()},
                                  {vt2, m_ordine->Pacco(QStringLiteral("VT-2")), 5e6, QVariant()}};
    EXPECT_THROW(m_ordine->Aggiungi_Righe(batch), Riga_Non_Riportabile);
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);
    Salva_Ordini(m_sessione->Connessione(), m_sessione->Cartella());
    dbase::TableReader salvate(m_root + QStringLiteral("/App_Ordini.DBF"));
    ASSERT_TRUE(salvate.next());
    EXPECT_DOUBLE_EQ(salvate.value(QStringLiteral("IMPORTO")).toDouble(), 99999999.0);
}

// An order carried into a new database keeps its lines as stored; the lines the price list now
// gives otherwise are marked, counted, and the send asks before it sends them.
TEST_F(OrdineTest, LinesThatDifferFromThePriceListAreMarked) {
    const Traduzioni traduzioni(m_sessione->Cliente());  // the customer's language, Italian
    db::Connection& db = m_sessione->Connessione();
    db.executeImmediate(QStringLiteral(
        "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, PREZZO, QTA) VALUES "
        "(1001, 1, 'VT-1', 'Vite zincata', 10.555, 1)"));
    db.executeImmediate(QStringLiteral(
        "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, PREZZO, QTA) VALUES "
        "(1001, 2, 'OLD-9', 'Articolo uscito', 3, 1)"));
    db.executeImmediate(QStringLiteral(
        "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, PREZZO, QTA) VALUES "
        "(1001, 3, 'VT-2', 'Bullone', 90, 1)"));
    db.executeImmediate(QStringLiteral(
        "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, PREZZO, QTA) VALUES "
        "(1001, 4, 'VT-3', 'Dado esagonale', 1.5, 1)"));
    db.commitRetaining();

    const Riepilogo_Segni riepilogo = m_ordine->Riepilogo_Righe_Segnate();
    EXPECT_EQ(riepilogo.fuoriListino, 1);
    EXPECT_EQ(riepilogo.diverse, 2);
    EXPECT_EQ(Testo_Riepilogo_Segni(m_sessione->Testi(), riepilogo),
              QStringLiteral("3 righe differiscono dal listino (non più nel listino: 1, con altra descrizione o "
                             "altro prezzo netto: 2) e sono segnate nell'ordine."));

    Modello_Ordine modello(*m_sessione, *m_ordine);
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modello.Ricarica();
    ASSERT_EQ(modello.rowCount(), 4);
    const Segno_Riga attesi[] = {Segno_Riga::Nessuno, Segno_Riga::Fuori_Listino, Segno_Riga::Diversa,
                                 Segno_Riga::Diversa};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(modello.index(row, 1).data(Ruolo_Segno).toInt(), static_cast<int>(attesi[row]))
            << row;
    }
    EXPECT_FALSE(modello.index(0, 1).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(modello.index(1, 1).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Questo codice non è più nel listino."));
    EXPECT_EQ(modello.index(2, 1).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Il listino ora riporta: Bullone, prezzo netto 100,00."));
    // The lines themselves stay as stored.
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 3)->prezzo.toDouble(), 90.0);

    m_boxes.answerConfirm(false);
    EXPECT_FALSE(Conferma_Invio_Righe_Segnate(*m_sessione, *m_ordine));
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().startsWith(QStringLiteral("3 righe dell'ordine differiscono")));
    m_boxes.answerConfirm(true);
    EXPECT_TRUE(Conferma_Invio_Righe_Segnate(*m_sessione, *m_ordine));

    // Without marked lines the send asks nothing.
    db.executeImmediate(QStringLiteral("DELETE FROM ORDINI WHERE PROGR > 1"));
    db.commitRetaining();
    m_boxes.clear();
    EXPECT_TRUE(Conferma_Invio_Righe_Segnate(*m_sessione, *m_ordine));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_TRUE(Testo_Riepilogo_Segni(m_sessione->Testi(), m_ordine->Riepilogo_Righe_Segnate()).isEmpty());
}

}  // namespace
}  // namespace velmora
