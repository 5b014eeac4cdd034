/*
 * Checks field lists against dBase's limits, builds the table header (32 bytes, one 32-byte
 * descriptor per field, then a terminator byte) and the 512-byte memo header, and parses a stored
 * header back into fields and record offsets. The writer calls checkDefinition before
 * buildDbfHeader and buildMemoHeader, and rewrites both headers at commit with the final counts.
 * The reader, readDefinition and emptyTable call openForReading and then parseHeader, which reads
 * the whole header and leaves the file just past it. Every failure is thrown as a DbaseError whose
 * kind separates bad definitions, damaged files and missing files.
 */
#include "platform/files/Dbase.h"

#include <cstring>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/Cp1252.h"
#include "platform/files/DbaseDetail.h"

// The table header and the memo file header: field lists checked, written and read back.
namespace velmora::dbase {

namespace detail {

// Every message passes paths through here, so they show with the platform's own separators.
QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Numeric fields show their decimals only when there are some: length 10 with 2 decimals gives "N
// 10.2", with none "N 10". Date, logical and memo fields show just the type's own value taken as a
// character, the same byte buildDbfHeader writes into the descriptor.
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

// Only the low two bytes are written, least significant first, so 0x1234 becomes 34 12; higher
// bits are dropped, which is why checkDefinition keeps header and record lengths within 0xFFFF.
void putLe16(char* at, quint32 value) {
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>((value >> 8) & 0xFF);
}

// Byte i holds bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
void putLe32(char* at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

quint32 le16(const char* at) {
    // Reading through unsigned char keeps bytes above 0x7F from turning negative: FF 01 gives
    // 0x01FF, which is 511.
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    return u[0] | (u[1] << 8);
}

quint32 le32(const char* at) {
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    // The top byte is widened to quint32 before the 24-bit shift, so a byte of 0x80 or more cannot
    // land in the sign bit of an int.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<quint32>(u[3]) << 24);
}

// Decides whether a memo file is written or opened and which version byte the header gets.
bool hasMemoFields(const QList<Field>& fields) {
    for (const Field& field : fields) {
        if (field.type == FieldType::Memo) {
            return true;
        }
    }
    return false;
}

// ---- definitions -------------------------------------------------------------------------

void checkDefinition(const QList<Field>& fields) {
    // fail always throws, so checking stops at the first broken rule.
    auto fail = [](const QString& text) { throw DbaseError(DbaseError::Kind::BadDefinition, text); };
    if (fields.isEmpty()) {
        fail(QCoreApplication::translate("Dbase", "A dBase table needs at least one field."));
    }
    QStringList seen;
    // Starts at 1 for the deletion flag byte at the front of every record; qint64 keeps the sum of
    // many long fields from overflowing before the 0xFFFF check below.
    qint64 recordLength = 1;
    for (const Field& field : fields) {
        const QString& name = field.name;
        // 1 to 10 characters, the first a capital A to Z, the rest capitals, digits or
        // underscores: "CUST_ID2" passes, "cust" and "2ND" fail. Ten characters leave a null after
        // the name in the 11-byte name slot parseHeader reads.
        bool nameOk = !name.isEmpty() && name.size() <= 10 && name.at(0) >= QLatin1Char('A') &&
                      name.at(0) <= QLatin1Char('Z');
        for (const QChar ch : name) {
            nameOk = nameOk && ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                                (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'));
        }
        if (!nameOk) {
            fail(QCoreApplication::translate(
                     "Dbase",
                     "\"%1\" is not a dBase field name (1 to 10 capital letters, digits or "
                     "\"_\", starting with a letter).")
                     .arg(name));
        }
        // Names are compared exactly; since only capitals pass, this also catches names the
        // reader's case-insensitive lookup would treat as one.
        if (seen.contains(name)) {
            fail(QCoreApplication::translate("Dbase", "The field name %1 appears twice.").arg(name));
        }
        seen << name;
        bool sizeOk = false;
        switch (field.type) {
            case FieldType::Character:
                sizeOk = field.length >= 1 && field.length <= kMaxCharacterLength && field.decimals == 0;
                break;
            // A numeric field with decimals needs room for the point and one digit before it, so
            // length 5 allows at most 3 decimals, as in "9.999".
            case FieldType::Numeric:
                sizeOk = field.length >= 1 && field.length <= kMaxNumericLength && field.decimals >= 0 &&
                         field.decimals <= kMaxNumericDecimals &&
                         (field.decimals == 0 || field.decimals <= field.length - 2);
                break;
            // Dates are the eight digits yyyyMMdd, logicals one character, memos a ten-character
            // block pointer.
            case FieldType::Date:
                sizeOk = field.length == 8 && field.decimals == 0;
                break;
            case FieldType::Logical:
                sizeOk = field.length == 1 && field.decimals == 0;
                break;
            case FieldType::Memo:
                sizeOk = field.length == 10 && field.decimals == 0;
                break;
            // An unknown type throws here, so sizeOk is never read for it.
            default:
                fail(QCoreApplication::translate("Dbase", "Field %1 has an unknown type.").arg(name));
        }
        if (!sizeOk) {
            fail(QCoreApplication::translate(
                     "Dbase",
                     "Field %1: type %2 with length %3 and %4 decimals cannot be stored in a dBase "
                     "table.")
                     .arg(name, QString(QLatin1Char(static_cast<char>(field.type))))
                     .arg(field.length)
                     .arg(field.decimals));
        }
        recordLength += field.length;
    }
    // Both lengths are 16-bit numbers in the header. 259 character fields of 254 bytes give a
    // record of 65787 bytes; 2047 fields give a header of 32 + 32 × 2047 + 1 = 65537 bytes; each
    // is refused.
    if (recordLength > 0xFFFF || kDbfHeaderSize + kDescriptorSize * fields.size() + 1 > 0xFFFF) {
        fail(QCoreApplication::translate("Dbase", "The fields do not fit in a dBase record."));
    }
}

// Same sum as checkDefinition: the flag byte plus every field length, so C 30, N 10.2 and D give 1
// + 30 + 10 + 8 = 49.
int recordLengthOf(const QList<Field>& fields) {
    int length = 1;
    for (const Field& field : fields) {
        length += field.length;
    }
    return length;
}

namespace {

// 0x03 for a table without memo fields; with memos 0x8B for dBase IV and 0x83 otherwise.
// parseHeader maps 0x03 back to dBase III Plus, so a dBase IV table without memos reads back as
// dBase III Plus.
unsigned char versionByte(Format format, bool withMemo) {
    if (!withMemo) {
        return 0x03;
    }
    return format == Format::DBase4 ? 0x8B : 0x83;
}

}  // namespace

void stampToday(char* header) {
    const QDate today = QDate::currentDate();
    // The year is stored as years since 1900, clamped to one byte; month and day are stored as
    // their plain numbers.
    header[1] = static_cast<char>(qBound(0, today.year() - 1900, 255));
    header[2] = static_cast<char>(today.month());
    header[3] = static_cast<char>(today.day());
}

QByteArray buildDbfHeader(const QList<Field>& fields, Format format, quint32 recordCount) {
    // Three fields give 32 + 96 + 1 = 129 bytes, with the terminator at byte 128. The buffer
    // starts zeroed, so every byte not set below, such as descriptor bytes 12 to 15 and 18 to 31,
    // stays zero.
    const int headerLength = kDbfHeaderSize + kDescriptorSize * fields.size() + 1;
    QByteArray header(headerLength, '\0');
    char* h = header.data();
    h[0] = static_cast<char>(versionByte(format, hasMemoFields(fields)));
    stampToday(h);
    // Record count at byte 4, header length at 8, record length at 10, language driver at 29.
    putLe32(h + 4, recordCount);
    putLe16(h + 8, headerLength);
    putLe16(h + 10, recordLengthOf(fields));
    h[29] = static_cast<char>(kLanguageDriverAnsi);
    for (int i = 0; i < fields.size(); ++i) {
        char* d = h + kDbfHeaderSize + kDescriptorSize * i;
        // For names that passed checkDefinition this is plain ASCII of at most 10 bytes, so the
        // name slot always keeps a trailing null.
        const QByteArray name = fields[i].name.toLatin1();
        std::memcpy(d, name.constData(), name.size());
        d[11] = static_cast<char>(fields[i].type);
        // Length and decimals are single bytes; the checked limits (254 characters, 20 digits)
        // keep them below 256.
        d[16] = static_cast<char>(fields[i].length);
        d[17] = static_cast<char>(fields[i].decimals);
    }
    h[headerLength - 1] = kFieldTerminator;
    return header;
}

// 512 zero bytes that start with the next free block number. dBase IV adds up to eight bytes of
// the table's base name at byte 8 ("orders.dbf" gives "orders") and the block size at byte 20,
// where the reader looks for it; the other format gets 0x03 at byte 16.
QByteArray buildMemoHeader(Format format, const QString& dbfPath, quint32 nextFreeBlock) {
    QByteArray header(kMemoHeaderSize, '\0');
    char* h = header.data();
    putLe32(h, nextFreeBlock);
    if (format == Format::DBase4) {
        const QByteArray name = toCp1252(QFileInfo(dbfPath).completeBaseName()).left(8);
        std::memcpy(h + 8, name.constData(), name.size());
        putLe16(h + 20, kMemoBlockSize);
    } else {
        h[16] = 0x03;
    }
    return header;
}

// ---- reading the header ---------------------------------------------------------------------

[[noreturn]] void damaged(const QString& dbfPath, const QString& why) {
    throw DbaseError(DbaseError::Kind::Damaged,
                     QCoreApplication::translate("Dbase", "The dBase table %1 is damaged: %2")
                         .arg(nativePath(dbfPath), why));
}

ParsedHeader parseHeader(QFile& file, const QString& dbfPath) {
    // The size is taken before reading so the header length and the record count can both be
    // checked against it.
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(kDbfHeaderSize);
    if (head.size() < kDbfHeaderSize) {
        damaged(dbfPath, QCoreApplication::translate("Dbase", "the file is too short for a table header."));
    }
    const auto version = static_cast<unsigned char>(head[0]);
    ParsedHeader parsed;
    // 0x03 and 0x83 read as dBase III Plus; 0x04, 0x05 and 0x8B as dBase IV; any other first byte
    // means the file is not a table this code reads.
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
            damaged(dbfPath, QCoreApplication::translate(
                                 "Dbase", "it is not a dBase III or IV table (version byte 0x%1).")
                                 .arg(version, 2, 16, QLatin1Char('0')));
    }
    // storedRecords is qint64, so the product in the size check below (up to 4294967295 records
    // times 65535 bytes) cannot overflow.
    parsed.storedRecords = le32(head.constData() + 4);
    parsed.headerLength = static_cast<int>(le16(head.constData() + 8));
    parsed.recordLength = static_cast<int>(le16(head.constData() + 10));
    // A usable header holds the 32-byte header, at least one descriptor and the terminator, 65
    // bytes in all, and cannot be longer than the file.
    if (parsed.headerLength < kDbfHeaderSize + kDescriptorSize + 1 || parsed.headerLength > fileSize) {
        damaged(dbfPath, QCoreApplication::translate(
                             "Dbase", "its header length %1 does not fit the file of %2 bytes.")
                             .arg(parsed.headerLength)
                             .arg(fileSize));
    }
    // raw keeps the header byte for byte; emptyTable writes it back unchanged apart from the count
    // and date.
    parsed.raw = head + file.read(parsed.headerLength - kDbfHeaderSize);
    if (parsed.raw.size() != parsed.headerLength) {
        damaged(dbfPath, QCoreApplication::translate("Dbase", "its header cannot be read whole."));
    }
    // Field offsets start at 1, after the flag byte. The loop steps 32 bytes at a time and stops
    // at a step that begins with the terminator.
    int offset = 1;
    bool terminated = false;
    for (int at = kDbfHeaderSize; at < parsed.headerLength; at += kDescriptorSize) {
        const char* d = parsed.raw.constData() + at;
        if (*d == kFieldTerminator) {
            terminated = true;
            break;
        }
        // A partial descriptor stops the loop without the terminator: with a header length of 80,
        // the step at 64 has only 16 bytes, so unless byte 64 is 0x0D the header is reported as
        // having no end mark.
        if (at + kDescriptorSize > parsed.headerLength) {
            break;
        }
        // The name is the 11-byte slot cut at its first null, and must be printable ASCII without
        // spaces, 0x21 to 0x7E.
        const QByteArray nameBytes = QByteArray(d, 11).split('\0').first();
        bool nameOk = !nameBytes.isEmpty();
        for (const char c : nameBytes) {
            nameOk = nameOk && c > 0x20 && c < 0x7F;
        }
        if (!nameOk) {
            damaged(dbfPath, QCoreApplication::translate("Dbase", "field %1 has no readable name.")
                                 .arg(parsed.offsets.size() + 1));
        }
        Field field;
        field.name = QString::fromLatin1(nameBytes);
        field.length = static_cast<unsigned char>(d[16]);
        field.decimals = static_cast<unsigned char>(d[17]);
        const char type = d[11];
        bool sizeOk = false;
        switch (type) {
            // The reader is looser than checkDefinition: character fields may be 1 to 255 bytes
            // with their decimals byte ignored, and N or F fields up to 32 digits with fewer
            // decimals than digits, so a stored N 25.3 field reads although it could not be
            // written.
            case 'C':
                field.type = FieldType::Character;
                field.decimals = 0;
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
                damaged(dbfPath, QCoreApplication::translate(
                                     "Dbase", "field %1 has the type \"%2\", which this program cannot read.")
                                     .arg(field.name, QString::fromLatin1(&type, 1)));
        }
        if (!sizeOk) {
            damaged(dbfPath, QCoreApplication::translate("Dbase", "field %1 has the impossible length %2.")
                                 .arg(field.name)
                                 .arg(field.length));
        }
        parsed.definition.fields << field;
        // offsets runs parallel to fields and gives each field's first byte inside a record.
        parsed.offsets << offset;
        offset += field.length;
    }
    if (!terminated) {
        damaged(dbfPath, QCoreApplication::translate("Dbase", "its list of fields has no end mark."));
    }
    if (parsed.definition.fields.isEmpty()) {
        damaged(dbfPath, QCoreApplication::translate("Dbase", "it has no fields."));
    }
    // After the loop offset is one past the last field, so C 30 and N 10 must come with a stored
    // record length of 41.
    if (offset != parsed.recordLength) {
        damaged(dbfPath, QCoreApplication::translate(
                             "Dbase", "its record length %1 does not match its fields (%2 bytes).")
                             .arg(parsed.recordLength)
                             .arg(offset));
    }
    // Only a file too short for the stated records is refused; bytes after them, such as the 0x1A
    // end mark, are allowed.
    if (parsed.headerLength + parsed.storedRecords * parsed.recordLength > fileSize) {
        damaged(dbfPath,
                QCoreApplication::translate("Dbase", "it should hold %1 records but the file is cut short.")
                    .arg(parsed.storedRecords));
    }
    return parsed;
}

void openForReading(QFile& file, const QString& dbfPath) {
    // A directory or a missing path both give the "does not exist" message; both failures are
    // NotFound.
    if (!QFileInfo(dbfPath).isFile()) {
        throw DbaseError(DbaseError::Kind::NotFound,
                         QCoreApplication::translate("Dbase", "The dBase table %1 does not exist.")
                             .arg(nativePath(dbfPath)));
    }
    file.setFileName(dbfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DbaseError(DbaseError::Kind::NotFound,
                         QCoreApplication::translate("Dbase", "Cannot open the dBase table %1: %2")
                             .arg(nativePath(dbfPath), file.errorString()));
    }
}

}  // namespace detail

using namespace detail;

// ---- public ---------------------------------------------------------------------------------

DbaseError::DbaseError(Kind kind, const QString& text)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text) {}

// Date, logical and memo factories fix the lengths checkDefinition demands (8, 1 and 10);
// character and numeric sizes are checked only when a TableWriter is built.
Field Field::character(const QString& name, int length) {
    return Field{name, FieldType::Character, length, 0};
}

Field Field::numeric(const QString& name, int length, int decimals) {
    return Field{name, FieldType::Numeric, length, decimals};
}

Field Field::date(const QString& name) {
    return Field{name, FieldType::Date, 8, 0};
}

Field Field::logical(const QString& name) {
    return Field{name, FieldType::Logical, 1, 0};
}

Field Field::memo(const QString& name) {
    return Field{name, FieldType::Memo, 10, 0};
}

// Looks for an existing memo file named after the table in any letter case, so "orders.dbf" finds
// "ORDERS.DBT"; without a suffix the whole file name is the base. Without a match, a lower-case
// suffix such as "dbf" gives ".dbt" and any other, or none, gives ".DBT".
QString memoPathFor(const QString& dbfPath) {
    const QFileInfo info(dbfPath);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QDir dir = info.absoluteDir();
    const QString wanted = base + QStringLiteral(".dbt");
    // Hidden and system entries are included so such a memo file is still found.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return dir.filePath(name);
        }
    }
    const bool lower = !info.suffix().isEmpty() && info.suffix() == info.suffix().toLower();
    return dir.filePath(base + (lower ? QStringLiteral(".dbt") : QStringLiteral(".DBT")));
}

// Only the header is read; the QFile closes when it leaves scope.
TableDefinition readDefinition(const QString& dbfPath) {
    QFile file;
    openForReading(file, dbfPath);
    return parseHeader(file, dbfPath).definition;
}

}  // namespace velmora::dbase
