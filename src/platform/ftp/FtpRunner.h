#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "platform/ftp/FtpClient.h"

class QThread;

namespace velmora {

// Runs FTP jobs for windows: each job is a function that uses the blocking FtpClient, run on a
// worker thread of its own, so that the windows stay alive and repaint during every transfer.
// The client's events come back as signals on the runner's thread (connect with the default
// connection type); no event loop is nested and nothing of the program runs inside a transfer.
//
//     runner.start([name](FtpClient& ftp) {
//         ftp.changeFolder(QStringLiteral("Velmora/Ordini"));
//         ftp.store(localPath, name);
//     });
//
// The runner keeps one client, and with it the login connection, from job to job. A job must
// not touch widgets or other objects of the caller's thread; it hands results back through what
// it captures, which the caller reads after finished().
class FtpRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FtpRunner)

public:
    using Job = std::function<void(FtpClient& client)>;
    enum class End { Done, Failed, Aborted };
    Q_ENUM(End)

    explicit FtpRunner(FtpAccount account, QObject* parent = nullptr);
    // Aborts a running job and waits for its thread, which takes a fraction of a second.
    ~FtpRunner() override;

    // Starts a job; false when one is still running.
    bool start(Job job);
    bool isRunning() const;
    // Stops the running job within half a second; finished() then reports End::Aborted. Does
    // nothing when no job runs.
    void abort();
    // The kind of the last job's failure (FtpErrorKind::Protocol for an exception that was not an
    // FtpError); meaningful once finished() has reported End::Failed.
    FtpErrorKind errorKind() const { return m_errorKind; }

signals:
    void status(const QString& text);
    void transferStarted(velmora::FtpDirection direction, const QString& remotePath, qint64 total);
    // At most every 50 ms; `total` is -1 when unknown.
    void progress(qint64 done, qint64 total, double bytesPerSecond);
    void transferFinished(velmora::FtpDirection direction, const QString& remotePath, qint64 bytes,
                          bool complete);
    // The job ended; `error` is the FtpError's sentence (or another exception's text) unless Done.
    // It comes after every other signal of the job.
    void finished(velmora::FtpRunner::End end, const QString& error);

private:
    class Relay;
    void onThreadFinished();

    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<FtpClient> m_client;
    QThread* m_thread = nullptr;
    End m_end = End::Done;
    QString m_error;
    FtpErrorKind m_errorKind = FtpErrorKind::Protocol;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::FtpDirection)
