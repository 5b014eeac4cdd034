// The FTP settings of FORNITORE.INI and the parser of the server's folder listings.
#include "platform/ftp/FtpConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Ftp_Test.h"
#include "platform/ftp/FtpListing.h"
#include "platform/files/InstallFolder.h"

namespace velmora {
namespace {

using namespace test;

// --- configuration --------------------------------------------------------------------------------

TEST(FtpConfig, MissingFileOrKeysGiveTheBuiltInAccount) {
    QTemporaryDir dir;
    const InstallFolder folder(dir.path());
    // Two runs in one folder: the null array writes no file at all, while the second writes a
    // section whose only keys are an unrelated Email and an empty Host, which must fall back just
    // as a missing file does.
    for (const QByteArray& content :
         {QByteArray(), QByteArray("[Fornitore]\r\nEmail=orders@example.com\r\nHost=\r\n")}) {
        // isNull, not isEmpty, picks the run without a file: only QByteArray() is null here.
        if (!content.isNull()) {
            ASSERT_TRUE(Write_Local(dir.filePath(QStringLiteral("FORNITORE.INI")), content));
        }
        const FtpAccount account = readFtpAccount(folder);
        EXPECT_EQ(account.host, QStringLiteral("ftp.supplier.example"));
        EXPECT_EQ(account.port, 21);
        EXPECT_EQ(account.user, QStringLiteral("velmora"));
        EXPECT_EQ(account.password, QStringLiteral("kubreh4"));
        EXPECT_EQ(account.connectTimeoutSeconds, 15);
        EXPECT_EQ(account.idleTimeoutSeconds, 30);
        EXPECT_FALSE(account.tlsRequired);
    }
}

TEST(FtpConfig, SupplierSectionOverridesTheDefaults) {
    // One INI text and the account it must give; anything it leaves out is expected at its
    // built-in value.
    struct Case {
        QByteArray ini;
        QString host;
        quint16 port;
        QString user;
        QString password;
        // Expected idleTimeoutSeconds: 30 unless the text sets Timeout.
        int timeout;
        bool tls;
    };
    const QList<Case> cases = {
        {"[Fornitore]\r\nHost=ftp.rossi.example:2121\r\n", "ftp.rossi.example", 2121, "velmora", "kubreh4",
         30, false},
        // Another section's keys do not count; names ignore case; comments after " ;".
        {"[Altro]\nHost=wrong.example\n[FORNITORE]\nhost = 10.0.0.7 ; the supplier\nUSER=cliente7\n"
         "Password=se;greta\nTimeout=5\nTls=Required\n",
         "10.0.0.7", 21, "cliente7", "se;greta", 5, true},
        // Quotes keep blanks and " ;"; the first of two equal keys counts, as on Windows.
        {"[Fornitore]\nHost=[::1]:990\nPassword=\"a ;b \"\nPassword=other\nTls=none\n", "::1", 990, "velmora",
         "a ;b ", 30, false},
        {"[Fornitore]\nHost=ftp://files.example/\n", "files.example", 21, "velmora", "kubreh4", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        QTemporaryDir dir;
        // Written as lower-case fornitore.ini while the other tests write FORNITORE.INI, so the
        // file is found whatever its case.
        ASSERT_TRUE(Write_Local(dir.filePath(QStringLiteral("fornitore.ini")), c.ini));
        const FtpAccount account = readFtpAccount(InstallFolder(dir.path()));
        EXPECT_EQ(account.host, c.host);
        EXPECT_EQ(account.port, c.port);
        EXPECT_EQ(account.user, c.user);
        EXPECT_EQ(account.password, c.password);
        EXPECT_EQ(account.idleTimeoutSeconds, c.timeout);
        EXPECT_EQ(account.tlsRequired, c.tls);
    }
}

TEST(FtpConfig, UnusableValuesAreErrorsNotDefaults) {
    // Each is rejected: a port that is not a number, 0 or above 65535, a host with a blank, a user
    // part or an unclosed bracket, a Timeout of 0 or not a number, and a Tls value other than the
    // accepted ones (Required and none pass above, require does not).
    const QList<QByteArray> lines = {"Host=ftp.example:abc",
                                     "Host=ftp.example:0",
                                     "Host=ftp.example:70000",
                                     "Host=a b.example",
                                     "Host=user@ftp.example",
                                     "Host=[::1",
                                     "Timeout=0",
                                     "Timeout=ten",
                                     "Tls=require"};
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        QTemporaryDir dir;
        // Each bad line stands alone in the section, so the error can only come from it.
        ASSERT_TRUE(Write_Local(dir.filePath(QStringLiteral("FORNITORE.INI")), "[Fornitore]\n" + line + "\n"));
        // The ASSERT on has_value ends the case before error-> is used when readFtpAccount accepts
        // the value.
        const auto error = Ftp_Error_Of([&] { readFtpAccount(InstallFolder(dir.path())); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), FtpErrorKind::Configuration);
        // The message must quote the line as written and name the file, so a user can find what to
        // correct.
        EXPECT_TRUE(error->message().contains(QString::fromUtf8(line))) << Text(error->message());
        EXPECT_TRUE(error->message().contains(QStringLiteral("FORNITORE.INI"))) << Text(error->message());
    }
}

// --- listing parser -------------------------------------------------------------------------------

TEST(FtpListing, ParsesMachineAndHumanListings) {
    // The reference time for LIST dates without a year: a month and day after 10 February 2025
    // belongs to 2024, so Mar 5 14:07 gives 2024-03-05 while Jan 31 09:05 gives 2025-01-31.
    const QDateTime now(QDate(2025, 2, 10), QTime(12, 0), Qt::UTC);
    using P = FtpEntry::TimePrecision;
    using T = FtpEntry::Type;
    struct Case {
        FtpListingFormat format;
        QByteArray line;
        QString name;  // empty: the line gives no entry
        T type;
        // -1 where the line gives no size, as for an MLSD folder or an IIS <DIR> line.
        qint64 size;
        QDateTime modified;
        // Checked only when modified is valid: a year gives Days, a clock time Minutes, and MLSD
        // Seconds even with a fraction such as .250.
        P precision;
    };
    // MLSD facts come before the first "; " and match without case; the name after it keeps later
    // ';' and blanks. cdir, pdir, "total" and ".." give no entry. A symbolic link keeps only the
    // name before " -> " and is typed Other. IIS 12-hour times convert: 02:07PM is 14:07, 12:15AM
    // is 00:15.
    const QList<Case> cases = {
        {FtpListingFormat::Mlsd, "modify=20240305140709;perm=r;size=40960;type=file; AB-1.JPG", "AB-1.JPG",
         T::File, 40960, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC), P::Seconds},
        {FtpListingFormat::Mlsd, "Type=dir;Modify=20240101000000.250; Items", "Items", T::Folder, -1,
         QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 250), Qt::UTC), P::Seconds},
        {FtpListingFormat::Mlsd, "type=file;size=3; a ;b c.txt", "a ;b c.txt", T::File, 3, QDateTime(),
         P::Seconds},
        {FtpListingFormat::Mlsd, "type=cdir;modify=20240101000000; .", "", T::Folder, -1, QDateTime(),
         P::Seconds},
        {FtpListingFormat::Mlsd, "type=pdir; ..", "", T::Folder, -1, QDateTime(), P::Seconds},
        {FtpListingFormat::Mlsd, "type=file;size=5; caff\xc3\xa8.jpg", QStringLiteral("caff\u00e8.jpg"),
         T::File, 5, QDateTime(), P::Seconds},
        // A name that is no UTF-8 is Windows-1252.
        {FtpListingFormat::Mlsd, "type=file;size=5; caff\xe8.jpg", QStringLiteral("caff\u00e8.jpg"), T::File,
         5, QDateTime(), P::Seconds},
        {FtpListingFormat::List, "-rw-r--r--   1 owner    group       12345 Mar  5 14:07 file name.jpg",
         "file name.jpg", T::File, 12345, QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC), P::Minutes},
        // A time instead of a year: this year, or last year when the date would lie ahead.
        {FtpListingFormat::List, "-rw-r--r--   1 1000 1000   77 Jan 31 09:05 recent.jpg", "recent.jpg",
         T::File, 77, QDateTime(QDate(2025, 1, 31), QTime(9, 5), Qt::UTC), P::Minutes},
        {FtpListingFormat::List, "-rw-r--r--   1 owner 512 Dec 24 18:30 xmas.jpg", "xmas.jpg", T::File, 512,
         QDateTime(QDate(2024, 12, 24), QTime(18, 30), Qt::UTC), P::Minutes},
        {FtpListingFormat::List, "drwxr-xr-x   2 owner group 4096 Jan  1  2024 Items", "Items", T::Folder,
         4096, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC), P::Days},
        {FtpListingFormat::List, "lrwxrwxrwx   1 owner group 9 Jan  1  2024 link.jpg -> other.jpg",
         "link.jpg", T::Other, 9, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC), P::Days},
        {FtpListingFormat::List, "03-05-24  02:07PM                12345 IIS file.jpg", "IIS file.jpg",
         T::File, 12345, QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC), P::Minutes},
        {FtpListingFormat::List, "12-31-2023  12:15AM       <DIR>          Old", "Old", T::Folder, -1,
         QDateTime(QDate(2023, 12, 31), QTime(0, 15), Qt::UTC), P::Minutes},
        {FtpListingFormat::List, "total 48", "", T::File, -1, QDateTime(), P::Seconds},
        {FtpListingFormat::List, "drwxr-xr-x   2 owner group 4096 Jan  1  2024 ..", "", T::Folder, -1,
         QDateTime(), P::Days},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QList<FtpEntry> parsed = parseFtpListing(c.line + "\r\n", c.format, now);
        if (c.name.isEmpty()) {
            EXPECT_TRUE(parsed.isEmpty());
            continue;
        }
        ASSERT_EQ(parsed.size(), 1);
        EXPECT_EQ(parsed[0].name, c.name);
        EXPECT_EQ(parsed[0].type, c.type);
        EXPECT_EQ(parsed[0].size, c.size);
        EXPECT_EQ(parsed[0].modified, c.modified);
        if (c.modified.isValid()) {
            EXPECT_EQ(parsed[0].precision, c.precision);
        }
    }
}

}  // namespace
}  // namespace velmora
