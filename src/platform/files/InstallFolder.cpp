/*
 * Resolves names inside the installation folder to full paths, matching each part of a name
 * without regard to case against what is on disk. The root is made absolute and cleaned once, at
 * construction. path() walks a name one "/"-separated part at a time through findNoCase, so each
 * lookup happens inside the folder the step before it found. exists() and remove() build on
 * path(), and adminMarkerPath() looks one level above the root.
 */
#include "platform/files/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

QString findNoCase(const QString& folder, const QString& name) {
    const QString direct = folder + QLatin1Char('/') + name;
    // An exact match skips listing the folder.
    if (QFileInfo::exists(direct)) {
        return direct;
    }
    // Hidden and system entries are listed too, so they can match. If several entries differ only
    // in case, the first in the listing wins.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return folder + QLatin1Char('/') + entry;
        }
    }
    // No entry matched, so the spelling given is kept.
    return direct;
}

InstallFolder::InstallFolder(QString root) : m_root(QDir::cleanPath(QDir(root).absolutePath())) {}

InstallFolder InstallFolder::fromEnvironment() {
#ifdef Q_OS_WIN
    const QString fallback = QStringLiteral("C:/VELMORA");
#else
    const QString fallback = QDir::homePath() + QStringLiteral("/VELMORA");
#endif
    const QString home = qEnvironmentVariable("VELMORA_HOME");
    return InstallFolder(home.isEmpty() ? fallback : home);
}

QString InstallFolder::path(const QString& name) const {
    QString current = m_root;
    // Empty parts are skipped, so "" or "/" gives the root itself. Once a part is missing, the
    // folder listings below it are empty, and each remaining part keeps its given spelling.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        current = findNoCase(current, part);
    }
    return current;
}

bool InstallFolder::exists(const QString& name) const {
    return QFileInfo::exists(path(name));
}

bool InstallFolder::remove(const QString& name) const {
    const QString file = path(name);
    if (!QFileInfo::exists(file)) {
        // A file that is already absent counts as removed.
        return true;
    }
    return QFile::remove(file);
}

QString InstallFolder::adminMarkerPath() const {
    QDir parent(m_root);
    // At the top of the file system there is no parent, and an empty string is returned.
    if (!parent.cdUp()) {
        return QString();
    }
    return findNoCase(parent.absolutePath(), QString::fromLatin1(kAdminMarker));
}

}  // namespace velmora
