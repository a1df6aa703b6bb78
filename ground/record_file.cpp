#include "ground/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ground/runtime_error.h"

namespace recordFile {

namespace {

// A refused access to a file that may be read but not written says so
// beside the runtime error.
[[noreturn]] void fail(int fallback, const char* name, const char* place) {
    int err = errno;
    char note[sizeof ProgramExit::note] = "";
    if (err == EACCES || err == EPERM || err == EROFS)
        describeWriteProtection(name, writeProtectionOf(name), note, sizeof note);
    runtimeError(errorNumberFromErrno(err, fallback), place, name, err, note);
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

int openForReadWrite(const char* name, const char* place) { return openToRead(name, Access::readWrite, place); }

int openToRead(const char* name, Access access, const char* place) {
    bool readOnly = access == Access::readOnly;
    struct stat st;
    if (::stat(name, &st) == 0 && S_ISREG(st.st_mode) &&
        !(readOnly ? (st.st_mode & 0444) != 0 : permitsReadWrite(st))) {
        errno = EACCES;
        fail(errorNumber::accessDenied, name, place);
    }
    int fd;
    do fd = ::open(name, (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errorNumber::accessDenied, name, place);
    return fd;
}

WriteProtection writeProtectionOf(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0444) == 0 || ::access(name, R_OK) != 0)
        return WriteProtection::none;
    struct statvfs disk;
    if (::statvfs(name, &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0) return WriteProtection::byFileSystem;
    if ((st.st_mode & 0222) == 0) return WriteProtection::byMode;
    if (::access(name, W_OK) != 0) return errno == EROFS ? WriteProtection::byFileSystem : WriteProtection::byMode;
    return WriteProtection::none;
}

void describeWriteProtection(const char* name, WriteProtection protection, char* into, std::size_t size) {
    switch (protection) {
        case WriteProtection::none: std::snprintf(into, size, "%s", ""); break;
        case WriteProtection::byMode:
            std::snprintf(into, size, "%s ist schreibgeschützt; Schreibrecht geben: chmod u+w %s", name, name);
            break;
        case WriteProtection::byFileSystem:
            std::snprintf(into, size, "%s liegt auf einem schreibgeschützten Datenträger; Dateien umkopieren", name);
            break;
    }
}

// A failed read ends the program; the file is closed first.
[[noreturn]] static void failAndClose(int fd, int fallback, const char* name, const char* place) {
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

namespace {

// Writes the whole file where it stands: the new bytes from the start, over
// the old ones, flushed, and only then cut to the new length, so that the
// file never stands empty. Used when a new file could not be everything the
// old one was.
bool rewriteInPlace(const char* target, const unsigned char* bytes, std::size_t size) {
    int fd;
    do fd = ::open(target, O_WRONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // A longer file first gets its room, so that a full disk or a file-size
    // limit shows before any old byte is overwritten; then it is cut back
    // and the old file stands as it was.
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && static_cast<off_t>(size) > st.st_size) {
        int reserved = ::posix_fallocate(fd, st.st_size, static_cast<off_t>(size) - st.st_size);
        if (reserved != 0) {
            if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
            ::close(fd);
            errno = reserved;
            return false;
        }
    }
    ok = ok && writeAll(fd, bytes, size) && ::fsync(fd) == 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
         ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = savedErrno;
    return ok;
}

// The folder part of a path, "." for a bare name.
void folderOf(const char* path, char (&folder)[PATH_MAX]) {
    std::snprintf(folder, sizeof folder, "%s", path);
    char* slash = std::strrchr(folder, '/');
    if (!slash) std::snprintf(folder, sizeof folder, ".");
    else if (slash == folder) slash[1] = '\0';
    else *slash = '\0';
}

void syncFolder(const char* path) {
    char folder[PATH_MAX];
    folderOf(path, folder);
    int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;  // the file is in place; the folder not syncing is no error
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

unsigned modeMadeFrom(const char* source) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat st;
    if (source && ::stat(source, &st) == 0) mode &= st.st_mode & 0777;
    return mode;
}

void replaceFile(const char* name, const unsigned char* bytes, std::size_t size, const char* place,
                 NameSync nameSync, const char* privateAs) {
    // A name that is a link to the data file elsewhere keeps its link: the
    // file it points to is the one saved.
    char target[PATH_MAX];
    struct stat link;
    if (::lstat(name, &link) != 0 || !S_ISLNK(link.st_mode) || !::realpath(name, target))
        std::snprintf(target, sizeof target, "%s", name);
    struct stat old;
    bool exists = ::stat(target, &old) == 0;
    if (exists) {
        // Only a file the program may open for reading and writing is
        // saved: one it may not read is as much the user's as one it may
        // not write.
        bool replaceable = permitsReadWrite(old) && ::access(target, R_OK | W_OK) == 0;
        if (!replaceable) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
            fail(errorNumber::accessDenied, name, place);
        }
    }
    // The new contents go to a temporary file beside the old one, under a
    // name made for it alone (no file of the user's is touched), and are
    // renamed over it: a failure then leaves the old file whole. That is
    // done only when the new file can be everything the old one was: the
    // folder takes a new file, the old one has no second name, and its
    // owner, group and mode can be given to the new one. Otherwise the old
    // file is rewritten where it stands; a reader that takes the file's
    // lock (ReadLock) does not see that half, as long as the caller holds
    // the SaveLock.
    char temporary[PATH_MAX + 16];
    std::snprintf(temporary, sizeof temporary, "%s.korvane-XXXXXX", target);
    int fd = exists && old.st_nlink != 1 ? -1 : ::mkostemp(temporary, O_CLOEXEC);
    // Only a folder that refuses new files (or a second name) leads to the
    // rewrite; any other failure to make the file (no room, say) is an error
    // before the old file has been touched.
    bool folderRefuses = errno == EACCES || errno == EPERM || errno == EROFS;
    if (fd < 0 && (!exists || (old.st_nlink == 1 && !folderRefuses))) fail(errorNumber::diskWriteError, name, place);
    if (fd < 0) {
        if (!rewriteInPlace(target, bytes, size)) fail(errorNumber::diskWriteError, name, place);
        return;
    }
    struct stat made;
    bool sameOwner = !exists || (::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
                     ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!sameOwner) {
        ::close(fd);
        ::unlink(temporary);
        if (!rewriteInPlace(target, bytes, size)) fail(errorNumber::diskWriteError, name, place);
        return;
    }
    mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(modeMadeFrom(privateAs));
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, size) &&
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
    if (nameSync == NameSync::flushed) syncFolder(target);
}

void seekTo(int fd, long long at, const char* name, const char* place) {
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) failAndClose(fd, errorNumber::diskReadError, name, place);
}

void appendBytes(const char* name, const unsigned char* bytes, std::size_t size, long long at, const char* place,
                 const char* privateAs) {
    int fd = openForReadWrite(name, place);
    // A log begun before its data file was there took the umask's mode;
    // it is no less private than the data file from its first entry on.
    struct stat log, source;
    if (privateAs && ::stat(privateAs, &source) == 0 && ::fstat(fd, &log) == 0 &&
        (log.st_mode & 0777 & ~(source.st_mode & 0777)) != 0)
        ::fchmod(fd, log.st_mode & 07777 & (source.st_mode | ~0777u));
    ssize_t written;
    do written = ::pwrite(fd, bytes, size, static_cast<off_t>(at));
    while (written < 0 && errno == EINTR);
    bool ok = written == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    if (!ok) {
        // A short write sets no errno: the disk or the file size limit was
        // reached.
        int err = written < 0 || written == static_cast<ssize_t>(size) ? errno : ENOSPC;
        if (::ftruncate(fd, static_cast<off_t>(at)) == 0) ::fsync(fd);
        ::close(fd);
        errno = err;
        fail(errorNumber::diskWriteError, name, place);
    }
    closeFile(fd, name, place);
}

bool cutBack(const char* name, long long length) {
    int fd = ::open(name, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool cut = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return cut;
}

}  // namespace recordFile

namespace recordFile {

namespace {

// Waits for the lock; false for a file system that has none.
bool waitForLock(int fd, int operation) {
    int done;
    do done = ::flock(fd, operation);
    while (done != 0 && errno == EINTR);
    return done == 0;
}

}  // namespace

LogWriteLock::~LogWriteLock() {
    if (fd_ >= 0) ::close(fd_);
}

void LogWriteLock::take(const char* name, const char* place) {
    fd_ = openForReadWrite(name, place);
    // A reader holds the lock only while it reads, so the wait is short.
    waitForLock(fd_, LOCK_EX);
}

bool lockLogForReading(int fd, int milliseconds) {
    for (int waited = 0;; waited += 10) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return true;  // no locks here: nothing to wait for
        if (waited >= milliseconds) return false;
        struct timespec tenMilliseconds{0, 10 * 1000 * 1000};
        ::nanosleep(&tenMilliseconds, nullptr);
    }
}

void unlockLog(int fd) { ::flock(fd, LOCK_UN); }

namespace {

// The regular file behind name, opened for its lock alone (a device or a
// pipe is never waited at); -1 when there is none.
int openForLock(const char* name, struct stat& st) {
    int fd;
    do fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

void SaveLock::take(const char* name) {
    struct stat st;
    fd_ = openForLock(name, st);
    // Readers hold the lock only while they read, so the wait is short.
    if (fd_ >= 0) waitForLock(fd_, LOCK_EX);
}

ReadLock::~ReadLock() { release(); }

void ReadLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool ReadLock::take(const char* name, int milliseconds) {
    release();
    struct timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        struct stat opened;
        int fd = openForLock(name, opened);
        if (fd < 0) return true;
        // The wait counts from the first try, however often a save renamed
        // a new file over the one waited at.
        struct timespec clock;
        ::clock_gettime(CLOCK_MONOTONIC, &clock);
        int waited =
            static_cast<int>((clock.tv_sec - start.tv_sec) * 1000 + (clock.tv_nsec - start.tv_nsec) / 1000000);
        if (!lockLogForReading(fd, milliseconds > waited ? milliseconds - waited : 0)) {
            ::close(fd);
            return false;
        }
        // A save that held the lock has renamed its new file over the one
        // waited at: the lock that counts is the new file's.
        struct stat now;
        if (::stat(name, &now) != 0 || (now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
}

}  // namespace recordFile
