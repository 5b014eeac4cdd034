#include "platform/ftp/FtpRunner.h"

#include <exception>

#include <QThread>

namespace velmora {

// Turns the client's events, which come on the worker thread, into the runner's signals; Qt
// queues them to the receivers' threads.
class FtpRunner::Relay final : public FtpEvents {
public:
    explicit Relay(FtpRunner* runner) : m_runner(runner) {}

    void status(const QString& text) override { emit m_runner->status(text); }
    void transferStarted(FtpDirection direction, const QString& remotePath, qint64 total) override {
        emit m_runner->transferStarted(direction, remotePath, total);
    }
    void progress(const FtpProgress& progress) override {
        emit m_runner->progress(progress.done, progress.total, progress.bytesPerSecond);
    }
    void transferFinished(FtpDirection direction, const QString& remotePath, qint64 bytes,
                          bool complete) override {
        emit m_runner->transferFinished(direction, remotePath, bytes, complete);
    }

private:
    FtpRunner* m_runner;
};

FtpRunner::FtpRunner(FtpAccount account, QObject* parent)
    : QObject(parent),
      m_relay(std::make_unique<Relay>(this)),
      m_client(std::make_unique<FtpClient>(std::move(account))) {
    qRegisterMetaType<velmora::FtpDirection>();
    qRegisterMetaType<velmora::FtpRunner::End>();
    m_client->setEvents(m_relay.get());
}

FtpRunner::~FtpRunner() {
    if (m_thread != nullptr) {
        m_client->abort();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // No signals from a runner being destroyed; with the abort flag set, the connection is
    // dropped at once instead of waiting for the server to answer QUIT.
    m_client->setEvents(nullptr);
    m_client->abort();
    m_client.reset();
}

bool FtpRunner::start(Job job) {
    if (m_thread != nullptr) {
        return false;
    }
    m_client->clearAbort();
    m_end = End::Done;
    m_error.clear();
    m_errorKind = FtpErrorKind::Protocol;
    m_thread = QThread::create([this, job = std::move(job)] {
        try {
            job(*m_client);
            // A job that skips failed files goes on after an abort; the abort still ends it.
            m_end = m_client->abortRequested() ? End::Aborted : End::Done;
        } catch (const FtpError& error) {
            m_end = error.kind() == FtpErrorKind::Aborted ? End::Aborted : End::Failed;
            m_error = error.message();
            m_errorKind = error.kind();
        } catch (const std::exception& error) {
            m_end = End::Failed;
            m_errorKind = FtpErrorKind::Protocol;
            m_error = QString::fromLocal8Bit(error.what());
        }
    });
    m_thread->setObjectName(QStringLiteral("FTP transfer"));
    connect(m_thread, &QThread::finished, this, &FtpRunner::onThreadFinished);
    m_thread->start();
    return true;
}

bool FtpRunner::isRunning() const {
    return m_thread != nullptr;
}

void FtpRunner::abort() {
    if (m_thread != nullptr) {
        m_client->abort();
    }
}

void FtpRunner::onThreadFinished() {
    // QThread::finished is emitted from the worker just before it ends.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished(m_end, m_error);
}

}  // namespace velmora
