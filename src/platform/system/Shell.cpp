/*
 * Opens a file or link through the desktop services, after marking the process's open files to be
 * closed in the started program.
 */
#include "platform/system/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/system/ChildProcesses.h"

namespace velmora {

bool SystemShell::open(const QString& target) {
    keepFilesFromChildProcesses();
    QUrl url = QUrl::fromUserInput(target);
    // A path that exists, even a relative one, becomes a file URL of its absolute path. Anything
    // else is read as typed input.
    if (QFileInfo::exists(target)) {
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace velmora
