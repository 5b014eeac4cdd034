/*
 * Checks the price-list build, Costruzione_Listino, over fixture data in which almost every
 * article exercises one pricing, description, band or filtering rule. SetUp fills the data. Firma
 * creates the database, connects a session and signs customer 1001 (or another code) in, with only
 * the table-preparation step run, so LISTINO is still empty. Costruisci then runs the build alone
 * with a chosen number of workers, and counts its progress in m_passi. Righe and Tabella read
 * LISTINO back so results can be compared. Tests that loop over cases call SetUp again and delete
 * DATI.IDB so each case gets a fresh database.
 */
#include "catalogue/Listino.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "session/Gestione_Cliente.h"

namespace velmora {
namespace {

// Progress sink: Inizia keeps the announced total and Avanza counts steps. A total of -1 means
// Inizia was never called.
class Passi final : public Progresso {
public:
    void Inizia(int massimo) override { this->massimo = massimo; }
    void Avanza() override { ++fatti; }
    int massimo = -1;
    int fatti = 0;
};

fixtures::Articolo Articolo(const char* codice, const char* gr = "G1", const char* stato = "0") {
    fixtures::Articolo a;
    a.codice = QString::fromLatin1(codice);
    a.gr = QString::fromLatin1(gr);
    a.sg = QStringLiteral("S1");
    a.stato = QString::fromLatin1(stato);
    a.codeNum = 42.5;
    a.peso = 1.25;
    a.metri1 = 0.5;
    return a;
}

// One LISTINO row read by column name. Columns whose null value matters stay as QVariant.
struct Riga {
    QString descrizione;
    QVariant memo;
    double prezzo, sc1, sc2, netto, listino, sconto;
    QString barcode, stato, image, scQta, scQtaCum;
    QVariant gruppone, iva, dataList, qtaConf;
};

class ListinoTest : public test::Sessione_Test {
protected:
    // G2 maps to BG2 and G3 to BG. BG9 and G9/S1 are used by no article, so the build's group
    // upkeep should delete them. Customer 1001 gets discounts 10 and 5 on G1, and 10 and -5 on G3.
    void SetUp() override {
        m_dati = fixtures::Minimo();
        m_dati.gruppi.push_back({QStringLiteral("G2"), QStringLiteral("BG2")});
        m_dati.gruppi.push_back({QStringLiteral("G3"), QStringLiteral("BG")});
        for (int l = 0; l < 4; ++l) {
            m_dati.grupponi.push_back({QStringLiteral("BG2"), l, QStringLiteral("Utensili")});
            m_dati.grupponi.push_back({QStringLiteral("BG9"), l, QStringLiteral("Unused")});
            m_dati.sottogruppi.push_back(
                {QStringLiteral("G2"), QStringLiteral("S1"), l, QStringLiteral("Pinze")});
            m_dati.sottogruppi.push_back(
                {QStringLiteral("G9"), QStringLiteral("S1"), l, QStringLiteral("Unused")});
        }
        m_dati.sconti.push_back({1001, QStringLiteral("G1"), 10.0, 5.0});
        m_dati.sconti.push_back({1001, QStringLiteral("G3"), 10.0, -5.0});
        const QDateTime data(QDate(2026, 3, 1), QTime(0, 0));
        // Adds a list price for depot 0, on list 1 unless stated, dated 1 March 2026, which is
        // A1's expected DATA_LIST.
        const auto prezzo = [&](const char* codice, QVariant valore, int listino = 1) {
            m_dati.prezzi.push_back({QString::fromLatin1(codice), 0, listino, valore, data});
        };
        // Adds a description in one language, with optional notes and its first 60 characters as a
        // second text.
        const auto desc = [&](const char* codice, int lingua, const QString& testo, QVariant note = {}) {
            m_dati.descrizioni.push_back(
                {QString::fromLatin1(codice), lingua, testo, note, testo.left(60), QString()});
        };

        m_dati.articoli.push_back(Articolo("A1"));  // list 100, discounts 10 and 5
        prezzo("A1", 100.0);
        prezzo("A1", 999.0, 2);  // another price list
        // The build trims the leading tab and space and the trailing control character and space
        // to give "Vite zincata", and writes the note as "Nota\r\n".
        desc("A1", 0, QStringLiteral("\t Vite zincata\x01 "), QStringLiteral("Nota"));
        desc("A1", 2, QStringLiteral("Zinc screw"));
        // A1 has its own band on list 1, so its SC_QTA is "T".
        m_dati.fasceArticolo.push_back({QStringLiteral("A1"), {}, {}, 1, 1, 1, 10, 2});

        // State 3 writes every price column as 0.
        m_dati.articoli.push_back(Articolo("A2", "G1", "3"));  // state 3: zero prices
        prezzo("A2", 50.0);
        // State 4 articles are reserved. A3 belongs to 1001 and is written; A4 belongs to 1002 and
        // is read but not written.
        m_dati.articoli.push_back(Articolo("A3", "G2", "4"));  // reserved to this customer
        m_dati.articoli.back().riservCli = 1001;
        m_dati.articoli.push_back(Articolo("A4", "G2", "4"));  // reserved to another
        m_dati.articoli.back().riservCli = 1002;
        // State 1 articles are skipped before they are counted, so the progress total of 13 leaves
        // A5 out.
        m_dati.articoli.push_back(Articolo("A5", "G2", "1"));  // never read
        // A6 has no list price. Its customer price of 50 with G1's discounts gives 50 × 0.90 ×
        // 0.95 = 42.75, PREZZO_LIST is raised to 42.75, and SCONTO is 0.
        m_dati.articoli.push_back(Articolo("A6"));             // no list price: raised to the net price
        m_dati.prezziCliente.push_back({1001, QStringLiteral("A6"), 50.0});
        // A7 has a list price of 40 and a net price of 50, because G2 has no discounts.
        // PREZZO_LIST is written as 50, but SCONTO comes from the 40: (40 − 50) / 40 = −25.
        m_dati.articoli.push_back(Articolo("A7", "G2"));  // list price below the net price
        prezzo("A7", 40.0);
        m_dati.prezziCliente.push_back({1001, QStringLiteral("A7"), 50.0});
        // With the no-discount flag, G3's 10 is dropped and the −5 is kept: 100 × 1.05 = 105.
        m_dati.articoli.push_back(Articolo("A8", "G3"));  // no discount: 10 goes, -5 stays
        m_dati.articoli.back().noSconto = QStringLiteral("T");
        prezzo("A8", 100.0);
        // Special percentages on list 1: 10 turns 20 into 18, and −10 turns it into 22. One on
        // list 2, or a null one, leaves 20.
        m_dati.articoli.push_back(Articolo("A9", "G2"));  // special percentage 10
        prezzo("A9", 20.0);
        m_dati.speciali.push_back({1001, 1, QStringLiteral("A9"), 10.0});
        m_dati.articoli.push_back(Articolo("B1", "G2"));  // special percentage -10
        prezzo("B1", 20.0);
        m_dati.speciali.push_back({1001, 1, QStringLiteral("B1"), -10.0});
        m_dati.articoli.push_back(
            Articolo("B2", "G2"));  // special percentage of another list, and a null one
        prezzo("B2", 20.0);
        m_dati.speciali.push_back({1001, 2, QStringLiteral("B2"), 10.0});
        m_dati.articoli.push_back(Articolo("B3", "G2"));  // special percentage null
        prezzo("B3", 20.0);
        m_dati.speciali.push_back({1001, 1, QStringLiteral("B3"), QVariant()});
        // B4 has no language-0 description; the sign-in uses language 0, and the row still gets
        // the language-2 text.
        m_dati.articoli.push_back(Articolo("B4", "G2"));  // description only in English, odd code number
        m_dati.articoli.back().codeNum = 43.5;
        desc("B4", 2, QStringLiteral("Pliers"));
        // B5 has no price and no description, so it gets zeros, an empty description and a null
        // memo.
        m_dati.articoli.push_back(Articolo("B5", "G2"));  // no description at all, all nulls
        // Both codes sort after the upper bound of the codes the build reads, so neither is
        // counted or written.
        m_dati.articoli.push_back(Articolo("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"));  // after the upper bound
        m_dati.articoli.push_back(Articolo("a1"));  // small letters sort after it too
        m_dati.articoli.back().flagImmagine = QStringLiteral("T");
        m_dati.articoli.front().flagImmagine = QStringLiteral("T");
        m_dati.articoli.front().qtaConf = 25.0;
        // A subgroup band on G1/S1 gives A2 an SC_QTA of "T".
        m_dati.fasceSottogruppo.push_back({{}, QStringLiteral("G1"), QStringLiteral("S1"), 1, 1, 1, 100, 3});
        // A cumulative band on G2/S1 gives A7 an SC_QTA_CUM of "T".
        m_dati.fasceCumulative.push_back({{}, QStringLiteral("G2"), QStringLiteral("S1"), 1, 1, 1, 500, 4});
        // A band on list 2 does not count for this customer, so A7's SC_QTA stays "F".
        m_dati.fasceArticolo.push_back({QStringLiteral("A7"), {}, {}, 2, 1, 1, 10, 2});  // another list
    }

    // For another code, moves the customer and all of its discount, special and price rows to that
    // code, so only the code changes. Reserved articles keep 1001, which is why A3 drops out.
    void Firma(int codice = 1001) {
        if (codice != 1001) {
            m_dati.clienti.front().codice = codice;
            for (auto& s : m_dati.sconti) {
                s.cliente = codice;
            }
            for (auto& s : m_dati.speciali) {
                s.cliente = codice;
            }
            for (auto& p : m_dati.prezziCliente) {
                p.cliente = codice;
            }
        }
        Crea_Database(m_dati);
        Connetti_Sessione();
        m_cliente = std::make_unique<Gestione_Cliente>(*m_sessione);
        // The sign-in prepares the tables; the build under test runs on its own afterwards.
        struct Solo_Tabelle final : Passi_Accesso {
            explicit Solo_Tabelle(Passi_Catalogo& c) : catalogo(c) {}
            void Prepara_Tabelle() override { catalogo.Prepara_Tabelle(); }
            void Crea_Listino() override {}
            void Segna_Preferiti() override {}
            Passi_Catalogo& catalogo;
        };
        Passi_Catalogo catalogo(*m_sessione, *m_cliente, nullptr);
        Solo_Tabelle passi(catalogo);
        m_cliente->Accesso_Cliente(QStringLiteral("ROSSI"), 0, passi);
        ASSERT_FALSE(m_sessione->Terminata());
    }

    // Builds with a new Costruzione_Listino on the session's connection and customer each time,
    // and counts into m_passi.
    Esito_Listino Costruisci(int lavoratori = 1) {
        Costruzione_Listino costruzione(m_sessione->Connessione(), m_sessione->Cliente());
        costruzione.Imposta_Lavoratori(lavoratori);
        return costruzione.Crea_Listino(&m_passi);
    }

    // The whole table as text, every column of every row in code order, nulls told apart.
    QStringList Tabella() {
        QStringList out;
        // Rows are ordered by code so that builds with different splits compare equal.
        db::Statement query(m_sessione->Connessione(), QStringLiteral("SELECT * FROM LISTINO ORDER BY CODICE"));
        query.open();
        while (query.next()) {
            QStringList campi;
            for (int i = 0; i < query.columnCount(); ++i) {
                const QVariant v = query.value(i);
                campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << campi.join(QLatin1Char('|'));
        }
        return out;
    }

    // Keyed by CODICE, so iteration follows QString ordering and the code list below comes out
    // sorted.
    std::map<QString, Riga> Righe() {
        std::map<QString, Riga> out;
        db::Statement query(m_sessione->Connessione(), QStringLiteral("SELECT * FROM LISTINO"));
        query.open();
        while (query.next()) {
            Riga r;
            r.descrizione = query.value("DESCRIZIONE").toString();
            r.memo = query.value("MEMO");
            r.prezzo = query.value("PREZZO").toDouble();
            r.sc1 = query.value("SC1").toDouble();
            r.sc2 = query.value("SC2").toDouble();
            r.netto = query.value("NETTO").toDouble();
            r.listino = query.value("PREZZO_LIST").toDouble();
            r.sconto = query.value("SCONTO").toDouble();
            r.barcode = query.value("BARCODE").toString();
            r.stato = query.value("STATO").toString();
            r.image = query.value("IMAGE").toString();
            r.scQta = query.value("SC_QTA").toString();
            r.scQtaCum = query.value("SC_QTA_CUM").toString();
            r.gruppone = query.value("GRUPPONE");
            r.iva = query.value("IVA");
            r.dataList = query.value("DATA_LIST");
            r.qtaConf = query.value("QTA_CONF");
            out[query.value("CODICE").toString()] = r;
        }
        return out;
    }

    fixtures::Dati m_dati;
    std::unique_ptr<Gestione_Cliente> m_cliente;
    Passi m_passi;
};

TEST_F(ListinoTest, EveryRuleOfTheBuild) {
    Firma();
    Costruisci();
    const auto r = Righe();
    QStringList codici;
    for (const auto& [codice, riga] : r) {
        codici << codice;
    }
    // A4 (reserved to another customer), A5 (state 1) and the two codes after the bound are
    // absent.
    EXPECT_EQ(codici, (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                   QStringLiteral("A6"), QStringLiteral("A7"), QStringLiteral("A8"),
                                   QStringLiteral("A9"), QStringLiteral("B1"), QStringLiteral("B2"),
                                   QStringLiteral("B3"), QStringLiteral("B4"), QStringLiteral("B5")}));
    // Articles read: every one but state 1 and the codes after the bound; A4 is read, not written.
    EXPECT_EQ(m_passi.massimo, 13);
    EXPECT_EQ(m_passi.fatti, 13);

    const Riga& a1 = r.at(QStringLiteral("A1"));
    EXPECT_EQ(a1.descrizione, QStringLiteral("Vite zincata"));
    EXPECT_EQ(a1.memo.toString(), QStringLiteral("Nota\r\n"));
    EXPECT_DOUBLE_EQ(a1.prezzo, 100);
    EXPECT_DOUBLE_EQ(a1.sc1, 10);
    EXPECT_DOUBLE_EQ(a1.sc2, 5);
    EXPECT_DOUBLE_EQ(a1.netto, 85.5);
    EXPECT_DOUBLE_EQ(a1.listino, 100);
    // SCONTO is (100 − 85.5) / 100 = 14.5 percent.
    EXPECT_DOUBLE_EQ(a1.sconto, 14.5);
    EXPECT_EQ(a1.barcode, QStringLiteral("801234500042"));  // 42.5 rounds to even
    EXPECT_EQ(a1.image, QStringLiteral("T"));
    EXPECT_EQ(a1.scQta, QStringLiteral("T"));  // its own bands
    EXPECT_EQ(a1.scQtaCum, QStringLiteral("F"));
    EXPECT_EQ(a1.gruppone.toString(), QStringLiteral("BG"));
    EXPECT_TRUE(a1.iva.isNull());
    EXPECT_EQ(a1.dataList.toDateTime().date(), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(a1.qtaConf.toDouble(), 25);

    const Riga& a2 = r.at(QStringLiteral("A2"));
    EXPECT_EQ(a2.stato, QStringLiteral("3"));
    for (double v : {a2.prezzo, a2.sc1, a2.sc2, a2.netto, a2.listino, a2.sconto}) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(a2.scQta, QStringLiteral("T"));  // the subgroup's bands
    EXPECT_EQ(a2.image, QStringLiteral("F"));

    const Riga& a6 = r.at(QStringLiteral("A6"));
    EXPECT_DOUBLE_EQ(a6.netto, 42.75);
    EXPECT_DOUBLE_EQ(a6.listino, 42.75);
    EXPECT_DOUBLE_EQ(a6.sconto, 0);
    // A6 has no list-price row, so DATA_LIST is null.
    EXPECT_TRUE(a6.dataList.isNull());

    const Riga& a7 = r.at(QStringLiteral("A7"));
    EXPECT_DOUBLE_EQ(a7.netto, 50);
    EXPECT_DOUBLE_EQ(a7.sconto, -25);
    EXPECT_DOUBLE_EQ(a7.listino, 50);
    EXPECT_EQ(a7.scQta, QStringLiteral("F"));  // bands of another price list
    EXPECT_EQ(a7.scQtaCum, QStringLiteral("T"));
    EXPECT_EQ(a7.gruppone.toString(), QStringLiteral("BG2"));

    const Riga& a8 = r.at(QStringLiteral("A8"));
    EXPECT_DOUBLE_EQ(a8.sc1, 0);
    EXPECT_DOUBLE_EQ(a8.sc2, -5);
    EXPECT_DOUBLE_EQ(a8.netto, 105);

    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("A9")).prezzo, 18);
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("B1")).prezzo, 22);
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("B2")).prezzo, 20);
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("B3")).prezzo, 20);

    EXPECT_EQ(r.at(QStringLiteral("B4")).descrizione, QStringLiteral("Pliers"));
    EXPECT_EQ(r.at(QStringLiteral("B4")).barcode, QStringLiteral("801234500044"));
    const Riga& b5 = r.at(QStringLiteral("B5"));
    EXPECT_EQ(b5.descrizione, QString());
    EXPECT_TRUE(b5.memo.isNull());
    EXPECT_DOUBLE_EQ(b5.prezzo, 0);
    EXPECT_DOUBLE_EQ(b5.listino, 0);

    // The group upkeep kept only what the price list uses.
    db::Statement gruppi(m_sessione->Connessione(),
                         QStringLiteral("SELECT DISTINCT GRL_CODICE FROM T_AN3_4LG ORDER BY GRL_CODICE"));
    gruppi.open();
    QStringList usati;
    while (gruppi.next()) {
        usati << gruppi.value(0).toString();
    }
    // G9's rows are gone from T_AN3_4LG.
    EXPECT_EQ(usati, (QStringList{QStringLiteral("G1"), QStringLiteral("G2")}));
    db::Statement grupponi(m_sessione->Connessione(),
                           QStringLiteral("SELECT GRP_CODICE FROM T_GRUPPONI ORDER BY GRP_CODICE"));
    grupponi.open();
    QStringList rimasti;
    while (grupponi.next()) {
        rimasti << grupponi.value(0).toString();
    }
    EXPECT_EQ(rimasti, (QStringList{QStringLiteral("BG"), QStringLiteral("BG2")}));
    // Twice in a row deletes nothing more.
    Pulisci_Gruppi(m_sessione->Connessione());
    db::Statement conta(m_sessione->Connessione(), QStringLiteral("SELECT COUNT(*) FROM T_AN3_4LG"));
    ASSERT_TRUE(conta.first());
    // A second clean-up deletes nothing, and 8 rows remain.
    EXPECT_EQ(conta.value(0).toInt(), 8);
}

// Customer 1792 keeps its discounted net prices, but SCONTO is 0 on every row.
TEST_F(ListinoTest, Customer1792SeesNoOverallDiscount) {
    Firma(1792);
    Costruisci();
    const auto r = Righe();
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("A1")).netto, 85.5);
    for (const auto& [codice, riga] : r) {
        EXPECT_EQ(riga.sconto, 0) << codice.toStdString();
    }
    EXPECT_EQ(r.count(QStringLiteral("A3")), 0u);  // reserved to 1001
}

// Split over several attachments, the build writes the same table, row for row and column for
// column, for a customer with every rule and for customer 1792; the progress counts every article
// once. More attachments than articles give one per article.
TEST_F(ListinoTest, SplitOverAttachmentsTheTableIsTheSame) {
    // The fixture does not rerun SetUp between loop turns, so it is called here, and the file is
    // deleted so that Firma creates a new database for each code.
    for (const int codice : {1001, 1792}) {
        SCOPED_TRACE(codice);
        SetUp();
        QFile::remove(m_dir.filePath(QStringLiteral("VELMORA/DATI.IDB")));
        Firma(codice);
        const Esito_Listino uno = Costruisci(1);
        const QStringList atteso = Tabella();
        // 1792 loses A3, which is reserved to 1001.
        ASSERT_EQ(atteso.size(), codice == 1001 ? 12 : 11);
        // 40 workers is more than the 13 articles read.
        for (const int lavoratori : {2, 3, 40}) {
            SCOPED_TRACE(lavoratori);
            m_passi = Passi();
            const Esito_Listino diviso = Costruisci(lavoratori);
            EXPECT_TRUE(diviso.databaseValido);
            EXPECT_EQ(diviso.righe, uno.righe);
            EXPECT_EQ(Tabella(), atteso);
            EXPECT_EQ(m_passi.massimo, 13);
            EXPECT_EQ(m_passi.fatti, 13);
        }
        // Closed without true before the next code's database replaces this one.
        m_sessione->Connessione().close(false);
    }
}

// The supplier's description, list price and stock rows have no unique key: an article stored
// twice in any of them still gives one row, from the rows stored first, whatever the split; and
// the table ends with every index a sign-in gives it.
TEST_F(ListinoTest, RowsStoredTwiceGiveOneRowFromTheFirst) {
    Firma();
    db::Connection& db = m_sessione->Connessione();
    // These duplicates are added after the sign-in. The build must still take A1's first
    // description, its list price of 100 and its pack quantity of 25.
    for (const char* sql : {
             "INSERT INTO T_AN7_LG (ALG_ARTICOLO, ALG_LINGUA, ALG_DES_LUNGA, ALG_NOTE) "
             "VALUES ('A1', 0, 'Seconda', 'Altra nota')",
             "INSERT INTO T_AN7_LG (ALG_ARTICOLO, ALG_LINGUA, ALG_DES_LUNGA) VALUES ('B4', 2, 'Tongs')",
             "INSERT INTO T_AN7_LS (ALS_ARTICOLO, ALS_DEPOSITO, ALS_LISTINO, ALS_PREZZO) VALUES ('A1', 0, 1, "
             "777)",
             "INSERT INTO T_AN7_PR (APR_ARTICOLO, APR_DEPOSITO, APR_QTA_CONF) VALUES ('A1', 0, 99)",
             "INSERT INTO T_AN7_PR (APR_ARTICOLO, APR_DEPOSITO, APR_QTA_CONF) VALUES ('A1', 0, 98)",
         }) {
        db.executeImmediate(QString::fromLatin1(sql));
    }
    db.commit();
    for (const int lavoratori : {1, 3}) {
        SCOPED_TRACE(lavoratori);
        m_passi = Passi();
        const Esito_Listino esito = Costruisci(lavoratori);
        EXPECT_EQ(esito.righe, 12);
        EXPECT_EQ(m_passi.fatti, 13);
        const auto r = Righe();
        ASSERT_EQ(r.size(), 12u);
        const Riga& a1 = r.at(QStringLiteral("A1"));
        EXPECT_EQ(a1.descrizione, QStringLiteral("Vite zincata"));
        EXPECT_EQ(a1.memo.toString(), QStringLiteral("Nota\r\n"));
        EXPECT_DOUBLE_EQ(a1.listino, 100);
        EXPECT_DOUBLE_EQ(a1.qtaConf.toDouble(), 25);
        EXPECT_EQ(r.at(QStringLiteral("B4")).descrizione, QStringLiteral("Pliers"));

        db::Statement indici(db, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = "
                                                "'LISTINO' AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1"));
        ASSERT_TRUE(indici.first());
        // After the build, LISTINO has 8 active indexes.
        EXPECT_EQ(indici.value(0).toInt(), 8);
    }
}

// A failure in one part stops the build and rolls every part back: nothing of it is left.
TEST_F(ListinoTest, SplitOverAttachmentsAFailureLeavesNoRow) {
    // A 240-character description for B4 overflows its column. With 3 workers no row survives,
    // even after a commit.
    m_dati.descrizioni.push_back(
        {QStringLiteral("B4"), 0, QString(240, QLatin1Char('x')), {}, QString(), QString()});
    Firma();
    try {
        Costruisci(3);
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("truncation"))) << e.text().toStdString();
    }
    EXPECT_EQ(Righe().size(), 0u);
    // A new transaction sees no row either: none was committed.
    m_sessione->Connessione().commit();
    EXPECT_EQ(Righe().size(), 0u);
}

TEST_F(ListinoTest, RoundingFollowsThePriceSettings) {
    // With 0 decimals and mode E, 85.5 becomes 86 and B5's customer price of 10.2 becomes 11,
    // since any remainder moves the magnitude up.
    m_dati.progr.decimaliUnitari = 0;
    m_dati.progr.modoUnitari = QStringLiteral("E");
    m_dati.prezziCliente.push_back({1001, QStringLiteral("B5"), 10.2});
    Firma();
    Costruisci();
    const auto r = Righe();
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("A1")).netto, 86);  // 85.5 away from zero
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("B5")).prezzo, 11);
    // The settings read by the build reach the customer, and the display masks follow.
    EXPECT_EQ(m_sessione->Cliente().Precisione().decimaliUnitari, 0);
    EXPECT_EQ(m_sessione->Cliente().Maschere().prezzoListino, QStringLiteral(",0"));
}

// With one worker, A1 to A3 are written before A6's insert fails, and they stay.
TEST_F(ListinoTest, FailuresStopTheBuildAndKeepTheRowsWritten) {
    // A description longer than the column: the insert of A6 fails, A1 to A3 stay.
    m_dati.descrizioni.push_back(
        {QStringLiteral("A6"), 0, QString(240, QLatin1Char('x')), {}, QString(), QString()});
    Firma();
    try {
        Costruisci();
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("truncation"))) << e.text().toStdString();
    }
    EXPECT_EQ(Righe().size(), 3u);
}

// Each case fails before any row is kept. The overflow case works as follows: a customer price of
// 10^14 fixed at six decimals gives 10^20, which is beyond 2^63.
TEST_F(ListinoTest, MissingProcedureOrBadDecimalsOrOverflow) {
    struct Case {
        const char* nome;
        std::function<void(fixtures::Dati&)> prepara;
        QString errore;
    } cases[] = {
        {"procedure", [](fixtures::Dati& d) { d.senzaProcedura = true; }, Calcolo_Prezzo::kErrore},
        {"decimals", [](fixtures::Dati& d) { d.progr.decimaliUnitari = 17; },
         QStringLiteral("DIV_DEC_AR_UN is 17")},
        {"overflow",
         [](fixtures::Dati& d) {
             d.prezziCliente.push_back({1001, QStringLiteral("A1"), 1e14});
         },
         QStringLiteral("too large")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        SetUp();
        c.prepara(m_dati);
        QFile::remove(m_dir.filePath(QStringLiteral("VELMORA/DATI.IDB")));
        Firma();
        try {
            Costruisci();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // Testo_Errore gives the text of any std::exception, including database and rounding
            // errors.
            EXPECT_TRUE(Testo_Errore(e).contains(c.errore)) << Testo_Errore(e).toStdString();
        }
        EXPECT_EQ(Righe().size(), 0u);
        m_sessione->Connessione().close(false);
    }
}

// With the T_PROGR row deleted, the build reports the database as unusable and writes nothing. It
// neither ends the session nor deletes the file.
TEST_F(ListinoTest, WithoutItsSettingsRowTheBuildReportsAnUnusableDatabase) {
    Firma();
    m_sessione->Connessione().executeImmediate(QStringLiteral("DELETE FROM T_PROGR"));
    const Esito_Listino esito = Costruisci();
    EXPECT_FALSE(esito.databaseValido);
    EXPECT_EQ(esito.righe, 0);
    EXPECT_EQ(Righe().size(), 0u);
    // The build itself ends nothing and deletes nothing: the caller decides.
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
}

// The procedure in selectable form must give the same A1 net price and A9 price as the default
// one.
TEST_F(ListinoTest, SelectableProcedureGivesTheSamePrices) {
    m_dati.proceduraSelezionabile = true;
    Firma();
    Costruisci();
    const auto r = Righe();
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("A1")).netto, 85.5);
    EXPECT_DOUBLE_EQ(r.at(QStringLiteral("A9")).prezzo, 18);
}

}  // namespace
}  // namespace velmora
