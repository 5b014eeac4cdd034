#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "platform/ftp/FtpConfig.h"
#include "platform/ftp/FtpError.h"
#include "platform/ftp/FtpListing.h"

namespace velmora {

enum class FtpDirection { Upload, Download };

struct FtpProgress {
    FtpDirection direction = FtpDirection::Download;
    qint64 done = 0;            // bytes moved so far in this transfer
    qint64 total = -1;          // bytes of the whole file; -1 when not known
    double bytesPerSecond = 0;  // average since the transfer began; 0 until time was measured
};

// Observer of a client's transfers. The calls come on the thread that runs the operation, from
// inside it: an observer must not call the client back (abort() excepted).
class FtpEvents {
public:
    virtual ~FtpEvents() = default;
    // "Connecting to host:port...", "Connected to host:port.", "Logged in as user.", "Disconnected.".
    virtual void status(const QString& text) {}
    // A store or retrieve began; `total` is the file's size when known, else -1.
    virtual void transferStarted(FtpDirection direction, const QString& remotePath, qint64 total) {}
    // At most every 50 ms while bytes move, and once more with the final count.
    virtual void progress(const FtpProgress& progress) {}
    // The transfer ended; `complete` is false when it failed or was aborted.
    virtual void transferFinished(FtpDirection direction, const QString& remotePath, qint64 bytes,
                                  bool complete) {}
};

// A blocking FTP client over libcurl: passive data connections, binary transfers, the login
// connection kept open between operations and opened again when the server dropped it.
//
// Every operation blocks the calling thread until it is done, and throws FtpError on failure with
// a sentence naming the operation, the remote path and the reason. Use it directly from the
// command line or a worker thread; windows use FtpRunner, which runs jobs on a worker thread.
//
// Limits: the connection must be made within the connect timeout (15 s), a command left
// unanswered or a transfer moving no byte for the idle timeout (Timeout=, 30 s) fails the
// operation, and so does a transfer slower than 1 KB/s over any idle timeout's span (a server that
// trickles a few bytes a second would otherwise hold the program for hours). abort() may be called from any
// thread: the running operation ends at once with an FtpError of kind Aborted, and every later operation does
// too until clearAbort().
//
// Remote paths: "/Velmora/dbvelmora.zip" is absolute on the server; "Velmora/Ordini/x.pdf" or
// "x.pdf" is relative to the current folder, which is the login folder until changeFolder().
// A file operation without a file name is a programming error (std::invalid_argument).
class FtpClient {
public:
    enum class FileTime {
        Download,  // the downloaded file carries the time of its download
        Server,    // it carries the server's modification time, when the server tells it (MDTM)
    };

    explicit FtpClient(FtpAccount account);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    const FtpAccount& account() const;
    // Not owned; may be null. Set it while no operation runs. The destructor reports nothing.
    void setEvents(FtpEvents* events);

    // Opens a new connection and logs in. Returns the server's greeting and login answer
    // ("220 ...\n230 ..."). This is the connection probe. The current folder becomes the login
    // folder again, as on the server, so a job that logs in and changes to a relative folder
    // reaches the same folder every time it runs.
    QString connectAndLogIn();
    // Closes the connection (QUIT); the next operation connects again. Never throws. After abort()
    // it drops the connection at once without waiting for the server.
    void disconnect();

    // Changes the current folder after the server accepted it (CWD). Relative paths are taken
    // from the current folder.
    void changeFolder(const QString& folder);
    // The current folder as given ("" is the login folder).
    QString currentFolder() const;

    // The size of a remote file: the server's SIZE answer 213, or nothing when the server answers
    // that the file does not exist (550). A server that refuses SIZE or reports no length, a
    // missing folder and a broken connection are errors, never "absent".
    std::optional<qint64> size(const QString& remotePath);

    // Stores a local file under a remote path, creating or replacing it. Folders are not created.
    void store(const QString& localPath, const QString& remotePath);
    // store(), then asks the server for the stored size and compares it with the local file's
    // size; a server that has no such file, reports another size or cannot report one fails the
    // upload with FtpError (kind Verification or SizeUnknown).
    void storeAndVerify(const QString& localPath, const QString& remotePath);

    // Gives a remote file another name in the same folder (RNFR, RNTO); a file of the new name is
    // replaced where the server allows it. A file appears under its new name whole, at once.
    void rename(const QString& remotePath, const QString& newName);
    // Deletes a remote file (DELE). A file that is not there is an error of kind Refused, as the
    // server answers 550 for both.
    void remove(const QString& remotePath);

    // Retrieves a remote file into a local path. The bytes go to a temporary file in the target
    // folder (".name.<random>.part"), which replaces the local path only when the received size
    // equals the size the server reported; a failed, short or aborted download leaves an existing
    // file untouched and no partial file behind (only a crash of the process can). A server that
    // reports no size fails every download (kind SizeUnknown): it could not be checked.
    //
    // Caps: no download takes more than the free space of the target folder less
    // kFreeSpaceMargin (kind NoSpace, refused before the first byte when the announced size is
    // larger), nor more than the size the server announced, nor more than `maxBytes` when it is
    // not negative (kind TooLarge; the server's announced size is checked against it before the
    // transfer starts, and the bytes as they arrive, for servers that announce nothing or lie).
    void retrieve(const QString& remotePath, const QString& localPath, FileTime fileTime = FileTime::Download,
                  qint64 maxBytes = -1);

    // Free space kept on the disk by every download.
    static constexpr qint64 kFreeSpaceMargin = 64LL * 1024 * 1024;
    // The largest folder listing read (kind TooLarge beyond it): some 100,000 entries.
    static constexpr qint64 kMaxListingBytes = 16LL * 1024 * 1024;

    // The entries of a remote folder ("" is the current folder). Uses MLSD when the server offers
    // it (FEAT), otherwise parses LIST. A listing larger than kMaxListingBytes fails (TooLarge).
    QList<FtpEntry> list(const QString& folder = QString());

    // Thread-safe: stops the running operation within a fraction of a second.
    void abort();
    void clearAbort();
    bool abortRequested() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace velmora
