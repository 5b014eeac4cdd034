// Loading the Firebird client library.

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>

#include "platform/Database.h"

namespace velmora::db {

using namespace Firebird;

// Firebird reads its lock directory from FIREBIRD_LOCK, and a value already set is left alone.
// Otherwise the standard /tmp/firebird is kept when it is a directory this user can write and
// enter, or when it can still be created in /tmp.
void Client::prepareLockFolder() {
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        return;
    }
    const QString standard = QStringLiteral("/tmp/firebird");
    const QFileInfo info(standard);
    const bool usable = info.exists()
                            ? (info.isDir() && ::access(standard.toLocal8Bit().constData(), W_OK | X_OK) == 0)
                            : ::access("/tmp", W_OK | X_OK) == 0;
    if (usable) {
        return;
    }
    // Failing that, a per-user folder in the temp path, named with the uid, gets owner-only
    // permissions. It is exported before dlopen, so the library finds it in the environment.
    const QString own = QDir::tempPath() + QStringLiteral("/velmora-firebird-") + QString::number(::getuid());
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", own.toLocal8Bit());
}

std::shared_ptr<Client> Client::load(const QString& libraryPath) {
    // A loaded client library lives as long as the process: the engine inside it keeps threads
    // and files that cannot be torn down and loaded again.
    static std::mutex mutex;
    // Keyed by absolute path, with the empty key for the default soname. A failed load throws
    // before emplace, so it is retried on the next call.
    static std::map<QString, std::shared_ptr<Client>> loaded;
    const std::lock_guard lock(mutex);
    const QString key = libraryPath.isEmpty() ? QString() : QFileInfo(libraryPath).absoluteFilePath();
    if (auto it = loaded.find(key); it != loaded.end()) {
        return it->second;
    }
    prepareLockFolder();
    const QByteArray name = key.isEmpty() ? QByteArrayLiteral("libfbclient.so.2") : key.toLocal8Bit();
    // RTLD_LOCAL keeps the library's symbols out of the global namespace; only
    // fb_get_master_interface is looked up from it.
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
