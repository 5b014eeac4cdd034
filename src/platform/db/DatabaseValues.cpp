/*
 * Converts values between QVariant and the fields of a Firebird message buffer, in both
 * directions. writeValue picks a converter by the field's type: exact numerics go through
 * scaledInteger, which scales whole numbers without a double and other numbers through a rounded
 * double, and dates and times go through writeDateTime. Each failure becomes a DatabaseError
 * naming the parameter. readValue reverses this and turns a set null flag into an empty QVariant.
 * encodeText and textBytes give the CP1252 bytes that text parameters carry, and fixedLength tells
 * Statement how many bytes a non-text field takes.
 */
#include "platform/db/DatabaseValues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <firebird/Interface.h>

#include "platform/db/Database.h"
#include "platform/db/FirebirdCall.h"
#include "platform/files/Cp1252.h"

namespace velmora::db::detail {

using namespace Firebird;

namespace {

// writeValue turns the two failures into its two error messages.
enum class Conversion { Ok, NotANumber, Overflow };

// 10^0 to 10^18, the powers that fit a qint64, indexed by the number of decimal digits; a scale of
// -19 or below has no entry.
constexpr qint64 kPowersOfTen[] = {1LL,
                                   10LL,
                                   100LL,
                                   1000LL,
                                   10000LL,
                                   100000LL,
                                   1000000LL,
                                   10000000LL,
                                   100000000LL,
                                   1000000000LL,
                                   10000000000LL,
                                   100000000000LL,
                                   1000000000000LL,
                                   10000000000000LL,
                                   100000000000000LL,
                                   1000000000000000LL,
                                   10000000000000000LL,
                                   100000000000000000LL,
                                   1000000000000000000LL};

// A value that is a whole number given exactly (an integer type, or text of an integer), so it
// is scaled without passing through a double.
std::optional<qint64> exactInteger(const QVariant& value, bool* tooLarge) {
    *tooLarge = false;
    // Bool counts as an integer, so true with two decimal digits stores 100.
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
            return value.toLongLong();
        // Values above LLONG_MAX set tooLarge, so the caller refuses them rather than retrying
        // through a double.
        case QMetaType::ULongLong: {
            const qulonglong v = value.toULongLong();
            if (v > static_cast<qulonglong>(LLONG_MAX)) {
                *tooLarge = true;
                return std::nullopt;
            }
            return static_cast<qint64>(v);
        }
        case QMetaType::QString: {
            bool ok = false;
            // Text with a fraction or an exponent fails here and is parsed again as a double by
            // the caller.
            const qlonglong v = value.toString().trimmed().toLongLong(&ok);
            if (ok) {
                return v;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// The value times 10^-scale, rounded to a whole number: the integer an exact numeric column with
// that scale stores.
Conversion scaledInteger(const QVariant& value, int scale, qint64* out) {
    // With scale -2, the integer 7 becomes 700 exactly, while the text "3.14159" is not an
    // integer, goes through a double and 314.159 rounds to 314. A positive scale has no digits to
    // add and counts as overflow.
    const int digits = -scale;
    if (digits < 0 || digits >= static_cast<int>(std::size(kPowersOfTen))) {
        return Conversion::Overflow;
    }
    const qint64 factor = kPowersOfTen[digits];
    bool tooLarge = false;
    if (const std::optional<qint64> whole = exactInteger(value, &tooLarge)) {
        // A product that leaves the qint64 range, such as LLONG_MAX at scale -1, gives Overflow
        // instead of wrapping.
        return __builtin_mul_overflow(*whole, factor, out) ? Conversion::Overflow : Conversion::Ok;
    }
    if (tooLarge) {
        return Conversion::Overflow;
    }
    bool ok = false;
    const double d =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    if (!ok || std::isnan(d)) {
        return Conversion::NotANumber;
    }
    // std::round takes halves away from zero.
    const double rounded = std::round(d * static_cast<double>(factor));
    // Both bounds are exact doubles (-2^63 and 2^63); an infinity fails them too.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        return Conversion::Overflow;
    }
    *out = static_cast<qint64>(rounded);
    return Conversion::Ok;
}

// Narrows the scaled integer to the column's width: 400 at scale -2 gives 40,000, which is above
// ISC_SHORT's 32,767 and is refused.
template <class Integer>
Conversion writeScaled(const QVariant& value, int scale, unsigned char* data) {
    qint64 v = 0;
    const Conversion result = scaledInteger(value, scale, &v);
    if (result != Conversion::Ok) {
        return result;
    }
    if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) {
        return Conversion::Overflow;
    }
    const auto narrow = static_cast<Integer>(v);
    std::memcpy(data, &narrow, sizeof narrow);
    return Conversion::Ok;
}

// A date and time given as QDateTime, QDate, QTime or "dd/mm/yyyy[ hh:mm:ss]" text. Taken as
// the fields they show: no time zone is looked up (that takes a lock of the C library that
// every thread of the process shares).
struct DateAndTime {
    QDate date;
    QTime time;
};

// A QDate means midnight, and a QTime alone is placed on 1 January 1900. Text is tried with a time
// first, then as a date only. A value that does not parse gives an invalid date, which
// writeDateTime reports as NotANumber.
DateAndTime dateTimeOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return {value.toDate(), QTime(0, 0)};
        case QMetaType::QTime:
            return {QDate(1900, 1, 1), value.toTime()};
        case QMetaType::QString: {
            const QString text = value.toString().trimmed();
            const QDateTime when = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (when.isValid()) {
                return {when.date(), when.time()};
            }
            return {QDate::fromString(text, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)};
        }
        default: {
            // Any other type goes through QVariant's own conversion to QDateTime.
            const QDateTime when = value.toDateTime();
            if (!when.isValid()) {
                return {};
            }
            return {when.date(), when.time()};
        }
    }
}

Conversion writeDateTime(IUtil* util, unsigned type, const QVariant& value, unsigned char* data) {
    const DateAndTime when = dateTimeOf(value);
    const QDate d = when.date;
    // Firebird's dates run from year 1 to 9999.
    if (!d.isValid() || !when.time.isValid() || d.year() < 1 || d.year() > 9999) {
        return Conversion::NotANumber;
    }
    const QTime t = when.time;
    const ISC_DATE date = util->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                           static_cast<unsigned>(d.day()));
    // Milliseconds times 10 give the ten-thousandths of a second that encodeTime takes; readValue
    // divides by 10 on the way back.
    const ISC_TIME time =
        util->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                         static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec()) * 10);
    // The field type picks how much of the encoding is stored: both parts, only the date, or only
    // the time.
    if (type == SQL_TIMESTAMP) {
        const ISC_TIMESTAMP stamp{date, time};
        std::memcpy(data, &stamp, sizeof stamp);
    } else if (type == SQL_TYPE_DATE) {
        std::memcpy(data, &date, sizeof date);
    } else {
        std::memcpy(data, &time, sizeof time);
    }
    return Conversion::Ok;
}

// A negative scale gives a double, so 12345 at scale -2 is 123.45; otherwise the integer comes
// back unchanged.
QVariant scaledValue(qint64 v, int scale) {
    if (scale < 0) {
        return QVariant(static_cast<double>(v) / std::pow(10.0, -scale));
    }
    return QVariant(static_cast<qlonglong>(v));
}

}  // namespace

// A negative position from firstNonCp1252 means every character fits. Otherwise the first
// character that does not fit is quoted in the error.
QByteArray encodeText(const QString& text) {
    const qsizetype at = firstNonCp1252(text);
    if (at < 0) {
        return toCp1252(text);
    }
    // A character outside the basic plane is two UTF-16 units: name it whole.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    throw DatabaseError(
        QCoreApplication::translate("DatabaseValues", "Text contains \"%1\", which the database cannot store")
            .arg(text.mid(at, pair ? 2 : 1)));
}

// Byte arrays pass through untouched. With strict set, unmappable characters are refused by
// encodeText; otherwise toCp1252 converts without that check.
QByteArray textBytes(const QVariant& value, bool strict) {
    if (value.typeId() == QMetaType::QByteArray) {
        return value.toByteArray();
    }
    return strict ? encodeText(value.toString()) : toCp1252(value.toString());
}

// Returns 0 for text and for any type not listed; the caller then supplies the length itself.
unsigned fixedLength(unsigned type) {
    switch (type) {
        case SQL_SHORT:
            return sizeof(ISC_SHORT);
        case SQL_LONG:
            return sizeof(ISC_LONG);
        case SQL_INT64:
            return sizeof(ISC_INT64);
        case SQL_FLOAT:
            return sizeof(float);
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return sizeof(double);
        case SQL_TIMESTAMP:
            return sizeof(ISC_TIMESTAMP);
        case SQL_TYPE_DATE:
            return sizeof(ISC_DATE);
        case SQL_TYPE_TIME:
            return sizeof(ISC_TIME);
        case SQL_BLOB:
        case SQL_ARRAY:
            return sizeof(ISC_QUAD);
        case SQL_BOOLEAN:
            return 1;
        default:
            return 0;
    }
}

// Writes one value at field.offset and leaves the null flag to the caller. Conversion failures
// throw after the switch, quoting the value's text and the parameter name.
void writeValue(IUtil* util, const MessageField& field, const QVariant& value, unsigned char* message,
                const QString& parameter) {
    unsigned char* data = message + field.offset;
    Conversion result = Conversion::Ok;
    switch (field.type) {
        case SQL_SHORT:
            result = writeScaled<ISC_SHORT>(value, field.scale, data);
            break;
        case SQL_LONG:
            result = writeScaled<ISC_LONG>(value, field.scale, data);
            break;
        case SQL_INT64:
            result = writeScaled<ISC_INT64>(value, field.scale, data);
            break;
        case SQL_FLOAT: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) {
                result = Conversion::NotANumber;
            } else if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
                result = Conversion::Overflow;
            } else {
                const auto f = static_cast<float>(d);
                std::memcpy(data, &f, sizeof f);
            }
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            result = ok ? Conversion::Ok : Conversion::NotANumber;
            std::memcpy(data, &d, sizeof d);
            break;
        }
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            result = writeDateTime(util, field.type, value, data);
            break;
        // Any QVariant is taken by its truth value and stored as a single byte, 1 or 0.
        case SQL_BOOLEAN:
            *data = value.toBool() ? 1 : 0;
            break;
        default:
            throw DatabaseError(
                QStringLiteral("Unsupported type %1 of parameter %2").arg(field.type).arg(parameter));
    }
    switch (result) {
        case Conversion::Ok:
            return;
        case Conversion::NotANumber:
            throw DatabaseError(QStringLiteral("conversion error from string \"%1\" for parameter %2")
                                    .arg(value.toString(), parameter));
        case Conversion::Overflow:
            throw DatabaseError(QStringLiteral("numeric overflow: %1 does not fit parameter %2")
                                    .arg(value.toString(), parameter));
    }
}

// Reads one field; a non-zero null flag gives an empty QVariant whatever the data holds. Octets
// text comes back as QByteArray and other text as QString decoded from CP1252. Exact numerics with
// a negative scale become doubles, and dates and times are decoded through IUtil.
QVariant readValue(IUtil* util, const MessageField& field, const unsigned char* message) {
    if (*reinterpret_cast<const short*>(message + field.nullOffset) != 0) {
        return QVariant();
    }
    const unsigned char* data = message + field.offset;
    switch (field.type) {
        case SQL_TEXT: {
            const char* text = reinterpret_cast<const char*>(data);
            qsizetype length = field.length;
            if (field.charset == kCharsetOctets) {
                // Binary: a trailing 0x20 is data.
                return QByteArray(text, length);
            }
            // CHAR is padded with spaces to its length, so trailing spaces are dropped from
            // non-binary text.
            while (length > 0 && text[length - 1] == ' ') {
                --length;
            }
            return fromCp1252(text, length);
        }
        case SQL_VARYING: {
            unsigned short length = 0;
            std::memcpy(&length, data, sizeof length);
            const char* text = reinterpret_cast<const char*>(data + sizeof length);
            if (field.charset == kCharsetOctets) {
                return QByteArray(text, length);
            }
            return fromCp1252(text, length);
        }
        case SQL_SHORT: {
            ISC_SHORT v;
            std::memcpy(&v, data, sizeof v);
            // Unscaled SMALLINT and INTEGER come back as int, while INT64 comes back as qlonglong
            // through scaledValue.
            return field.scale < 0 ? scaledValue(v, field.scale) : QVariant(static_cast<int>(v));
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, data, sizeof v);
            return field.scale < 0 ? scaledValue(v, field.scale) : QVariant(static_cast<int>(v));
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, data, sizeof v);
            return scaledValue(v, field.scale);
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, data, sizeof v);
            return QVariant(static_cast<double>(v));
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, data, sizeof v);
            return QVariant(v);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP stamp;
            std::memcpy(&stamp, data, sizeof stamp);
            unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, fraction = 0;
            util->decodeDate(stamp.timestamp_date, &y, &m, &d);
            util->decodeTime(stamp.timestamp_time, &h, &mi, &s, &fraction);
            // fraction counts ten-thousandths of a second; dividing by 10 gives milliseconds and
            // drops the last digit.
            return QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                             QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                                   static_cast<int>(fraction / 10)));
        }
        case SQL_TYPE_DATE: {
            ISC_DATE date;
            std::memcpy(&date, data, sizeof date);
            unsigned y = 0, m = 0, d = 0;
            util->decodeDate(date, &y, &m, &d);
            return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME time;
            std::memcpy(&time, data, sizeof time);
            unsigned h = 0, mi = 0, s = 0, fraction = 0;
            util->decodeTime(time, &h, &mi, &s, &fraction);
            return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                         static_cast<int>(fraction / 10));
        }
        case SQL_BOOLEAN:
            return QVariant(*data != 0);
        default:
            throw DatabaseError(
                QStringLiteral("Unsupported column type %1 of %2").arg(field.type).arg(field.name));
    }
}

}  // namespace velmora::db::detail
