/*
 * Tests the Firebird wrapper: `Connection`, `Statement`, the SQL helpers `positionalSql` and
 * `tablesWritten`, and the `DatabaseError` every failure is reported as. The usual path is to
 * build a `Statement` on an open `Connection`, give its named parameters values with `set`, then
 * call `execute`, or `open`/`first`/`next`, and read columns with `value`. The `DatabaseTest`
 * fixture gives each test a new database holding the ARTICOLI table. Other tests make their own
 * database or connection to check dialect 3 numerics, dropped connections, refused transactions
 * and attachments ended from outside.
 */
#include "platform/db/Database.h"

#include <functional>
#include <limits>
#include <memory>

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velmora::db::Connection;
using velmora::db::ConnectOptions;
using velmora::db::DatabaseError;
using velmora::db::Statement;

namespace {

// Each test gets its own file, TEST.IDB, in a new temporary folder, so no test sees rows or
// objects that another test left behind.
class DatabaseTest : public ::testing::Test {
protected:
    // The folder is checked before anything else, because the database path is built from it.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("TEST.IDB"));
        // Made with default options; `NewDatabaseIsDialectOne` shows that this gives a dialect 1
        // database. The executeImmediate calls below show the connection is open after `create`.
        m_db.create(m_path);
        // NOTE uses TESTO, a text blob, and PREZZO uses NUMERICO, a double; the value tests read
        // both back through these domains.
        m_db.executeImmediate(QStringLiteral("CREATE DOMAIN TESTO AS BLOB SUB_TYPE 1"));
        m_db.executeImmediate(QStringLiteral("CREATE DOMAIN NUMERICO AS DOUBLE PRECISION"));
        m_db.executeImmediate(QStringLiteral(
            "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) NOT NULL, NOTE TESTO, PREZZO NUMERICO, QTA INTEGER, "
            "DATA DATE, STATO CHAR(1))"));
        // Committing here makes the domains and the table part of the file, so tests that close
        // and reopen `m_db` still find ARTICOLI.
        m_db.commit();
    }

    // Inserts one row with only CODICE and PREZZO, leaving the other columns null. Errors are not
    // caught, so tests can expect a `DatabaseError` from a bad code, as
    // `TooLongTextIsRefusedNotCut` does.
    void Insert(const QString& codice, const QVariant& prezzo = 1.0) {
        Statement ins(m_db,
                      QStringLiteral("INSERT INTO ARTICOLI (CODICE, PREZZO) VALUES (:CODICE, :PREZZO)"));
        ins.set(QStringLiteral("CODICE"), codice);
        ins.set(QStringLiteral("PREZZO"), prezzo);
        ins.execute();
    }

    // Members are destroyed in reverse order of declaration, so `m_db` is destroyed while the
    // temporary folder holding its file still exists.
    QTemporaryDir m_dir;
    QString m_path;
    Connection m_db;
};

TEST(PositionalSql, NamesBecomeMarksOutsideQuotesAndComments) {
    QStringList names;
    const QByteArray sql = velmora::db::positionalSql(
        QStringLiteral(
            "SELECT ':Nope', \"A:B\" FROM T -- :comment\nWHERE A = :Uno AND B = :Due /* :x */ OR C = :Uno"),
        &names);
    EXPECT_EQ(
        sql,
        QByteArray("SELECT ':Nope', \"A:B\" FROM T -- :comment\nWHERE A = ? AND B = ? /* :x */ OR C = ?"));
    // Names are listed once per mark, in order, repeats included. "Uno" appears at positions 1 and
    // 3, so one value set for it must fill both marks.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Uno")}));
}

// The default dialect is 1; `DatabaseNumbers` has to ask for dialect 3 through `ConnectOptions`.
TEST_F(DatabaseTest, NewDatabaseIsDialectOne) {
    EXPECT_EQ(m_db.databaseDialect(), 1);
}

TEST_F(DatabaseTest, ValuesRoundTripWithNullsTextBlobsAndDates) {
    Statement ins(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE, NOTE, PREZZO, QTA, DATA, STATO) "
                                       "VALUES (:CODICE, :NOTE, :PREZZO, :QTA, :DATA, :STATO)"));
    // The 70000 x's take the memo past 65535 characters, so the blob round trip is checked beyond
    // what a 16-bit length can describe. The line break, euro sign, accents and ½ check that the
    // text is converted both ways.
    const QString memo =
        QStringLiteral("Prima riga\r\nSeconda riga: 5 € più IVA, Größe ½") + QString(70000, QLatin1Char('x'));
    // The time has non-zero seconds, so a dropped time part or a rounded time would show as a
    // mismatch at the DATA check.
    const QDateTime when(QDate(2024, 3, 4), QTime(9, 5, 3));
    ins.set(QStringLiteral("CODICE"), QStringLiteral("A/1 è"));
    ins.set(QStringLiteral("NOTE"), memo);
    ins.set(QStringLiteral("PREZZO"), 12.345);
    ins.set(QStringLiteral("QTA"), 7);
    ins.set(QStringLiteral("DATA"), when);
    ins.set(QStringLiteral("STATO"), QStringLiteral("3"));
    ins.execute();
    // `affectedRows` reports the rows changed by the last `execute`: one inserted row.
    EXPECT_EQ(ins.affectedRows(), 1);
    // The same prepared statement again, now with nulls.
    ins.set(QStringLiteral("CODICE"), QStringLiteral("B"));
    // An empty `QVariant` binds SQL NULL; `set` replaces the value left over from the first row.
    ins.set(QStringLiteral("NOTE"), QVariant());
    ins.set(QStringLiteral("PREZZO"), QVariant());
    ins.set(QStringLiteral("QTA"), QVariant());
    ins.set(QStringLiteral("DATA"), QVariant());
    ins.set(QStringLiteral("STATO"), QVariant());
    ins.execute();

    // "A/1 è" sorts before "B", so the row with every column filled comes first and the row of
    // nulls comes second.
    Statement query(m_db, QStringLiteral("SELECT * FROM ARTICOLI ORDER BY CODICE"));
    query.open();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("CODICE").toString(), QStringLiteral("A/1 è"));
    EXPECT_EQ(query.value("NOTE").toString(), memo);
    EXPECT_DOUBLE_EQ(query.value("PREZZO").toDouble(), 12.345);
    EXPECT_EQ(query.value("QTA").toInt(), 7);
    EXPECT_EQ(query.value("DATA").toDateTime(), when);  // a dialect 1 DATE keeps the time of day
    EXPECT_EQ(query.value("STATO").toString(), QStringLiteral("3"));
    ASSERT_TRUE(query.next());
    // Null is checked in two ways, through `value` and through `isNull` with `columnIndex`, so
    // both must agree for every column except CODICE.
    for (const char* column : {"NOTE", "PREZZO", "QTA", "DATA", "STATO"}) {
        EXPECT_TRUE(query.value(column).isNull()) << column;
        EXPECT_TRUE(query.isNull(query.columnIndex(QString::fromLatin1(column)))) << column;
    }
    EXPECT_FALSE(query.next());
}

// `:C` occurs twice. Setting it once fills both marks, and only BB matches, so exactly one row
// comes back.
TEST_F(DatabaseTest, SameNameTwiceTakesOneValue) {
    Insert(QStringLiteral("AA"), 1.0);
    Insert(QStringLiteral("BB"), 2.0);
    Statement query(
        m_db, QStringLiteral("SELECT CODICE FROM ARTICOLI WHERE CODICE = :C OR CODICE || 'X' = :C || 'X'"));
    query.set(QStringLiteral("C"), QStringLiteral("BB"));
    ASSERT_TRUE(query.first());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("BB"));
    EXPECT_FALSE(query.next());
}

// CODICE is VARCHAR(10). Eleven characters throw instead of being shortened, while ten are stored.
TEST_F(DatabaseTest, TooLongTextIsRefusedNotCut) {
    EXPECT_THROW(Insert(QStringLiteral("ABCDEFGHIJK")), DatabaseError);
    Insert(QStringLiteral("ABCDEFGHIJ"));
    // A comparison value is never cut to the column's length either: the engine refuses it.
    Statement query(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI WHERE CODICE LIKE :S"));
    // "ABCDEFGHI%" has ten characters and fits, so LIKE finds the single stored row.
    query.set(QStringLiteral("S"), QStringLiteral("ABCDEFGHI%"));
    ASSERT_TRUE(query.first());
    EXPECT_EQ(query.value(0).toInt(), 1);
    // Eleven characters go past the column's ten, so the query fails at `first` instead of
    // comparing a shortened value.
    query.set(QStringLiteral("S"), QStringLiteral("ABCDEFGHIJZ"));
    EXPECT_THROW(query.first(), DatabaseError);
}

// The error must carry the engine's own message and the unknown name, and a non-zero `code`.
TEST_F(DatabaseTest, ErrorsCarryFirebirdText) {
    Statement query(m_db, QStringLiteral("SELECT * FROM NON_ESISTE"));
    try {
        query.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Table unknown"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("NON_ESISTE")));
        EXPECT_NE(e.code(), 0);
    }
    Statement ins(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE, QTA) VALUES (:C, :Q)"));
    ins.set(QStringLiteral("C"), QStringLiteral("X"));
    // Text that is not a number, bound to the INTEGER column QTA, fails when the statement is
    // executed.
    ins.set(QStringLiteral("Q"), QStringLiteral("dodici"));
    EXPECT_THROW(ins.execute(), DatabaseError);
}

// Zero-padding to four digits makes text order match number order, so the codes run C0000 to C0499
// in ORDER BY CODICE.
TEST_F(DatabaseTest, CursorFetchesOnDemandAndStatementsSurviveReconnect) {
    Statement ins(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE) VALUES (:C)"));
    for (int i = 0; i < 500; ++i) {
        ins.set(QStringLiteral("C"), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));
        ins.execute();
    }
    Statement query(m_db, QStringLiteral("SELECT CODICE FROM ARTICOLI WHERE CODICE >= :S ORDER BY CODICE"));
    query.set(QStringLiteral("S"), QStringLiteral("C0250"));
    // The cursor starts at C0250, the first code that is not below the parameter.
    query.open();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("C0250"));
    // Commit retaining keeps the open cursor usable.
    m_db.commitRetaining();
    // The cursor carries on with the next row after the commit.
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("C0251"));

    // `close(true)` commits, as `CloseCommitsAndRollbackDiscards` shows, and it closes every
    // cursor of the connection. The `Statement` object itself remains and can still be used.
    m_db.close(true);
    EXPECT_FALSE(query.isCursorOpen());
    m_db.open(m_path);
    query.set(QStringLiteral("S"), QStringLiteral("C0499"));
    // The same statement, with a new parameter value, runs again on the reopened connection;
    // `first` opens its cursor again.
    ASSERT_TRUE(query.first());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("C0499"));
    // C0499 is the last code, so there is no second row.
    EXPECT_FALSE(query.next());
}

// KEEP is kept by the commit in `close(true)`, while DROP is undone by `rollback`, which leaves
// one row.
TEST_F(DatabaseTest, CloseCommitsAndRollbackDiscards) {
    Insert(QStringLiteral("KEEP"));
    m_db.close(true);
    m_db.open(m_path);
    Insert(QStringLiteral("DROP"));
    m_db.rollback();
    Statement count(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI"));
    ASSERT_TRUE(count.first());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

// A file of 64 KiB of 'Z' is not a database. Opening it throws, the connection stays closed, and
// the file is not deleted.
TEST(DatabaseOpen, DamagedOrMissingFileIsAClearError) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("DATI.IDB"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64 * 1024, 'Z'));
    file.close();
    Connection db;
    EXPECT_THROW(db.open(damaged), DatabaseError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(QFile::exists(damaged));
    // Before an attachment exists, error texts name files in the system's encoding.
    try {
        // The folder "città" does not exist. The message must still show the accented path
        // correctly, which is what the existing comment above describes.
        db.open(dir.filePath(QStringLiteral("città/MANCA.IDB")));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("città/MANCA.IDB"))) << e.text().toStdString();
    }
    EXPECT_FALSE(db.isOpen());
}

}  // namespace

namespace {

// `EXPECT_TRUE` and not `ASSERT_TRUE`, because gtest's fatal assertions can only be used in
// functions that return void.
int Count_Rows(Connection& db, const QString& sql) {
    Statement query(db, sql);
    EXPECT_TRUE(query.first());
    return query.value(0).toInt();
}

// Other user attachments to the database of `db`: a leaked attachment shows here.
int Other_Attachments(Connection& db) {
    // `MON$SYSTEM_FLAG = 0` leaves out the engine's own attachments, and `CURRENT_CONNECTION`
    // leaves out the one making this query.
    return Count_Rows(db, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                        "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
}

// Three statements in three states: one with an open cursor, one prepared, and one never prepared.
// The connection is destroyed while all three still exist.
TEST(DatabaseLifetime, StatementOutlivingItsConnectionIsDetached) {
    QTemporaryDir dir;
    auto db = std::make_unique<Connection>();
    db->create(dir.filePath(QStringLiteral("L.IDB")));
    db->executeImmediate(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    db->commit();
    auto withCursor = std::make_unique<Statement>(*db, QStringLiteral("SELECT A FROM T"));
    withCursor->open();
    auto prepared = std::make_unique<Statement>(*db, QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
    prepared->prepare();
    Statement never(*db, QStringLiteral("SELECT A FROM T WHERE A = :A"));
    EXPECT_TRUE(never.hasConnection());
    // From here on each statement outlives its connection; it must report this as an error and
    // must not crash.
    db.reset();

    for (Statement* statement : {withCursor.get(), prepared.get(), &never}) {
        SCOPED_TRACE(statement->sql().toStdString());
        EXPECT_FALSE(statement->hasConnection());
        EXPECT_FALSE(statement->isCursorOpen());
        const auto detached = [](const DatabaseError& e) {
            return e.text().contains(QStringLiteral("connection no longer exists"));
        };
        // Every operation that needs the database must throw a `DatabaseError` whose text says the
        // connection no longer exists.
        for (const auto& use : std::initializer_list<std::function<void()>>{
                 [&] { statement->prepare(); }, [&] { statement->execute(); }, [&] { statement->open(); },
                 [&] { statement->next(); }, [&] { statement->first(); }, [&] { statement->columnCount(); },
                 [&] { statement->affectedRows(); }}) {
            try {
                use();
                ADD_FAILURE() << "a detached statement was used without an error";
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(detached(e)) << e.text().toStdString();
            }
        }
        // Values and names stay readable without the database.
        EXPECT_NO_THROW(statement->clearParameters());
    }
    // The two statements are destroyed only after their connection is gone, so destroying a
    // detached statement is checked too.
    withCursor.reset();
    prepared.reset();
}

// A bare `?` cannot be given a value by name, so `execute` and `open` refuse it with a message
// quoting the mark. This holds even when the statement also has a named mark.
TEST_F(DatabaseTest, UnnamedParameterMarksAreAClearError) {
    const char* texts[] = {
        "SELECT CODICE FROM ARTICOLI WHERE CODICE = ?",
        "SELECT CODICE FROM ARTICOLI WHERE CODICE = :C OR STATO = ?",
        "INSERT INTO ARTICOLI (CODICE) VALUES (?)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Statement statement(m_db, QString::fromLatin1(text));
        // `parameterNames` lists only the named marks; giving all of them a value still leaves the
        // bare `?` empty.
        for (const QString& name : statement.parameterNames()) {
            statement.set(name, QStringLiteral("X"));
        }
        try {
            statement.execute();
            FAIL() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("\"?\""))) << e.text().toStdString();
        }
        EXPECT_THROW(statement.open(), DatabaseError);
    }
    // None of the refused inserts stored a row.
    EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI")), 0);
    // A question mark inside quotes is text, not a parameter.
    Statement quoted(m_db, QStringLiteral("SELECT '?', CAST(:S AS VARCHAR(5)) FROM RDB$DATABASE"));
    quoted.set(QStringLiteral("S"), QStringLiteral("!"));
    ASSERT_TRUE(quoted.first());
    EXPECT_EQ(quoted.value(0).toString() + quoted.value(1).toString(), QStringLiteral("?!"));
}

TEST_F(DatabaseTest, ErrorTextsKeepAccentedLetters) {
    // The unique index makes the second insert of the same code fail with a message that quotes
    // the key value.
    m_db.executeImmediate(QStringLiteral("CREATE UNIQUE INDEX ARTICOLI_CODICE ON ARTICOLI (CODICE)"));
    m_db.commit();
    Insert(QStringLiteral("caffè"));
    try {
        Insert(QStringLiteral("caffè"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("'caffè'"))) << e.text().toStdString();
        // `QString::fromStdString` reads UTF-8, so `what()` must hold the accented text as UTF-8,
        // just as `text()` does.
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("'caffè'")));
    }
}

// Each case holds a character that the database's code page cannot store. The message names
// exactly that character, even after storable ones such as the euro sign. A character outside the
// basic plane is named as one whole character.
TEST_F(DatabaseTest, TextTheCodePageCannotHoldIsRefused) {
    struct Case {
        const char* what;
        QString codice;
        QString note;
        QString character;
    };
    const Case cases[] = {
        {"text parameter", QStringLiteral("Łódź"), QString(), QStringLiteral("Ł")},
        {"text blob", QStringLiteral("X"), QStringLiteral("Città di Łódź"), QStringLiteral("Ł")},
        {"after a euro sign", QStringLiteral("€ ok Ж"), QString(), QStringLiteral("Ж")},
        {"outside the basic plane", QStringLiteral("a\U0001D11Eb"), QString(), QStringLiteral("\U0001D11E")},
    };
    Statement ins(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE, NOTE) VALUES (:CODICE, :NOTE)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ins.set(QStringLiteral("CODICE"), c.codice);
        // A null `note` binds SQL NULL, so only CODICE can cause the refusal in the cases without
        // one.
        ins.set(QStringLiteral("NOTE"), c.note.isNull() ? QVariant() : QVariant(c.note));
        try {
            ins.execute();
            FAIL() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(
                e.text(),
                QStringLiteral("Text contains \"%1\", which the database cannot store").arg(c.character));
        }
        // A refused row leaves nothing behind, including when only the blob was at fault.
        EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI")), 0);
    }
    // The same statement still works with text the code page holds.
    ins.set(QStringLiteral("CODICE"), QStringLiteral("€ ÀÿŒ"));
    ins.set(QStringLiteral("NOTE"), QStringLiteral("Größe ½ – “ok”"));
    ins.execute();
    Statement query(m_db, QStringLiteral("SELECT CODICE, NOTE FROM ARTICOLI"));
    ASSERT_TRUE(query.first());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("€ ÀÿŒ"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("Größe ½ – “ok”"));

    // A lookup with such text stores nothing: it simply finds nothing.
    Statement lookup(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI WHERE CODICE = :C OR NOTE LIKE :N"));
    lookup.set(QStringLiteral("C"), QStringLiteral("€ ÀÿŒ Ж"));
    lookup.set(QStringLiteral("N"), QStringLiteral("%Größe ½ Ж%"));
    ASSERT_TRUE(lookup.first());
    EXPECT_EQ(lookup.value(0).toInt(), 0);
    // An update or a procedure may store its parameters: refused like an insert.
    Statement update(m_db, QStringLiteral("UPDATE ARTICOLI SET NOTE = :N WHERE CODICE = :C"));
    update.set(QStringLiteral("C"), QStringLiteral("€ ÀÿŒ"));
    update.set(QStringLiteral("N"), QStringLiteral("Łódź"));
    EXPECT_THROW(update.execute(), DatabaseError);

    // Text in the statement itself is held to the same rule.
    EXPECT_THROW(m_db.executeImmediate(QStringLiteral("INSERT INTO ARTICOLI (CODICE) VALUES ('Łódź')")),
                 DatabaseError);
    // A statement prepared from the same SQL text is refused in the same way as
    // `executeImmediate`. The count stays at the one row stored at the end of the loop.
    Statement literal(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE) VALUES ('Łódź')"));
    EXPECT_THROW(literal.execute(), DatabaseError);
    EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI")), 1);
}

// Exact numerics are stored as scaled integers: NUMERIC(4,2) as SMALLINT, NUMERIC(9,2) as
// INTEGER, NUMERIC(18,2) as BIGINT (dialect 3 only).
TEST(DatabaseNumbers, ScaledValuesThatDoNotFitAreRefused) {
    // Dialect 3 is asked for, because only there is NUMERIC(18,2) held in a BIGINT.
    QTemporaryDir dir;
    Connection db;
    ConnectOptions options;
    options.dialect = 3;
    db.create(dir.filePath(QStringLiteral("N.IDB")), options);
    db.executeImmediate(QStringLiteral("CREATE TABLE N (S NUMERIC(4,2), L NUMERIC(9,2), B NUMERIC(18,2))"));
    db.commit();

    struct Case {
        const char* column;
        QVariant value;
        bool fits;
        double stored;
    };
    const qlonglong twoTo62 = qlonglong(1) << 62;  // times 100 wraps a 64-bit integer to 0
    // With scale 2 each value is multiplied by 100. For S: 327.67 gives 32767, the SMALLINT
    // maximum, and -327.68 gives -32768, the minimum. 327.68 gives 32768, which overflows, and 400
    // gives 40000. For L: 21474836.47 gives 2147483647, while 21474837 gives 2147483700, which is
    // too large. For B: ...758 times 100 is 9223372036854775800, which fits, while ...759 gives
    // 9223372036854775900, which does not. 1e17, infinity and the largest unsigned value are all
    // too large.
    const Case cases[] = {
        {"S", 327.67, true, 327.67},
        {"S", -327.68, true, -327.68},
        {"S", 327.68, false, 0},
        {"S", 400, false, 0},
        {"L", 21474836.47, true, 21474836.47},
        {"L", 21474837, false, 0},
        {"L", twoTo62, false, 0},
        {"B", qlonglong(92233720368547758), true, 92233720368547758.0},
        {"B", QStringLiteral("92233720368547758"), true, 92233720368547758.0},
        {"B", twoTo62, false, 0},
        {"B", QStringLiteral("92233720368547759"), false, 0},
        {"B", 1e17, false, 0},
        {"B", std::numeric_limits<double>::infinity(), false, 0},
        {"B", std::numeric_limits<qulonglong>::max(), false, 0},
    };
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(column, c.value.toString()).toStdString());
        Statement ins(db, QStringLiteral("INSERT INTO N (%1) VALUES (:V)").arg(column));
        ins.set(QStringLiteral("V"), c.value);
        if (c.fits) {
            ins.execute();
            Statement query(db, QStringLiteral("SELECT %1 FROM N").arg(column));
            ASSERT_TRUE(query.first());
            EXPECT_DOUBLE_EQ(query.value(0).toDouble(), c.stored);
            // The table is emptied, because the next fitting case reads its value with `first` and
            // would otherwise see an earlier row.
            db.executeImmediate(QStringLiteral("DELETE FROM N"));
        } else {
            try {
                ins.execute();
                ADD_FAILURE() << "stored without an error";
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("numeric overflow"))) << e.text().toStdString();
            }
            // A refused value leaves no row.
            EXPECT_EQ(Count_Rows(db, QStringLiteral("SELECT COUNT(*) FROM N")), 0);
        }
    }
}

// The trigger refuses to start a transaction for user REFUSED, or once the session context REFUSE
// is '1'.
TEST_F(DatabaseTest, FailedTransactionStartLeavesTheConnectionClosed) {
    m_db.executeImmediate(QStringLiteral("CREATE EXCEPTION NO_START 'transactions refused here'"));
    m_db.executeImmediate(QStringLiteral(
        "CREATE TRIGGER NO_START_T ON TRANSACTION START AS BEGIN "
        "IF (CURRENT_USER = 'REFUSED' OR RDB$GET_CONTEXT('USER_SESSION', 'REFUSE') = '1') THEN "
        "EXCEPTION NO_START; END"));
    m_db.commit();

    // At open: the attachment is made, its transaction is refused.
    Connection refused;
    ConnectOptions options;
    options.user = QStringLiteral("REFUSED");
    try {
        // Opening makes the attachment first and then fails when the transaction starts.
        refused.open(m_path, options);
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("transactions refused here"))) << e.text().toStdString();
    }
    EXPECT_FALSE(refused.isOpen());
    // No attachment is left behind by the failed open.
    EXPECT_EQ(Other_Attachments(m_db), 0);
    refused.open(m_path);
    EXPECT_TRUE(refused.isOpen());
    refused.close();

    // After a commit: the work is committed, the next transaction is refused.
    Insert(QStringLiteral("KEPT"));
    Statement refuse(
        m_db, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'REFUSE', '1') FROM RDB$DATABASE"));
    ASSERT_TRUE(refuse.first());
    EXPECT_THROW(m_db.commit(), DatabaseError);
    EXPECT_FALSE(m_db.isOpen());
    EXPECT_THROW(m_db.commitRetaining(), DatabaseError);
    // Closing a connection that is already closed does not throw.
    EXPECT_NO_THROW(m_db.close(true));
    m_db.open(m_path);
    EXPECT_EQ(Other_Attachments(m_db), 0);
    EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI WHERE CODICE = 'KEPT'")), 1);
}

// The context is per transaction, so only the transaction that set it is refused at commit.
TEST_F(DatabaseTest, FailedFinalCommitIsReportedAfterTheAttachmentIsReleased) {
    m_db.executeImmediate(QStringLiteral("CREATE EXCEPTION NO_COMMIT 'commit refused here'"));
    m_db.executeImmediate(QStringLiteral(
        "CREATE TRIGGER NO_COMMIT_T ON TRANSACTION COMMIT AS BEGIN "
        "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE') = '1') THEN EXCEPTION NO_COMMIT; END"));
    m_db.commit();
    Insert(QStringLiteral("LOST"));
    Statement refuse(
        m_db, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE', '1') FROM RDB$DATABASE"));
    ASSERT_TRUE(refuse.first());
    try {
        // The final commit fails. The error is thrown only after the attachment has been released,
        // as the checks after reopening show.
        m_db.close(true);
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("commit refused here"))) << e.text().toStdString();
    }
    EXPECT_FALSE(m_db.isOpen());
    m_db.open(m_path);
    EXPECT_EQ(Other_Attachments(m_db), 0);
    // The refused commit stored nothing, so LOST is gone.
    EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI")), 0);
}

// The engine ends an attachment from outside (an administrator, a shutdown): every later call
// is a DatabaseError, the connection closes cleanly and opens again.
TEST_F(DatabaseTest, LostAttachmentGivesOnlyDatabaseErrors) {
    Insert(QStringLiteral("A"));
    Insert(QStringLiteral("B"));
    // Commit retaining makes A and B durable before the attachment is taken away.
    m_db.commitRetaining();
    Statement query(m_db, QStringLiteral("SELECT CODICE, NOTE FROM ARTICOLI"));
    ASSERT_TRUE(query.first());
    Statement ins(m_db, QStringLiteral("INSERT INTO ARTICOLI (CODICE, NOTE) VALUES (:C, :N)"));
    ins.prepare();
    {
        Connection admin;
        admin.open(m_path);
        // Deleting from `MON$ATTACHMENTS` ends every user attachment except `admin`'s own, and
        // `m_db`'s is one of them.
        admin.executeImmediate(
            QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                           "MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        admin.close(true);
    }
    ins.set(QStringLiteral("C"), QStringLiteral("C"));
    ins.set(QStringLiteral("N"), QStringLiteral("memo"));
    EXPECT_THROW(ins.execute(), DatabaseError);
    EXPECT_THROW(query.next(), DatabaseError);
    EXPECT_THROW(query.open(), DatabaseError);
    // A statement built on the lost connection fails in the same way.
    EXPECT_THROW(Statement(m_db, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).first(), DatabaseError);
    EXPECT_THROW(m_db.executeImmediate(QStringLiteral("DELETE FROM ARTICOLI")), DatabaseError);
    EXPECT_THROW(m_db.commitRetaining(), DatabaseError);
    EXPECT_THROW(m_db.databaseDialect(), DatabaseError);
    try {
        m_db.close(true);
    } catch (const DatabaseError&) {
        // Ending a lost attachment may be reported; it must not be anything but a DatabaseError.
    }
    EXPECT_FALSE(m_db.isOpen());
    m_db.open(m_path);
    // Both rows survive, because they were committed before the attachment was lost.
    EXPECT_EQ(Count_Rows(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI")), 2);
    // The old `query` object works again on the reopened connection.
    ASSERT_TRUE(query.first());
}

}  // namespace

namespace {

// Transaction statements run as plain statements end the connection's transaction: the
// connection carries on with a new one.
TEST_F(DatabaseTest, TransactionStatementsRunImmediatelyKeepTheConnectionUsable) {
    Insert(QStringLiteral("COMMITTED"));
    Statement query(m_db, QStringLiteral("SELECT CODICE FROM ARTICOLI"));
    ASSERT_TRUE(query.first());
    // Ending the transaction with a COMMIT statement closes the cursor, but the connection stays
    // open and goes on with a new transaction.
    m_db.executeImmediate(QStringLiteral("COMMIT"));
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_FALSE(query.isCursorOpen());
    Insert(QStringLiteral("UNDONE"));
    // UNDONE is discarded by the ROLLBACK statement.
    m_db.executeImmediate(QStringLiteral("ROLLBACK"));
    // Firebird starts a transaction this way only when none is open: an error, nothing more.
    EXPECT_THROW(m_db.executeImmediate(QStringLiteral("SET TRANSACTION READ COMMITTED")), DatabaseError);
    Insert(QStringLiteral("RETAINED"));
    // RETAINED is committed here, so the rollback that follows has nothing left to discard.
    m_db.commitRetaining();
    m_db.rollback();
    m_db.close(true);
    m_db.open(m_path);
    Statement codes(m_db, QStringLiteral("SELECT LIST(CODICE, ',') FROM ARTICOLI"));
    ASSERT_TRUE(codes.first());
    // Only the two committed codes are in the file after the reopen.
    EXPECT_EQ(codes.value(0).toString(), QStringLiteral("COMMITTED,RETAINED"));
}

}  // namespace

namespace {

// For INSERT, UPDATE, UPDATE OR INSERT, DELETE and MERGE the result is just the target table:
// uppercased unless quoted, and found past a leading comment. Names in values, strings and
// parameters are ignored. SELECT gives an empty list. Any other statement gives every bare word,
// but not its strings or parameters.
TEST(TablesWritten, TheTargetOfAWriteAndEveryNameOfAnythingElse) {
    struct Caso {
        const char* sql;
        QStringList attese;
    };
    const Caso casi[] = {
        {"SELECT * FROM LISTINO WHERE CODICE = :C", {}},
        {"  select x from listino", {}},
        {"INSERT INTO LISTINO (CODICE) SELECT ARTICOLO FROM T_AN7", {"LISTINO"}},
        {"insert into listino values (1)", {"LISTINO"}},
        {"UPDATE LISTINO\nSET PREFERITI = 'T'\nWHERE CODICE = :CODICE", {"LISTINO"}},
        {"UPDATE OR INSERT INTO ORDINI (PROGR) VALUES (:LISTINO)", {"ORDINI"}},
        {"DELETE FROM LISTINO", {"LISTINO"}},
        {"MERGE INTO \"Listino\" USING X ON 1=1 WHEN MATCHED THEN DELETE", {"Listino"}},
        {"-- a note\nDELETE FROM ORDINI WHERE CODICE = 'LISTINO'", {"ORDINI"}},
        {"DROP TABLE LISTINO", {"DROP", "TABLE", "LISTINO"}},
        {"EXECUTE PROCEDURE TROVA_PREZZO :LISTINO, 'LISTINO'", {"EXECUTE", "PROCEDURE", "TROVA_PREZZO"}},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(velmora::db::tablesWritten(QString::fromUtf8(caso.sql)), caso.attese) << caso.sql;
    }
}

// `changeStamp` finds the table whatever the case of its name, and an insert advances the stamp.
TEST_F(DatabaseTest, ChangeStampsMoveWithWritesToTheirTableOnly) {
    const quint64 articoli = m_db.changeStamp(QStringLiteral("articoli"));
    Insert(QStringLiteral("A1"));
    const quint64 dopo = m_db.changeStamp(QStringLiteral("ARTICOLI"));
    EXPECT_GT(dopo, articoli);
    Statement leggi(m_db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI"));
    ASSERT_TRUE(leggi.first());
    leggi.closeCursor();
    m_db.executeImmediate(QStringLiteral("CREATE TABLE ALTRA (X INTEGER)"));
    m_db.commitRetaining();
    // Creating another table and committing does not move ARTICOLI's stamp.
    EXPECT_EQ(m_db.changeStamp(QStringLiteral("ARTICOLI")), dopo);
    m_db.rollback();
    // A rollback advances the stamp, even though the insert had already been committed by
    // `commitRetaining`.
    EXPECT_GT(m_db.changeStamp(QStringLiteral("ARTICOLI")), dopo);
}

// A CHAR of character set OCTETS keeps its trailing blank bytes in both `value` and `bytes`, while
// an ordinary CHAR(4) comes back as just "B".
TEST_F(DatabaseTest, BinaryTextKeepsItsTrailingBlankBytes) {
    Statement chiave(m_db, QStringLiteral("SELECT CAST(x'41202020' AS CHAR(4) CHARACTER SET OCTETS), "
                                          "CAST('B  ' AS CHAR(4)) FROM RDB$DATABASE"));
    ASSERT_TRUE(chiave.first());
    EXPECT_EQ(chiave.value(0).toByteArray(), QByteArray("A   "));
    EXPECT_EQ(chiave.bytes(0), QByteArrayView("A   "));
    EXPECT_EQ(chiave.value(1).toString(), QStringLiteral("B"));
    EXPECT_EQ(chiave.bytes(1), QByteArrayView("B"));
}

}  // namespace
