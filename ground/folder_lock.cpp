#include "ground/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace folderLock {

namespace {
int lockedFolder = -1;
}

bool lockCurrentFolder() {
    if (lockedFolder >= 0) return true;
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return false;
    }
    lockedFolder = fd;
    return true;
}

void releaseLock() {
    if (lockedFolder < 0) return;
    ::close(lockedFolder);
    lockedFolder = -1;
}

}  // namespace folderLock
