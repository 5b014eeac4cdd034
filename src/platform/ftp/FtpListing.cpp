/*
 * Turns the raw bytes of an MLSD or LIST reply into FtpEntry values. parseFtpListing splits the
 * data into lines, drops CRs and blank lines, and hands each line to the MLSD fact parser, or for
 * LIST first to the Unix "ls -l" pattern and then to the Windows/IIS pattern. Lines that no parser
 * accepts are dropped. Bytes are decoded as UTF-8, falling back to Windows-1252. The parsers keep
 * no state; the static regular expressions are built once and only read afterwards.
 */
#include "platform/ftp/FtpListing.h"

#include <optional>

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

// The whole array is decoded as UTF-8. If the decoder reports any invalid sequence, all of it is
// decoded again as Windows-1252, so one name never mixes the two.
QString decodeName(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

// "YYYYMMDDHHMMSS[.sss]", always UTC in a machine listing.
QDateTime parseMlsdTime(const QByteArray& value) {
    // Only the first 14 characters hold the whole-second stamp; a stamp that does not parse gives
    // an invalid QDateTime.
    const QByteArray whole = value.left(14);
    QDateTime time = QDateTime::fromString(QString::fromLatin1(whole), QStringLiteral("yyyyMMddHHmmss"));
    if (!time.isValid()) {
        return {};
    }
    // Setting the spec after parsing makes the fields count as UTC rather than as local time.
    time.setTimeSpec(Qt::UTC);
    if (value.size() > 15 && value.at(14) == '.') {
        // The fraction is padded or cut to three digits so that it reads as milliseconds: ".5"
        // gives 500, ".123456" gives 123.
        const QByteArray fraction = (value.mid(15) + "000").left(3);
        bool ok = false;
        const int milliseconds = fraction.toInt(&ok);
        if (ok) {
            time = time.addMSecs(milliseconds);
        }
    }
    return time;
}

std::optional<FtpEntry> parseMlsdLine(const QByteArray& line) {
    // Facts end with ";" each, then one space, then the name, which may hold blanks and ";".
    const qsizetype space = line.indexOf(' ');
    if (space < 0) {
        return std::nullopt;
    }
    FtpEntry entry;
    entry.name = decodeName(line.mid(space + 1));
    entry.precision = FtpEntry::TimePrecision::Seconds;
    bool typeSeen = false;
    // Only the part before the first space is split on ";", so a ";" inside the name is never
    // taken as a separator.
    for (const QByteArray& fact : line.left(space).split(';')) {
        const qsizetype equals = fact.indexOf('=');
        // Pieces with no "=" or with an empty key are skipped, including the empty piece after the
        // last ";".
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = fact.left(equals).toLower();
        const QByteArray value = fact.mid(equals + 1);
        // Keys are lower-cased first, so "Type" and "TYPE" both match.
        if (key == "type") {
            typeSeen = true;
            const QByteArray type = value.toLower();
            // cdir and pdir describe the listed folder and its parent, so the whole line is
            // dropped.
            if (type == "cdir" || type == "pdir") {
                return std::nullopt;
            }
            entry.type = type == "file"  ? FtpEntry::Type::File
                         : type == "dir" ? FtpEntry::Type::Folder
                                         : FtpEntry::Type::Other;
        } else if (key == "size" || key == "sizd") {
            bool ok = false;
            const qint64 size = value.toLongLong(&ok);
            entry.size = ok ? size : -1;
        } else if (key == "modify") {
            entry.modified = parseMlsdTime(value);
        }
    }
    // A line with no type fact is kept, but as Other rather than the default File.
    if (!typeSeen) {
        entry.type = FtpEntry::Type::Other;
    }
    if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String("..")) {
        return std::nullopt;
    }
    return entry;
}

// Returns 1 to 12 for the English three-letter abbreviations in any case, and 0 for anything else,
// because indexOf gives -1.
int monthNumber(const QString& name) {
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return static_cast<int>(months.indexOf(name.toLower())) + 1;
}

// "-rw-r--r--   1 owner group   12345 Mar  5 14:07 name" (the group may be missing).
std::optional<FtpEntry> parseUnixLine(const QString& line, const QDateTime& nowUtc) {
    // The captures are the type letter, the size (the number just before the month, so a missing
    // group column does not shift it), the month, the day, the year or time, and the name after
    // exactly one space.
    static const QRegularExpression pattern(
        QStringLiteral("^([-dlcbps])[-rwxsStTl+.@]{9}\\S*\\s+\\d+\\s+.*?\\s(\\d+)\\s+"
                       "([A-Za-z]{3})\\s+(\\d{1,2})\\s+(\\d{4}|\\d{1,2}:\\d{2}) (.+)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int month = monthNumber(match.captured(3));
    if (month == 0) {
        return std::nullopt;
    }
    FtpEntry entry;
    // Only '-' is a file and only 'd' is a folder; links, devices, pipes and sockets become Other.
    const QChar kind = match.captured(1).at(0);
    entry.type = kind == QLatin1Char('-')   ? FtpEntry::Type::File
                 : kind == QLatin1Char('d') ? FtpEntry::Type::Folder
                                            : FtpEntry::Type::Other;
    entry.size = match.captured(2).toLongLong();
    entry.name = match.captured(6);
    if (kind == QLatin1Char('l')) {
        const qsizetype arrow = entry.name.indexOf(QLatin1String(" -> "));
        if (arrow > 0) {
            entry.name.truncate(arrow);
        }
    }
    const int day = match.captured(4).toInt();
    const QString yearOrTime = match.captured(5);
    if (yearOrTime.contains(QLatin1Char(':'))) {
        // rightJustified turns "9:05" into "09:05" to fit the HH:mm format.
        const QTime time =
            QTime::fromString(yearOrTime.rightJustified(5, QLatin1Char('0')), QStringLiteral("HH:mm"));
        int year = nowUtc.date().year();
        QDateTime stamp(QDate(year, month, day), time, Qt::UTC);
        // "ls" shows the time for the last six months; a date ahead of today is last year's.
        if (stamp > nowUtc.addDays(1)) {
            stamp = QDateTime(QDate(year - 1, month, day), time, Qt::UTC);
        }
        entry.modified = stamp;
        entry.precision = FtpEntry::TimePrecision::Minutes;
    } else {
        // Lines that show a year get midnight as their time, and only day precision.
        entry.modified = QDateTime(QDate(yearOrTime.toInt(), month, day), QTime(0, 0), Qt::UTC);
        entry.precision = FtpEntry::TimePrecision::Days;
    }
    // An impossible date such as Feb 30 gives an invalid stamp, and this leaves it as a default
    // QDateTime that means unknown.
    if (!entry.modified.isValid()) {
        entry.modified = QDateTime();
    }
    return entry;
}

// "03-05-24  02:07PM       12345 name" or "03-05-2024  14:07   <DIR>   folder" (IIS).
std::optional<FtpEntry> parseWindowsLine(const QString& line) {
    // The captures are month, day, year, hour, minute, an optional AM or PM, "<DIR>" or a size,
    // and the name, with the month before the day.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|"
                       "\\d+)\\s+(.+)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) {
        // Two-digit years 00 to 69 fall in the 2000s and 70 to 99 in the 1900s, so "03-05-24" is
        // in 2024.
        year += year < 70 ? 2000 : 1900;
    }
    int hour = match.captured(4).toInt();
    const QString half = match.captured(6).toUpper();
    // "02:07PM" gives hour 14, "12:30AM" gives 0 and "12:30PM" stays 12; without a suffix the hour
    // is already 24-hour.
    if (half == QLatin1String("PM") && hour < 12) {
        hour += 12;
    } else if (half == QLatin1String("AM") && hour == 12) {
        hour = 0;
    }
    FtpEntry entry;
    entry.modified = QDateTime(QDate(year, match.captured(1).toInt(), match.captured(2).toInt()),
                               QTime(hour, match.captured(5).toInt()), Qt::UTC);
    if (!entry.modified.isValid()) {
        entry.modified = QDateTime();
    }
    entry.precision = FtpEntry::TimePrecision::Minutes;
    if (match.captured(7) == QLatin1String("<DIR>")) {
        entry.type = FtpEntry::Type::Folder;
    } else {
        entry.type = FtpEntry::Type::File;
        entry.size = match.captured(7).toLongLong();
    }
    entry.name = match.captured(8);
    return entry;
}

}  // namespace

QList<FtpEntry> parseFtpListing(const QByteArray& data, FtpListingFormat format, const QDateTime& nowUtc) {
    QList<FtpEntry> entries;
    // Splitting on LF and chopping a trailing CR accepts both CRLF and LF listings. "total" lines
    // are dropped because neither LIST pattern matches them.
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty()) {
            continue;
        }
        std::optional<FtpEntry> entry;
        if (format == FtpListingFormat::Mlsd) {
            entry = parseMlsdLine(line);
        } else {
            const QString text = decodeName(line);
            entry = parseUnixLine(text, nowUtc);
            if (!entry) {
                entry = parseWindowsLine(text);
            }
            // The LIST parsers keep "." and "..", so they are filtered here; the MLSD parser
            // already drops them.
            if (entry && (entry->name == QLatin1String(".") || entry->name == QLatin1String(".."))) {
                entry.reset();
            }
        }
        if (entry) {
            entries.append(*entry);
        }
    }
    return entries;
}

}  // namespace velmora
