// The sign-in through the catalogue's steps: working tables, price list, marking of earlier orders.
#include "session/Gestione_Cliente.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"

namespace velmora {
namespace {

// Fixture for the sign-in tests. Its base is built with a fixed clock of 10 December 2026, 09:30,
// and the tests expect that date back as the price-list date, as ULTIMA_DATA_BOLLATO and as
// "10/12/2026" in the resumed title.
class ClienteTest : public test::Sessione_Test {
protected:
    ClienteTest() : Sessione_Test(QDateTime(QDate(2026, 12, 10), QTime(9, 30))) {}

    // Copies the first fixture customer into a second one, 1002 (password VERDI, SC_QTA "T").
    // T_AN4 therefore holds two customers before sign-in and one after. It also adds articles A1
    // to A3 in G1/S1 so the built price list has rows to count.
    void SetUp() override {
        m_dati = fixtures::Minimo();
        fixtures::Cliente verdi = m_dati.clienti.front();
        verdi.codice = 1002;
        verdi.password = QStringLiteral("VERDI");
        verdi.ragsoc = QStringLiteral("Verdi Utensili");
        verdi.scQta = QStringLiteral("T");
        m_dati.clienti.push_back(verdi);
        for (const char* codice : {"A1", "A2", "A3"}) {
            fixtures::Articolo articolo;
            articolo.codice = QString::fromLatin1(codice);
            articolo.gr = QStringLiteral("G1");
            articolo.sg = QStringLiteral("S1");
            m_dati.articoli.push_back(articolo);
        }
    }

    // Builds the database and opens a new session on it.
    void Apri() {
        // The database is created only when the file is absent. A second Apri after a close
        // therefore reopens the same data, as a next start would, and tests that need a fresh one
        // delete DATI.IDB first.
        if (!QFile::exists(m_root + QStringLiteral("/DATI.IDB"))) {
            Crea_Database(m_dati);
        }
        // m_passi is built from *m_cliente, so it is dropped before the customer manager it was
        // given.
        m_passi.reset();
        m_cliente.reset();
        Connetti_Sessione();
        m_cliente = std::make_unique<Gestione_Cliente>(*m_sessione);
        // The title starts again from the bare program name, and every Titolo_Cliente emission
        // appends to it. The tests can then compare the whole title; the connection ends when
        // m_cliente is destroyed, because m_cliente is the context object.
        m_titolo = QStringLiteral("Velmora v. 1.0.0.1");
        QObject::connect(m_cliente.get(), &Gestione_Cliente::Titolo_Cliente, m_cliente.get(),
                         [this](const QString& aggiunta) { m_titolo += aggiunta; });
        // What the marking of earlier orders finds when it runs: it needs the finished price list.
        m_righeAlSegno = -1;
        // The last argument is the marking step. It records how many LISTINO rows exist when it
        // runs; when m_segnoFallisce is set, it throws a database error after recording, so the
        // sign-in is cut short after the tables and the price list are written.
        m_passi = std::make_unique<Passi_Catalogo>(*m_sessione, *m_cliente, nullptr, [this] {
            m_righeAlSegno = Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")).toInt();
            if (m_segnoFallisce) {
                throw db::DatabaseError(
                    QStringLiteral("I/O error during \"open\" operation for file \"ORDERS\""));
            }
        });
    }

    // Signs in with the given password and language, and runs every step of m_passi.
    void Accedi(const QString& password, int lingua) {
        m_cliente->Accesso_Cliente(password, lingua, *m_passi);
    }

    fixtures::Dati m_dati;
    std::unique_ptr<Gestione_Cliente> m_cliente;
    std::unique_ptr<Passi_Catalogo> m_passi;
    QString m_titolo;
    // Stays -1 unless the marking step ran.
    int m_righeAlSegno = -1;
    // Set only by SignInCutShortAsksForThePasswordAgain, to make the marking step throw.
    bool m_segnoFallisce = false;
};

// The password is padded with spaces and still signs in customer 1001, so surrounding blanks are
// ignored.
TEST_F(ClienteTest, SignInBindsTheDatabaseToOneCustomer) {
    Apri();
    EXPECT_FALSE(m_cliente->Listino_Presente());
    QSignalSpy chiusura(m_cliente.get(), &Gestione_Cliente::Tabelle_In_Chiusura);
    QSignalSpy aperte(m_cliente.get(), &Gestione_Cliente::Tabelle_Aperte);
    Accedi(QStringLiteral("  ROSSI "), 3);
    // On failure, prints the message boxes shown, which explain why the session ended.
    ASSERT_FALSE(m_sessione->Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    // Readers let go of the old tables once and attach to the new ones once.
    EXPECT_EQ(chiusura.count(), 1);
    ASSERT_EQ(aperte.count(), 1);
    // The first argument of Tabelle_Aperte is false for this sign-in.
    EXPECT_FALSE(aperte.first().first().toBool());
    // The earlier orders are marked over the finished price list.
    const int righe = Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")).toInt();
    EXPECT_GT(righe, 0);
    // Equal counts prove the marking ran only after the price list was complete.
    EXPECT_EQ(m_righeAlSegno, righe);
    const Cliente_Corrente& cliente = m_sessione->Cliente();
    EXPECT_EQ(cliente.Codice_Cliente(), 1001);
    EXPECT_EQ(cliente.Lingua_Corrente(), 3);
    EXPECT_EQ(cliente.Zona_Cliente(), QStringLiteral("NORD"));
    EXPECT_EQ(cliente.Data_Listino(), QDate(2026, 12, 10));
    // A fresh sign-in appends only "  -  " and the company name. A resume also appends the date
    // (see NextStartResumesTheCustomer).
    EXPECT_EQ(m_titolo, QStringLiteral("Velmora v. 1.0.0.1  -  Rossi Ferramenta S.r.l."));
    // Customer 1001 does not see bands, unlike customer 1002, whose SC_QTA is "T".
    EXPECT_FALSE(cliente.Fasce_Visibili());
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // Reopened as the next start sees it.
    m_sessione->Connessione().close(true);
    m_sessione->Connetti();
    // Sign-in keeps only the signed-in customer in T_AN4, where there were two. It writes one
    // T_ORDINI header row for that customer, and stores the customer code in MOLL_MATASSE, which
    // Riprendi_Cliente later looks up.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_AN4")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CLI_LINGUA FROM T_AN4 WHERE CLI_CODICE = 1001")).toInt(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORDINI WHERE CLIENTE = 1001")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORDINI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOLL_MATASSE FROM T_PROGR")).toInt(), 1001);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ULTIMA_DATA_BOLLATO FROM T_PROGR")).toDateTime().date(),
              QDate(2026, 12, 10));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")).toInt(), righe);
    // The working tables' indexes, with the price-list date descending.
    db::Statement indici(
        m_sessione->Connessione(),
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), RDB$UNIQUE_FLAG, RDB$INDEX_TYPE FROM RDB$INDICES "
                       "WHERE RDB$RELATION_NAME IN ('LISTINO', 'ORDINI', 'T_ORDINI') "
                       "ORDER BY RDB$INDEX_NAME"));
    indici.open();
    QStringList nomi;
    // Builds "NAME unique" when RDB$UNIQUE_FLAG is 1 and "NAME desc" when RDB$INDEX_TYPE is 1,
    // which is a descending index in Firebird.
    while (indici.next()) {
        QString nome = indici.value(0).toString();
        if (indici.value(1).toInt() == 1) {
            nome += QStringLiteral(" unique");
        }
        if (indici.value(2).toInt() == 1) {
            nome += QStringLiteral(" desc");
        }
        nomi << nome;
    }
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("IDX_BARCODE"), QStringLiteral("IDX_CLI unique"),
                                 QStringLiteral("IDX_CODICE unique"), QStringLiteral("IDX_DATA_LIST desc"),
                                 QStringLiteral("IDX_DESCRIZIONE"), QStringLiteral("IDX_GR"),
                                 QStringLiteral("IDX_GRUPPONE"), QStringLiteral("IDX_NETTO"),
                                 QStringLiteral("IDX_PREZZO_LIST"), QStringLiteral("IDX_PROGR unique")}));
    // Listino_Presente was false before the sign-in and is true after it.
    EXPECT_TRUE(m_cliente->Listino_Presente());
}

// Empty and blank passwords end the session without Password_Rifiutata. An unknown password or the
// lowercase "rossi" ends it with the signal, so the match is case-sensitive. In every case the
// database is left untouched and the "not valid" message is never shown.
TEST_F(ClienteTest, PasswordsThatSignNobodyIn) {
    struct Case {
        const char* password;
        bool errata;
    } cases[] = {{"", false}, {"    ", false}, {"NESSUNO", true}, {"rossi", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // Each case reuses the same database file, which must still be unchanged from the previous
        // case.
        Apri();
        QSignalSpy errata(m_cliente.get(), &Gestione_Cliente::Password_Rifiutata);
        Accedi(QString::fromLatin1(c.password), 0);
        EXPECT_TRUE(m_sessione->Terminata());
        EXPECT_EQ(errata.count(), c.errata ? 1 : 0);
        EXPECT_EQ(m_cliente->Password_Errata(), c.errata);
        EXPECT_FALSE(m_boxes.shown().contains(QStringLiteral("DataBase not valid! Please repeat Download!")));
        // The database is as it was.
        m_sessione->Connetti();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_AN4")).toInt(), 2);
        // LISTINO has no CODICE column, so the price-list table was never built.
        EXPECT_FALSE(
            Colonna_Presente(m_sessione->Connessione(), QStringLiteral("LISTINO"), QStringLiteral("CODICE")));
        // Closed so the next case's Apri connects a new session.
        m_sessione->Connessione().close();
    }
}

// Both customers now share ROSSI. The first one found, 1001, signs in, and T_AN4 is still cut down
// to that single customer.
TEST_F(ClienteTest, SharedPasswordSignsInTheFirstCustomerFound) {
    m_dati.clienti[1].password = QStringLiteral("ROSSI");
    Apri();
    Accedi(QStringLiteral("ROSSI"), 2);
    ASSERT_FALSE(m_sessione->Terminata());
    EXPECT_EQ(m_sessione->Cliente().Codice_Cliente(), 1001);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_AN4")).toInt(), 1);
}

// Signs in as 1002, closes, then reopens without a password. Riprendi_Cliente rebuilds the
// customer from the stored code, language, price-list date and settings, and adds the date to the
// title after four spaces, a dash and four spaces.
TEST_F(ClienteTest, NextStartResumesTheCustomer) {
    Apri();
    Accedi(QStringLiteral("VERDI"), 1);
    ASSERT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(m_sessione->Cliente().Fasce_Visibili());  // CLI_SC_QTA "T"
    m_sessione->Connessione().close(true);

    Apri();
    ASSERT_TRUE(m_cliente->Listino_Presente());
    QSignalSpy cambiato(&m_sessione->Cliente(), &Cliente_Corrente::Cliente_Cambiato);
    m_cliente->Riprendi_Cliente();
    ASSERT_FALSE(m_sessione->Terminata());
    EXPECT_GE(cambiato.count(), 1);
    const Cliente_Corrente& cliente = m_sessione->Cliente();
    EXPECT_EQ(cliente.Codice_Cliente(), 1002);
    EXPECT_EQ(cliente.Lingua_Corrente(), 1);
    EXPECT_EQ(cliente.Data_Listino(), QDate(2026, 12, 10));
    EXPECT_EQ(cliente.Precisione().decimaliUnitari, 2);
    EXPECT_EQ(m_titolo, QStringLiteral("Velmora v. 1.0.0.1  -  Verdi Utensili    -    10/12/2026"));
    EXPECT_TRUE(cliente.Fasce_Visibili());
    EXPECT_EQ(cliente.Listino_Cliente(), 1);
}

// A lowercase "t" does not show bands. With ULTIMA_DATA_BOLLATO set to null, the resumed date
// becomes 1 January 1900 and the title shows question marks.
TEST_F(ClienteTest, ResumeWithoutBuildDateOrWithSmallLetterBandsFlag) {
    m_dati.clienti[0].scQta = QStringLiteral("t");
    Apri();
    Accedi(QStringLiteral("ROSSI"), 0);
    m_sessione->Connessione().executeImmediate(
        QStringLiteral("UPDATE T_PROGR SET ULTIMA_DATA_BOLLATO = NULL"));
    m_sessione->Connessione().close(true);

    Apri();
    m_cliente->Riprendi_Cliente();
    EXPECT_TRUE(m_titolo.endsWith(QStringLiteral("    -    ?\?/?\?/?\?\?\?")));
    EXPECT_EQ(m_sessione->Cliente().Data_Listino(), QDate(1900, 1, 1));
    EXPECT_FALSE(m_sessione->Cliente().Fasce_Visibili());
}

// MOLL_MATASSE is set to a code that no customer has. The resume then ends the session with one
// message and leaves the database file in place.
TEST_F(ClienteTest, StoredCustomerNoLongerThere) {
    Apri();
    Accedi(QStringLiteral("ROSSI"), 0);
    m_sessione->Connessione().executeImmediate(QStringLiteral("UPDATE T_PROGR SET MOLL_MATASSE = 4242"));
    m_sessione->Connessione().close(true);

    Apri();
    m_cliente->Riprendi_Cliente();
    EXPECT_TRUE(m_sessione->Terminata());
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Customer Code not Found!")});
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
}

// A dropped T_AN4 is found during sign-in. The other tables are dropped after a good sign-in and
// are found by Apri_Tabelle on the next start. In both cases two messages follow, the file is
// renamed to DATI.IDB.invalid, and the archive is removed.
TEST_F(ClienteTest, UnreadableTablesDeclareTheDatabaseInvalid) {
    struct Case {
        const char* sql;
        const char* message;
        bool signIn;  // the failure shows at sign-in, else when the tables open
    } cases[] = {
        {"DROP TABLE T_AN4", "Unable to Open Table T_AN4!", true},
        {"DROP TABLE T_ORDINI", "Unable to Open Table T_ORDINI!", false},
        {"DROP TABLE ORDINI", "Unable to Open Table ORDINI!", false},
        {"DROP TABLE LISTINO", "Unable to Open Table LISTINO!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each case starts from a newly created database, with a message list holding only its own
        // boxes.
        QFile::remove(m_root + QStringLiteral("/DATI.IDB"));
        m_boxes.clear();
        Apri();
        // Creates an empty archive so the case can check that the invalid-database handling
        // deletes it.
        QFile archive(m_root + QStringLiteral("/dbvelmora.zip"));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.close();
        if (c.signIn) {
            m_sessione->Connessione().executeImmediate(QString::fromLatin1(c.sql));
            // The drop is committed so the table is gone before the sign-in reads it.
            m_sessione->Connessione().commit();
            Accedi(QStringLiteral("ROSSI"), 0);
        } else {
            Accedi(QStringLiteral("ROSSI"), 0);
            ASSERT_FALSE(m_sessione->Terminata());
            // The tables are closed and reopened as at a next start, and the drop then hits only
            // Apri_Tabelle.
            m_sessione->Connessione().close(true);
            Apri();
            m_sessione->Connessione().executeImmediate(QString::fromLatin1(c.sql));
            m_sessione->Connessione().commit();
            m_cliente->Apri_Tabelle();
        }
        EXPECT_TRUE(m_sessione->Terminata());
        ASSERT_EQ(m_boxes.shown().size(), 2) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxes.shown().first(), QString::fromLatin1(c.message));
        // The database is moved aside, never deleted, and the message says where it went.
        EXPECT_EQ(m_boxes.shown().last(),
                  QStringLiteral("DataBase not valid! Please repeat Download!\nIt was moved to ") + m_root +
                      QStringLiteral("/DATI.IDB.invalid."));
        EXPECT_FALSE(QFile::exists(m_root + QStringLiteral("/DATI.IDB")));
        EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/DATI.IDB.invalid")));
        // Removes the moved file so the next case's existence check cannot pass on a leftover.
        QFile::remove(m_root + QStringLiteral("/DATI.IDB.invalid"));
        EXPECT_FALSE(QFile::exists(m_root + QStringLiteral("/dbvelmora.zip")));
    }
}

// Apri_Tabelle leaves exactly one T_ORDINI row when one exists. After all rows are deleted, it
// adds exactly one back.
TEST_F(ClienteTest, HeaderRowIsAddedOnlyWhenMissing) {
    Apri();
    Accedi(QStringLiteral("ROSSI"), 0);
    m_cliente->Apri_Tabelle();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORDINI")).toInt(), 1);
    m_sessione->Connessione().executeImmediate(QStringLiteral("DELETE FROM T_ORDINI"));
    m_cliente->Apri_Tabelle();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ORDINI")).toInt(), 1);
}

TEST_F(ClienteTest, SignInCutShortAsksForThePasswordAgain) {
    Apri();
    // The last step fails, after the working tables and the price list were written.
    m_segnoFallisce = true;
    // The error thrown by the marking step reaches the caller of Accesso_Cliente.
    EXPECT_THROW(Accedi(QStringLiteral("ROSSI"), 0), db::DatabaseError);
    // The run goes on with the tables as they are; what it did is committed at the end.
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")).toInt(), 0);
    m_sessione->Connessione().close(true);

    // The next start asks for the password again, and the database can still take it.
    m_segnoFallisce = false;
    Apri();
    // Even though LISTINO has rows, the next start reports no price list, so the password is asked
    // for again. Signing in a second time over those tables works.
    EXPECT_FALSE(m_cliente->Listino_Presente());
    Accedi(QStringLiteral("ROSSI"), 0);
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(m_cliente->Listino_Presente());
}

// Calls the table builders directly, before any sign-in. An extra SGL_STAT_3 column filled with
// 'T' survives the build on all four rows. LISTINO refuses a repeated CODICE, and ORDINI refuses a
// repeated (CLIENTE, PROGR) pair but accepts the same PROGR for another customer.
TEST_F(ClienteTest, WorkingTablesKeepExistingSubgroupFlagsAndRefuseDuplicates) {
    Apri();
    db::Connection& db = m_sessione->Connessione();
    db.executeImmediate(QStringLiteral("ALTER TABLE T_AN3_4LG ADD SGL_STAT_3 VARCHAR(1)"));
    // The new column must be committed before the UPDATE can use it.
    db.commit();
    db.executeImmediate(QStringLiteral("UPDATE T_AN3_4LG SET SGL_STAT_3 = 'T'"));
    ASSERT_TRUE(Crea_Tabella_Listino(db, m_boxes));
    ASSERT_TRUE(Crea_Tabelle_Ordini(db, m_boxes));
    db.commit();
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_AN3_4LG WHERE SGL_STAT_3 = 'T'")).toInt(), 4);

    db.executeImmediate(QStringLiteral("INSERT INTO LISTINO (CODICE) VALUES ('A')"));
    EXPECT_THROW(db.executeImmediate(QStringLiteral("INSERT INTO LISTINO (CODICE) VALUES ('A')")),
                 db::DatabaseError);
    db.executeImmediate(QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR) VALUES (1, 1)"));
    EXPECT_THROW(db.executeImmediate(QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR) VALUES (1, 1)")),
                 db::DatabaseError);
    db.executeImmediate(QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR) VALUES (2, 1)"));
}

}  // namespace
}  // namespace velmora
