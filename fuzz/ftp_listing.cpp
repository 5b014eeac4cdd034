// A folder listing sent by the supplier's FTP server, read as MLSD data and as LIST data.
#include "Bersaglio.h"

#include "platform/FtpListing.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(ftp_listing) {
    static const QDateTime adesso(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    const QByteArray ingresso = fuzz::Ingresso(dati, byte);
    for (const FtpListingFormat formato : {FtpListingFormat::Mlsd, FtpListingFormat::List}) {
        for (const FtpEntry& voce : parseFtpListing(ingresso, formato, adesso)) {
            (void)voce.modified.isValid();
        }
    }
    return 0;
}
