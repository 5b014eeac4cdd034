#pragma once

#include <stdexcept>

#include <QString>

namespace velmora {

// What kind of failure an FTP operation met; callers that only show the text can ignore it.
enum class FtpErrorKind {
    Configuration,  // FORNITORE.INI holds a value that cannot be used
    Connection,     // the server cannot be reached, or the connection broke
    Login,          // the server refused the user name or the password
    Tls,            // TLS is required but the server does not offer it, or its certificate is not trusted
    Timeout,        // no connection within the connect limit, or nothing moved within the idle limit
    Aborted,        // the transfer was stopped by abort()
    NotFound,       // the remote file does not exist
    Refused,        // the server refused a folder change or a transfer (missing folder, no permission)
    SizeUnknown,    // the server did not report a file's size, so a transfer cannot be checked
    Verification,   // the stored or received size differs from what it must be
    LocalFile,      // a local file cannot be read or written
    TooLarge,       // a download is larger than its cap or than the size the server announced
    NoSpace,        // a download would not fit in the free space of its folder
    Protocol,       // anything else the FTP library reports
};

// The one exception type of the FTP module. Its text is a whole English sentence that names the
// operation, the remote file and the reason, ready for the user's error box.
class FtpError : public std::runtime_error {
public:
    FtpError(FtpErrorKind kind, const QString& message, int curlCode = 0)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_curlCode(curlCode) {}

    FtpErrorKind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // libcurl's CURLcode when the failure came from libcurl, else 0.
    int curlCode() const { return m_curlCode; }

private:
    FtpErrorKind m_kind;
    QString m_message;
    int m_curlCode;
};

}  // namespace velmora
