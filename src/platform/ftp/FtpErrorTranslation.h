#pragma once

// How the FTP client turns libcurl's results into FtpError: the kind of each failure and the
// sentence that names it. Callers include FtpClient.h, never this header on its own.

#include <QString>
#include <QStringList>

#include <curl/curl.h>

#include "platform/ftp/FtpError.h"

namespace velmora::ftp {

FtpErrorKind kindOf(CURLcode code);

// After these results libcurl keeps the control connection for the next operation.
bool keepsConnection(CURLcode code);

// `text` without blanks at either end and ending with a full stop.
QString sentence(QString text);

// What the client knew when a libcurl request failed.
struct CurlFailure {
    CURLcode code = CURLE_OK;
    bool aborted = false;  // abort() was called
    bool stalled = false;  // no byte moved for the idle timeout
    int idleTimeoutSeconds = 0;
    QString libraryDetail;  // libcurl's error buffer
    QStringList replies;    // what the server answered during the request
    QString user;
};

// The failure of a libcurl request as one sentence: operation, libcurl's reason, and what
// the server last answered when it refused something.
[[noreturn]] void throwCurlFailure(const QString& operation, const CurlFailure& failure);

// The FtpError of a size request answered without a size (kind SizeUnknown). Servers that refuse
// SIZE answer this way for existing and missing files alike; the last refusal among `replies`
// is quoted.
[[noreturn]] void throwSizeUnknown(const QString& operation, const QStringList& replies);

// The FtpError of a finished download that cannot be trusted: the server announced no size
// (`expected` -1, kind SizeUnknown), or `received` differs from it (kind Verification).
[[noreturn]] void throwUncheckedDownload(const QString& operation, qint64 expected, qint64 received);

// A download stopped at its cap: more bytes than the server announced, than the disk has room
// for, or than the caller allows.
struct DownloadOverCap {
    qint64 announced = -1;      // the size the server announced, -1 when none
    qint64 reached = -1;        // the bytes the download had reached when it was stopped
    qint64 maxBytes = -1;       // the caller's cap, -1 when none
    qint64 room = -1;           // the folder's free space less the margin, -1 when not known
    QString folder;             // the target folder
    qint64 bytesAvailable = 0;  // its free space
    qint64 margin = 0;          // the free space every download keeps
};

// The FtpError of a download stopped at its cap: TooLarge when the server sent more than it
// announced or the file is larger than allowed, NoSpace when the disk's room was the cap.
[[noreturn]] void throwOverCap(const QString& operation, const DownloadOverCap& over);

}  // namespace velmora::ftp
