// A durable step on a real embedded database: all of it lasts, or none of it, and steps nest.
#include "platform/DurableStep.h"

#include <functional>
#include <stdexcept>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using velmora::db::Connection;
using velmora::db::DatabaseError;
using velmora::db::DurableStep;
using velmora::db::Statement;

namespace {

class DurableStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("STEP.IDB"));
        m_db.create(m_path);
        m_db.executeImmediate(QStringLiteral("CREATE TABLE RIGHE (CODICE VARCHAR(10) NOT NULL)"));
        m_db.commit();
    }

    void insert(const char* codice) {
        Statement ins(m_db, QStringLiteral("INSERT INTO RIGHE (CODICE) VALUES (:CODICE)"));
        ins.set(QStringLiteral("CODICE"), QString::fromLatin1(codice));
        ins.execute();
    }

    // The codes in the table, in order, joined by blanks.
    QString codes() {
        Statement query(m_db, QStringLiteral("SELECT CODICE FROM RIGHE ORDER BY CODICE"));
        QStringList all;
        query.open();
        while (query.next()) {
            all << query.value(0).toString();
        }
        return all.join(QLatin1Char(' '));
    }

    // What survives when this connection goes away without committing.
    QString durableCodes() {
        m_db.close(false);
        m_db.open(m_path);
        return codes();
    }

    QTemporaryDir m_dir;
    QString m_path;
    Connection m_db;
};

TEST_F(DurableStepTest, ACommittedStepLasts) {
    {
        DurableStep step(m_db);
        EXPECT_TRUE(step.isOpen());
        insert("A");
        insert("B");
        step.commit();
        EXPECT_FALSE(step.isOpen());
    }
    EXPECT_EQ(durableCodes(), QStringLiteral("A B"));
}

// However a step ends without its commit, it leaves nothing written, and what was durable before
// it stays.
TEST_F(DurableStepTest, AStepLeftWithoutCommitLeavesNothingWritten) {
    const struct {
        const char* how;
        std::function<void(DurableStep&)> end;
    } ways[] = {
        {"an exception of the program", [](DurableStep&) { throw std::runtime_error("stopped"); }},
        {"an error of the engine",
         [this](DurableStep&) { insert("MUCH TOO LONG FOR THE COLUMN"); }},
        {"an explicit rollback", [](DurableStep& step) { step.rollback(); }},
        {"leaving its scope", [](DurableStep&) {}},
    };
    insert("KEEP");
    m_db.commitRetaining();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        try {
            DurableStep step(m_db);
            insert("X1");
            insert("X2");
            EXPECT_EQ(codes(), QStringLiteral("KEEP X1 X2"));
            way.end(step);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(codes(), QStringLiteral("KEEP"));
        // The connection goes on: a later step lasts.
        DurableStep next(m_db);
        insert("Y");
        next.commit();
        EXPECT_EQ(durableCodes(), QStringLiteral("KEEP Y"));
        m_db.executeImmediate(QStringLiteral("DELETE FROM RIGHE WHERE CODICE = 'Y'"));
        m_db.commitRetaining();
    }
}

// A step inside another is part of it: its commit makes nothing durable before the outer one's,
// and its rollback takes back its own work alone.
TEST_F(DurableStepTest, NestedStepsLastWithTheOutermost) {
    {
        DurableStep outer(m_db);
        insert("O1");
        {
            DurableStep inner(m_db);
            insert("I1");
            inner.commit();
        }
        EXPECT_EQ(codes(), QStringLiteral("I1 O1"));
        // The outer step is left without its commit: the inner one's work goes with it.
    }
    EXPECT_EQ(codes(), QString());
    EXPECT_EQ(durableCodes(), QString());

    {
        DurableStep outer(m_db);
        insert("O1");
        try {
            DurableStep inner(m_db);
            insert("I1");
            throw std::runtime_error("inner step stopped");
        } catch (const std::runtime_error&) {
        }
        {
            DurableStep again(m_db);
            insert("I2");
            again.commit();
        }
        insert("O2");
        outer.commit();
    }
    EXPECT_EQ(durableCodes(), QStringLiteral("I2 O1 O2"));
}

TEST_F(DurableStepTest, AStepThatCannotBeginOpensNothing) {
    m_db.close();
    EXPECT_THROW(DurableStep step(m_db), DatabaseError);
    m_db.open(m_path);
    DurableStep step(m_db);
    insert("A");
    step.commit();
    EXPECT_EQ(durableCodes(), QStringLiteral("A"));
}

}  // namespace
