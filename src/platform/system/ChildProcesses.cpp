#include "platform/system/ChildProcesses.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace velmora {

void keepFilesFromChildProcesses() {
#ifdef Q_OS_UNIX
    // The process's open files, as the kernel lists them.
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) {
        return;
    }
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own) {
            continue;
        }
        const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC)) {
            ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
        }
    }
    ::closedir(folder);
#endif
    // Elsewhere handles are not passed to the programs the shell starts.
}

}  // namespace velmora
