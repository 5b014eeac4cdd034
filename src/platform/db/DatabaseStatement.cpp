// Statements: preparing, binding parameters, executing, cursors and blobs.

#include <algorithm>
#include <cstring>

#include <firebird/Interface.h>

#include "platform/files/Cp1252.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseValues.h"
#include "platform/db/FirebirdCall.h"

namespace velmora::db {

using namespace Firebird;
using detail::FirebirdRef;
using detail::Status;

namespace {

// Blobs are written and read in pieces of this many bytes (32 KiB); for example, 70,000 bytes go
// out as 32,768, 32,768 and 4,464.
constexpr unsigned kBlobSegment = 32 * 1024;
// The longest VARCHAR a message can carry.
constexpr unsigned kLongestText = 32765;

// Clears the lowest bit, which Firebird sets on the type codes of nullable fields, so SQL_VARYING
// + 1 and SQL_VARYING compare equal.
unsigned baseType(unsigned type) {
    return type & ~1u;
}

// Only CHAR and VARCHAR count here; text blobs are handled apart as SQL_BLOB.
bool isStringType(unsigned type) {
    return type == SQL_TEXT || type == SQL_VARYING;
}

}  // namespace

// Rewrites the :Name text into positional form once and keeps one value per distinct name, all
// starting null. It records the tables the text writes, for noteWrites, and registers with the
// connection. Nothing is prepared until the first call that needs the engine.
Statement::Statement(Connection& connection, QString sql) : m_connection(&connection), m_sql(std::move(sql)) {
    NamedParameters parsed = parseNamedParameters(m_sql);
    m_positionalText = std::move(parsed.positionalText);
    m_names = std::move(parsed.names);
    m_slotToName = std::move(parsed.slotToName);
    m_values.resize(static_cast<size_t>(m_names.size()));
    m_tablesWritten = tablesWritten(m_sql);
    connection.registerStatement(this);
}

// Engine objects are freed before unregistering; m_connection is tested here because connection()
// throws once it is null.
Statement::~Statement() {
    release();
    if (m_connection) {
        m_connection->unregisterStatement(this);
    }
}

Connection& Statement::connection() const {
    if (!m_connection) {
        throw DatabaseError(
            QStringLiteral("The statement's database connection no longer exists: %1").arg(m_sql));
    }
    return *m_connection;
}

// The cursor is closed first because a result set belongs to its statement. Afterwards no engine
// handle or metadata is held, so the next ensurePrepared prepares again.
void Statement::release() {
    closeCursor();
    if (m_statement) {
        // On the attachment it was prepared on, the statement is freed in the engine now;
        // otherwise that attachment is gone and only the reference remains to give back.
        if (m_connection && m_connection->isOpen() && m_generation == m_connection->generation()) {
            detail::endQuietly(m_connection->client()->master(), m_statement,
                               [](IStatement* s, ThrowStatusWrapper* status) { s->free(status); });
        }
        m_statement.reset();
    }
    m_inMeta.reset();
    m_outMeta.reset();
    m_hasRow = false;
}

void Statement::prepare() {
    ensurePrepared();
}

// Prepares again when nothing is prepared or the connection's generation differs from the one
// recorded at prepare time, so a statement outlives a reconnect. On failure the second release
// drops whatever prepareOn had already set, leaving no half-built metadata behind.
void Statement::ensurePrepared() {
    Connection& db = connection();
    if (!db.isOpen()) {
        throw DatabaseError(QStringLiteral("The database is not open"));
    }
    if (m_statement && m_generation == db.generation()) {
        return;
    }
    release();
    try {
        detail::translated(db.client()->util(), [&] { prepareOn(db); });
    } catch (...) {
        release();
        throw;
    }
}

// Prepares the positional text on the current transaction, then reads the declared parameters and
// the output columns with their buffer offsets. The parameter count must equal the number of :Name
// slots: "where a = :A and b = ?" gives two engine parameters but one slot, and is refused.
void Statement::prepareOn(Connection& db) {
    const QByteArray text = detail::encodeText(m_positionalText);
    Status status(db.client()->master());
    m_statement.reset(db.attachment()->prepare(&status, db.transaction(), static_cast<unsigned>(text.size()),
                                               text.constData(), static_cast<unsigned>(db.dialect()),
                                               IStatement::PREPARE_PREFETCH_METADATA));
    m_generation = db.generation();
    // Anything but a plain select may store its text parameters.
    m_writes = m_statement->getType(&status) != isc_info_sql_stmt_select;

    const FirebirdRef<IMessageMetadata> declared(m_statement->getInputMetadata(&status));
    const unsigned count = declared->getCount(&status);
    // A "?" of the text is a parameter the engine counts but no name stands for.
    if (count != m_slotToName.size()) {
        throw DatabaseError(
            count > m_slotToName.size()
                ? QStringLiteral(
                      "The statement has a parameter without a name (\"?\"); write every parameter as "
                      ":Name: %1")
                      .arg(m_sql)
                : QStringLiteral("The statement has %1 parameters, not %2: %3")
                      .arg(count)
                      .arg(m_slotToName.size())
                      .arg(m_sql));
    }
    m_inDeclaredType.assign(count, 0);
    m_inCapacity.assign(count, 0);
    m_inColumns.assign(count, Column{});
    for (unsigned i = 0; i < count; ++i) {
        m_inDeclaredType[i] = baseType(declared->getType(&status, i));
        m_inColumns[i].name = m_names[m_slotToName[i]];
        m_inColumns[i].subType = declared->getSubType(&status, i);
        m_inColumns[i].scale = declared->getScale(&status, i);
        m_inColumns[i].charset = declared->getCharSet(&status, i);
        // A declared length of 0 still gets one byte of room, so the doubling in bindInput always
        // starts from at least 1.
        m_inCapacity[i] = std::max(1u, declared->getLength(&status, i));
    }
    buildInputMetadata();

    m_outMeta.reset(m_statement->getOutputMetadata(&status));
    const unsigned outCount = m_outMeta->getCount(&status);
    m_outColumns.assign(outCount, Column{});
    for (unsigned i = 0; i < outCount; ++i) {
        Column& column = m_outColumns[i];
        const char* alias = m_outMeta->getAlias(&status, i);
        const char* field = m_outMeta->getField(&status, i);
        // An empty or missing alias falls back to the field name; names keep the engine's case and
        // are later matched without regard to it.
        column.name = QString::fromLatin1(alias && *alias ? alias : field);
        column.type = baseType(m_outMeta->getType(&status, i));
        column.subType = m_outMeta->getSubType(&status, i);
        column.scale = m_outMeta->getScale(&status, i);
        column.length = m_outMeta->getLength(&status, i);
        column.offset = m_outMeta->getOffset(&status, i);
        column.nullOffset = m_outMeta->getNullOffset(&status, i);
        column.charset = m_outMeta->getCharSet(&status, i);
    }
    // Sized once per prepare; every fetch overwrites it in place, so views returned by bytes()
    // hold only until the next fetch.
    m_outBuffer.assign(m_outMeta->getMessageLength(&status), 0);
}

// Builds the message the parameters travel in. Text parameters travel as VARCHAR as long as
// the value needs, so the engine compares or assigns the whole value: a value longer than its
// column is refused by the engine, never cut here.
void Statement::buildInputMetadata() {
    Connection& db = connection();
    IMaster* master = db.client()->master();
    detail::translated(db.client()->util(), [&] {
        Status status(master);
        const auto count = static_cast<unsigned>(m_inDeclaredType.size());
        const FirebirdRef<IMetadataBuilder> builder(master->getMetadataBuilder(&status, count));
        for (unsigned i = 0; i < count; ++i) {
            const unsigned declared = m_inDeclaredType[i];
            if (isStringType(declared) || declared == SQL_NULL) {
                // The +1 sets the nullable bit so every slot gets a null flag; SQL_NULL
                // parameters, as in ":A is null", travel as VARCHAR as well.
                builder->setType(&status, i, SQL_VARYING + 1);
                builder->setLength(&status, i, m_inCapacity[i]);
                // Binary (octets) parameters keep their charset; every other text goes as WIN1252,
                // the code page encodeText produces.
                builder->setCharSet(&status, i,
                                    m_inColumns[i].charset == detail::kCharsetOctets
                                        ? detail::kCharsetOctets
                                        : detail::kCharsetWin1252);
            } else {
                builder->setType(&status, i, declared + 1);
                builder->setSubType(&status, i, m_inColumns[i].subType);
                builder->setScale(&status, i, m_inColumns[i].scale);
                const unsigned length = detail::fixedLength(declared);
                // Types that fixedLength does not size fall back to the capacity taken from the
                // declared length.
                builder->setLength(&status, i, length ? length : m_inCapacity[i]);
            }
        }
        FirebirdRef<IMessageMetadata> meta(builder->getMetadata(&status));
        // Types, lengths and offsets are read back from the built metadata because the layout
        // depends on the lengths chosen above.
        for (unsigned i = 0; i < count; ++i) {
            m_inColumns[i].type = baseType(meta->getType(&status, i));
            m_inColumns[i].length = meta->getLength(&status, i);
            m_inColumns[i].offset = meta->getOffset(&status, i);
            m_inColumns[i].nullOffset = meta->getNullOffset(&status, i);
        }
        // A fresh zeroed buffer replaces the old one, so any pointer into m_inBuffer taken before
        // this call is stale.
        m_inBuffer.assign(meta->getMessageLength(&status), 0);
        m_inMeta = std::move(meta);
    });
}

// Names match without regard to case and the first hit wins. A value stays bound across executions
// until it is set again or cleared.
void Statement::set(const QString& name, const QVariant& value) {
    for (qsizetype k = 0; k < m_names.size(); ++k) {
        if (m_names[k].compare(name, Qt::CaseInsensitive) == 0) {
            m_values[static_cast<size_t>(k)] = value;
            return;
        }
    }
    throw DatabaseError(QStringLiteral("Parameter %1 not found in: %2").arg(name, m_sql));
}

// Every value becomes null, which bindInput sends as a null flag; the names stay.
void Statement::clearParameters() {
    for (QVariant& value : m_values) {
        value = QVariant();
    }
}

// Each engine slot is mapped to its named value, so one name used twice fills two slots. The work
// runs in passes so that growing a text slot, which rebuilds the message and moves offsets,
// happens before any byte is written.
void Statement::bindInput() {
    if (m_inColumns.empty()) {
        return;
    }
    const size_t count = m_inColumns.size();
    const auto valueAt = [this](size_t slot) -> const QVariant& {
        return m_values[static_cast<size_t>(m_slotToName[slot])];
    };
    // Every text is encoded (and, when it is to be stored, refused if the code page cannot hold
    // it) before anything is written; a text longer than its slot needs a new message layout.
    std::vector<QByteArray> texts(count);
    bool grow = false;
    for (size_t i = 0; i < count; ++i) {
        const QVariant& value = valueAt(i);
        const unsigned type = m_inColumns[i].type;
        // Only VARCHAR and blob slots need their bytes up front; other types convert straight into
        // the buffer later.
        if (value.isNull() || (type != SQL_VARYING && type != SQL_BLOB)) {
            continue;
        }
        // m_writes makes the encoding strict for statements that may store text, so a character
        // outside the code page is refused there.
        texts[i] = detail::textBytes(value, m_writes);
        if (type == SQL_VARYING && static_cast<unsigned>(texts[i].size()) > m_inCapacity[i]) {
            if (texts[i].size() > kLongestText) {
                throw DatabaseError(
                    QStringLiteral("A text parameter of %1 bytes is too long").arg(texts[i].size()));
            }
            // Capacity at least doubles so that a run of longer values does not rebuild the
            // message each time. Capacity 10 with 15 bytes becomes 20, with 25 bytes it becomes
            // 25, and it never passes kLongestText.
            m_inCapacity[i] =
                std::min(kLongestText, std::max(static_cast<unsigned>(texts[i].size()), m_inCapacity[i] * 2));
            grow = true;
        }
    }
    if (grow) {
        buildInputMetadata();
    }
    IUtil* util = connection().client()->util();
    // Taken after any rebuild, because buildInputMetadata replaces m_inBuffer.
    unsigned char* buffer = m_inBuffer.data();
    for (size_t i = 0; i < count; ++i) {
        const Column& column = m_inColumns[i];
        const QVariant& value = valueAt(i);
        // -1 marks null and 0 a value; the flag is written for every slot, blobs included.
        auto* nullFlag = reinterpret_cast<short*>(buffer + column.nullOffset);
        *nullFlag = value.isNull() ? -1 : 0;
        if (value.isNull() || column.type == SQL_BLOB) {
            continue;
        }
        if (column.type == SQL_VARYING) {
            // VARCHAR layout is a two-byte length followed by the bytes. The length fits, since
            // the text is at most kLongestText and the slot was grown to hold it.
            const auto length = static_cast<unsigned short>(texts[i].size());
            std::memcpy(buffer + column.offset, &length, sizeof length);
            std::memcpy(buffer + column.offset + sizeof length, texts[i].constData(), length);
        } else {
            detail::writeValue(util, column, value, buffer, column.name);
        }
    }
    // Blobs last, once every other value has converted.
    for (size_t i = 0; i < count; ++i) {
        if (m_inColumns[i].type == SQL_BLOB && !valueAt(i).isNull()) {
            // texts[i] was filled in the first pass, which encodes blob slots as well as VARCHAR
            // ones.
            writeBlob(texts[i], buffer + m_inColumns[i].offset);
        }
    }
}

// Creates a blob in the current transaction, writes it in kBlobSegment pieces, closes it, and only
// then stores the blob id in the message slot, so a failure leaves the slot as it was. Empty data
// still yields an empty blob.
void Statement::writeBlob(const QByteArray& data, unsigned char* blobId) {
    Connection& db = connection();
    ISC_QUAD id{};
    detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        FirebirdRef<IBlob> blob(db.attachment()->createBlob(&status, db.transaction(), &id, 0, nullptr));
        for (qsizetype done = 0; done < data.size(); done += kBlobSegment) {
            const auto part = static_cast<unsigned>(std::min<qsizetype>(kBlobSegment, data.size() - done));
            blob->putSegment(&status, part, data.constData() + done);
        }
        blob->close(&status);
        (void)blob.release();  // closing gave the reference back
    });
    std::memcpy(blobId, &id, sizeof id);
}

// Opens the blob named by the id held in the message and appends segments until getSegment returns
// anything other than OK or SEGMENT.
QByteArray Statement::readBlob(const unsigned char* blobIdBytes) const {
    Connection& db = connection();
    ISC_QUAD id;
    std::memcpy(&id, blobIdBytes, sizeof id);
    QByteArray bytes;
    detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        FirebirdRef<IBlob> blob(db.attachment()->openBlob(&status, db.transaction(), &id, 0, nullptr));
        std::vector<char> segment(kBlobSegment);
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(&status, kBlobSegment, segment.data(), &length);
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT) {
                break;
            }
            bytes.append(segment.data(), length);
        }
        blob->close(&status);
        (void)blob.release();  // closing gave the reference back
    });
    return bytes;
}

// Runs the statement once without a cursor: prepares if needed, closes an open cursor and binds.
// When there are output columns, the row lands directly in m_outBuffer, so value() works without
// next(). The written tables are noted only after the call succeeds.
void Statement::execute() {
    ensurePrepared();
    closeCursor();
    bindInput();
    Connection& db = connection();
    m_hasRow = false;
    detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        m_statement->execute(&status, db.transaction(), m_inMeta.get(), m_inBuffer.data(), m_outMeta.get(),
                             m_outBuffer.data());
    });
    db.noteWrites(m_tablesWritten);
    m_hasRow = !m_outColumns.empty();
}

// Opens a cursor over the bound parameters; no row is current until next() fetches one.
void Statement::open() {
    ensurePrepared();
    closeCursor();
    bindInput();
    Connection& db = connection();
    detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        m_cursor.reset(m_statement->openCursor(&status, db.transaction(), m_inMeta.get(), m_inBuffer.data(),
                                               m_outMeta.get(), 0));
    });
    db.noteWrites(m_tablesWritten);
}

// Returns false without an open cursor. m_hasRow is cleared before the fetch, so a fetch that
// throws leaves no stale row readable.
bool Statement::next() {
    Connection& db = connection();
    if (!m_cursor) {
        return false;
    }
    m_hasRow = false;
    m_hasRow = detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        return m_cursor->fetchNext(&status, m_outBuffer.data()) == IStatus::RESULT_OK;
    });
    return m_hasRow;
}

// As in release, the engine close is skipped when the cursor's attachment is gone or replaced; the
// reference is dropped either way.
void Statement::closeCursor() {
    if (!m_cursor) {
        return;
    }
    if (m_connection && m_connection->isOpen() && m_generation == m_connection->generation()) {
        detail::endQuietly(m_connection->client()->master(), m_cursor,
                           [](IResultSet* cursor, ThrowStatusWrapper* status) { cursor->close(status); });
    }
    m_cursor.reset();
    m_hasRow = false;
}

// Reopens the query from the start and fetches its first row.
bool Statement::first() {
    open();
    return next();
}

// Column information needs the output metadata, so these calls prepare on demand.
int Statement::columnCount() {
    ensurePrepared();
    return static_cast<int>(m_outColumns.size());
}

QString Statement::columnName(int index) {
    ensurePrepared();
    if (index < 0 || static_cast<size_t>(index) >= m_outColumns.size()) {
        throw DatabaseError(QStringLiteral("Column %1 not found").arg(index));
    }
    return m_outColumns[static_cast<size_t>(index)].name;
}

// Case-insensitive, first match, and -1 when absent, whereas value(name) throws instead.
int Statement::columnIndex(const QString& name) {
    ensurePrepared();
    for (size_t i = 0; i < m_outColumns.size(); ++i) {
        if (m_outColumns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Also true when there is no current row or the index is out of range, so callers can test before
// bytes() or ticks() index the columns.
bool Statement::isNull(int index) const {
    if (!m_hasRow || index < 0 || static_cast<size_t>(index) >= m_outColumns.size()) {
        return true;
    }
    const Column& column = m_outColumns[static_cast<size_t>(index)];
    return *reinterpret_cast<const short*>(m_outBuffer.data() + column.nullOffset) != 0;
}

QVariant Statement::value(int index) const {
    if (!m_hasRow) {
        throw DatabaseError(QStringLiteral("No current row"));
    }
    if (index < 0 || static_cast<size_t>(index) >= m_outColumns.size()) {
        throw DatabaseError(QStringLiteral("Column %1 not found").arg(index));
    }
    return readColumn(m_outColumns[static_cast<size_t>(index)], m_outBuffer.data());
}

// Raw bytes of a text column without decoding. The view points into m_outBuffer and is valid only
// until the next fetch, execute or prepare. Null, no row or a bad index give an empty view.
QByteArrayView Statement::bytes(int index) const {
    if (isNull(index)) {
        return {};
    }
    const Column& column = m_outColumns[static_cast<size_t>(index)];
    const auto* data = reinterpret_cast<const char*>(m_outBuffer.data() + column.offset);
    if (column.type == SQL_VARYING) {
        unsigned short length = 0;
        std::memcpy(&length, data, sizeof length);
        return QByteArrayView(data + sizeof length, length);
    }
    if (column.type == SQL_TEXT) {
        // CHAR values arrive padded with spaces to the full column length.
        qsizetype length = column.length;
        // Binary text keeps a trailing 0x20: it is data.
        while (column.charset != detail::kCharsetOctets && length > 0 && data[length - 1] == ' ') {
            --length;
        }
        return QByteArrayView(data, length);
    }
    throw DatabaseError(QStringLiteral("Column %1 is not text").arg(column.name));
}

// The value is returned as 1/10000-second ticks: days times kPerDay plus the ISC_TIME count. A
// date of 2 with a time of 15,000 (1.5 s) gives 2 × 864,000,000,000 + 15,000 = 1,728,000,015,000.
// Null gives 0.
qint64 Statement::ticks(int index) const {
    if (isNull(index)) {
        return 0;
    }
    const Column& column = m_outColumns[static_cast<size_t>(index)];
    const unsigned char* data = m_outBuffer.data() + column.offset;
    constexpr qint64 kPerDay = qint64(86400) * 10000;
    if (column.type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP stamp;
        std::memcpy(&stamp, data, sizeof stamp);
        return qint64(stamp.timestamp_date) * kPerDay + stamp.timestamp_time;
    }
    if (column.type == SQL_TYPE_DATE) {
        ISC_DATE date;
        std::memcpy(&date, data, sizeof date);
        return qint64(date) * kPerDay;
    }
    throw DatabaseError(QStringLiteral("Column %1 is not a timestamp").arg(column.name));
}

// Unlike columnIndex, throws on an unknown name and does not prepare first.
QVariant Statement::value(const QString& name) const {
    for (size_t i = 0; i < m_outColumns.size(); ++i) {
        if (m_outColumns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return value(static_cast<int>(i));
        }
    }
    throw DatabaseError(QStringLiteral("Column unknown %1").arg(name));
}

// Blobs are read here rather than in readValue because fetching their content needs the
// connection. Subtype 1 (text) is decoded from CP1252; other subtypes come back as bytes.
QVariant Statement::readColumn(const Column& column, const unsigned char* buffer) const {
    if (column.type != SQL_BLOB) {
        return detail::readValue(connection().client()->util(), column, buffer);
    }
    if (*reinterpret_cast<const short*>(buffer + column.nullOffset) != 0) {
        return QVariant();
    }
    const QByteArray bytes = readBlob(buffer + column.offset);
    if (column.subType == 1) {
        return fromCp1252(bytes);
    }
    return bytes;
}

// Zero before the statement is prepared; otherwise the engine's count for the last execution.
qint64 Statement::affectedRows() {
    Connection& db = connection();
    if (!m_statement) {
        return 0;
    }
    return detail::translated(db.client()->util(), [&] {
        Status status(db.client()->master());
        return static_cast<qint64>(m_statement->getAffectedRecords(&status));
    });
}

}  // namespace velmora::db
