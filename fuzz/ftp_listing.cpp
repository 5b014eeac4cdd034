// A folder listing sent by the supplier's FTP server, read as MLSD data and as LIST data.
// Beyond not crashing, no entry may name the folder itself or its parent, or nothing.
#include "Bersaglio.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ftp/FtpListing.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(ftp_listing) {
    static const QDateTime adesso(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    const QByteArray ingresso = fuzz::Ingresso(dati, byte);
    for (const FtpListingFormat formato : {FtpListingFormat::Mlsd, FtpListingFormat::List}) {
        for (const FtpEntry& voce : parseFtpListing(ingresso, formato, adesso)) {
            if (voce.name.isEmpty() || voce.name == QLatin1String(".") || voce.name == QLatin1String("..")) {
                std::fprintf(stderr, "ftp_listing: an entry named \"%s\"\n", qPrintable(voce.name));
                std::abort();
            }
            (void)voce.modified.isValid();
        }
    }
    return 0;
}
