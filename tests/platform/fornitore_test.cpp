// The supplier database builder that every other test stands on.
#include "fixtures/Fornitore.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The expected size is written as three parts that add up to 104, and the loop below accounts for
// the first 92 of them.
TEST(Fornitore, MessageCodesAreComplete) {
    const QStringList codes = fixtures::Codici_Messaggio();
    // The supplier's codes only: the program's own texts come with its translations.
    EXPECT_EQ(codes.size(), 92 + 4 + 8);
    // No code may fall in the range A2000 to A2999.
    EXPECT_TRUE(codes.filter(QRegularExpression(QStringLiteral("^A2\\d\\d\\d$"))).isEmpty());
    // A1 through A93 are all present except A63, which must be absent: 93 numbers less one give
    // the 92 counted above.
    for (int n = 1; n <= 93; ++n) {
        EXPECT_EQ(codes.contains(QStringLiteral("A%1").arg(n)), n != 63) << n;
    }
    // Each of the four languages, indices 0 to 3, must give every code a non-empty text; a code
    // missing from a language's table reads as an empty string through value() and fails here.
    for (int l = 0; l < 4; ++l) {
        const QHash<QString, QString> texts = fixtures::Testi_Lingua(l);
        for (const QString& code : codes) {
            EXPECT_FALSE(texts.value(code).isEmpty()) << code.toStdString() << " " << l;
        }
        // The M3 text must carry both placeholders #qta# and #codice#, so a translation that drops
        // either one fails.
        EXPECT_TRUE(texts.value(QStringLiteral("M3")).contains(QStringLiteral("#qta#")));
        EXPECT_TRUE(texts.value(QStringLiteral("M3")).contains(QStringLiteral("#codice#")));
        EXPECT_TRUE(texts.value(QStringLiteral("A1001")).startsWith(QStringLiteral("https://")));
    }
}

TEST(Fornitore, SmallDataSetReadsBackWithBothProcedureKinds) {
    // The same data is built twice, once for each kind of price procedure, and every read below
    // must come back alike either way.
    for (const bool selezionabile : {false, true}) {
        SCOPED_TRACE(selezionabile ? "selectable" : "executable");
        QTemporaryDir dir;
        fixtures::Dati dati = fixtures::Minimo();
        dati.proceduraSelezionabile = selezionabile;
        fixtures::Articolo a;
        a.codice = QStringLiteral("A1");
        a.gr = QStringLiteral("G1");
        a.sg = QStringLiteral("S1");
        dati.articoli.push_back(a);
        a.codice = QStringLiteral("A2");
        dati.articoli.push_back(a);
        dati.prezzi.push_back({QStringLiteral("A1"), 0, 1, 20.0, QVariant()});
        // A2 gets a price row with no value, so the procedure returns a null W_VALORE for it
        // below.
        dati.prezzi.push_back({QStringLiteral("A2"), 0, 1, QVariant(), QVariant()});
        // The discount row ties customer 1001 to group G1, which both articles carry; customer
        // 1002 has no row, so its first discount comes back null.
        dati.sconti.push_back({1001, QStringLiteral("G1"), 10.0, QVariant()});
        const QString path = fixtures::Crea(dir.path(), dati);

        db::Connection connection;
        connection.open(path);
        EXPECT_EQ(connection.databaseDialect(), 1);
        db::Statement lingue(connection, QStringLiteral("SELECT COUNT(*) FROM VELMORA_LINGUE"));
        ASSERT_TRUE(lingue.first());
        EXPECT_EQ(lingue.value(0).toInt(), 4);
        // Language 3's row holds one column per message code plus the LINGUA key, which gives the
        // expected column count.
        db::Statement riga(connection, QStringLiteral("SELECT * FROM VELMORA_LINGUE WHERE LINGUA=3"));
        ASSERT_TRUE(riga.first());
        // The 104 codes the supplier's table holds, and the program's own.
        EXPECT_EQ(riga.columnCount(), 1 + fixtures::Codici_Messaggio().size());
        EXPECT_TRUE(fixtures::Codici_Messaggio().contains(QStringLiteral("M8")));
        EXPECT_GE(fixtures::Codici_Messaggio().size(), 104);
        EXPECT_EQ(riga.value("A1").toString(), QStringLiteral("Katalog"));

        // One statement is executed three times with changed parameters, so each execute must
        // refresh the output values read after it.
        db::Statement prezzo(connection, QStringLiteral("EXECUTE PROCEDURE TROVA_PREZZO_VENDITA :CLIENTE, "
                                                        ":LISTINO, :DEPOSITO, :ARTICOLO, :CONTATTO"));
        prezzo.set(QStringLiteral("CLIENTE"), 1001);
        prezzo.set(QStringLiteral("LISTINO"), 1);
        prezzo.set(QStringLiteral("DEPOSITO"), 0);
        prezzo.set(QStringLiteral("CONTATTO"), 0);
        prezzo.set(QStringLiteral("ARTICOLO"), QStringLiteral("A1"));
        prezzo.execute();
        EXPECT_EQ(prezzo.columnCount(), 10);
        EXPECT_EQ(prezzo.columnName(0), QStringLiteral("W_VALORE"));
        EXPECT_DOUBLE_EQ(prezzo.value("W_VALORE").toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(prezzo.value("W_SCONTO_1").toDouble(), 10.0);
        EXPECT_TRUE(prezzo.value("W_SCONTO_2").isNull());
        prezzo.set(QStringLiteral("ARTICOLO"), QStringLiteral("A2"));
        prezzo.execute();
        EXPECT_TRUE(prezzo.value("W_VALORE").isNull());
        prezzo.set(QStringLiteral("CLIENTE"), 1002);
        prezzo.execute();
        EXPECT_TRUE(prezzo.value("W_SCONTO_1").isNull());
    }
}

}  // namespace
}  // namespace velmora
