// Loading the Firebird client library.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <map>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>

#include "platform/db/Database.h"
#include "platform/db/LockFolder.h"

namespace velmora::db {

using namespace Firebird;

namespace {

// A real folder (not a link) that belongs to this user and lets nobody else in.
bool ownPrivateFolder(const QByteArray& path) {
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 07777) == 0700;
}

}  // namespace

QString lockFolderFor(const QString& standard, const QString& tempBase) {
    const QFileInfo info(standard);
    const QByteArray parent = QFile::encodeName(info.absolutePath());
    const bool usable = info.exists()
                            ? (info.isDir() && ::access(QFile::encodeName(standard).constData(), W_OK | X_OK) == 0)
                            : ::access(parent.constData(), W_OK | X_OK) == 0;
    if (usable) {
        return QString();
    }
    // The private folder has a name others can guess: it is used only when it is this user's own
    // with mode 0700, never when someone else made it first.
    const QString own = tempBase + QStringLiteral("/velmora-firebird-") + QString::number(::getuid());
    const QByteArray ownPath = QFile::encodeName(own);
    if (::mkdir(ownPath.constData(), 0700) != 0 && errno != EEXIST) {
        // Falls through to a folder of an unpredictable name.
    }
    if (ownPrivateFolder(ownPath)) {
        return own;
    }
    QByteArray pattern = QFile::encodeName(tempBase + QStringLiteral("/velmora-firebird-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr || !ownPrivateFolder(pattern)) {
        const int error = errno;
        throw DatabaseError(QStringLiteral("The database engine needs a lock folder of this user's own: %1 "
                                           "belongs to another user or lets others in, and no new folder "
                                           "could be made in %2 (%3)")
                                .arg(own, tempBase, QString::fromLocal8Bit(::strerror(error))));
    }
    return QFile::decodeName(pattern);
}

void Client::prepareLockFolder() {
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        return;
    }
    const QString folder = lockFolderFor(QStringLiteral("/tmp/firebird"), QDir::tempPath());
    if (!folder.isEmpty()) {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    }
}

void Client::prepareLocalTime() {
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    }
}

std::shared_ptr<Client> Client::load(const QString& libraryPath) {
    // A loaded client library lives as long as the process: the engine inside it keeps threads
    // and files that cannot be torn down and loaded again.
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<Client>> loaded;
    const std::lock_guard lock(mutex);
    const QString key = libraryPath.isEmpty() ? QString() : QFileInfo(libraryPath).absoluteFilePath();
    if (auto it = loaded.find(key); it != loaded.end()) {
        return it->second;
    }
    prepareLockFolder();
    prepareLocalTime();
    const QByteArray name = key.isEmpty() ? QByteArrayLiteral("libfbclient.so.2") : key.toLocal8Bit();
    void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        throw DatabaseError(QStringLiteral("Cannot load the database client library %1: %2")
                                .arg(QString::fromLocal8Bit(name), QString::fromLocal8Bit(::dlerror())));
    }
    using MasterFn = IMaster* (*)();
    auto getMaster = reinterpret_cast<MasterFn>(::dlsym(handle, "fb_get_master_interface"));
    if (!getMaster) {
        ::dlclose(handle);
        throw DatabaseError(
            QStringLiteral("The file %1 is not a database client library").arg(QString::fromLocal8Bit(name)));
    }
    std::shared_ptr<Client> client(new Client);
    client->m_path = key;
    client->m_handle = handle;
    client->m_master = getMaster();
    client->m_util = client->m_master->getUtilInterface();
    client->m_provider = client->m_master->getDispatcher();
    loaded.emplace(key, client);
    return client;
}

}  // namespace velmora::db
