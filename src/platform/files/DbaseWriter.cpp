/*
 * Writes a new table and, when a field is a memo, its memo file, both through QSaveFile so the
 * files on disk change only on commit. TableWriter checks the fields and writes a header with no
 * records; append encodes a whole record, writes its memo texts as whole 512-byte blocks and then
 * the record; commit adds the 0x1A end mark, rewrites both headers with the final counts and
 * renames the memo file before the table. emptyTable uses the same pair of files to replace a
 * table with its own header and no records. After any failed write the pair refuses further writes
 * and the commit.
 */
#include "platform/files/Dbase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <QCoreApplication>
#include <QDate>
#include <QSaveFile>

#include "platform/files/Cp1252.h"
#include "platform/files/DbaseDetail.h"

// Writing tables: values encoded field by field, memo blocks, and the pair of files that only
// `commit` renames into place.
namespace velmora::dbase {

using namespace detail;

namespace {

// Windows-1252 bytes of `text`, or a BadValue error naming the first character the code page
// cannot hold.
QByteArray encodeStrict(const QString& text, const QString& fieldName) {
    // Converting the whole text once is the common path; only a lossy result pays for the
    // per-character scan that finds the character to name.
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
            // The code point in capital hex padded to four digits, so U+3C0 is reported as
            // "U+03C0".
            const QString hex = QString::number(static_cast<uint>(codePoint), 16).toUpper();
            throw DbaseError(
                DbaseError::Kind::BadValue,
                QCoreApplication::translate("Dbase",
                                            "Field %1: the character \"%2\" (U+%3) cannot be stored in the "
                                            "Windows-1252 code page.")
                                 .arg(fieldName, one, hex.rightJustified(4, QLatin1Char('0'))));
        }
    }
    return bytes;
}

// ---- the pair of files written side by side -------------------------------------------------

// The table and its memo file, each written into a temporary file that only `commit` renames
// into place. QSaveFile removes its temporary file when it is destroyed uncommitted.
class SafePair {
public:
    // The table file opens first; if the memo file then fails to open, the table's QSaveFile is
    // destroyed with the unfinished object and its temporary file is discarded.
    SafePair(const QString& dbfPath, const QString& memoPath, bool withMemo) : m_dbfPath(dbfPath) {
        m_dbf = std::make_unique<QSaveFile>(dbfPath);
        if (!m_dbf->open(QIODevice::WriteOnly)) {
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QCoreApplication::translate("Dbase", "Cannot write the dBase table %1: %2")
                                 .arg(nativePath(dbfPath), m_dbf->errorString()));
        }
        if (withMemo) {
            m_memo = std::make_unique<QSaveFile>(memoPath);
            if (!m_memo->open(QIODevice::WriteOnly)) {
                throw DbaseError(DbaseError::Kind::WriteFailed,
                                 QCoreApplication::translate("Dbase", "Cannot write the memo file %1: %2")
                                     .arg(nativePath(memoPath), m_memo->errorString()));
            }
        }
    }

    QSaveFile& dbf() { return *m_dbf; }
    // Null when the table has no memo fields.
    QSaveFile* memo() { return m_memo.get(); }

    // A short write marks the pair as failed, and every later write and the commit refuse with the
    // "earlier write failed" error.
    void write(QSaveFile& file, const QByteArray& bytes) {
        if (m_failed) {
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QCoreApplication::translate(
                                 "Dbase", "The dBase table %1 was not written: an earlier write failed.")
                                 .arg(nativePath(m_dbfPath)));
        }
        if (file.write(bytes) != bytes.size()) {
            fail(file);
        }
    }

    void writeAt(QSaveFile& file, qint64 position, const QByteArray& bytes) {
        // Overwrites bytes at position and returns to the former end, so appends continue where
        // they stopped; commit uses it to rewrite the headers.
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
                             QCoreApplication::translate(
                                 "Dbase", "The dBase table %1 was not written: an earlier write failed.")
                                 .arg(nativePath(m_dbfPath)));
        }
        // Both files are flushed before either is renamed, so a full disk stops the commit while
        // the old files are still in place.
        for (QSaveFile* file : {m_memo.get(), m_dbf.get()}) {
            // QSaveFile::commit ignores an error of its own final flush; flushing here catches a
            // full disk before anything is renamed.
            if (file && (!file->flush() || file->error() != QFileDevice::NoError)) {
                fail(*file);
            }
        }
        // After the memo file is renamed the table's rename can still fail; the message then says
        // the memo file was already replaced.
        if (m_memo && !m_memo->commit()) {
            fail(*m_memo);
        }
        if (!m_dbf->commit()) {
            m_failed = true;
            throw DbaseError(DbaseError::Kind::WriteFailed,
                             QCoreApplication::translate("Dbase", "Cannot write the dBase table %1: %2%3")
                                 .arg(nativePath(m_dbfPath), m_dbf->errorString(),
                                      m_memo ? QCoreApplication::translate(
                                                   "Dbase", " (its memo file was already replaced)")
                                             : QString()));
        }
    }

private:
    [[noreturn]] void fail(QSaveFile& file) {
        m_failed = true;
        // Names the failing file as the table or the memo file.
        const QString what = &file == m_dbf.get() ? QCoreApplication::translate("Dbase", "dBase table")
                                                  : QCoreApplication::translate("Dbase", "memo file");
        throw DbaseError(DbaseError::Kind::WriteFailed,
                         QCoreApplication::translate("Dbase", "Cannot write the %1 %2: %3")
                             .arg(what, nativePath(file.fileName()), file.errorString()));
    }

    QString m_dbfPath;
    std::unique_ptr<QSaveFile> m_dbf;
    std::unique_ptr<QSaveFile> m_memo;
    // Once set it stays set: the pair cannot be written or committed again.
    bool m_failed = false;
};

// ---- values ---------------------------------------------------------------------------------

[[noreturn]] void badValue(const Field& field, const QString& text) {
    // Messages read like "Field PRICE (N 10.2): ..." with the field's type text.
    throw DbaseError(
        DbaseError::Kind::BadValue,
        QCoreApplication::translate("Dbase", "Field %1 (%2): %3").arg(field.name, typeText(field), text));
}

QString describe(const QVariant& value) {
    // Reads like "abc of type QString", showing both the value and its QVariant type.
    return QCoreApplication::translate("Dbase", "%1 of type %2")
        .arg(value.toString(), QString::fromLatin1(value.typeName()));
}

QByteArray numberText(const QVariant& value, const Field& field) {
    QString text;
    // Integers are printed whole, signed or unsigned, with no decimals yet; bool, text and every
    // other type are refused.
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::SChar:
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
                badValue(field, QCoreApplication::translate("Dbase", "%1 is not a number that can be stored.")
                                    .arg(number));
            }
            // Doubles are rounded to the field's decimals: 3.14159 in N 8.2 gives "3.14", and
            // -0.001 gives "-0.00", which the step below turns into "0.00".
            text = QString::number(number, 'f', field.decimals);
            // A negative number that rounds to zero is stored as zero.
            if (text.startsWith(QLatin1Char('-')) &&
                std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; })) {
                text.remove(0, 1);
            }
            break;
        }
        default:
            badValue(field,
                     QCoreApplication::translate("Dbase", "expects a number, not %1.").arg(describe(value)));
    }
    // An integer in a field with decimals gets a point and zeros: 5 in N 8.2 becomes "5.00".
    if (field.decimals > 0 && !text.contains(QLatin1Char('.'))) {
        text += QLatin1Char('.') + QString(field.decimals, QLatin1Char('0'));
    }
    if (text.size() > field.length) {
        badValue(field, QCoreApplication::translate("Dbase", "%1 does not fit: it needs %2 characters.")
                            .arg(text)
                            .arg(text.size()));
    }
    // Right-justified in the field, so "3.14" in a length of 8 is stored as "    3.14".
    return text.rightJustified(field.length, QLatin1Char(' ')).toLatin1();
}

}  // namespace

bool numberFits(const Field& field, double value) {
    // Well inside the field (room for a sign and one digit more): no need to write it out.
    const int integerDigits = field.length - (field.decimals > 0 ? field.decimals + 1 : 0);
    if (std::isfinite(value) && integerDigits >= 2 && std::fabs(value) < std::pow(10.0, integerDigits - 2)) {
        return true;
    }
    try {
        numberText(QVariant(value), field);
        return true;
    } catch (const DbaseError&) {
        return false;
    }
}

namespace {

// The record bytes, memo texts with the offset of their pointer, and the character fields that
// were shortened.
struct EncodedRecord {
    QByteArray bytes;
    // Memo texts still to be written, with the record offset of their pointer.
    QList<std::pair<int, QByteArray>> memos;
    QStringList cut;
};

EncodedRecord encodeRecord(const QList<Field>& fields, const QVariantList& values) {
    // The value count must match the field count exactly, before any field is encoded.
    if (values.size() != fields.size()) {
        throw DbaseError(DbaseError::Kind::BadValue,
                         QCoreApplication::translate("Dbase", "A record of this table has %1 values, not %2.")
                             .arg(fields.size())
                             .arg(values.size()));
    }
    EncodedRecord out;
    // The record starts as spaces, so its flag byte marks it live and every field left empty is
    // blank.
    out.bytes = QByteArray(recordLengthOf(fields), ' ');
    int offset = 1;
    for (int i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const QVariant& value = values[i];
        char* at = out.bytes.data() + offset;
        // A null or invalid QVariant is an empty value for every type.
        const bool empty = value.isNull() || !value.isValid();
        switch (field.type) {
            case FieldType::Character:
            case FieldType::Memo: {
                if (empty) {
                    break;
                }
                // Only QString is accepted; numbers or dates are not turned into text.
                if (value.typeId() != QMetaType::QString) {
                    badValue(
                        field,
                        QCoreApplication::translate("Dbase", "expects a text, not %1.").arg(describe(value)));
                }
                QByteArray bytes = encodeStrict(value.toString(), field.name);
                if (field.type == FieldType::Character) {
                    // Windows-1252 uses one byte per character, so cutting bytes cuts characters;
                    // the shortened field's name is returned to the caller instead of failing.
                    if (bytes.size() > field.length) {
                        bytes.truncate(field.length);
                        out.cut << field.name;
                    }
                    std::memcpy(at, bytes.constData(), bytes.size());
                } else if (!bytes.isEmpty()) {
                    // A dBase III memo ends at the first 0x1A, so the text cannot hold one.
                    if (bytes.contains(kMemoEnd)) {
                        badValue(field,
                                 QCoreApplication::translate(
                                     "Dbase", "the control character U+001A cannot be stored in a memo."));
                    }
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
                    badValue(
                        field,
                        QCoreApplication::translate("Dbase", "expects a date, not %1.").arg(describe(value)));
                }
                const QDate date = value.toDate();
                // An invalid date is stored blank, like a null one.
                if (!date.isValid()) {
                    break;
                }
                // Years are written as four digits, so only 1 to 9999 fit.
                if (date.year() < 1 || date.year() > 9999) {
                    badValue(field, QCoreApplication::translate("Dbase", "the year %1 cannot be stored.")
                                        .arg(date.year()));
                }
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
                    badValue(field, QCoreApplication::translate("Dbase", "expects true or false, not %1.")
                                        .arg(describe(value)));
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
    // dBase IV prefixes the signature and a length counting those 8 bytes; the other format ends
    // the text with two 0x1A bytes.
    if (format == Format::DBase4) {
        bytes.resize(8);
        std::memcpy(bytes.data(), kDbase4MemoSignature, 4);
        putLe32(bytes.data() + 4, static_cast<quint32>(text.size() + 8));
        bytes += text;
    } else {
        bytes = text + QByteArray(2, kMemoEnd);
    }
    // Padding fills the last block: a 100-byte dBase IV text takes 108 bytes plus 404 of padding,
    // one block; 511 bytes of dBase III text with its end marks take 513 bytes, padded to two
    // blocks.
    const qsizetype padding = (kMemoBlockSize - bytes.size() % kMemoBlockSize) % kMemoBlockSize;
    bytes.append(padding, '\0');
    return bytes;
}

}  // namespace

// ---- TableWriter ----------------------------------------------------------------------------

struct TableWriter::Private {
    QString dbfPath;
    QList<Field> fields;
    Format format;
    std::unique_ptr<SafePair> files;
    qint64 records = 0;
    // Starts at 1 because block 0 holds the memo header.
    quint32 nextBlock = 1;
    bool committed = false;
};

TableWriter::TableWriter(const QString& dbfPath, const QList<Field>& fields, Format format)
    : m_d(std::make_unique<Private>()) {
    // The definition is checked before any file is opened, so a bad field list leaves the disk
    // untouched.
    checkDefinition(fields);
    m_d->dbfPath = dbfPath;
    m_d->fields = fields;
    m_d->format = format;
    const bool withMemo = hasMemoFields(fields);
    m_d->files = std::make_unique<SafePair>(dbfPath, memoPathFor(dbfPath), withMemo);
    // The header with a zero count reserves its place; commit writes the real one over it.
    m_d->files->write(m_d->files->dbf(), buildDbfHeader(fields, format, 0));
    if (withMemo) {
        m_d->files->write(*m_d->files->memo(), buildMemoHeader(format, dbfPath, m_d->nextBlock));
    }
}

TableWriter::~TableWriter() = default;

QStringList TableWriter::append(const QVariantList& values) {
    if (m_d->committed) {
        throw DbaseError(DbaseError::Kind::WriteFailed,
                         QCoreApplication::translate("Dbase", "The dBase table %1 is already written.")
                             .arg(nativePath(m_d->dbfPath)));
    }
    // The header stores the record count in 32 bits.
    if (m_d->records >= std::numeric_limits<quint32>::max()) {
        throw DbaseError(DbaseError::Kind::BadValue,
                         QCoreApplication::translate("Dbase", "The dBase table %1 cannot hold more records.")
                             .arg(nativePath(m_d->dbfPath)));
    }
    EncodedRecord record = encodeRecord(m_d->fields, values);
    // Every value was checked before anything is written, so a bad value leaves no orphan memo.
    QList<QByteArray> memoBytes;
    // Pointers are worked out before anything is written: with nextBlock at 1, memos of one and
    // three blocks get pointers 1 and 2, and nextBlock becomes 5.
    qint64 block = m_d->nextBlock;
    for (auto& [offset, text] : record.memos) {
        const QByteArray bytes = memoBlocks(m_d->format, text);
        // The pointer has ten digits, so no memo may start past block 999999999.
        if (block > kMaxMemoBlock) {
            throw DbaseError(DbaseError::Kind::BadValue,
                             QCoreApplication::translate("Dbase", "The memo file of %1 is full.")
                                 .arg(nativePath(m_d->dbfPath)));
        }
        // The pointer is written right-justified over the blank ten bytes of its field.
        const QByteArray pointer = QByteArray::number(block).rightJustified(10, ' ');
        std::memcpy(record.bytes.data() + offset, pointer.constData(), 10);
        memoBytes << bytes;
        block += bytes.size() / kMemoBlockSize;
    }
    // Memo blocks go out before the record that points to them.
    for (const QByteArray& bytes : memoBytes) {
        m_d->files->write(*m_d->files->memo(), bytes);
    }
    m_d->nextBlock = static_cast<quint32>(block);
    m_d->files->write(m_d->files->dbf(), record.bytes);
    ++m_d->records;
    return record.cut;
}

void TableWriter::commit() {
    // A second commit does nothing.
    if (m_d->committed) {
        return;
    }
    SafePair& files = *m_d->files;
    // The end mark is appended first; writeAt then returns to the end, after it.
    files.write(files.dbf(), QByteArray(1, kEndOfFile));
    files.writeAt(files.dbf(), 0, buildDbfHeader(m_d->fields, m_d->format, static_cast<quint32>(m_d->records)));
    if (files.memo()) {
        files.writeAt(*files.memo(), 0, buildMemoHeader(m_d->format, m_d->dbfPath, m_d->nextBlock));
    }
    files.commit();
    m_d->committed = true;
}

qint64 TableWriter::recordCount() const {
    return m_d->records;
}

const QList<Field>& TableWriter::fields() const {
    return m_d->fields;
}

// ---- whole-table helpers --------------------------------------------------------------------

void emptyTable(const QString& dbfPath) {
    QFile file;
    openForReading(file, dbfPath);
    ParsedHeader parsed = parseHeader(file, dbfPath);
    // The table is closed before the same path is replaced.
    file.close();
    // The header is kept as it is, fields and flags included; only the count and date change.
    QByteArray header = parsed.raw;
    putLe32(header.data() + 4, 0);
    stampToday(header.data());
    const bool withMemo = hasMemoFields(parsed.definition.fields);
    SafePair files(dbfPath, memoPathFor(dbfPath), withMemo);
    // A fresh memo header with next block 1 drops every memo text the table held.
    files.write(files.dbf(), header + QByteArray(1, kEndOfFile));
    if (withMemo) {
        files.write(*files.memo(), buildMemoHeader(parsed.definition.format, dbfPath, 1));
    }
    files.commit();
}

}  // namespace velmora::dbase
