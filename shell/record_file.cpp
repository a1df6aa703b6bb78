#include "shell/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/runtime_error.h"

namespace recordFile {

namespace {

[[noreturn]] void fail(int fallback, const char* name, const char* place) {
    runtimeError(errorNumberFromErrno(errno, fallback), place, name);
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// A file without any write permission bit counts as read-only, and one
// without any read bit as unreadable, even for the superuser, whom the
// system would let open it.
bool permitsReadWrite(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && (st.st_mode & 0444) != 0;
}

}  // namespace

bool canOpenForReadWrite(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0 || !permitsReadWrite(st)) return false;
    int fd = ::open(name, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

int openForReadWrite(const char* name, const char* place) {
    struct stat st;
    if (::stat(name, &st) == 0 && S_ISREG(st.st_mode) && !permitsReadWrite(st)) {
        errno = EACCES;
        fail(errorNumber::accessDenied, name, place);
    }
    int fd;
    do fd = ::open(name, O_RDWR | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errorNumber::accessDenied, name, place);
    return fd;
}

// A failed read ends the program; the file is closed first.
[[noreturn]] void failAndClose(int fd, int fallback, const char* name, const char* place) {
    int err = errno;
    ::close(fd);
    errno = err;
    fail(fallback, name, place);
}

long long fileLength(int fd, const char* name, const char* place) {
    struct stat st;
    if (::fstat(fd, &st) != 0) failAndClose(fd, errorNumber::diskReadError, name, place);
    return static_cast<long long>(st.st_size);
}

void readRecord(int fd, unsigned char* into, std::size_t size, const char* name, const char* place) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, into + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failAndClose(fd, errorNumber::diskReadError, name, place);
        if (n == 0) {
            errno = 0;
            failAndClose(fd, errorNumber::diskReadError, name, place);
        }
        done += static_cast<std::size_t>(n);
    }
}

void closeFile(int fd, const char* name, const char* place) {
    if (::close(fd) != 0 && errno != EINTR) fail(errorNumber::diskWriteError, name, place);
}

void replaceFile(const char* name, const unsigned char* bytes, std::size_t size, const char* place) {
    // A name that is a link to the data file elsewhere keeps its link: the
    // file it points to is the one replaced, from a temporary file beside it.
    char target[PATH_MAX];
    struct stat link;
    if (::lstat(name, &link) != 0 || !S_ISLNK(link.st_mode) || !::realpath(name, target))
        std::snprintf(target, sizeof target, "%s", name);
    struct stat old;
    bool exists = ::stat(target, &old) == 0;
    if (exists) {
        // Only a file the program may open for reading and writing is
        // replaced: one it may not read is as much the user's as one it
        // may not write.
        bool replaceable = permitsReadWrite(old) && ::access(target, R_OK | W_OK) == 0;
        if (!replaceable) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
            fail(errorNumber::accessDenied, name, place);
        }
    }
    char temporary[PATH_MAX + 8];
    std::snprintf(temporary, sizeof temporary, "%s.tmp", target);
    // A temporary file left by a save that broke off is removed and the new
    // one made afresh: opened as it stood, a leftover link would lead the
    // bytes into the file it points to, another data file perhaps.
    ::unlink(temporary);
    int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(errorNumber::accessDenied, name, place);
    bool ok = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes, size) &&
              ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary, target) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary);
        errno = savedErrno;
        fail(errorNumber::diskWriteError, name, place);
    }
    // Make the rename itself durable; a folder that cannot be synced is
    // no error, the file is already in place.
    char* slash = std::strrchr(target, '/');
    if (slash) *slash = '\0';
    int dir = ::open(slash ? (slash == target ? "/" : target) : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace recordFile
