#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/DatabaseDetail.h"
#include "platform/db/SqlParameters.h"

namespace velmora::db {

// The one exception type of the database layer: Firebird's own message text and its first
// error code.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& text, long code = 0);
    const QString& text() const { return m_text; }
    long code() const { return m_code; }

private:
    QString m_text;
    long m_code;
};

// The Firebird client library, loaded at run time: the installation folder's own copy when
// there is one, else the system's. The embedded engine needs a lock folder the user can write;
// `load` gives the process one before the library starts.
class Client {
public:
    static std::shared_ptr<Client> load(const QString& libraryPath = QString());
    // Sets FIREBIRD_LOCK when the engine's default lock folder is not writable for this user.
    static void prepareLockFolder();
    // Sets TZ to the system's local time file when TZ is unset, which means the same to the C
    // library. The engine reads the local time for every statement it runs; with TZ unset the C
    // library looks at /etc/localtime again each time, under a lock that all threads share, and
    // the attachments of a split price-list build wait for each other there.
    static void prepareLocalTime();

    Firebird::IMaster* master() const { return m_master; }
    Firebird::IUtil* util() const { return m_util; }
    Firebird::IProvider* provider() const { return m_provider; }
    const QString& libraryPath() const { return m_path; }

private:
    Client() = default;
    QString m_path;
    void* m_handle = nullptr;
    Firebird::IMaster* m_master = nullptr;
    Firebird::IUtil* m_util = nullptr;
    // Never given back: the library and its engine stay until the process ends, and at that
    // point the engine has shut itself down, so no call into it may follow.
    Firebird::IProvider* m_provider = nullptr;
};

struct ConnectOptions {
    QString clientLibrary;  // empty: the system's client library
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("brovulent");
    QString charset = QStringLiteral("WIN1252");
    int dialect = 1;
};

class Statement;

// One attachment and its single transaction, started when the connection opens. Closing the
// connection commits. Statements prepared on it are released when it closes and prepared
// again when they are next used on the reopened connection. A statement may outlive its
// connection: it is then detached, and every use of it is a DatabaseError.
//
// Every failure is a DatabaseError. When the attachment cannot go on (its transaction cannot
// start, it ends), the connection is left closed: isOpen() is false and nothing is held.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Creates a new database file (SQL dialect of the options, forced writes on) and leaves
    // this connection open on it.
    void create(const QString& path, const ConnectOptions& options = {}, int pageSize = 8192);
    void open(const QString& path, const ConnectOptions& options = {});
    // Ends the transaction (commit or rollback) and detaches. Safe to call when closed. A
    // failed commit is rolled back and reported after the attachment is released.
    void close(bool commit = true);
    bool isOpen() const { return m_attachment != nullptr; }
    const QString& path() const { return m_path; }
    int dialect() const { return m_options.dialect; }

    // Makes the work so far durable and keeps the transaction and its cursors open.
    void commitRetaining();
    // Ends the transaction and starts a new one.
    void commit();
    void rollback();

    // Runs a statement without parameters or result (DDL and the like).
    void executeImmediate(const QString& sql);
    // The SQL dialect recorded in the database file.
    int databaseDialect();
    // Whether a table exists, asked from the system tables.
    bool tableExists(const QString& table);

    // A count that moves on whenever what this connection sees of `table` may have changed: a
    // statement that writes the table ran (see tablesWritten), or the transaction ended, or the
    // connection was opened or closed. Anything kept in memory from the table is current as long
    // as the count it was read at is still the count.
    quint64 changeStamp(const QString& table) const;
    // Called by the statements of this connection after they ran.
    void noteWrites(const QStringList& tables);

    // For the statements of this connection.
    Firebird::IAttachment* attachment() const { return m_attachment.get(); }
    Firebird::ITransaction* transaction() const { return m_transaction.get(); }
    const std::shared_ptr<Client>& client() const { return m_client; }
    unsigned generation() const { return m_generation; }
    void registerStatement(Statement* statement) { m_statements.insert(statement); }
    void unregisterStatement(Statement* statement) { m_statements.erase(statement); }

private:
    void attach(const QString& path, const ConnectOptions& options, bool createNew, int pageSize);
    void requireOpen() const;
    void endTransaction(bool commit);
    void startTransaction();
    void releaseStatements();
    void abandon() noexcept;

    std::shared_ptr<Client> m_client;
    detail::FirebirdRef<Firebird::IAttachment> m_attachment;
    detail::FirebirdRef<Firebird::ITransaction> m_transaction;
    ConnectOptions m_options;
    QString m_path;
    void everythingChanged() { m_changedAll = ++m_changeClock; }

    unsigned m_generation = 0;
    std::set<Statement*> m_statements;
    quint64 m_changeClock = 0;
    quint64 m_changedAll = 0;
    QHash<QString, quint64> m_changedTable;  // by table name in capitals
};

// A statement with a fixed text and named parameters (":Name"). The same name twice takes the
// same value; text inside quotes is left alone. It is prepared once, the first time it runs,
// and executed again with new values. A select is read row by row with open()/next(): rows
// are fetched on demand, never all at once. A null QVariant is SQL NULL both ways.
//
// Text travels as Windows-1252: a character that code page cannot hold, in the statement text
// or in a text parameter or blob of a statement that may store it (anything but a plain
// select), is refused with a DatabaseError naming it, never stored as "?". In a select such a
// value can match no stored text and goes as it is. Every parameter must have a name: a bare
// "?" in the text is a DatabaseError. A number too large for its exact numeric column is a
// DatabaseError, never a wrapped integer.
class Statement {
public:
    Statement(Connection& connection, QString sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return m_sql; }
    // The distinct parameter names, in order of first appearance.
    const QStringList& parameterNames() const { return m_names; }

    void prepare();
    void set(const QString& name, const QVariant& value);
    void clearParameters();

    // Runs a statement that returns no rows or exactly one (EXECUTE PROCEDURE, a singleton
    // select, an INSERT ... RETURNING); that row is then read with value().
    void execute();
    // Opens the cursor of a select; then next() fetches one row at a time.
    void open();
    bool next();
    void closeCursor();
    bool isCursorOpen() const { return m_cursor != nullptr; }
    // Convenience: open, fetch the first row; false when there is none.
    bool first();

    int columnCount();
    QString columnName(int index);
    int columnIndex(const QString& name);  // -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QVariant value(const char* name) const { return value(QString::fromLatin1(name)); }
    bool isNull(int index) const;
    // A text column of the current row as the bytes the engine delivered (Windows-1252, a fixed
    // length text without its trailing blanks, as value() gives it), without making a QString;
    // empty for null. For reading many rows fast; the view lasts until the next fetch.
    QByteArrayView bytes(int index) const;
    // A timestamp column of the current row in ten-thousandths of a second since the engine's
    // day zero, without making a QDateTime; 0 for null.
    qint64 ticks(int index) const;
    // Number of rows the last execute() changed (insert, update, delete).
    qint64 affectedRows();

    // Called by the connection when it closes.
    void release();
    // False once the connection it was made on no longer exists.
    bool hasConnection() const { return m_connection != nullptr; }

private:
    friend class Connection;
    using Column = detail::MessageField;

    Connection& connection() const;
    void ensurePrepared();
    void prepareOn(Connection& connection);
    void bindInput();
    void buildInputMetadata();
    QVariant readColumn(const Column& column, const unsigned char* buffer) const;
    QByteArray readBlob(const unsigned char* blobId) const;
    void writeBlob(const QByteArray& data, unsigned char* blobId);

    Connection* m_connection;  // null once the connection is destroyed
    QString m_sql;
    QString m_positionalText;
    QStringList m_names;
    std::vector<int> m_slotToName;   // parameter position -> index into m_names
    std::vector<QVariant> m_values;  // by name index

    unsigned m_generation = 0;
    detail::FirebirdRef<Firebird::IStatement> m_statement;
    detail::FirebirdRef<Firebird::IResultSet> m_cursor;
    detail::FirebirdRef<Firebird::IMessageMetadata> m_inMeta;
    detail::FirebirdRef<Firebird::IMessageMetadata> m_outMeta;
    std::vector<Column> m_inColumns;
    std::vector<unsigned> m_inDeclaredType;
    std::vector<unsigned> m_inCapacity;  // byte length of each string slot in the message
    std::vector<Column> m_outColumns;
    std::vector<unsigned char> m_inBuffer;
    std::vector<unsigned char> m_outBuffer;
    bool m_writes = true;  // not a plain select: its text parameters may be stored
    QStringList m_tablesWritten;
    bool m_hasRow = false;
};

}  // namespace velmora::db
