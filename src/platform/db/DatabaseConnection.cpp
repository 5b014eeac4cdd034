// The connection: one attachment and its transaction.

#include <algorithm>
#include <optional>

#include <QDir>
#include <QtGlobal>

#include <firebird/Interface.h>

#include "platform/db/Database.h"
#include "platform/db/DatabaseValues.h"
#include "platform/db/FirebirdCall.h"

namespace velmora::db {

using namespace Firebird;
using detail::ErrorTexts;
using detail::FirebirdOwned;
using detail::FirebirdRef;
using detail::Status;

namespace {

// Being noexcept, it keeps any error from the detach away from a caller that is already handling
// another failure or giving the attachment up.
void detachQuietly(IMaster* master, FirebirdRef<IAttachment>& attachment) noexcept {
    detail::endQuietly(master, attachment, [](IAttachment* a, ThrowStatusWrapper* s) { a->detach(s); });
}

void rollbackQuietly(IMaster* master, FirebirdRef<ITransaction>& transaction) noexcept {
    detail::endQuietly(master, transaction, [](ITransaction* t, ThrowStatusWrapper* s) { t->rollback(s); });
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    try {
        // close(true) commits, so a connection destroyed without an explicit close keeps its work.
        close(true);
    } catch (const DatabaseError& e) {
        // A destructor cannot report to the caller; an explicit close() does.
        qWarning("Closing the database %s failed: %s", qUtf8Printable(m_path), qUtf8Printable(e.text()));
    } catch (...) {
        qWarning("Closing the database %s failed", qUtf8Printable(m_path));
    }
    // The statements that outlive this connection are detached: using them is an error, and
    // destroying them no longer reaches back here.
    for (Statement* statement : m_statements) {
        statement->m_connection = nullptr;
    }
}

void Connection::create(const QString& path, const ConnectOptions& options, int pageSize) {
    attach(path, options, true, pageSize);
}

void Connection::open(const QString& path, const ConnectOptions& options) {
    attach(path, options, false, 0);
}

void Connection::attach(const QString& path, const ConnectOptions& options, bool createNew, int pageSize) {
    // Opening over an open connection first commits and closes the old one, releasing its
    // statements.
    close(true);
    m_client = Client::load(options.clientLibrary);
    m_options = options;
    IMaster* master = m_client->master();
    IUtil* util = m_client->util();
    FirebirdRef<IAttachment> attachment;
    try {
        Status status(master);
        const FirebirdOwned<IXpbBuilder> dpb(util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, options.user.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, options.password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, options.charset.toUtf8().constData());
        // Embedded only: never look for a server.
        dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
        // Dialect, page size and forced writes only matter when the file is made; an existing file
        // keeps its own settings.
        if (createNew) {
            dpb->insertInt(&status, isc_dpb_sql_dialect, options.dialect);
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
            dpb->insertInt(&status, isc_dpb_force_write, 1);
        }
        // The engine receives the path with native separators, in the local 8-bit encoding.
        const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char* buffer = dpb->getBuffer(&status);
        attachment.reset(
            createNew ? m_client->provider()->createDatabase(&status, file.constData(), length, buffer)
                      : m_client->provider()->attachDatabase(&status, file.constData(), length, buffer));
    } catch (const FbException& e) {
        throw detail::toError(util, e, ErrorTexts::System);
    }
    try {
        Status status(master);
        // The new attachment stays in a local until its transaction exists, so a failure here
        // leaves m_attachment null and isOpen() false.
        m_transaction.reset(attachment->startTransaction(&status, 0, nullptr));
    } catch (const FbException& e) {
        // Without its transaction the attachment is of no use: let the engine close the file.
        const DatabaseError error = detail::toError(util, e, ErrorTexts::Connection);
        detachQuietly(master, attachment);
        throw error;
    }
    m_attachment = std::move(attachment);
    m_path = path;
    // The new generation tells statements prepared on an earlier attachment that they must be
    // prepared again. everythingChanged outdates every stamp read before.
    ++m_generation;
    everythingChanged();
}

void Connection::requireOpen() const {
    // Both handles are needed; either one being null means the connection is closed.
    if (!m_attachment || !m_transaction) {
        throw DatabaseError(QStringLiteral("The database is not open"));
    }
}

void Connection::startTransaction() {
    IMaster* master = m_client->master();
    try {
        Status status(master);
        m_transaction.reset(m_attachment->startTransaction(&status, 0, nullptr));
    } catch (const FbException& e) {
        const DatabaseError error = detail::toError(m_client->util(), e, ErrorTexts::Connection);
        // The attachment cannot go on without a transaction, so it is given up and the connection
        // left closed before the error is reported.
        abandon();
        throw error;
    }
}

// Gives up the attachment after a failure that leaves it of no use: the statements are released,
// the transaction rolled back and the attachment detached, as far as the engine still lets us.
void Connection::abandon() noexcept {
    // Statements go first, since their handles belong to the attachment about to be detached.
    releaseStatements();
    IMaster* master = m_client->master();
    rollbackQuietly(master, m_transaction);
    detachQuietly(master, m_attachment);
    // As in close, statements and anything cached from stamps see that everything may have
    // changed.
    ++m_generation;
    everythingChanged();
}

void Connection::releaseStatements() {
    // The loop runs over a copy, so a statement that changes the set while releasing does not
    // disturb the iteration.
    const std::set<Statement*> statements = m_statements;
    for (Statement* statement : statements) {
        statement->release();
    }
}

void Connection::close(bool commit) {
    // Closing a closed connection does nothing, which lets attach and the destructor call it
    // unconditionally.
    if (!m_attachment) {
        return;
    }
    releaseStatements();
    IMaster* master = m_client->master();
    IUtil* util = m_client->util();
    std::optional<DatabaseError> failure;
    if (m_transaction) {
        try {
            Status status(master);
            if (commit) {
                m_transaction->commit(&status);
            } else {
                m_transaction->rollback(&status);
            }
            // Commit and rollback give the reference back themselves.
            (void)m_transaction.release();
        } catch (const FbException& e) {
            // The first failure is kept and thrown only at the end, after the attachment is
            // released, so no handle stays held.
            failure = detail::toError(util, e, ErrorTexts::Connection);
            rollbackQuietly(master, m_transaction);
        }
    }
    try {
        Status status(master);
        m_attachment->detach(&status);
        (void)m_attachment.release();
    } catch (const FbException& e) {
        // A failed detach still drops the reference, so isOpen() turns false and the connection
        // counts as closed.
        m_attachment.reset();
        if (!failure) {
            failure = detail::toError(util, e, ErrorTexts::Connection);
        }
    }
    ++m_generation;
    everythingChanged();
    if (failure) {
        throw *failure;
    }
}

void Connection::commitRetaining() {
    requireOpen();
    // Stamps are not moved here: the transaction goes on, and the writes were already noted when
    // their statements ran.
    detail::translated(m_client->util(), [&] {
        Status status(m_client->master());
        m_transaction->commitRetaining(&status);
    });
}

void Connection::commit() {
    endTransaction(true);
}

void Connection::rollback() {
    endTransaction(false);
}

void Connection::endTransaction(bool commit) {
    requireOpen();
    // A rollback undoes writes; either way the cursors close.
    everythingChanged();
    // Cursors are closed before the transaction ends, since they belong to it.
    for (Statement* statement : m_statements) {
        statement->closeCursor();
    }
    detail::translated(m_client->util(), [&] {
        Status status(m_client->master());
        if (commit) {
            m_transaction->commit(&status);
        } else {
            m_transaction->rollback(&status);
        }
        (void)m_transaction.release();
    });
    // If no new transaction can start, startTransaction abandons the attachment and the connection
    // is left closed.
    startTransaction();
}

void Connection::executeImmediate(const QString& sql) {
    requireOpen();
    const QByteArray text = detail::encodeText(sql);
    // The engine may hand back a different transaction than the one it was given. Comparing before
    // and after tells whether the statement touched the transaction.
    ITransaction* const before = m_transaction.get();
    ITransaction* const after = detail::translated(m_client->util(), [&] {
        Status status(m_client->master());
        return m_attachment->execute(&status, before, static_cast<unsigned>(text.size()), text.constData(),
                                     static_cast<unsigned>(m_options.dialect), nullptr, nullptr, nullptr,
                                     nullptr);
    });
    // The tables the text writes get a fresh stamp even when the same statement also ended the
    // transaction.
    noteWrites(tablesWritten(sql));
    if (after == before) {
        return;
    }
    everythingChanged();
    // The statement ended the transaction (COMMIT, ROLLBACK) or began another (SET TRANSACTION).
    // Firebird has then given back our reference to the old one itself, and hands us the new
    // one, if any. Cursors of the old transaction are gone with it.
    (void)m_transaction.release();
    for (Statement* statement : m_statements) {
        statement->closeCursor();
    }
    // A null result means no transaction is active any more. A new one is started so the
    // connection stays usable.
    if (after) {
        m_transaction.reset(after);
    } else {
        startTransaction();
    }
}

quint64 Connection::changeStamp(const QString& table) const {
    // A table's stamp is the later of its own last write and the last time everything changed.
    // With m_changedAll at 5 and the table at 7, the stamp is 7; a commit then makes m_changedAll
    // 8, so the stamp becomes 8.
    return std::max(m_changedAll, m_changedTable.value(table.toUpper()));
}

void Connection::noteWrites(const QStringList& tables) {
    if (tables.isEmpty()) {
        return;
    }
    // All tables written by one statement share one tick of the clock, which also orders them
    // against everythingChanged.
    const quint64 now = ++m_changeClock;
    for (const QString& table : tables) {
        m_changedTable.insert(table, now);
    }
}

int Connection::databaseDialect() {
    requireOpen();
    const unsigned char items[] = {isc_info_db_sql_dialect, isc_info_end};
    unsigned char answer[32] = {};
    detail::translated(m_client->util(), [&] {
        Status status(m_client->master());
        m_attachment->getInfo(&status, sizeof items, items, sizeof answer, answer);
    });
    // When the answer lacks the dialect item, dialect 1 is assumed.
    if (answer[0] != isc_info_db_sql_dialect) {
        return 1;
    }
    // The answer holds the item tag, a two-byte little-endian length, then the value in
    // little-endian order. The bytes 1, 0, 3 after the tag give length 1 and dialect 3.
    const int length = answer[1] | (answer[2] << 8);
    int value = 0;
    for (int i = 0; i < length && i < 4; ++i) {
        value |= answer[3 + i] << (8 * i);
    }
    return value;
}

bool Connection::tableExists(const QString& table) {
    Statement query(*this, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :Tabella"));
    // The system table keeps unquoted names in capitals, hence toUpper.
    query.set(QStringLiteral("Tabella"), table.toUpper());
    return query.first();
}

}  // namespace velmora::db
