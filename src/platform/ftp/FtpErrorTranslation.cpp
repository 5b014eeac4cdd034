/*
 * Maps libcurl result codes to FtpErrorKind and builds the one-sentence FtpError that each failure
 * path throws. throwCurlFailure covers failed libcurl requests, telling a user abort from an idle
 * stall (libcurl reports both as CURLE_ABORTED_BY_CALLBACK) by the flags the client recorded. The
 * other three throwers cover checks made after libcurl itself succeeded: a missing size, a size
 * mismatch, and a download stopped at a cap. Every message goes through
 * QCoreApplication::translate in the "FtpClient" context, and no function keeps state.
 */
#include "platform/ftp/FtpErrorTranslation.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::ftp {

// Any code not listed here becomes Protocol. CURLE_PARTIAL_FILE counts as a broken connection, not
// as a Verification failure.
FtpErrorKind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return FtpErrorKind::Connection;
        case CURLE_OPERATION_TIMEDOUT:
            return FtpErrorKind::Timeout;
        case CURLE_LOGIN_DENIED:
        case CURLE_FTP_WEIRD_PASS_REPLY:
            return FtpErrorKind::Login;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return FtpErrorKind::Tls;
        case CURLE_ABORTED_BY_CALLBACK:
            return FtpErrorKind::Aborted;
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return FtpErrorKind::NotFound;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_UPLOAD_FAILED:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR:
        case CURLE_REMOTE_DISK_FULL:
            return FtpErrorKind::Refused;
        case CURLE_WRITE_ERROR:
        case CURLE_READ_ERROR:
            return FtpErrorKind::LocalFile;
        case CURLE_FILESIZE_EXCEEDED:
            return FtpErrorKind::TooLarge;
        default:
            return FtpErrorKind::Protocol;
    }
}

// After these results libcurl keeps the control connection for the next operation.
bool keepsConnection(CURLcode code) {
    // Only these codes return true; any other result, timeouts and TLS errors included, is taken
    // as having lost the connection.
    switch (code) {
        case CURLE_OK:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
            return true;
        default:
            return false;
    }
}

// "  Upload failed: x " becomes "Upload failed: x.", while text that already ends with "." gets no
// second one; empty text becomes ".".
QString sentence(QString text) {
    text = text.trimmed();
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

void throwCurlFailure(const QString& operation, const CurlFailure& failure) {
    const CURLcode code = failure.code;
    // Abort is tested before stall, so when both flags are set the failure is reported as Aborted,
    // not Timeout.
    if (code == CURLE_ABORTED_BY_CALLBACK && failure.aborted) {
        throw FtpError(FtpErrorKind::Aborted,
                       QCoreApplication::translate("FtpClient", "%1 was aborted.").arg(operation), code);
    }
    // A stall is reported with CURLE_OPERATION_TIMEDOUT and the idle limit, the same code
    // libcurl's own timeout gives. A callback abort with neither flag set falls through to the
    // generic path, where kindOf still gives Aborted.
    if (code == CURLE_ABORTED_BY_CALLBACK && failure.stalled) {
        throw FtpError(
            FtpErrorKind::Timeout,
            QCoreApplication::translate("FtpClient", "%1 failed: %2 (no data moved for %3 seconds).")
                .arg(operation, QString::fromUtf8(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)))
                .arg(failure.idleTimeoutSeconds),
            CURLE_OPERATION_TIMEDOUT);
    }
    QString reason = QString::fromUtf8(curl_easy_strerror(code));
    QStringList details;
    const QString& libraryDetail = failure.libraryDetail;
    // The error buffer is left out when it only repeats curl_easy_strerror's text.
    if (!libraryDetail.isEmpty() && libraryDetail != reason) {
        details << libraryDetail;
    }
    // Only the last reply is quoted, and only when it is a 4xx or 5xx refusal: a last reply "550
    // No such file" adds: the server answered "550 No such file".
    if (!failure.replies.isEmpty()) {
        const QString last = failure.replies.last();
        if (last.startsWith(QLatin1Char('4')) || last.startsWith(QLatin1Char('5'))) {
            details << QCoreApplication::translate("FtpClient", "the server answered \"%1\"").arg(last);
        }
    }
    // The prepended explanation comes first inside the parentheses, ahead of the library detail
    // and the server's reply.
    if (code == CURLE_USE_SSL_FAILED) {
        details.prepend(
            QCoreApplication::translate("FtpClient",
                                        "the server does not offer FTP over TLS, which the supplier settings "
                                        "require"));
    } else if (code == CURLE_LOGIN_DENIED) {
        details.prepend(
            QCoreApplication::translate("FtpClient", "the server refused the user name %1 or its password")
                .arg(failure.user));
    }
    // A reason "Login denied" with details A and B becomes "Login denied (A; B)"; sentence() then
    // adds the final full stop.
    if (!details.isEmpty()) {
        reason += QStringLiteral(" (%1)").arg(details.join(QStringLiteral("; ")));
    }
    throw FtpError(kindOf(code),
                   sentence(QCoreApplication::translate("FtpClient", "%1 failed: %2").arg(operation, reason)),
                   code);
}

// Unlike throwCurlFailure, every reply is scanned, and the last 4xx or 5xx line wins even when a
// positive reply came after it. The detail starts with a space so that the sentence reads either
// "...size." or "...size (the server answered "...").".
void throwSizeUnknown(const QString& operation, const QStringList& replies) {
    QString detail;
    for (const QString& line : replies) {
        if (line.startsWith(QLatin1Char('5')) || line.startsWith(QLatin1Char('4'))) {
            detail = QCoreApplication::translate("FtpClient", " (the server answered \"%1\")").arg(line);
        }
    }
    throw FtpError(
        FtpErrorKind::SizeUnknown,
        QCoreApplication::translate("FtpClient", "%1 failed: the server did not report the file's size%2.")
            .arg(operation, detail));
}

void throwUncheckedDownload(const QString& operation, qint64 expected, qint64 received) {
    // A negative `expected` means the server announced no size. Otherwise the counts differ:
    // expected 1000 and received 900 gives "X failed: 900 of 1000 bytes arrived; …".
    if (expected < 0) {
        throw FtpError(FtpErrorKind::SizeUnknown,
                       QCoreApplication::translate(
                           "FtpClient",
                           "%1 failed: the server did not report the file's size, so the download cannot "
                           "be checked; the local file was not changed.")
                           .arg(operation));
    }
    throw FtpError(FtpErrorKind::Verification,
                   QCoreApplication::translate(
                       "FtpClient", "%1 failed: %2 of %3 bytes arrived; the local file was not changed.")
                       .arg(operation)
                       .arg(received)
                       .arg(expected));
}

void throwOverCap(const QString& operation, const DownloadOverCap& over) {
    const qint64 announced = over.announced;
    const qint64 maxBytes = over.maxBytes;
    const qint64 room = over.room;
    // True when the disk room is known and is the tighter limit. With maxBytes 100 MB and room 40
    // MB it is true, and with no cap (-1) and room 40 MB it is also true. With room -1 it is
    // false.
    const bool roomIsTheCap = room >= 0 && (maxBytes < 0 || room < maxBytes);
    // The server is to blame when its announced size fit under both the cap and the room, yet more
    // bytes arrived. Announced 500, reached 501, maxBytes 1000 and room -1 give liar.
    const bool liar = announced >= 0 && over.reached > announced && (maxBytes < 0 || announced <= maxBytes) &&
                      (room < 0 || announced <= room);
    // Checked first, so an overrun past an announced size that fit is never reported as a lack of
    // space or an exceeded cap.
    if (liar) {
        throw FtpError(
            FtpErrorKind::TooLarge,
            QCoreApplication::translate("FtpClient",
                                        "%1 failed: the server sent more than the %2 bytes it announced; the "
                                        "local file was not changed.")
                .arg(operation)
                .arg(announced),
            CURLE_FILESIZE_EXCEEDED);
    }
    // NoSpace applies only when the announced size, if any, is within the caller's cap. Above the
    // cap the file is simply too large and falls to the last message. The MB figures are truncated
    // by integer division, and "more" replaces the size when none was announced.
    if (roomIsTheCap && (announced < 0 || maxBytes < 0 || announced <= maxBytes)) {
        throw FtpError(FtpErrorKind::NoSpace,
                       QCoreApplication::translate(
                           "FtpClient",
                           "%1 failed: %2 has no room for it (%3 MB free, %4 MB of which are kept "
                           "free; the file has %5); the local file was not changed.")
                           .arg(operation, QDir::toNativeSeparators(over.folder))
                           .arg(over.bytesAvailable / (1024 * 1024))
                           .arg(over.margin / (1024 * 1024))
                           .arg(announced >= 0 ? QStringLiteral("%1 MB").arg(announced / (1024 * 1024))
                                               : QCoreApplication::translate("FtpClient", "more")),
                       CURLE_FILESIZE_EXCEEDED);
    }
    // Remaining case, where the caller's cap was the limit. The announced size is added only when
    // the server gave one.
    throw FtpError(
        FtpErrorKind::TooLarge,
        QCoreApplication::translate("FtpClient",
                                    "%1 failed: the file is larger than the %2 bytes allowed for it%3; the "
                                    "local file was not changed.")
            .arg(operation)
            .arg(maxBytes)
            .arg(announced >= 0 ? QCoreApplication::translate("FtpClient", " (the server announced %1 bytes)")
                                      .arg(announced)
                                : QString()),
        CURLE_FILESIZE_EXCEEDED);
}

}  // namespace velmora::ftp
