/*
 * Reads the supplier's FTP account from the settings file in the installation folder, starting
 * from FtpAccount's built-in defaults and overriding each one whose key has a non-empty value.
 * parseHost splits the Host value into a name and an optional port, accepting a bracketed IPv6
 * address or a plain name or IPv4 address. Every unusable value goes through invalid(), which
 * throws a Configuration FtpError naming the key, the raw value and the file. hostAndPort puts the
 * brackets back for messages.
 */
#include "platform/ftp/FtpConfig.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/files/SettingsFile.h"

namespace velmora {

namespace {

// Marked noreturn so callers can carry on after a failed check as if the value had passed.
[[noreturn]] void invalid(const QString& path, const QString& key, const QString& value, const QString& why) {
    throw FtpError(FtpErrorKind::Configuration,
                   QStringLiteral("The setting %1=%2 in %3 cannot be used: %4.").arg(key, value, path, why));
}

void parseHost(const QString& path, const QString& value, FtpAccount& account) {
    QString text = value;
    // People paste addresses from a browser.
    if (text.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        text = text.mid(6);
    }
    // Every trailing slash goes, so "host//" reads as "host".
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    QString host = text;
    std::optional<QString> port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            invalid(path, QLatin1String(FtpConfigKeys::kHost), value,
                    QStringLiteral("the bracket is not closed"));
        }
        // For "[::1]:21", close is 4, host becomes "::1" and rest is ":21".
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (rest.startsWith(QLatin1Char(':'))) {
            port = rest.mid(1);
        } else if (!rest.isEmpty()) {
            invalid(path, QLatin1String(FtpConfigKeys::kHost), value,
                    QStringLiteral("only \":port\" may follow the address"));
        }
        // Only the characters are checked (hex digits, colons, dots), not the shape of the
        // address.
        static const QRegularExpression v6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
        if (!v6.match(host).hasMatch()) {
            invalid(path, QLatin1String(FtpConfigKeys::kHost), value,
                    QStringLiteral("the brackets hold no IPv6 address"));
        }
    } else {
        // An unbracketed IPv6 address such as "::1" splits into host ":" and fails the name check,
        // so IPv6 needs brackets.
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            host = text.left(colon);
            port = text.mid(colon + 1);
        }
        // Names and IPv4 addresses only: anything else could change the meaning of the address.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9._-]*[A-Za-z0-9])?$"));
        if (!name.match(host).hasMatch()) {
            invalid(path, QLatin1String(FtpConfigKeys::kHost), value,
                    QStringLiteral("it is not a host name"));
        }
    }
    if (port) {
        bool ok = false;
        // An empty port ("host:") fails toUInt, and 0 is refused separately.
        const uint number = port->toUInt(&ok);
        if (!ok || number == 0 || number > 65535) {
            invalid(path, QLatin1String(FtpConfigKeys::kHost), value,
                    QStringLiteral("the port must be a number from 1 to 65535"));
        }
        account.port = static_cast<quint16>(number);
    }
    account.host = host;
}

}  // namespace

QString FtpAccount::hostAndPort() const {
    // Only the bracket branch can store a host containing a colon, since the name pattern forbids
    // one; the brackets are restored here.
    const QString shownHost =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shownHost + QLatin1Char(':') + QString::number(port);
}

FtpAccount readFtpAccount(const InstallFolder& folder) {
    FtpAccount account;
    const QString path = folder.path(QLatin1String(InstallFolder::kSupplierConfig));
    QFile file(path);
    // A missing file is not an error: every default stands.
    if (!file.exists()) {
        return account;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw FtpError(
            FtpErrorKind::Configuration,
            QStringLiteral("The supplier settings %1 cannot be read: %2.").arg(path, file.errorString()));
    }
    const QHash<QString, QString> values =
        readSettingsSection(decodeSettingsText(file.readAll()), QLatin1String(FtpConfigKeys::kSection));
    // Looks each key up in lower case, matching names without regard to case. An absent key gives
    // an empty string, which the checks below treat as unset.
    const auto value = [&values](const char* key) {
        return values.value(QString::fromLatin1(key).toLower());
    };

    if (const QString host = value(FtpConfigKeys::kHost); !host.isEmpty()) {
        parseHost(path, host, account);
    }
    if (const QString user = value(FtpConfigKeys::kUser); !user.isEmpty()) {
        account.user = user;
    }
    if (const QString password = value(FtpConfigKeys::kPassword); !password.isEmpty()) {
        account.password = password;
    }
    if (const QString timeout = value(FtpConfigKeys::kTimeout); !timeout.isEmpty()) {
        bool ok = false;
        const int seconds = timeout.toInt(&ok);
        if (!ok || seconds < 1 || seconds > 3600) {
            invalid(path, QLatin1String(FtpConfigKeys::kTimeout), timeout,
                    QStringLiteral("it must be a number of seconds from 1 to 3600"));
        }
        account.idleTimeoutSeconds = seconds;
    }
    if (const QString tls = value(FtpConfigKeys::kTls); !tls.isEmpty()) {
        // "none" in any case leaves tlsRequired at its default false; any other word is refused.
        if (tls.compare(QLatin1String("required"), Qt::CaseInsensitive) == 0) {
            account.tlsRequired = true;
        } else if (tls.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) {
            invalid(path, QLatin1String(FtpConfigKeys::kTls), tls,
                    QStringLiteral("it must be \"required\" or \"none\""));
        }
    }
    if (const QString ca = value(FtpConfigKeys::kTlsCaFile); !ca.isEmpty()) {
        // A relative path is taken from the installation root, while an absolute path stays as
        // written. cleanPath then folds "." and ".." segments.
        account.caCertificates = QDir::cleanPath(QDir(folder.root()).absoluteFilePath(ca));
    }
    return account;
}

}  // namespace velmora
