#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace velmora::db {

// One step of work on a connection that becomes durable whole or not at all. It begins with a
// savepoint. commit() releases the savepoint and, for the outermost step, makes the transaction's
// work durable (commit retaining). A step that ends without commit() (an exception, an early
// return) is rolled back to its savepoint; should even that fail, the whole transaction is rolled
// back, which loses nothing else: everything before the outermost step was durable already.
//
// Steps nest: a step begun while another is open on the same connection is part of the outer
// one. Its commit() only releases its savepoint, and the outer step decides whether it lasts; its
// rollback takes back its own work alone.
class DurableStep {
public:
    // Sets the savepoint; a DatabaseError when it cannot be set, and then no step is open.
    explicit DurableStep(Connection& connection);
    // Rolls back a step that was neither committed nor rolled back; never throws.
    ~DurableStep();
    DurableStep(const DurableStep&) = delete;
    DurableStep& operator=(const DurableStep&) = delete;

    // Ends the step and keeps its work. When the savepoint cannot be released, the step is rolled
    // back; when the commit fails, the whole transaction is. Either way the DatabaseError is
    // thrown.
    void commit();
    // Ends the step and takes its work back. When that fails, the whole transaction is rolled
    // back and the DatabaseError thrown.
    void rollback();
    // True until commit() or rollback().
    bool isOpen() const { return m_open; }

private:
    void end();

    Connection& m_connection;
    int m_depth = 0;  // 1 for the outermost step
    QString m_savepoint;
    bool m_open = false;
};

}  // namespace velmora::db
