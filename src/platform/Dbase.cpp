/*
 * Reads and writes dBase III Plus and dBase IV tables together with their .dbt memo files.
 * TableWriter checks the field list, writes a header showing zero records into SafePair's
 * temporary files, and appends records once every value is encoded, with memos in whole blocks. On
 * commit it adds the end mark, rewrites both headers with the final counts and renames the memo
 * file before the table. TableReader checks the header with parseHeader, opens the memo file when
 * a memo field exists and steps through records with next(), skipping deleted ones and turning
 * blank fields into typed nulls. readDefinition and emptyTable reuse the same header parser.
 */
#include "platform/Dbase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Cp1252.h"

namespace velmora::dbase {

namespace {

constexpr int kDbfHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kMemoBlockSize = 512;
constexpr int kMemoHeaderSize = 512;
// Ends the list of field descriptors in the header.
constexpr char kFieldTerminator = 0x0D;
// Written once after the last record.
constexpr char kEndOfFile = 0x1A;
// The same byte closes a dBase III memo text, so a memo text may not contain it.
constexpr char kMemoEnd = 0x1A;
constexpr unsigned char kDbase4MemoSignature[4] = {0xFF, 0xFF, 0x08, 0x00};
// Language driver byte of the table header: Windows ANSI (code page 1252).
constexpr unsigned char kLanguageDriverAnsi = 0x57;
// Widest N field dBase IV accepts, and the most decimals it keeps.
constexpr int kMaxNumericLength = 20;
constexpr int kMaxNumericDecimals = 18;
// A Character length must fit the single length byte of a descriptor.
constexpr int kMaxCharacterLength = 254;
// Memo pointers are ten digits in the record.
constexpr qint64 kMaxMemoBlock = 999'999'999;

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Renders a type for error messages: "N 18.9" for 18 wide with 9 decimals, "N 9" without decimals,
// "C 30", and otherwise the type's own byte as a letter.
QString typeText(const Field& field) {
    switch (field.type) {
        case FieldType::Numeric:
            return field.decimals > 0 ? QStringLiteral("N %1.%2").arg(field.length).arg(field.decimals)
                                      : QStringLiteral("N %1").arg(field.length);
        case FieldType::Character:
            return QStringLiteral("C %1").arg(field.length);
        default:
            return QString(QLatin1Char(static_cast<char>(field.type)));
    }
}

// Only the low 16 bits are stored, low byte first: 0x0201 gives 0x01, 0x02.
void putLe16(char* at, quint32 value) {
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>((value >> 8) & 0xFF);
}

void putLe32(char* at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

quint32 le16(const char* at) {
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    // The bytes are read as unsigned, so values above 0x7F do not sign-extend into the result.
    return u[0] | (u[1] << 8);
}

quint32 le32(const char* at) {
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    // The top byte is widened to quint32 before the 24-bit shift, so it cannot reach an int's sign
    // bit.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<quint32>(u[3]) << 24);
}

bool hasMemoFields(const QList<Field>& fields) {
    for (const Field& field : fields) {
        if (field.type == FieldType::Memo) {
            return true;
        }
    }
    return false;
}

// Windows-1252 bytes of `text`, or a BadValue error naming the first character the code page
// cannot hold.
QByteArray encodeStrict(const QString& text, const QString& fieldName) {
    // The whole text is converted once. Only when something is lost are the code points checked
    // one by one, to name the first one that fails.
    bool lossless = true;
    QByteArray bytes = toCp1252(text, &lossless);
    if (lossless) {
        return bytes;
    }
    for (const char32_t codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        bool ok = true;
        toCp1252(one, &ok);
        if (!ok) {
            // The code point is shown in upper-case hex, padded to four digits: 0x3A9 becomes
            // U+03A9.
            const QString hex = QString::number(static_cast<uint>(codePoint), 16).toUpper();
            throw DbaseError(DbaseError::Kind::BadValue,
                             QStringLiteral("Field %1: the character \"%2\" (U+%3) cannot be stored in the "
                                            "Windows-1252 code page.")
                                 .arg(fieldName, one, hex.rightJustified(4, QLatin1Char('0'))));
        }
    }
    return bytes;
}

// ---- definitions -------------------------------------------------------------------------

void checkDefinition(const QList<Field>& fields) {
    // fail throws, so each failed check ends the whole validation.
    auto fail = [](const QString& text) { throw DbaseError(DbaseError::Kind::BadDefinition, text); };
    if (fields.isEmpty()) {
        fail(QStringLiteral("A dBase table needs at least one field."));
    }
    QStringList seen;
    // One byte per record is the deletion flag, before the first field.
    qint64 recordLength = 1;
    for (const Field& field : fields) {
        const QString& name = field.name;
        // Names must already be upper-case: lower-case letters are rejected, not converted.
        // Because of that, the exact duplicate check below also catches names that differ only in
        // case.
        bool nameOk = !name.isEmpty() && name.size() <= 10 && name.at(0) >= QLatin1Char('A') &&
                      name.at(0) <= QLatin1Char('Z');
        for (const QChar ch : name) {
            nameOk = nameOk && ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                                (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'));
        }
        if (!nameOk) {
            fail(QStringLiteral("\"%1\" is not a dBase field name (1 to 10 capital letters, digits or "
                                "\"_\", starting with a letter).")
                     .arg(name));
        }
        if (seen.contains(name)) {
            fail(QStringLiteral("The field name %1 appears twice.").arg(name));
        }
        seen << name;
        bool sizeOk = false;
        switch (field.type) {
            case FieldType::Character:
                sizeOk = field.length >= 1 && field.length <= kMaxCharacterLength && field.decimals == 0;
                break;
            case FieldType::Numeric:
                // A field with decimals must leave room for the point and one integer digit: N 18
                // takes up to 9 decimals here, N 3 at most 1.
                sizeOk = field.length >= 1 && field.length <= kMaxNumericLength && field.decimals >= 0 &&
                         field.decimals <= kMaxNumericDecimals &&
                         (field.decimals == 0 || field.decimals <= field.length - 2);
                break;
            case FieldType::Date:
                sizeOk = field.length == 8 && field.decimals == 0;
                break;
            case FieldType::Logical:
                sizeOk = field.length == 1 && field.decimals == 0;
                break;
            case FieldType::Memo:
                sizeOk = field.length == 10 && field.decimals == 0;
                break;
            // fail throws, so an unknown type never reaches the size check.
            default:
                fail(QStringLiteral("Field %1 has an unknown type.").arg(name));
        }
        if (!sizeOk) {
            fail(
                QStringLiteral("Field %1: type %2 with length %3 and %4 decimals cannot be stored in a dBase "
                               "table.")
                    .arg(name, QString(QLatin1Char(static_cast<char>(field.type))))
                    .arg(field.length)
                    .arg(field.decimals));
        }
        recordLength += field.length;
    }
    // The record length and header length are stored in 16 bits. With 32 + 32n + 1 ≤ 65535, at
    // most 2046 fields fit.
    if (recordLength > 0xFFFF || kDbfHeaderSize + kDescriptorSize * fields.size() + 1 > 0xFFFF) {
        fail(QStringLiteral("The fields do not fit in a dBase record."));
    }
}

// The same sum without any checks; callers pass fields that checkDefinition or parseHeader already
// accepted.
int recordLengthOf(const QList<Field>& fields) {
    int length = 1;
    for (const Field& field : fields) {
        length += field.length;
    }
    return length;
}

unsigned char versionByte(Format format, bool withMemo) {
    if (!withMemo) {
        // A table without memo fields gets 0x03 in both formats, so parseHeader reads such a dBase
        // IV table back as DBase3Plus.
        return 0x03;
    }
    return format == Format::DBase4 ? 0x8B : 0x83;
}

void stampToday(char* header) {
    const QDate today = QDate::currentDate();
    // The year is stored as years since 1900 and clamped to 0..255.
    header[1] = static_cast<char>(qBound(0, today.year() - 1900, 255));
    header[2] = static_cast<char>(today.month());
    header[3] = static_cast<char>(today.day());
}

QByteArray buildDbfHeader(const QList<Field>& fields, Format format, quint32 recordCount) {
    // The header is 32 bytes, then 32 per field, then the terminator: the 15 fields of
    // appOrdiniFields give 513 bytes.
    const int headerLength = kDbfHeaderSize + kDescriptorSize * fields.size() + 1;
    QByteArray header(headerLength, '\0');
    char* h = header.data();
    h[0] = static_cast<char>(versionByte(format, hasMemoFields(fields)));
    stampToday(h);
    // TableWriter first writes 0 here, then commit rewrites it with the real count.
    putLe32(h + 4, recordCount);
    putLe16(h + 8, headerLength);
    putLe16(h + 10, recordLengthOf(fields));
    h[29] = static_cast<char>(kLanguageDriverAnsi);
    for (int i = 0; i < fields.size(); ++i) {
        char* d = h + kDbfHeaderSize + kDescriptorSize * i;
        const QByteArray name = fields[i].name.toLatin1();
        // A name takes at most 10 bytes, so the eleventh byte of the name area stays zero and ends
        // it.
        std::memcpy(d, name.constData(), name.size());
        d[11] = static_cast<char>(fields[i].type);
        d[16] = static_cast<char>(fields[i].length);
        d[17] = static_cast<char>(fields[i].decimals);
    }
    h[headerLength - 1] = kFieldTerminator;
    return header;
}

QByteArray buildMemoHeader(Format format, const QString& dbfPath, quint32 nextFreeBlock) {
    QByteArray header(kMemoHeaderSize, '\0');
    char* h = header.data();
    // The first four bytes hold the next free block, patched again by commit.
    putLe32(h, nextFreeBlock);
    if (format == Format::DBase4) {
        // dBase IV also stores up to eight bytes of the table's base name and the 512-byte block
        // size.
        const QByteArray name = toCp1252(QFileInfo(dbfPath).completeBaseName()).left(8);
        std::memcpy(h + 8, name.constData(), name.size());
        putLe16(h + 20, kMemoBlockSize);
    } else {
        h[16] = 0x03;
    }
    return header;
}

// ---- the pair of files written side by side -------------------------------------------------

// The table and its memo file, each written into a temporary file that only `commit` renames
// into place. QSaveFile removes its temporary file when it is destroyed uncommitted.
class SafePair {
public:
    SafePair(const QString& dbfPath, const QString& memoPath, bool withMemo) : m_dbfPath(dbfPath) {
        // If the memo file cannot be opened, the constructor throws after m_dbf exists, and
        // destroying it removes the table's temporary file.
        m_dbf = std::make_unique<QSaveFile>(dbfPath);
        if (!m_dbf->open(QIODevice::WriteOnly)) {
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QStringLiteral("Cannot write the dBase table %1: %2")
                                 .arg(nativePath(dbfPath), m_dbf->errorString()));
        }
        if (withMemo) {
            m_memo = std::make_unique<QSaveFile>(memoPath);
            if (!m_memo->open(QIODevice::WriteOnly)) {
                throw DbaseError(DbaseError::Kind::WriteFailed,
                                 QStringLiteral("Cannot write the memo file %1: %2")
                                     .arg(nativePath(memoPath), m_memo->errorString()));
            }
        }
    }

    QSaveFile& dbf() { return *m_dbf; }
    QSaveFile* memo() { return m_memo.get(); }

    void write(QSaveFile& file, const QByteArray& bytes) {
        // After any failure every later write refuses, so no partial data can follow a failed
        // write. A short write counts as a failure.
        if (m_failed) {
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QStringLiteral("The dBase table %1 was not written: an earlier write failed.")
                                 .arg(nativePath(m_dbfPath)));
        }
        if (file.write(bytes) != bytes.size()) {
            fail(file);
        }
    }

    void writeAt(QSaveFile& file, qint64 position, const QByteArray& bytes) {
        // Patches bytes at a position, then returns to the saved end, so appending can go on.
        const qint64 end = file.pos();
        if (!file.seek(position)) {
            fail(file);
        }
        write(file, bytes);
        if (!file.seek(end)) {
            fail(file);
        }
    }

    // The memo file goes first: the table is what points into it.
    void commit() {
        if (m_failed) {
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QStringLiteral("The dBase table %1 was not written: an earlier write failed.")
                                 .arg(nativePath(m_dbfPath)));
        }
        // Both files are flushed before either is renamed, so a full disk fails the commit while
        // the old files are still in place.
        for (QSaveFile* file : {m_memo.get(), m_dbf.get()}) {
            // QSaveFile::commit ignores an error of its own final flush; flushing here catches a
            // full disk before anything is renamed.
            if (file && (!file->flush() || file->error() != QFileDevice::NoError)) {
                fail(*file);
            }
        }
        // The memo file is renamed first. If the table's rename then fails, the message says that
        // the memo file was already replaced.
        if (m_memo && !m_memo->commit()) {
            fail(*m_memo);
        }
        if (!m_dbf->commit()) {
            // m_failed is set here directly because fail() would build a message without the memo
            // note.
            m_failed = true;
            throw DbaseError(
                DbaseError::Kind::WriteFailed,
                QStringLiteral("Cannot write the dBase table %1: %2%3")
                    .arg(nativePath(m_dbfPath), m_dbf->errorString(),
                         m_memo ? QStringLiteral(" (its memo file was already replaced)") : QString()));
        }
    }

private:
    [[noreturn]] void fail(QSaveFile& file) {
        m_failed = true;
        // The file is named by comparing addresses with the table's QSaveFile.
        const QString what =
            &file == m_dbf.get() ? QStringLiteral("dBase table") : QStringLiteral("memo file");
        throw DbaseError(DbaseError::Kind::WriteFailed,
                         QStringLiteral("Cannot write the %1 %2: %3")
                             .arg(what, nativePath(file.fileName()), file.errorString()));
    }

    QString m_dbfPath;
    std::unique_ptr<QSaveFile> m_dbf;
    std::unique_ptr<QSaveFile> m_memo;
    bool m_failed = false;
};

// ---- values ---------------------------------------------------------------------------------

[[noreturn]] void badValue(const Field& field, const QString& text) {
    throw DbaseError(DbaseError::Kind::BadValue,
                     QStringLiteral("Field %1 (%2): %3").arg(field.name, typeText(field), text));
}

// Describes a rejected value by its text and its Qt type name.
QString describe(const QVariant& value) {
    return QStringLiteral("%1 of type %2").arg(value.toString(), QString::fromLatin1(value.typeName()));
}

QByteArray numberText(const QVariant& value, const Field& field) {
    QString text;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::SChar:
            // Integers are printed exactly; unsigned types go through toULongLong so large values
            // keep their sign.
            text = QString::number(value.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            text = QString::number(value.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            if (!std::isfinite(number)) {
                badValue(field, QStringLiteral("%1 is not a number that can be stored.").arg(number));
            }
            // Doubles are rounded to the field's decimals: 2.5 in N 18.9 gives "2.500000000", 11
            // characters. Negative zero: -0.0001 with 2 decimals gives "-0.00", and the minus is
            // then dropped.
            text = QString::number(number, 'f', field.decimals);
            // A negative number that rounds to zero is stored as zero.
            if (text.startsWith(QLatin1Char('-')) &&
                std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; })) {
                text.remove(0, 1);
            }
            break;
        }
        default:
            badValue(field, QStringLiteral("expects a number, not %1.").arg(describe(value)));
    }
    // An integer going into a field with decimals gets a point and zeros: 42 in N 18.9 becomes
    // "42.000000000".
    if (field.decimals > 0 && !text.contains(QLatin1Char('.'))) {
        text += QLatin1Char('.') + QString(field.decimals, QLatin1Char('0'));
    }
    // Overflow is an error, not a cut: 1234567890 in N 9 needs 10 characters and is rejected.
    if (text.size() > field.length) {
        badValue(field,
                 QStringLiteral("%1 does not fit: it needs %2 characters.").arg(text).arg(text.size()));
    }
    // Numbers are right-aligned with leading spaces to the full field length.
    return text.rightJustified(field.length, QLatin1Char(' ')).toLatin1();
}

}  // namespace

bool numberFits(const Field& field, double value) {
    // Well inside the field (room for a sign and one digit more): no need to write it out.
    const int integerDigits = field.length - (field.decimals > 0 ? field.decimals + 1 : 0);
    if (std::isfinite(value) && integerDigits >= 2 && std::fabs(value) < std::pow(10.0, integerDigits - 2)) {
        return true;
    }
    // Other values are formatted for real. NaN and infinities also end here, where numberText
    // throws, so they give false.
    try {
        numberText(QVariant(value), field);
        return true;
    } catch (const DbaseError&) {
        return false;
    }
}

namespace {

struct EncodedRecord {
    QByteArray bytes;
    // Memo texts still to be written, with the record offset of their pointer.
    QList<std::pair<int, QByteArray>> memos;
    // Names of the Character fields whose text was cut to the field length.
    QStringList cut;
};

EncodedRecord encodeRecord(const QList<Field>& fields, const QVariantList& values) {
    if (values.size() != fields.size()) {
        throw DbaseError(DbaseError::Kind::BadValue,
                         QStringLiteral("A record of this table has %1 values, not %2.")
                             .arg(fields.size())
                             .arg(values.size()));
    }
    EncodedRecord out;
    // Filled with spaces, so blank fields stay blank and byte 0 is the "not deleted" flag that
    // next() requires.
    out.bytes = QByteArray(recordLengthOf(fields), ' ');
    int offset = 1;
    for (int i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const QVariant& value = values[i];
        char* at = out.bytes.data() + offset;
        // A null QVariant and an invalid one are both treated as empty.
        const bool empty = value.isNull() || !value.isValid();
        switch (field.type) {
            case FieldType::Character:
            case FieldType::Memo: {
                if (empty) {
                    break;
                }
                // The value must already be a QString; a number for a text field is rejected, not
                // converted.
                if (value.typeId() != QMetaType::QString) {
                    badValue(field, QStringLiteral("expects a text, not %1.").arg(describe(value)));
                }
                QByteArray bytes = encodeStrict(value.toString(), field.name);
                if (field.type == FieldType::Character) {
                    // A Character field is cut at the byte level after encoding, and the cut is
                    // reported instead of thrown.
                    if (bytes.size() > field.length) {
                        bytes.truncate(field.length);
                        out.cut << field.name;
                    }
                    std::memcpy(at, bytes.constData(), bytes.size());
                } else if (!bytes.isEmpty()) {
                    if (bytes.contains(kMemoEnd)) {
                        badValue(field,
                                 QStringLiteral("the control character U+001A cannot be stored in a memo."));
                    }
                    // Only the pointer's offset in the record is kept here; append chooses the
                    // block and fills in the pointer.
                    out.memos.append({offset, bytes});
                }
                break;
            }
            case FieldType::Numeric:
                if (!empty) {
                    const QByteArray text = numberText(value, field);
                    std::memcpy(at, text.constData(), text.size());
                }
                break;
            case FieldType::Date: {
                if (empty) {
                    break;
                }
                if (value.typeId() != QMetaType::QDate) {
                    badValue(field, QStringLiteral("expects a date, not %1.").arg(describe(value)));
                }
                const QDate date = value.toDate();
                // An invalid QDate is stored blank, just like a null one.
                if (!date.isValid()) {
                    break;
                }
                if (date.year() < 1 || date.year() > 9999) {
                    badValue(field, QStringLiteral("the year %1 cannot be stored.").arg(date.year()));
                }
                // Stored as yyyyMMdd with zero padding, so year 7 becomes "0007".
                const QByteArray text = QByteArray::number(date.year()).rightJustified(4, '0') +
                                        QByteArray::number(date.month()).rightJustified(2, '0') +
                                        QByteArray::number(date.day()).rightJustified(2, '0');
                std::memcpy(at, text.constData(), 8);
                break;
            }
            case FieldType::Logical:
                if (empty) {
                    *at = '?';
                    break;
                }
                if (value.typeId() != QMetaType::Bool) {
                    badValue(field, QStringLiteral("expects true or false, not %1.").arg(describe(value)));
                }
                *at = value.toBool() ? 'T' : 'F';
                break;
        }
        offset += field.length;
    }
    return out;
}

// The bytes a memo text occupies in the memo file, whole blocks.
QByteArray memoBlocks(Format format, const QByteArray& text) {
    QByteArray bytes;
    // dBase IV puts an 8-byte block header before the text, with a length that counts those 8
    // bytes; dBase III ends the text with two end marks instead.
    if (format == Format::DBase4) {
        bytes.resize(8);
        std::memcpy(bytes.data(), kDbase4MemoSignature, 4);
        putLe32(bytes.data() + 4, static_cast<quint32>(text.size() + 8));
        bytes += text;
    } else {
        bytes = text + QByteArray(2, kMemoEnd);
    }
    // The result is padded to whole 512-byte blocks. A 100-byte dBase IV text takes 108 bytes,
    // padded to 512. A 510-byte dBase III text plus its marks is exactly 512 and needs no padding.
    // A 511-byte one grows to 1024.
    const qsizetype padding = (kMemoBlockSize - bytes.size() % kMemoBlockSize) % kMemoBlockSize;
    bytes.append(padding, '\0');
    return bytes;
}

// ---- reading the header ---------------------------------------------------------------------

struct ParsedHeader {
    QByteArray raw;  // the header as stored, descriptors and terminator included
    TableDefinition definition;
    // Where each field starts within the record; the first field starts at 1, after the flag byte.
    QList<int> offsets;
    int headerLength = 0;
    int recordLength = 0;
    qint64 storedRecords = 0;
};

[[noreturn]] void damaged(const QString& dbfPath, const QString& why) {
    throw DbaseError(DbaseError::Kind::Damaged,
                     QStringLiteral("The dBase table %1 is damaged: %2").arg(nativePath(dbfPath), why));
}

ParsedHeader parseHeader(QFile& file, const QString& dbfPath) {
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(kDbfHeaderSize);
    if (head.size() < kDbfHeaderSize) {
        damaged(dbfPath, QStringLiteral("the file is too short for a table header."));
    }
    const auto version = static_cast<unsigned char>(head[0]);
    ParsedHeader parsed;
    // The version byte decides the format. Any value other than those listed here is refused.
    switch (version) {
        case 0x03:
        case 0x83:
            parsed.definition.format = Format::DBase3Plus;
            break;
        case 0x04:
        case 0x05:
        case 0x8B:
            parsed.definition.format = Format::DBase4;
            break;
        default:
            damaged(dbfPath, QStringLiteral("it is not a dBase III or IV table (version byte 0x%1).")
                                 .arg(version, 2, 16, QLatin1Char('0')));
    }
    parsed.storedRecords = le32(head.constData() + 4);
    parsed.headerLength = static_cast<int>(le16(head.constData() + 8));
    parsed.recordLength = static_cast<int>(le16(head.constData() + 10));
    // The header must hold at least one descriptor and the terminator, which is 65 bytes, and must
    // not be longer than the file.
    if (parsed.headerLength < kDbfHeaderSize + kDescriptorSize + 1 || parsed.headerLength > fileSize) {
        damaged(dbfPath, QStringLiteral("its header length %1 does not fit the file of %2 bytes.")
                             .arg(parsed.headerLength)
                             .arg(fileSize));
    }
    parsed.raw = head + file.read(parsed.headerLength - kDbfHeaderSize);
    if (parsed.raw.size() != parsed.headerLength) {
        damaged(dbfPath, QStringLiteral("its header cannot be read whole."));
    }
    int offset = 1;
    bool terminated = false;
    // The terminator is looked for at the start of each 32-byte descriptor slot, where
    // buildDbfHeader puts it.
    for (int at = kDbfHeaderSize; at < parsed.headerLength; at += kDescriptorSize) {
        const char* d = parsed.raw.constData() + at;
        if (*d == kFieldTerminator) {
            terminated = true;
            break;
        }
        // A partial descriptor before any terminator ends the loop with terminated false, so the
        // table is reported as damaged.
        if (at + kDescriptorSize > parsed.headerLength) {
            break;
        }
        // The name runs up to the first NUL within its 11 bytes and must be printable ASCII
        // without spaces.
        const QByteArray nameBytes = QByteArray(d, 11).split('\0').first();
        bool nameOk = !nameBytes.isEmpty();
        for (const char c : nameBytes) {
            nameOk = nameOk && c > 0x20 && c < 0x7F;
        }
        if (!nameOk) {
            damaged(dbfPath, QStringLiteral("field %1 has no readable name.").arg(parsed.offsets.size() + 1));
        }
        Field field;
        field.name = QString::fromLatin1(nameBytes);
        field.length = static_cast<unsigned char>(d[16]);
        field.decimals = static_cast<unsigned char>(d[17]);
        const char type = d[11];
        bool sizeOk = false;
        switch (type) {
            case 'C':
                field.type = FieldType::Character;
                field.decimals = 0;
                // The reader accepts more than the writer: Character lengths up to 255, numeric
                // widths up to 32, and 'F' fields read as Numeric.
                sizeOk = field.length >= 1;
                break;
            case 'N':
            case 'F':
                field.type = FieldType::Numeric;
                sizeOk = field.length >= 1 && field.length <= 32 && field.decimals < field.length;
                break;
            case 'D':
                field.type = FieldType::Date;
                sizeOk = field.length == 8;
                break;
            case 'L':
                field.type = FieldType::Logical;
                sizeOk = field.length == 1;
                break;
            case 'M':
                field.type = FieldType::Memo;
                sizeOk = field.length == 10;
                break;
            default:
                damaged(dbfPath,
                        QStringLiteral("field %1 has the type \"%2\", which this program cannot read.")
                            .arg(field.name, QString::fromLatin1(&type, 1)));
        }
        if (!sizeOk) {
            damaged(
                dbfPath,
                QStringLiteral("field %1 has the impossible length %2.").arg(field.name).arg(field.length));
        }
        parsed.definition.fields << field;
        parsed.offsets << offset;
        offset += field.length;
    }
    if (!terminated) {
        damaged(dbfPath, QStringLiteral("its list of fields has no end mark."));
    }
    if (parsed.definition.fields.isEmpty()) {
        damaged(dbfPath, QStringLiteral("it has no fields."));
    }
    // offset ends at 1 plus all the field lengths, and that must equal the stored record length.
    if (offset != parsed.recordLength) {
        damaged(dbfPath, QStringLiteral("its record length %1 does not match its fields (%2 bytes).")
                             .arg(parsed.recordLength)
                             .arg(offset));
    }
    // All stored records must lie within the file. storedRecords is a qint64, so the product
    // cannot overflow.
    if (parsed.headerLength + parsed.storedRecords * parsed.recordLength > fileSize) {
        damaged(
            dbfPath,
            QStringLiteral("it should hold %1 records but the file is cut short.").arg(parsed.storedRecords));
    }
    return parsed;
}

void openForReading(QFile& file, const QString& dbfPath) {
    // A missing table and one that cannot be opened both give NotFound.
    if (!QFileInfo(dbfPath).isFile()) {
        throw DbaseError(DbaseError::Kind::NotFound,
                         QStringLiteral("The dBase table %1 does not exist.").arg(nativePath(dbfPath)));
    }
    file.setFileName(dbfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DbaseError(DbaseError::Kind::NotFound, QStringLiteral("Cannot open the dBase table %1: %2")
                                                         .arg(nativePath(dbfPath), file.errorString()));
    }
}

}  // namespace

// ---- public ---------------------------------------------------------------------------------

DbaseError::DbaseError(Kind kind, const QString& text)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text) {}

Field Field::character(const QString& name, int length) {
    return Field{name, FieldType::Character, length, 0};
}

Field Field::numeric(const QString& name, int length, int decimals) {
    return Field{name, FieldType::Numeric, length, decimals};
}

Field Field::date(const QString& name) {
    // The fixed lengths of Date, Logical and Memo fields are the only ones checkDefinition and
    // parseHeader accept.
    return Field{name, FieldType::Date, 8, 0};
}

Field Field::logical(const QString& name) {
    return Field{name, FieldType::Logical, 1, 0};
}

Field Field::memo(const QString& name) {
    return Field{name, FieldType::Memo, 10, 0};
}

QList<Field> appOrdiniFields() {
    // The record is 401 bytes long and the header 513 bytes.
    return {
        Field::numeric(QStringLiteral("CLIENTE"), 9),
        Field::numeric(QStringLiteral("PROGR"), 9),
        Field::character(QStringLiteral("CODICE"), 30),
        Field::character(QStringLiteral("DESCR"), 200),
        Field::memo(QStringLiteral("MEMO")),
        Field::character(QStringLiteral("UM"), 3),
        Field::character(QStringLiteral("IVA"), 3),
        Field::numeric(QStringLiteral("PREZZO"), 18, 9),
        Field::numeric(QStringLiteral("SC1"), 18, 9),
        Field::numeric(QStringLiteral("SC2"), 18, 9),
        Field::numeric(QStringLiteral("QTA"), 18, 9),
        Field::numeric(QStringLiteral("IMPORTO"), 18, 9),
        Field::memo(QStringLiteral("NOTE_RIGA")),
        Field::numeric(QStringLiteral("PESO"), 18, 9),
        Field::numeric(QStringLiteral("MC"), 18, 9),
    };
}

QList<Field> appTOrdiniFields() {
    // A 30-byte record: flag, a 9-digit number and two memo pointers.
    return {
        Field::numeric(QStringLiteral("CLIENTE"), 9),
        Field::memo(QStringLiteral("DESTINA")),
        Field::memo(QStringLiteral("NOTE")),
    };
}

QList<Field> newsFields() {
    // A 291-byte record and a 193-byte header.
    return {
        Field::date(QStringLiteral("DATA")),
        Field::memo(QStringLiteral("NOTA")),
        Field::character(QStringLiteral("IMMAGINE"), 254),
        Field::numeric(QStringLiteral("PROGR"), 9),
        Field::numeric(QStringLiteral("LINGUA"), 9),
    };
}

QString memoPathFor(const QString& dbfPath) {
    const QFileInfo info(dbfPath);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QDir dir = info.absoluteDir();
    const QString wanted = base + QStringLiteral(".dbt");
    // An existing .dbt file is reused whatever the case of its name, so "Orders.DBT" next to
    // "orders.dbf" is found.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return dir.filePath(name);
        }
    }
    // Otherwise the extension follows the case of the table's suffix: "orders.dbf" gives
    // "orders.dbt", "ORDERS.DBF" gives "ORDERS.DBT", and no suffix gives ".DBT".
    const bool lower = !info.suffix().isEmpty() && info.suffix() == info.suffix().toLower();
    return dir.filePath(base + (lower ? QStringLiteral(".dbt") : QStringLiteral(".DBT")));
}

// ---- TableWriter ----------------------------------------------------------------------------

struct TableWriter::Private {
    QString dbfPath;
    QList<Field> fields;
    Format format;
    std::unique_ptr<SafePair> files;
    qint64 records = 0;
    // Block 0 is the 512-byte memo header, so the first memo goes to block 1.
    quint32 nextBlock = 1;
    bool committed = false;
};

TableWriter::TableWriter(const QString& dbfPath, const QList<Field>& fields, Format format)
    : d(std::make_unique<Private>()) {
    // The definition is checked before any file is opened, so a bad definition creates nothing on
    // disk.
    checkDefinition(fields);
    d->dbfPath = dbfPath;
    d->fields = fields;
    d->format = format;
    const bool withMemo = hasMemoFields(fields);
    d->files = std::make_unique<SafePair>(dbfPath, memoPathFor(dbfPath), withMemo);
    // The zero-record header is a placeholder that commit overwrites in place.
    d->files->write(d->files->dbf(), buildDbfHeader(fields, format, 0));
    if (withMemo) {
        d->files->write(*d->files->memo(), buildMemoHeader(format, dbfPath, d->nextBlock));
    }
}

TableWriter::~TableWriter() = default;

QStringList TableWriter::append(const QVariantList& values) {
    if (d->committed) {
        throw DbaseError(
            DbaseError::Kind::WriteFailed,
            QStringLiteral("The dBase table %1 is already written.").arg(nativePath(d->dbfPath)));
    }
    // The header stores the record count in 32 bits.
    if (d->records >= std::numeric_limits<quint32>::max()) {
        throw DbaseError(
            DbaseError::Kind::BadValue,
            QStringLiteral("The dBase table %1 cannot hold more records.").arg(nativePath(d->dbfPath)));
    }
    EncodedRecord record = encodeRecord(d->fields, values);
    // Every value was checked before anything is written, so a bad value leaves no orphan memo.
    QList<QByteArray> memoBytes;
    // Blocks are counted in a local first, so a "memo file is full" error leaves nextBlock and
    // both files untouched.
    qint64 block = d->nextBlock;
    for (auto& [offset, text] : record.memos) {
        const QByteArray bytes = memoBlocks(d->format, text);
        if (block > kMaxMemoBlock) {
            throw DbaseError(DbaseError::Kind::BadValue,
                             QStringLiteral("The memo file of %1 is full.").arg(nativePath(d->dbfPath)));
        }
        // The pointer is the block number right-aligned in ten characters: block 1 becomes nine
        // spaces and "1".
        const QByteArray pointer = QByteArray::number(block).rightJustified(10, ' ');
        std::memcpy(record.bytes.data() + offset, pointer.constData(), 10);
        memoBytes << bytes;
        // Example in dBase IV: memos of 100 and 700 bytes take block 1 (one block) and blocks 2–3,
        // and the next free block becomes 4.
        block += bytes.size() / kMemoBlockSize;
    }
    // The memos are written before the record that points to them; after a failed write SafePair
    // refuses all further writes.
    for (const QByteArray& bytes : memoBytes) {
        d->files->write(*d->files->memo(), bytes);
    }
    d->nextBlock = static_cast<quint32>(block);
    d->files->write(d->files->dbf(), record.bytes);
    ++d->records;
    return record.cut;
}

void TableWriter::commit() {
    // Calling it again after a successful commit does nothing.
    if (d->committed) {
        return;
    }
    SafePair& files = *d->files;
    // The end mark follows the last record, and then both headers are patched at offset 0 with the
    // final record count and next free block.
    files.write(files.dbf(), QByteArray(1, kEndOfFile));
    files.writeAt(files.dbf(), 0, buildDbfHeader(d->fields, d->format, static_cast<quint32>(d->records)));
    if (files.memo()) {
        files.writeAt(*files.memo(), 0, buildMemoHeader(d->format, d->dbfPath, d->nextBlock));
    }
    files.commit();
    // committed is set only after both files were renamed.
    d->committed = true;
}

qint64 TableWriter::recordCount() const {
    return d->records;
}

const QList<Field>& TableWriter::fields() const {
    return d->fields;
}

// ---- TableReader ----------------------------------------------------------------------------

struct TableReader::Private {
    QString dbfPath;
    QString memoPath;
    QFile dbf;
    QFile memo;
    // The memo file's size is kept for bound checks on every pointer.
    qint64 memoSize = 0;
    // 512 unless a dBase IV memo header gives a valid size of its own.
    int memoBlockSize = kMemoBlockSize;
    ParsedHeader header;
    qint64 nextIndex = 0;
    // The 1-based number of the record last read, deleted ones included; used in messages and by
    // recordNumber.
    qint64 current = 0;
    QByteArray buffer;
    QVariantList values;

    [[noreturn]] void fail(const QString& why) const { damaged(dbfPath, why); }

    QVariant readMemo(const Field& field, const char* at);
    QVariant decode(const Field& field, const char* at);
};

QVariant TableReader::Private::readMemo(const Field& field, const char* at) {
    // Spaces and NUL bytes are removed, so a blank pointer or block 0 both read as a null string.
    const QByteArray pointer = QByteArray(at, field.length).trimmed().replace('\0', "");
    if (pointer.isEmpty()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    bool ok = false;
    const qint64 block = pointer.toLongLong(&ok);
    if (!ok || block < 0) {
        fail(QStringLiteral("record %1 has the memo pointer \"%2\" in field %3.")
                 .arg(current)
                 .arg(QString::fromLatin1(pointer), field.name));
    }
    if (block == 0) {
        return QVariant(QMetaType::fromType<QString>());
    }
    // The pointer is converted to a byte offset: block 3 with 512-byte blocks starts at 1536. It
    // must lie past the memo header and inside the file.
    const qint64 start = block * memoBlockSize;
    if (start < kMemoHeaderSize || start >= memoSize) {
        fail(QStringLiteral("field %1 of record %2 points to memo block %3, outside the memo file %4.")
                 .arg(field.name)
                 .arg(current)
                 .arg(block)
                 .arg(nativePath(memoPath)));
    }
    if (!memo.seek(start)) {
        fail(QStringLiteral("the memo file %1 cannot be read: %2")
                 .arg(nativePath(memoPath), memo.errorString()));
    }
    QByteArray text;
    // At most one block is read first. Its content, not the table's format, decides how the memo
    // is read.
    const QByteArray first = memo.read(std::min<qint64>(memoBlockSize, memoSize - start));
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
        // Example: a length of 708 leaves 504 text bytes in the first block, and the other 196 are
        // read next, for 700 in all.
        if (length <= first.size()) {
            text = first.mid(8, length - 8);
        } else {
            text = first.mid(8) + memo.read(length - first.size());
            if (text.size() != length - 8) {
                fail(QStringLiteral("the memo file %1 cannot be read whole.").arg(nativePath(memoPath)));
            }
        }
        // Some writers count their end marks in the length.
        while (text.endsWith(kMemoEnd)) {
            text.chop(1);
        }
    } else {
        // dBase III: the text runs up to the first end mark.
        QByteArray chunk = first;
        // Blocks are read one after another until an end mark turns up. Reaching the end of the
        // file without one means damage.
        while (true) {
            const qsizetype end = chunk.indexOf(kMemoEnd);
            if (end >= 0) {
                text += chunk.left(end);
                break;
            }
            text += chunk;
            // The empty-chunk check also stops the loop if a read returns nothing before the end
            // of the file.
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
    // An empty text reads as a null string, the same as no pointer.
    if (text.isEmpty()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    return fromCp1252(text);
}

QVariant TableReader::Private::decode(const Field& field, const char* at) {
    const QByteArray raw(at, field.length);
    auto unreadable = [&]() {
        fail(QStringLiteral("record %1 holds \"%2\" in field %3 (%4).")
                 .arg(current)
                 .arg(fromCp1252(raw), field.name, typeText(field)));
    };
    switch (field.type) {
        case FieldType::Character: {
            qsizetype end = raw.size();
            // Trailing spaces and NULs are stripped, leading ones kept; a field that is all blank
            // becomes a null string.
            while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) {
                --end;
            }
            if (end == 0) {
                return QVariant(QMetaType::fromType<QString>());
            }
            return fromCp1252(raw.constData(), end);
        }
        case FieldType::Numeric: {
            const QByteArray text = raw.trimmed();
            if (text.isEmpty()) {
                return QVariant(QMetaType::fromType<double>());
            }
            int digits = 0;
            int points = 0;
            // Accepts one sign in first place, digits and at most one point: "  -12.50" gives
            // -12.5, while "1,5" and "." are unreadable.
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
            // Every numeric field is returned as a double, whatever its decimals.
            return text.toDouble();
        }
        case FieldType::Date: {
            const QByteArray text = raw.trimmed();
            // An all-zero date is read as empty too.
            if (text.isEmpty() || text == "00000000") {
                return QVariant(QMetaType::fromType<QDate>());
            }
            const QDate date = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
            // A date is unreadable when its trimmed text is not exactly 8 characters or is not a
            // valid yyyyMMdd date.
            if (text.size() != 8 || !date.isValid()) {
                unreadable();
            }
            return date;
        }
        case FieldType::Logical:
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
                    // unreadable() throws; the return only gives this path a value.
                    unreadable();
                    return {};
            }
        case FieldType::Memo:
            return readMemo(field, at);
    }
    return {};
}

TableReader::TableReader(const QString& dbfPath) : d(std::make_unique<Private>()) {
    d->dbfPath = dbfPath;
    openForReading(d->dbf, dbfPath);
    d->header = parseHeader(d->dbf, dbfPath);
    if (hasMemoFields(d->header.definition.fields)) {
        d->memoPath = memoPathFor(dbfPath);
        // A missing memo file makes the whole table unreadable, even if no record points into it.
        if (!QFileInfo(d->memoPath).isFile()) {
            d->fail(QStringLiteral("its memo file %1 is missing.").arg(nativePath(d->memoPath)));
        }
        d->memo.setFileName(d->memoPath);
        if (!d->memo.open(QIODevice::ReadOnly)) {
            d->fail(QStringLiteral("its memo file %1 cannot be opened: %2")
                        .arg(nativePath(d->memoPath), d->memo.errorString()));
        }
        d->memoSize = d->memo.size();
        const QByteArray memoHeader = d->memo.read(kMemoHeaderSize);
        if (memoHeader.size() < kMemoHeaderSize) {
            d->fail(QStringLiteral("its memo file %1 is too short for a memo header.")
                        .arg(nativePath(d->memoPath)));
        }
        // dBase IV keeps its block size in the memo header; dBase III leaves that place undefined.
        const int blockSize = static_cast<int>(le16(memoHeader.constData() + 20));
        // The block size is taken only from dBase IV tables, and only if it is a multiple of 64 of
        // at least 64.
        if (d->header.definition.format == Format::DBase4 && blockSize >= 64 && blockSize % 64 == 0) {
            d->memoBlockSize = blockSize;
        }
    }
    if (!d->dbf.seek(d->header.headerLength)) {
        d->fail(QStringLiteral("its records cannot be reached: %1").arg(d->dbf.errorString()));
    }
    // One buffer of the record length is reused for every record.
    d->buffer.resize(d->header.recordLength);
}

TableReader::~TableReader() = default;

const QList<Field>& TableReader::fields() const {
    return d->header.definition.fields;
}

Format TableReader::format() const {
    return d->header.definition.format;
}

// Case-insensitive; the first match wins, and -1 means no such field.
int TableReader::fieldIndex(const QString& name) const {
    const QList<Field>& fields = d->header.definition.fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Counts deleted records too.
qint64 TableReader::storedRecordCount() const {
    return d->header.storedRecords;
}

bool TableReader::next() {
    const QList<Field>& fields = d->header.definition.fields;
    while (d->nextIndex < d->header.storedRecords) {
        // current is set before the read, so a cut record is reported under its own number.
        d->current = ++d->nextIndex;
        const qint64 got = d->dbf.read(d->buffer.data(), d->buffer.size());
        if (got != d->buffer.size()) {
            d->fail(QStringLiteral("record %1 is cut short.").arg(d->current));
        }
        const char flag = d->buffer[0];
        // '*' marks a deleted record, which is skipped; any flag other than '*' or a space means
        // damage.
        if (flag == '*') {
            continue;
        }
        if (flag != ' ') {
            d->fail(QStringLiteral("record %1 has no valid deletion mark.").arg(d->current));
        }
        d->values.clear();
        d->values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            d->values << d->decode(fields[i], d->buffer.constData() + d->header.offsets[i]);
        }
        return true;
    }
    // At the end the values are emptied, so value() then returns invalid QVariants.
    d->values.clear();
    return false;
}

const QVariantList& TableReader::values() const {
    return d->values;
}

QVariant TableReader::value(int index) const {
    // An index out of range gives an invalid QVariant instead of throwing.
    return d->values.value(index);
}

QVariant TableReader::value(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) {
        // An unknown name throws, unlike an index out of range.
        throw DbaseError(
            DbaseError::Kind::BadDefinition,
            QStringLiteral("The dBase table %1 has no field %2.").arg(nativePath(d->dbfPath), name));
    }
    return d->values.value(index);
}

qint64 TableReader::recordNumber() const {
    return d->current;
}

// ---- whole-table helpers --------------------------------------------------------------------

TableDefinition readDefinition(const QString& dbfPath) {
    QFile file;
    openForReading(file, dbfPath);
    // Only the header is read; the records are not checked.
    return parseHeader(file, dbfPath).definition;
}

void emptyTable(const QString& dbfPath) {
    QFile file;
    openForReading(file, dbfPath);
    ParsedHeader parsed = parseHeader(file, dbfPath);
    // The file is closed before SafePair writes to the same path.
    file.close();
    // The header is kept as it is, fields and flags included; only the count and date change.
    QByteArray header = parsed.raw;
    putLe32(header.data() + 4, 0);
    stampToday(header.data());
    const bool withMemo = hasMemoFields(parsed.definition.fields);
    SafePair files(dbfPath, memoPathFor(dbfPath), withMemo);
    // The kept header plus the end mark: no records remain.
    files.write(files.dbf(), header + QByteArray(1, kEndOfFile));
    if (withMemo) {
        // The memo file is rebuilt with only a new header whose next free block is 1, so all old
        // memo texts are dropped.
        files.write(*files.memo(), buildMemoHeader(parsed.definition.format, dbfPath, 1));
    }
    files.commit();
}

}  // namespace velmora::dbase
