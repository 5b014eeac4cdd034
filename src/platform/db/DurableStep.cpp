#include "platform/db/DurableStep.h"

#include <stdexcept>

#include <QHash>
#include <QMutex>

namespace velmora::db {

namespace {

// The steps open on each connection, nested: a step begun while another is open is part of it.
QMutex openStepsLock;
QHash<const Connection*, int> openSteps;

int openStepsOn(const Connection& connection) {
    QMutexLocker lock(&openStepsLock);
    return openSteps.value(&connection);
}

void countStep(const Connection& connection, int change) {
    QMutexLocker lock(&openStepsLock);
    const int open = openSteps.value(&connection) + change;
    if (open > 0) {
        openSteps.insert(&connection, open);
    } else {
        openSteps.remove(&connection);
    }
}

}  // namespace

DurableStep::DurableStep(Connection& connection)
    : m_connection(connection),
      m_depth(openStepsOn(connection) + 1),
      m_savepoint(QStringLiteral("DURABLE_STEP_%1").arg(m_depth)) {
    m_connection.executeImmediate(QStringLiteral("SAVEPOINT ") + m_savepoint);
    countStep(m_connection, +1);
    m_open = true;
}

DurableStep::~DurableStep() {
    if (!m_open) {
        return;
    }
    try {
        rollback();
    } catch (...) {
        // A destructor cannot report; when the savepoint could not be rolled back to, the whole
        // transaction was.
    }
}

void DurableStep::end() {
    m_open = false;
    countStep(m_connection, -1);
}

void DurableStep::commit() {
    if (!m_open) {
        throw std::logic_error("DurableStep::commit on a step that has ended");
    }
    try {
        m_connection.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } catch (const DatabaseError&) {
        try {
            rollback();
        } catch (const DatabaseError&) {
            // The whole transaction went back instead; the release's error is the one to report.
        }
        throw;
    }
    end();
    if (m_depth > 1) {
        return;
    }
    try {
        m_connection.commitRetaining();
    } catch (const DatabaseError&) {
        try {
            m_connection.rollback();
        } catch (const DatabaseError&) {
            // Nothing more can be done here; the first error is the one to report.
        }
        throw;
    }
}

void DurableStep::rollback() {
    if (!m_open) {
        return;
    }
    end();
    try {
        m_connection.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_connection.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } catch (const DatabaseError&) {
        try {
            m_connection.rollback();
        } catch (const DatabaseError&) {
            // Nothing more can be done here; the first error is the one to report.
        }
        throw;
    }
}

}  // namespace velmora::db
