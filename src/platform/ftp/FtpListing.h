#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora {

// One entry of a remote folder.
struct FtpEntry {
    enum class Type { File, Folder, Other };
    // How exact `modified` is: MLSD gives seconds; a LIST line gives minutes for recent files and
    // only the day for older ones. Compare times at this precision.
    enum class TimePrecision { Seconds, Minutes, Days };

    QString name;
    Type type = Type::File;
    qint64 size = -1;    // bytes; -1 when the server did not say
    QDateTime modified;  // UTC; invalid when the server did not say
    TimePrecision precision = TimePrecision::Seconds;

    bool isFile() const { return type == Type::File; }
};

enum class FtpListingFormat {
    Mlsd,  // machine listing (RFC 3659): exact size and UTC time of each entry
    List,  // the human listing of LIST: Unix "ls -l" lines or Windows/IIS lines
};

// Parses the data of a listing. Lines that describe nothing (totals, blank lines, the folder
// itself and its parent) are skipped. Names are UTF-8 when they decode as such, otherwise
// Windows-1252. `nowUtc` fixes the year of LIST lines that show a time instead of a year: the
// latest year that does not put the date in the future. LIST times are taken as UTC, which is
// what most servers send and what our test server sends.
QList<FtpEntry> parseFtpListing(const QByteArray& data, FtpListingFormat format, const QDateTime& nowUtc);

}  // namespace velmora
