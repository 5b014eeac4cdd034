/*
 * Keeps one copy per user and installation folder by means of a named local socket. nomeIstanza
 * builds the name, and controlla first connects as a client. An answer means another copy runs: it
 * is sent a restore line, and this copy should end. With no answer, this copy becomes the server
 * and turns each incoming restore request into ripristinaRichiesto.
 */
#include "platform/system/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>

namespace velmora {

namespace {
constexpr int kWaitMs = 1000;
const QByteArray kRestore = QByteArrayLiteral("restore\n");
}  // namespace

QString nomeIstanza(const QString& programFileName, const QString& installFolder) {
    const QFileInfo folder(installFolder);
    const QString path =
        folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    // A digest keeps the name short: local socket names have a small length limit.
    const QByteArray digest =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // For example, program file velmora and user id 1000 give "velmora-1000-" followed by the
    // first 16 hex digits of the folder path's SHA-1.
    return programFileName + QStringLiteral("-") + QString::number(::getuid()) + QStringLiteral("-") +
           QString::fromLatin1(digest);
}

SingleInstance::SingleInstance(QString nome, QObject* parent) : QObject(parent), m_nome(std::move(nome)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::controlla() {
    {
        QLocalSocket socket;
        socket.connectToServer(m_nome);
        // The attempt waits at most one second. The inner scope destroys the probe socket before
        // the server is created.
        if (socket.waitForConnected(kWaitMs)) {
            socket.write(kRestore);
            socket.waitForBytesWritten(kWaitMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a name left behind by a copy that crashed is taken over.
    QLocalServer::removeServer(m_nome);
    m_server = new QLocalServer(this);
    // Only the same user may connect to the server.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed listen still returns true, so this copy runs without a guard.
    if (!m_server->listen(m_nome)) {
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                // Any read that contains "restore" raises the signal.
                if (client->readAll().contains("restore")) {
                    emit ripristinaRichiesto();
                }
            });
            // Each client socket deletes itself once the other copy disconnects.
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    return true;
}

}  // namespace velmora
