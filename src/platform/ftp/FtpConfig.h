#pragma once

#include <QString>

#include "platform/ftp/FtpError.h"
#include "platform/files/InstallFolder.h"

namespace velmora {

// The supplier's FTP account and the limits every connection to it keeps.
struct FtpAccount {
    static constexpr const char* kDefaultHost = "ftp.supplier.example";
    static constexpr quint16 kDefaultPort = 21;
    static constexpr const char* kDefaultUser = "velmora";
    static constexpr const char* kDefaultPassword = "kubreh4";
    static constexpr int kDefaultConnectTimeout = 15;
    static constexpr int kDefaultIdleTimeout = 30;

    QString host = QString::fromLatin1(kDefaultHost);  // name or address, without port or brackets
    quint16 port = kDefaultPort;
    QString user = QString::fromLatin1(kDefaultUser);
    QString password = QString::fromLatin1(kDefaultPassword);
    // Seconds to set up the connection (name lookup and TCP connect).
    int connectTimeoutSeconds = kDefaultConnectTimeout;
    // Seconds a server may leave a command unanswered, or a transfer may move no byte, before the
    // operation fails. Without such limits a frozen server would hold the program forever.
    int idleTimeoutSeconds = kDefaultIdleTimeout;
    // Every connection uses explicit FTP over TLS (AUTH TLS, protected data connections) and fails
    // when the server cannot.
    bool tlsRequired = false;
    // A PEM file of the certificate authorities trusted for the server's certificate, in place of
    // the system's bundle; empty trusts the system's.
    QString caCertificates;

    // "host:port", with brackets around an IPv6 address; for messages.
    QString hostAndPort() const;
};

// Keys of FORNITORE.INI (InstallFolder::kSupplierConfig) read for the FTP account, all in the
// section [Fornitore]. Names are matched without regard to case, like Windows settings files.
//   Host=name[:port]    the server; "[v6 address]:port" for IPv6
//   User=, Password=    the account; the built-in account when missing
//   Timeout=seconds     the idle limit, 1 to 3600 (default 30)
//   Tls=required|none   explicit FTP over TLS on every connection (default none)
//   TlsCaFile=path      PEM file of trusted certificate authorities, replacing the system's bundle;
//                       relative to the installation folder
// A value may be wrapped in double quotes; otherwise " ;" or a tab and ";" starts a comment.
struct FtpConfigKeys {
    static constexpr const char* kSection = "Fornitore";
    static constexpr const char* kHost = "Host";
    static constexpr const char* kUser = "User";
    static constexpr const char* kPassword = "Password";
    static constexpr const char* kTimeout = "Timeout";
    static constexpr const char* kTls = "Tls";
    static constexpr const char* kTlsCaFile = "TlsCaFile";
};

// Reads the FTP account from FORNITORE.INI in the installation folder. A missing file, key or
// empty value gives the built-in default. A value that cannot be used (a port that is no number,
// a timeout out of range, an unknown Tls value, an unreadable file) raises FtpError with kind
// Configuration rather than silently falling back, so a typo never sends the customer's orders to
// another server or without the encryption the supplier asked for.
FtpAccount readFtpAccount(const InstallFolder& folder);

}  // namespace velmora
