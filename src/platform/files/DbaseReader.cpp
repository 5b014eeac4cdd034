/*
 * Reads a table forward one record at a time. The constructor opens the table, parses its header,
 * opens and checks the memo file when any field is a memo, and moves to the first record. Each
 * call to next reads one record into a reused buffer, skips records marked deleted with '*', and
 * decodes every field into a QVariant that stays until the following call. Blank fields decode to
 * null QVariants of the field's type, and bytes that cannot be read throw a Damaged error naming
 * the record; memo texts are fetched from the memo file by block number.
 */
#include "platform/files/Dbase.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "platform/files/Cp1252.h"
#include "platform/files/DbaseDetail.h"

// Reading tables one record at a time, memo texts included.
namespace velmora::dbase {

using namespace detail;

// ---- TableReader ----------------------------------------------------------------------------

struct TableReader::Private {
    QString dbfPath;
    QString memoPath;
    QFile dbf;
    QFile memo;
    // Size of the memo file, the bound every memo pointer is checked against.
    qint64 memoSize = 0;
    // 512 unless a dBase IV memo header names another usable size.
    int memoBlockSize = kMemoBlockSize;
    ParsedHeader header;
    // Records read so far, deleted ones included.
    qint64 nextIndex = 0;
    // 1-based number of the record read last, used in messages and by recordNumber.
    qint64 current = 0;
    QByteArray buffer;
    QVariantList values;

    [[noreturn]] void fail(const QString& why) const { damaged(dbfPath, why); }

    QVariant readMemo(const Field& field, const char* at);
    QVariant decode(const Field& field, const char* at);
};

QVariant TableReader::Private::readMemo(const Field& field, const char* at) {
    // The pointer is the ten bytes with spaces and nulls removed; a blank pointer or block 0 means
    // the field has no memo.
    const QByteArray pointer = QByteArray(at, field.length).trimmed().replace('\0', "");
    if (pointer.isEmpty()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    bool ok = false;
    const qint64 block = pointer.toLongLong(&ok);
    if (!ok || block < 0) {
        fail(QCoreApplication::translate("Dbase", "record %1 has the memo pointer \"%2\" in field %3.")
                 .arg(current)
                 .arg(QString::fromLatin1(pointer), field.name));
    }
    if (block == 0) {
        return QVariant(QMetaType::fromType<QString>());
    }
    // Block 1 with 512-byte blocks starts at byte 512, just past the header, so any pointer below
    // the header or at or past the file's end is refused.
    const qint64 start = block * memoBlockSize;
    if (start < kMemoHeaderSize || start >= memoSize) {
        fail(QCoreApplication::translate(
                 "Dbase", "field %1 of record %2 points to memo block %3, outside the memo file %4.")
                 .arg(field.name)
                 .arg(current)
                 .arg(block)
                 .arg(nativePath(memoPath)));
    }
    if (!memo.seek(start)) {
        fail(QCoreApplication::translate("Dbase", "the memo file %1 cannot be read: %2")
                 .arg(nativePath(memoPath), memo.errorString()));
    }
    QByteArray text;
    // At most one block is read here, less when the block is the last one in the file.
    const QByteArray first = memo.read(std::min<qint64>(memoBlockSize, memoSize - start));
    // A dBase IV block starts with FF FF 08 00 and a 32-bit length that counts those eight bytes,
    // so a length of 108 means 100 bytes of text; when the text runs past the first read, the rest
    // is read in one piece.
    if (first.size() >= 8 && std::memcmp(first.constData(), kDbase4MemoSignature, 4) == 0) {
        // dBase IV: the length counts the eight bytes of the block header.
        const qint64 length = le32(first.constData() + 4);
        if (length < 8 || start + length > memoSize) {
            fail(QStringLiteral(
                     "the memo of field %1 in record %2 (block %3) runs past the end of the memo file %4.")
                     .arg(field.name)
                     .arg(current)
                     .arg(block)
                     .arg(nativePath(memoPath)));
        }
        if (length <= first.size()) {
            text = first.mid(8, length - 8);
        } else {
            text = first.mid(8) + memo.read(length - first.size());
            if (text.size() != length - 8) {
                fail(QCoreApplication::translate("Dbase", "the memo file %1 cannot be read whole.")
                         .arg(nativePath(memoPath)));
            }
        }
        // Some writers count their end marks in the length.
        while (text.endsWith(kMemoEnd)) {
            text.chop(1);
        }
    } else {
        // dBase III: the text runs up to the first end mark.
        QByteArray chunk = first;
        while (true) {
            const qsizetype end = chunk.indexOf(kMemoEnd);
            if (end >= 0) {
                text += chunk.left(end);
                break;
            }
            text += chunk;
            if (memo.atEnd() || chunk.isEmpty()) {
                fail(QStringLiteral(
                         "the memo of field %1 in record %2 (block %3) has no end in the memo file %4.")
                         .arg(field.name)
                         .arg(current)
                         .arg(block)
                         .arg(nativePath(memoPath)));
            }
            chunk = memo.read(memoBlockSize);
        }
    }
    // An empty text reads as null, the same as a field with no memo.
    if (text.isEmpty()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    return fromCp1252(text);
}

QVariant TableReader::Private::decode(const Field& field, const char* at) {
    const QByteArray raw(at, field.length);
    // The message shows the field's raw bytes and its type text; fail throws, so callers never use
    // a value after it.
    auto unreadable = [&]() {
        fail(QCoreApplication::translate("Dbase", "record %1 holds \"%2\" in field %3 (%4).")
                 .arg(current)
                 .arg(fromCp1252(raw), field.name, typeText(field)));
    };
    switch (field.type) {
        case FieldType::Character: {
            // Only trailing spaces and nulls are trimmed; leading spaces stay part of the text,
            // and an all-blank field reads as a null string.
            qsizetype end = raw.size();
            while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) {
                --end;
            }
            if (end == 0) {
                return QVariant(QMetaType::fromType<QString>());
            }
            return fromCp1252(raw.constData(), end);
        }
        case FieldType::Numeric: {
            // Accepts digits, at most one point and a sign only in front: " -12.50" gives -12.5,
            // while "1,5", "--1", "." and "-" are refused.
            const QByteArray text = raw.trimmed();
            if (text.isEmpty()) {
                return QVariant(QMetaType::fromType<double>());
            }
            int digits = 0;
            int points = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char c = text[i];
                if (c >= '0' && c <= '9') {
                    ++digits;
                } else if (c == '.') {
                    ++points;
                } else if (!((c == '-' || c == '+') && i == 0)) {
                    unreadable();
                }
            }
            if (digits == 0 || points > 1) {
                unreadable();
            }
            return text.toDouble();
        }
        case FieldType::Date: {
            const QByteArray text = raw.trimmed();
            // Blank or all-zero dates read as null; anything else must be exactly eight digits
            // forming a real date, so a month of 13 is refused.
            if (text.isEmpty() || text == "00000000") {
                return QVariant(QMetaType::fromType<QDate>());
            }
            const QDate date = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
            if (text.size() != 8 || !date.isValid()) {
                unreadable();
            }
            return date;
        }
        case FieldType::Logical:
            // T, t, Y and y read as true, F, f, N and n as false, and a space, '?' or null as
            // unknown; any other byte is damage.
            switch (raw[0]) {
                case 'T':
                case 't':
                case 'Y':
                case 'y':
                    return true;
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                    return false;
                case ' ':
                case '?':
                case '\0':
                    return QVariant(QMetaType::fromType<bool>());
                default:
                    unreadable();
                    return {};
            }
        case FieldType::Memo:
            return readMemo(field, at);
    }
    // Reached only for a type value outside the five cases.
    return {};
}

TableReader::TableReader(const QString& dbfPath) : m_d(std::make_unique<Private>()) {
    m_d->dbfPath = dbfPath;
    openForReading(m_d->dbf, dbfPath);
    // parseHeader rejects a table without fields, so buffer and offsets below always have
    // something to work with.
    m_d->header = parseHeader(m_d->dbf, dbfPath);
    if (hasMemoFields(m_d->header.definition.fields)) {
        m_d->memoPath = memoPathFor(dbfPath);
        if (!QFileInfo(m_d->memoPath).isFile()) {
            m_d->fail(QCoreApplication::translate("Dbase", "its memo file %1 is missing.")
                          .arg(nativePath(m_d->memoPath)));
        }
        m_d->memo.setFileName(m_d->memoPath);
        if (!m_d->memo.open(QIODevice::ReadOnly)) {
            m_d->fail(QCoreApplication::translate("Dbase", "its memo file %1 cannot be opened: %2")
                          .arg(nativePath(m_d->memoPath), m_d->memo.errorString()));
        }
        m_d->memoSize = m_d->memo.size();
        const QByteArray memoHeader = m_d->memo.read(kMemoHeaderSize);
        if (memoHeader.size() < kMemoHeaderSize) {
            m_d->fail(QCoreApplication::translate("Dbase", "its memo file %1 is too short for a memo header.")
                          .arg(nativePath(m_d->memoPath)));
        }
        // dBase IV keeps its block size in the memo header; dBase III leaves that place undefined.
        const int blockSize = static_cast<int>(le16(memoHeader.constData() + 20));
        if (m_d->header.definition.format == Format::DBase4 && blockSize >= 64 && blockSize % 64 == 0) {
            m_d->memoBlockSize = blockSize;
        }
    }
    // Records start right at the stored header length, whatever parseHeader read up to.
    if (!m_d->dbf.seek(m_d->header.headerLength)) {
        m_d->fail(QCoreApplication::translate("Dbase", "its records cannot be reached: %1")
                      .arg(m_d->dbf.errorString()));
    }
    m_d->buffer.resize(m_d->header.recordLength);
}

TableReader::~TableReader() = default;

const QList<Field>& TableReader::fields() const {
    return m_d->header.definition.fields;
}

Format TableReader::format() const {
    return m_d->header.definition.format;
}

// First match wins, ignoring case; -1 when no field has the name.
int TableReader::fieldIndex(const QString& name) const {
    const QList<Field>& fields = m_d->header.definition.fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

qint64 TableReader::storedRecordCount() const {
    // The count stored in the header, records marked deleted included.
    return m_d->header.storedRecords;
}

bool TableReader::next() {
    const QList<Field>& fields = m_d->header.definition.fields;
    while (m_d->nextIndex < m_d->header.storedRecords) {
        // The counter moves before the read, so record numbers run from 1 and count deleted
        // records too, matching their places in the file.
        m_d->current = ++m_d->nextIndex;
        const qint64 got = m_d->dbf.read(m_d->buffer.data(), m_d->buffer.size());
        if (got != m_d->buffer.size()) {
            m_d->fail(QCoreApplication::translate("Dbase", "record %1 is cut short.").arg(m_d->current));
        }
        const char flag = m_d->buffer[0];
        // Deleted records are skipped without decoding; any flag other than '*' or a space is
        // damage.
        if (flag == '*') {
            continue;
        }
        if (flag != ' ') {
            m_d->fail(QCoreApplication::translate("Dbase", "record %1 has no valid deletion mark.")
                          .arg(m_d->current));
        }
        m_d->values.clear();
        m_d->values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            m_d->values << m_d->decode(fields[i], m_d->buffer.constData() + m_d->header.offsets[i]);
        }
        return true;
    }
    // After storedRecords records nothing more is read, so the 0x1A end mark is never touched, and
    // values is left empty.
    m_d->values.clear();
    return false;
}

const QVariantList& TableReader::values() const {
    return m_d->values;
}

QVariant TableReader::value(int index) const {
    // An index outside the record gives an invalid QVariant rather than an error.
    return m_d->values.value(index);
}

QVariant TableReader::value(const QString& name) const {
    const int index = fieldIndex(name);
    // An unknown name is the caller's mistake, not damage, so it throws BadDefinition.
    if (index < 0) {
        throw DbaseError(DbaseError::Kind::BadDefinition,
                         QCoreApplication::translate("Dbase", "The dBase table %1 has no field %2.")
                             .arg(nativePath(m_d->dbfPath), name));
    }
    return m_d->values.value(index);
}

qint64 TableReader::recordNumber() const {
    return m_d->current;
}

}  // namespace velmora::dbase
