// A durable step on a real embedded database: all of it lasts, or none of it, and steps nest.
#include "platform/db/DurableStep.h"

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

    void Insert(const char* codice) {
        Statement ins(m_db, QStringLiteral("INSERT INTO RIGHE (CODICE) VALUES (:CODICE)"));
        ins.set(QStringLiteral("CODICE"), QString::fromLatin1(codice));
        ins.execute();
    }

    // The codes in the table, in order, joined by blanks.
    QString Codes() {
        Statement query(m_db, QStringLiteral("SELECT CODICE FROM RIGHE ORDER BY CODICE"));
        QStringList all;
        query.open();
        while (query.next()) {
            all << query.value(0).toString();
        }
        return all.join(QLatin1Char(' '));
    }

    // What survives when this connection goes away without committing.
    QString Durable_Codes() {
        m_db.close(false);
        m_db.open(m_path);
        return Codes();
    }

    QTemporaryDir m_dir;
    QString m_path;
    Connection m_db;
};

TEST_F(DurableStepTest, ACommittedStepLasts) {
    {
        DurableStep step(m_db);
        EXPECT_TRUE(step.isOpen());
        Insert("A");
        Insert("B");
        step.commit();
        EXPECT_FALSE(step.isOpen());
    }
    EXPECT_EQ(Durable_Codes(), QStringLiteral("A B"));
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
         [this](DurableStep&) { Insert("MUCH TOO LONG FOR THE COLUMN"); }},
        {"an explicit rollback", [](DurableStep& step) { step.rollback(); }},
        {"leaving its scope", [](DurableStep&) {}},
    };
    Insert("KEEP");
    m_db.commitRetaining();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        try {
            DurableStep step(m_db);
            Insert("X1");
            Insert("X2");
            EXPECT_EQ(Codes(), QStringLiteral("KEEP X1 X2"));
            way.end(step);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(Codes(), QStringLiteral("KEEP"));
        // The connection goes on: a later step lasts.
        DurableStep next(m_db);
        Insert("Y");
        next.commit();
        EXPECT_EQ(Durable_Codes(), QStringLiteral("KEEP Y"));
        m_db.executeImmediate(QStringLiteral("DELETE FROM RIGHE WHERE CODICE = 'Y'"));
        m_db.commitRetaining();
    }
}

// A step inside another is part of it: its commit makes nothing durable before the outer one's,
// and its rollback takes back its own work alone.
TEST_F(DurableStepTest, NestedStepsLastWithTheOutermost) {
    {
        DurableStep outer(m_db);
        Insert("O1");
        {
            DurableStep inner(m_db);
            Insert("I1");
            inner.commit();
        }
        EXPECT_EQ(Codes(), QStringLiteral("I1 O1"));
        // The outer step is left without its commit: the inner one's work goes with it.
    }
    EXPECT_EQ(Codes(), QString());
    EXPECT_EQ(Durable_Codes(), QString());

    {
        DurableStep outer(m_db);
        Insert("O1");
        try {
            DurableStep inner(m_db);
            Insert("I1");
            throw std::runtime_error("inner step stopped");
        } catch (const std::runtime_error&) {
        }
        {
            DurableStep again(m_db);
            Insert("I2");
            again.commit();
        }
        Insert("O2");
        outer.commit();
    }
    EXPECT_EQ(Durable_Codes(), QStringLiteral("I2 O1 O2"));
}

TEST_F(DurableStepTest, AStepThatCannotBeginOpensNothing) {
    m_db.close();
    EXPECT_THROW(DurableStep step(m_db), DatabaseError);
    m_db.open(m_path);
    DurableStep step(m_db);
    Insert("A");
    step.commit();
    EXPECT_EQ(Durable_Codes(), QStringLiteral("A"));
}

}  // namespace
