#include "platform/ftp/FtpClient.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include "platform/ftp/FtpErrorTranslation.h"
#include "platform/ftp/FtpPartFile.h"

namespace velmora {

namespace {

// Larger than libcurl's 16 KB default: fewer callbacks per megabyte on a fast line.
constexpr long kReceiveBuffer = 256 * 1024;
// Size of libcurl's upload buffer (CURLOPT_UPLOAD_BUFFERSIZE).
constexpr long kSendBuffer = 64 * 1024;
// 50 ms in nanoseconds: reportProgress sends at most one non-final progress event per 50 ms, about
// 20 a second.
constexpr qint64 kProgressIntervalNs = 50'000'000;
// Slower than this over the idle timeout's span fails a transfer.
constexpr long kLowSpeedBytesPerSecond = 1024;

// std::call_once runs curl_global_init once per process, on whichever thread builds the first
// Impl; later Impls skip it.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lets a unique_ptr own the command lists given to CURLOPT_QUOTE and CURLOPT_POSTQUOTE, so a list
// stays alive through perform() and is freed when the operation's scope ends, including when it
// throws.
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// Owns the libcurl handles and all state of the one request that runs at a time. libcurl gets
// `this` as the user pointer of every callback.
struct FtpClient::Impl {
    // Progress bookkeeping of the upload or download between beginTransfer and endTransfer;
    // prepare() replaces it with a fresh value.
    struct Transfer {
        bool active = false;
        // Set once transferStarted has been sent, which waits until a byte has moved or a total is
        // known.
        bool started = false;
        FtpDirection direction = FtpDirection::Download;
        QString path;
        // Size known before the transfer starts: the local file size for an upload, -1 for a
        // download. It is used whenever libcurl reports a total of zero.
        qint64 knownTotal = -1;
        qint64 total = -1;
        qint64 done = 0;
        // Starts at -1 so that the first report is never skipped as "unchanged", even when it
        // reports 0 bytes.
        qint64 lastReported = -1;
        // Time of the last report, in nanoseconds on `clock`, which starts when the transfer
        // starts.
        qint64 lastReportNs = 0;
        QElapsedTimer clock;
    };

    FtpAccount account;
    // Observer of status, progress and transfer events; may be null, and every use checks it.
    FtpEvents* events = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // Atomic because abort() sets it, possibly from another thread, while the request's thread
    // reads it in perform() and onProgress.
    std::atomic_bool abort{false};
    // Resolved current folder set by changeFolder; empty means the login folder.
    QString folder;
    // Empty until detectFeatures has run; true makes list() send MLSD instead of libcurl's default
    // listing command.
    std::optional<bool> mlsd;
    // Set when a final 230 reply arrives. perform() clears it when a request ends with a code that
    // ftp::keepsConnection rejects, and disconnect() clears it after sending QUIT.
    bool loggedIn = false;
    // Reset by every perform(), so "Connected to" is reported whenever a request's replies include
    // a 220 greeting, that is, on each new connection.
    bool greeted = false;
    // Every coded reply line of the current request, plus the indented inner lines of multi-line
    // replies. perform() clears it, and fail() and detectFeatures read it.
    QStringList replies;
    // libcurl writes its own detail message here; prepare() empties it so fail() never reports an
    // earlier request's text.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer;

    // libcurl's low-speed check averages over the last five seconds, so on its own a transfer
    // that stopped dead would fail only about five seconds after the idle limit; this one counts
    // from the last byte that moved.
    qint64 stallBytes = 0;
    // Restarted by onProgress each time the byte count changes, so it measures the time since the
    // last byte moved.
    QElapsedTimer stallClock;
    // Set when onProgress stops a transfer for stalling; fail() passes it on so the failure is
    // reported as a stall rather than a plain abort.
    bool stalled = false;

    // Local file being uploaded; set only by store() for the duration of its perform().
    QFile* source = nullptr;
    // Download target written by onWrite. Set only by retrieve(), while list() sets `buffer`
    // instead.
    QFile* sink = nullptr;
    QByteArray* buffer = nullptr;
    // Bytes written to `sink` so far; retrieve() compares it with the announced size.
    qint64 received = 0;
    // Error text of a failed local read or write. When it is non-empty the operation fails as a
    // local-file error instead of with libcurl's code.
    QString localError;
    // The most bytes the running download or listing may bring (-1: no cap), and what stopped it.
    qint64 cap = -1;
    qint64 overCap = -1;  // the bytes it had reached when it was stopped, -1 when it was not

    // Throws std::runtime_error when either handle cannot be created, so no client exists without
    // both handles.
    explicit Impl(FtpAccount a) : account(std::move(a)) {
        initialiseCurlOnce();
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (multi == nullptr || easy == nullptr) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    }

    // perform() always removes the easy handle from the multi handle, so the two are freed
    // separately here.
    ~Impl() {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }

    void status(const QString& text) const {
        if (events != nullptr) {
            events->status(text);
        }
    }

    // --- paths and addresses -------------------------------------------------------------------

    QString resolve(const QString& path) const {
        // Example: with folder "/pub", "docs/a.txt" gives "/pub/docs/a.txt", "/x/../y" gives "/y",
        // and "" gives "/pub". With no folder, "" gives an empty string, which urlOf turns into
        // the login folder.
        if (path.startsWith(QLatin1Char('/'))) {
            return QDir::cleanPath(path);
        }
        if (folder.isEmpty() || folder == QLatin1String(".")) {
            return path.isEmpty() ? QString() : QDir::cleanPath(path);
        }
        return path.isEmpty() ? folder : QDir::cleanPath(folder + QLatin1Char('/') + path);
    }

    QByteArray urlOf(const QString& resolved, bool asFolder) const {
        const QString host = account.host.contains(QLatin1Char(':'))
                                 ? QLatin1Char('[') + account.host + QLatin1Char(']')
                                 : account.host;
        QByteArray url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(account.port) + '/';
        QString relative = resolved;
        if (relative.startsWith(QLatin1Char('/'))) {
            // An encoded slash makes libcurl start from the server's root instead of the login folder.
            url += "%2F";
            relative.remove(0, 1);
        }
        QByteArrayList parts;
        // Each name is percent-encoded on its own; splitting first keeps the separating slashes
        // literal and drops empty segments.
        for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            parts << QUrl::toPercentEncoding(part);
        }
        url += parts.join('/');
        // The trailing slash marks a folder URL for libcurl. Examples: "docs" gives ".../docs/",
        // "/" gives ".../%2F/", and an empty path stays ".../" with no second slash.
        if (asFolder && (!parts.isEmpty() || resolved == QLatin1String("/"))) {
            url += '/';
        }
        return url;
    }

    QString fileOf(const QString& remotePath) const {
        // Throws std::invalid_argument for the login folder, the root, or any path ending in '/',
        // so "docs/" is refused even though resolve would clean it to "docs".
        const QString resolved = resolve(remotePath);
        if (resolved.isEmpty() || resolved == QLatin1String("/") || remotePath.endsWith(QLatin1Char('/'))) {
            throw std::invalid_argument("FTP operation on a file needs a file name: " +
                                        remotePath.toStdString());
        }
        return resolved;
    }

    // --- libcurl --------------------------------------------------------------------------------

    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded) {
        // Returning non-zero makes libcurl end the request with CURLE_ABORTED_BY_CALLBACK; both
        // the abort flag and a stall end it this way.
        auto* impl = static_cast<Impl*>(self);
        if (impl->abort.load()) {
            return 1;
        }
        const qint64 moved = static_cast<qint64>(downloaded + uploaded);
        // The stall check starts only after the first byte (moved > 0). Before that, the connect
        // and server-response timeouts apply. Example: with a 30 s idle limit, a count stuck at 1
        // MB for 30 s sets `stalled`.
        if (moved != impl->stallBytes) {
            impl->stallBytes = moved;
            impl->stallClock.start();
        } else if (moved > 0 &&
                   impl->stallClock.hasExpired(impl->account.idleTimeoutSeconds * qint64(1000))) {
            impl->stalled = true;
            return 1;
        }
        // Progress is reported only inside beginTransfer/endTransfer, and only for the direction
        // being transferred.
        if (impl->transfer.active) {
            const bool up = impl->transfer.direction == FtpDirection::Upload;
            impl->reportProgress(up ? uploaded : downloaded, up ? uploadTotal : downloadTotal, false);
        }
        return 0;
    }

    static size_t onReply(char* data, size_t size, size_t count, void* self) {
        auto* impl = static_cast<Impl*>(self);
        // The header callback gets one reply line per call; returning `length` tells libcurl the
        // whole line was taken.
        const size_t length = size * count;
        const QString line = QString::fromUtf8(data, static_cast<qsizetype>(length)).trimmed();
        const bool coded =
            line.size() >= 3 && line.at(0).isDigit() && line.at(1).isDigit() && line.at(2).isDigit();
        if (!coded) {
            // Inner lines of a multi-line reply (FEAT's features) are indented; anything else here
            // is a header libcurl makes up itself ("Content-Length: ...").
            if (length > 0 && data[0] == ' ' && !line.isEmpty()) {
                impl->replies << line;
            }
            return length;
        }
        impl->replies << line;
        // A reply ends on "230 ..." or a bare "230", but not on "230-...", so each status message
        // is sent once per reply.
        const bool last = line.size() == 3 || line.at(3) != QLatin1Char('-');
        if (line.startsWith(QLatin1String("220")) && !impl->greeted) {
            impl->greeted = true;
            impl->status(QCoreApplication::translate("FtpClient", "Connected to %1.")
                             .arg(impl->account.hostAndPort()));
        } else if (line.startsWith(QLatin1String("234")) && last) {
            impl->status(QCoreApplication::translate("FtpClient", "Securing the connection with TLS."));
        } else if (line.startsWith(QLatin1String("230")) && last) {
            impl->loggedIn = true;
            impl->status(
                QCoreApplication::translate("FtpClient", "Logged in as %1.").arg(impl->account.user));
        }
        return length;
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* self) {
        auto* impl = static_cast<Impl*>(self);
        // libcurl sees a return value smaller than the bytes it passed as a write error. `overCap`
        // or `localError` then tells the caller which case it was.
        const qint64 length = static_cast<qint64>(size * count);
        // The bytes that arrive are held to the cap and to what the server announced: a server
        // that lies about a size, or announces none, cannot fill the disk or the memory.
        qint64 limit = impl->cap;
        if (impl->sink != nullptr) {
            const qint64 announced = impl->infoSize(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
            // Only file downloads use the announced size, and it only ever tightens the cap.
            // Example: cap 100, announced 80, 70 received and a 20-byte chunk arriving gives 90 >
            // 80, so overCap becomes 90 and the request stops.
            if (announced >= 0 && (limit < 0 || announced < limit)) {
                limit = announced;
            }
        }
        const qint64 before = impl->buffer != nullptr ? impl->buffer->size() : impl->received;
        if (limit >= 0 && before + length > limit) {
            impl->overCap = before + length;
            return 0;
        }
        if (impl->buffer != nullptr) {
            impl->buffer->append(data, length);
            return size * count;
        }
        // With neither a buffer nor a file, the bytes are accepted and dropped.
        if (impl->sink == nullptr) {
            return size * count;
        }
        if (impl->sink->write(data, length) != length) {
            impl->localError = impl->sink->errorString();
            return 0;
        }
        impl->received += length;
        return size * count;
    }

    // A return of 0 at end of file tells libcurl the upload is complete; a read error aborts the
    // upload and keeps the reason in localError.
    static size_t onRead(char* data, size_t size, size_t count, void* self) {
        auto* impl = static_cast<Impl*>(self);
        const qint64 read = impl->source->read(data, static_cast<qint64>(size * count));
        if (read < 0) {
            impl->localError = impl->source->errorString();
            return CURL_READFUNC_ABORT;
        }
        return static_cast<size_t>(read);
    }

    // Sets the options every request shares; the request's own follow.
    void prepare(const QByteArray& url) {
        curl_easy_reset(easy);
        errorBuffer[0] = '\0';
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy, CURLOPT_USERNAME, account.user.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, account.password.toUtf8().constData());
        // Worker threads: no signals for timeouts.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // One CWD to the whole folder instead of one per level.
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(account.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         static_cast<long>(account.idleTimeoutSeconds));
        // Together with LOW_SPEED_TIME: below 1024 bytes a second for the whole idle limit,
        // libcurl fails the transfer itself.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(account.idleTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
        curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kSendBuffer);
        // Progress callbacks stay on because onProgress carries the abort and stall checks, not
        // only the progress reports.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onReply);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        if (account.tlsRequired) {
            curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
            // TLS 1.2 only: under TLS 1.3 a server may send session tickets on an upload's data
            // connection, which libcurl 7.88 never reads; closing the socket with them unread
            // resets the connection and the server loses the end of the file (curl issue 6149).
            curl_easy_setopt(
                easy, CURLOPT_SSLVERSION,
                static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
            if (!account.caCertificates.isEmpty()) {
                curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(account.caCertificates).constData());
                // In place of the system's authorities: Debian's libcurl also searches its built-in
                // certificate folder unless told not to.
                curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
            }
        }
        // Clears the previous request's pointers and counters before the new request can start any
        // callback that reads them.
        source = nullptr;
        sink = nullptr;
        buffer = nullptr;
        received = 0;
        localError.clear();
        cap = -1;
        overCap = -1;
        transfer = Transfer();
        stallBytes = 0;
        stalled = false;
    }

    // Runs the prepared request. The easy handle is driven through a multi handle of our own so
    // that abort() can wake the wait at once: curl_easy_perform would call the progress function
    // only about once a second while no byte moves, too late for a Cancel button.
    CURLcode perform() {
        if (!loggedIn) {
            status(
                QCoreApplication::translate("FtpClient", "Connecting to %1...").arg(account.hostAndPort()));
        }
        replies.clear();
        greeted = false;
        curl_multi_add_handle(multi, easy);
        CURLcode result = CURLE_OK;
        for (;;) {
            int running = 0;
            // A multi-handle failure is reported as CURLE_FAILED_INIT, since no result of the easy
            // handle exists then.
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            bool done = false;
            int queued = 0;
            // Drains every queued message; only the DONE message of our own easy handle ends the
            // loop with its result.
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    result = message->data.result;
                    done = true;
                }
            }
            if (done) {
                break;
            }
            if (abort.load()) {
                // Removing a running request closes its connection without waiting for the server.
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            // No transfer running and no DONE message reported is also treated as
            // CURLE_FAILED_INIT, so the loop never waits forever.
            if (running == 0) {
                result = CURLE_FAILED_INIT;
                break;
            }
            // Waits up to one second for socket activity; curl_multi_wakeup from abort() ends the
            // wait early.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        curl_multi_remove_handle(multi, easy);
        // Codes after which libcurl drops the connection clear loggedIn, so the next request's
        // "Connecting" status is shown again.
        if (!ftp::keepsConnection(result)) {
            loggedIn = false;
        }
        return result;
    }

    // The failure of a libcurl request as one sentence (see ftp::throwCurlFailure).
    [[noreturn]] void fail(const QString& operation, CURLcode code) const {
        // Bundles the code, the abort and stall flags, libcurl's detail text and the server
        // replies; ftp::throwCurlFailure turns them into the thrown error.
        ftp::CurlFailure failure;
        failure.code = code;
        failure.aborted = abort.load();
        failure.stalled = stalled;
        failure.idleTimeoutSeconds = account.idleTimeoutSeconds;
        failure.libraryDetail = QString::fromUtf8(errorBuffer).trimmed();
        failure.replies = replies;
        failure.user = account.user;
        ftp::throwCurlFailure(operation, failure);
    }

    void throwIfAborted(const QString& operation) const {
        // Checked at the start of every operation, so while the flag is set each call throws
        // Aborted without touching the network.
        if (abort.load()) {
            throw FtpError(FtpErrorKind::Aborted,
                           QCoreApplication::translate("FtpClient", "%1 was aborted.").arg(operation),
                           CURLE_ABORTED_BY_CALLBACK);
        }
    }

    // --- transfer events ------------------------------------------------------------------------

    void beginTransfer(FtpDirection direction, const QString& path, qint64 knownTotal) {
        // `started` stays false until the first real report, so transferStarted is not sent for a
        // transfer that never moved.
        transfer.active = true;
        transfer.direction = direction;
        transfer.path = path;
        transfer.knownTotal = knownTotal;
        transfer.total = knownTotal;
    }

    void reportProgress(qint64 done, qint64 total, bool final) {
        // libcurl reports 0 for an unknown total; the size known in advance then stands in for it.
        if (total <= 0) {
            total = transfer.knownTotal;
        }
        transfer.total = total;
        transfer.done = done;
        if (!transfer.started) {
            // Nothing is announced while neither a byte nor a total is known, unless this is the
            // final report.
            if (done <= 0 && total <= 0 && !final) {
                return;
            }
            transfer.started = true;
            transfer.clock.start();
            if (events != nullptr) {
                events->transferStarted(transfer.direction, transfer.path, total > 0 ? total : -1);
            }
        }
        const qint64 elapsedNs = transfer.clock.nsecsElapsed();
        // A non-final report is dropped when the count is unchanged or less than 50 ms has passed
        // since the last one sent.
        if (!final &&
            (done == transfer.lastReported || elapsedNs - transfer.lastReportNs < kProgressIntervalNs)) {
            return;
        }
        transfer.lastReported = done;
        transfer.lastReportNs = elapsedNs;
        if (events != nullptr) {
            FtpProgress progress;
            progress.direction = transfer.direction;
            progress.done = done;
            progress.total = total > 0 ? total : -1;
            // Average speed since the start. Example: 5,000,000 bytes after 2e9 ns gives 2.5e6
            // bytes per second.
            progress.bytesPerSecond = elapsedNs > 0 ? static_cast<double>(done) * 1e9 / elapsedNs : 0.0;
            events->progress(progress);
        }
    }

    // Does nothing when no transfer is active, so error paths may call it freely. Only a transfer
    // that reported its start gets a transferFinished.
    void endTransfer(bool complete, qint64 bytes) {
        if (!transfer.active) {
            return;
        }
        if (complete) {
            reportProgress(bytes, transfer.total, true);
        }
        transfer.active = false;
        if (transfer.started && events != nullptr) {
            events->transferFinished(transfer.direction, transfer.path, complete ? bytes : transfer.done,
                                     complete);
        }
    }

    // -1 both when the query fails and when libcurl itself has no value (it reports an unknown
    // content length as -1).
    qint64 infoSize(CURLINFO info) const {
        curl_off_t value = -1;
        if (curl_easy_getinfo(easy, info, &value) != CURLE_OK) {
            return -1;
        }
        return static_cast<qint64>(value);
    }

    // --- features -------------------------------------------------------------------------------

    // Asks FEAT once per client whether the server lists folders with MLSD.
    void detectFeatures(const QString& operation) {
        // A header-only request to the login folder with FEAT sent as a pre-command; it also
        // connects and logs in when needed.
        prepare(urlOf(QString(), true));
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        std::unique_ptr<curl_slist, SlistDeleter> commands(curl_slist_append(nullptr, "FEAT"));
        curl_easy_setopt(easy, CURLOPT_QUOTE, commands.get());
        const CURLcode code = perform();
        // CURLE_QUOTE_ERROR means the server rejected FEAT. The server is then taken to have no
        // MLSD, and the check is not repeated.
        if (code == CURLE_QUOTE_ERROR) {
            mlsd = false;  // a server without FEAT offers nothing beyond the basics
            return;
        }
        if (code != CURLE_OK) {
            fail(operation, code);
        }
        bool found = false;
        for (const QString& line : replies) {
            // Features are the indented lines of the 211 reply, as "MLST type*;size*;...".
            if (line.compare(QLatin1String("MLST"), Qt::CaseInsensitive) == 0 ||
                line.startsWith(QLatin1String("MLST "), Qt::CaseInsensitive)) {
                found = true;
            }
        }
        mlsd = found;
    }
};

// Impl's constructor may throw, in which case no client is created.
FtpClient::FtpClient(FtpAccount account) : m_impl(std::make_unique<Impl>(std::move(account))) {}

FtpClient::~FtpClient() {
    // Observers often die before the client; a client being destroyed reports nothing.
    m_impl->events = nullptr;
    // disconnect() may still run a QUIT request; with events cleared it reports to no one.
    disconnect();
}

const FtpAccount& FtpClient::account() const {
    return m_impl->account;
}

void FtpClient::setEvents(FtpEvents* events) {
    m_impl->events = events;
}

// Returns the greeting and login reply lines joined by newlines, for example "220 Welcome\n230
// Logged in".
QString FtpClient::connectAndLogIn() {
    Impl& d = *m_impl;
    const QString operation = QCoreApplication::translate("FtpClient", "Login to %1 as %2")
                                  .arg(d.account.hostAndPort(), d.account.user);
    d.throwIfAborted(operation);
    // Ends any earlier session first, and clearing the folder points the request at the login
    // folder; the header-only request just connects and logs in.
    disconnect();
    d.folder.clear();
    d.prepare(d.urlOf(QString(), true));
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    const CURLcode code = d.perform();
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
    QStringList answer;
    for (const QString& line : std::as_const(d.replies)) {
        if (line.startsWith(QLatin1String("220")) || line.startsWith(QLatin1String("230"))) {
            answer << line;
        }
    }
    return answer.join(QLatin1Char('\n'));
}

void FtpClient::disconnect() {
    Impl& d = *m_impl;
    // Without a login there is nothing to close, so a client that never connected sends nothing.
    if (!d.loggedIn) {
        return;
    }
    // A request that may not reuse its connection ends it: libcurl sends QUIT under our own
    // time limits and abort flag. When an abort is pending, perform() drops the connection at
    // once instead.
    d.prepare(d.urlOf(QString(), true));
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d.easy, CURLOPT_FORBID_REUSE, 1L);
    d.perform();
    // Cleared whatever the QUIT request returned: the connection is not reused after FORBID_REUSE.
    d.loggedIn = false;
    d.status(QCoreApplication::translate("FtpClient", "Disconnected."));
}

void FtpClient::changeFolder(const QString& folder) {
    Impl& d = *m_impl;
    const QString resolved = d.resolve(folder);
    const QString operation =
        QCoreApplication::translate("FtpClient", "Change to folder %1")
            .arg(resolved.isEmpty() ? QCoreApplication::translate("FtpClient", "(login folder)") : resolved);
    d.throwIfAborted(operation);
    // The trailing-slash folder URL makes libcurl change into the folder. `folder` is updated only
    // after success, so a failed change keeps the old one.
    d.prepare(d.urlOf(resolved, true));
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    const CURLcode code = d.perform();
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
    d.folder = resolved;
}

QString FtpClient::currentFolder() const {
    return m_impl->folder;
}

std::optional<qint64> FtpClient::size(const QString& remotePath) {
    Impl& d = *m_impl;
    // fileOf throws std::invalid_argument for folder paths before any request is made.
    const QString resolved = d.fileOf(remotePath);
    const QString operation = QCoreApplication::translate("FtpClient", "Size request for %1").arg(resolved);
    d.throwIfAborted(operation);
    d.prepare(d.urlOf(resolved, false));
    // A header-only request: libcurl asks SIZE and maps its 550 to "remote file not found".
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    const CURLcode code = d.perform();
    if (code == CURLE_REMOTE_FILE_NOT_FOUND) {
        // A missing file gives an empty optional rather than an exception; any other failure
        // throws.
        return std::nullopt;
    }
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
    const qint64 length = d.infoSize(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    if (length < 0) {
        // The server answered but gave no size; this throws instead of returning a guess.
        ftp::throwSizeUnknown(operation, d.replies);
    }
    return length;
}

void FtpClient::store(const QString& localPath, const QString& remotePath) {
    Impl& d = *m_impl;
    const QString resolved = d.fileOf(remotePath);
    const QString operation = QCoreApplication::translate("FtpClient", "Upload of %1").arg(resolved);
    d.throwIfAborted(operation);
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly)) {
        throw FtpError(
            FtpErrorKind::LocalFile,
            QCoreApplication::translate("FtpClient", "%1 failed: the local file %2 cannot be read (%3).")
                .arg(operation, QDir::toNativeSeparators(localPath), source.errorString()));
    }
    // Sent to libcurl as the upload size and used as the total for progress.
    const qint64 localSize = source.size();
    d.prepare(d.urlOf(resolved, false));
    d.source = &source;
    curl_easy_setopt(d.easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d.easy, CURLOPT_READFUNCTION, &Impl::onRead);
    // The read callback gets the Impl, whose `source` points at the local file opened above.
    curl_easy_setopt(d.easy, CURLOPT_READDATA, m_impl.get());
    curl_easy_setopt(d.easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(localSize));
    d.beginTransfer(FtpDirection::Upload, resolved, localSize);
    const CURLcode code = d.perform();
    const qint64 sent = d.infoSize(CURLINFO_SIZE_UPLOAD_T);
    // Cleared right after perform() and before any throw, so `source` never points at the
    // destroyed local file.
    d.source = nullptr;
    // Checked before libcurl's code: a failed local read aborts the request, and the local reason
    // is the more useful message.
    if (!d.localError.isEmpty()) {
        d.endTransfer(false, sent);
        throw FtpError(
            FtpErrorKind::LocalFile,
            QCoreApplication::translate("FtpClient", "%1 failed: reading the local file %2 failed (%3).")
                .arg(operation, QDir::toNativeSeparators(localPath), d.localError));
    }
    if (code != CURLE_OK) {
        d.endTransfer(false, sent);
        d.fail(operation, code);
    }
    d.endTransfer(true, sent);
}

void FtpClient::storeAndVerify(const QString& localPath, const QString& remotePath) {
    Impl& d = *m_impl;
    // Uploads first. The check then asks the server for the stored size and compares it with the
    // local file's size read again from disk.
    store(localPath, remotePath);
    const QString resolved = d.fileOf(remotePath);
    const QString operation = QCoreApplication::translate("FtpClient", "Upload of %1").arg(resolved);
    std::optional<qint64> stored;
    try {
        stored = size(remotePath);
    } catch (const FtpError& error) {
        // Aborts pass through unchanged; any other failure keeps its kind and libcurl code but is
        // reported as a failed check of this upload.
        if (error.kind() == FtpErrorKind::Aborted) {
            throw;
        }
        throw FtpError(
            error.kind(),
            QCoreApplication::translate("FtpClient", "%1 failed: the stored size could not be checked. %2")
                .arg(operation, error.message()),
            error.curlCode());
    }
    const qint64 localSize = QFileInfo(localPath).size();
    if (!stored) {
        throw FtpError(FtpErrorKind::Verification,
                       QCoreApplication::translate(
                           "FtpClient", "%1 failed: the server does not hold the file after storing it.")
                           .arg(operation));
    }
    if (*stored != localSize) {
        throw FtpError(
            FtpErrorKind::Verification,
            QCoreApplication::translate(
                "FtpClient", "%1 failed: the server holds %2 bytes, the local file %3 has %4 bytes.")
                .arg(operation)
                .arg(*stored)
                .arg(QDir::toNativeSeparators(localPath))
                .arg(localSize));
    }
}

// Commands on a file run after the change to its folder (libcurl's post-transfer commands of a
// request that transfers nothing), with the file's plain name: the same on every server.
void FtpClient::rename(const QString& remotePath, const QString& newName) {
    Impl& d = *m_impl;
    const QString resolved = d.fileOf(remotePath);
    // Example: "/pub/a.txt" splits into "/pub" and "a.txt". A bare "a.txt" with no current folder
    // has the path ".", which becomes the login folder.
    const QString folder = QFileInfo(resolved).path();
    const QString name = QFileInfo(resolved).fileName();
    // Throws std::invalid_argument for an empty name or one containing '/', before any request is
    // made.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/'))) {
        throw std::invalid_argument("FTP rename needs a plain new name: " + newName.toStdString());
    }
    const QString operation =
        QCoreApplication::translate("FtpClient", "Renaming %1 to %2").arg(resolved, newName);
    d.throwIfAborted(operation);
    d.prepare(d.urlOf(folder == QLatin1String(".") ? QString() : folder, true));
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    const QByteArray from = "RNFR " + name.toUtf8();
    const QByteArray to = "RNTO " + newName.toUtf8();
    // RNFR must come before RNTO; both run after libcurl has changed into the folder.
    std::unique_ptr<curl_slist, SlistDeleter> commands(curl_slist_append(nullptr, from.constData()));
    curl_slist_append(commands.get(), to.constData());
    curl_easy_setopt(d.easy, CURLOPT_POSTQUOTE, commands.get());
    const CURLcode code = d.perform();
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
}

void FtpClient::remove(const QString& remotePath) {
    Impl& d = *m_impl;
    const QString resolved = d.fileOf(remotePath);
    const QString folder = QFileInfo(resolved).path();
    const QString operation = QCoreApplication::translate("FtpClient", "Deleting %1").arg(resolved);
    d.throwIfAborted(operation);
    // Same scheme as rename: change into the file's folder, then DELE with the plain name as a
    // post-transfer command.
    d.prepare(d.urlOf(folder == QLatin1String(".") ? QString() : folder, true));
    curl_easy_setopt(d.easy, CURLOPT_NOBODY, 1L);
    const QByteArray command = "DELE " + QFileInfo(resolved).fileName().toUtf8();
    std::unique_ptr<curl_slist, SlistDeleter> commands(curl_slist_append(nullptr, command.constData()));
    curl_easy_setopt(d.easy, CURLOPT_POSTQUOTE, commands.get());
    const CURLcode code = d.perform();
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
}

void FtpClient::retrieve(const QString& remotePath, const QString& localPath, FileTime fileTime,
                         qint64 maxBytes) {
    Impl& d = *m_impl;
    const QString resolved = d.fileOf(remotePath);
    const QString operation = QCoreApplication::translate("FtpClient", "Download of %1").arg(resolved);
    d.throwIfAborted(operation);
    // The download is written to a part file, and part.commit() is reached only after every check
    // below has passed.
    ftp::PartFile part(localPath);
    if (!part.open()) {
        throw FtpError(
            FtpErrorKind::LocalFile,
            QCoreApplication::translate("FtpClient", "%1 failed: the local file %2 cannot be written (%3).")
                .arg(operation, QDir::toNativeSeparators(localPath), part.errorString()));
    }
    // What the disk can take, less the margin kept for everything else.
    const ftp::DownloadRoom disk = ftp::downloadRoom(localPath, kFreeSpaceMargin);
    const qint64 room = disk.room;
    // The cap is the smaller of maxBytes and the free room, where a negative value means no limit.
    // Examples: maxBytes -1 with 500 MB of room gives 500 MB; maxBytes 10 MB gives 10 MB; unknown
    // room gives maxBytes.
    qint64 cap = maxBytes;
    if (room >= 0 && (cap < 0 || room < cap)) {
        cap = room;
    }
    QFile& sink = part.file();
    d.prepare(d.urlOf(resolved, false));
    d.sink = &sink;
    d.cap = cap;
    if (cap >= 0) {
        // libcurl refuses the transfer before it starts when the announced size is larger.
        curl_easy_setopt(d.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    }
    if (fileTime == FileTime::Server) {
        curl_easy_setopt(d.easy, CURLOPT_FILETIME, 1L);
    }
    // The size is not known in advance; libcurl's announced total is used once it arrives.
    d.beginTransfer(FtpDirection::Download, resolved, -1);
    const CURLcode code = d.perform();
    d.sink = nullptr;
    const qint64 received = d.received;
    // Checked before localError, because a cap stop also returns 0 from onWrite. This covers both
    // libcurl refusing the announced size and onWrite stopping mid-way.
    if (code == CURLE_FILESIZE_EXCEEDED || d.overCap >= 0) {
        d.endTransfer(false, received);
        ftp::DownloadOverCap over;
        over.announced = d.infoSize(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        over.reached = d.overCap;
        over.maxBytes = maxBytes;
        over.room = room;
        over.folder = disk.folder;
        over.bytesAvailable = disk.bytesAvailable;
        over.margin = kFreeSpaceMargin;
        ftp::throwOverCap(operation, over);
    }
    // Ends the transfer as failed and throws a local-file error; every call site is followed by
    // nothing that needs to run.
    const auto writeFailed = [&](const QString& why) {
        d.endTransfer(false, received);
        throw FtpError(
            FtpErrorKind::LocalFile,
            QCoreApplication::translate("FtpClient", "%1 failed: writing the local file %2 failed (%3).")
                .arg(operation, QDir::toNativeSeparators(localPath), why));
    };
    if (!d.localError.isEmpty()) {
        writeFailed(d.localError);
    }
    if (code != CURLE_OK) {
        d.endTransfer(false, received);
        d.fail(operation, code);
    }
    const qint64 expected = d.infoSize(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    // The download counts only when the server announced a size and exactly that many bytes
    // arrived; an unannounced size is also refused.
    if (expected < 0 || received != expected) {
        d.endTransfer(false, received);
        ftp::throwUncheckedDownload(operation, expected, received);
    }
    // Flushed before the modification time is set, so no buffered write can change the time
    // afterwards.
    if (!sink.flush()) {
        writeFailed(sink.errorString());
    }
    // After the last write, which would set the time again.
    if (fileTime == FileTime::Server) {
        curl_off_t seconds = -1;
        // The server's time is applied only when libcurl got one; -1 means the server gave none.
        if (curl_easy_getinfo(d.easy, CURLINFO_FILETIME_T, &seconds) == CURLE_OK && seconds >= 0) {
            sink.setFileTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC),
                             QFileDevice::FileModificationTime);
        }
    }
    if (!part.commit()) {
        writeFailed(part.errorString());
    }
    d.endTransfer(true, received);
}

// The listing is gathered in memory up to kMaxListingBytes and then parsed in the format the
// server supports.
QList<FtpEntry> FtpClient::list(const QString& folder) {
    Impl& d = *m_impl;
    const QString resolved = d.resolve(folder);
    const QString operation =
        QCoreApplication::translate("FtpClient", "Listing of %1")
            .arg(resolved.isEmpty() ? QCoreApplication::translate("FtpClient", "the login folder")
                                    : resolved);
    d.throwIfAborted(operation);
    // FEAT is asked only while support is unknown; afterwards the stored answer is reused for
    // every listing.
    if (!d.mlsd) {
        d.detectFeatures(operation);
    }
    QByteArray data;
    d.prepare(d.urlOf(resolved, true));
    d.buffer = &data;
    d.cap = kMaxListingBytes;
    if (*d.mlsd) {
        curl_easy_setopt(d.easy, CURLOPT_CUSTOMREQUEST, "MLSD");
    }
    const CURLcode code = d.perform();
    d.buffer = nullptr;
    if (d.overCap >= 0) {
        // The partial listing's memory is released before the exception leaves.
        data.clear();
        data.squeeze();
        throw FtpError(
            FtpErrorKind::TooLarge,
            QCoreApplication::translate("FtpClient", "%1 failed: the listing is larger than %2 MB.")
                .arg(operation)
                .arg(kMaxListingBytes / (1024 * 1024)),
            CURLE_FILESIZE_EXCEEDED);
    }
    if (code != CURLE_OK) {
        d.fail(operation, code);
    }
    // The current UTC time is passed to the parser along with the format that was asked for.
    return parseFtpListing(data, *d.mlsd ? FtpListingFormat::Mlsd : FtpListingFormat::List,
                           QDateTime::currentDateTimeUtc());
}

void FtpClient::abort() {
    // The flag stays set until clearAbort(). Besides stopping the running request, it makes every
    // later operation throw Aborted at its start.
    m_impl->abort.store(true);
    // Wakes curl_multi_poll so perform() sees the flag at once instead of after up to a second.
    curl_multi_wakeup(m_impl->multi);
}

// Must be called after an abort before the client can be used again.
void FtpClient::clearAbort() {
    m_impl->abort.store(false);
}

bool FtpClient::abortRequested() const {
    return m_impl->abort.load();
}

}  // namespace velmora
