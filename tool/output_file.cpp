#include "tool/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "ground/record_file.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"

namespace tool {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file written into the program's folder (an export, a claim, the
// import's backup) holds the days of the year file, or figures made from
// them: it grants no permission the year file lacks there.
mode_t permittedBy(const std::string& name) {
    struct stat folder, programFolder, year;
    if (::stat(folderOf(name).c_str(), &folder) != 0 || ::stat(".", &programFolder) != 0 ||
        folder.st_dev != programFolder.st_dev || folder.st_ino != programFolder.st_ino)
        return 07777;
    std::string yearFile;
    try {
        yearFile = yearFilePath();
    } catch (const ToolError&) {
        return 07777;
    }
    if (::stat(yearFile.c_str(), &year) != 0) return 07777;
    return (year.st_mode & 0777) | 07000;
}

// A device or a named pipe, written where it stands: there is no file to
// replace. A pipe without a reader is an error at once, not a wait.
void writeStream(const std::string& name, const std::string& shown, std::string_view bytes,
                 const std::string& failure) {
    int fd;
    do fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(shown, failure + ": " + systemCause(errno));
    // Once a reader is there, the writes may wait for it to take them.
    int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, bytes);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) fail(shown, failure + ": " + systemCause(err));
}

}  // namespace

bool isStandardOutput(const std::string& name) { return name == "-" || name == "/dev/stdout"; }

void writeOutputFile(const std::string& name, std::string_view bytes, const std::string& failure,
                     const std::string& shownName) {
    if (isStandardOutput(name)) {
        // The cause of a write that fails now, before a later call can
        // change errno.
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            fail("", "Standardausgabe: " + systemCause(errno != 0 ? errno : EIO));
        finishStandardOutput();
        return;
    }
    const std::string shown = shownName.empty() ? shownText(name) : shownName;
    struct stat old;
    bool exists = ::lstat(name.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) fail(shown, failure + ": " + systemCause(errno));
    if (exists) {
        if (S_ISLNK(old.st_mode)) fail(shown, "ist eine symbolische Verknüpfung und wird nicht beschrieben");
        if (S_ISDIR(old.st_mode)) fail(shown, "ist ein Verzeichnis");
        if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return writeStream(name, shown, bytes, failure);
        if (!S_ISREG(old.st_mode)) fail(shown, "ist keine gewöhnliche Datei und wird nicht beschrieben");
        if (old.st_nlink > 1)
            fail(shown, "hat einen zweiten Namen (harte Verknüpfung) und wird nicht überschrieben");
        // The folder may let anyone replace a file its owner keeps from
        // others; only a file this user may write is replaced. The kernel
        // lets the superuser write any file: a file without any write
        // permission, which its owner made read-only (chmod a-w), is
        // refused for the superuser too, as the program refuses it.
        if (::access(name.c_str(), W_OK) != 0) fail(shown, failure + ": " + systemCause(errno));
        if ((old.st_mode & 0222) == 0) fail(shown, failure + ": " + systemCause(EACCES));
    }

    // A name made for this file alone, beside the target: the rename then
    // stays within one file system.
    std::string temporary = name + ".korvane-XXXXXX";
    if (temporary.size() >= PATH_MAX) fail(shown, failure + ": " + systemCause(ENAMETOOLONG));
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) fail(shown, failure + ": " + systemCause(errno));
    // A file replaced keeps its owner where the system lets this user give
    // it (the superuser writing a user's export); otherwise it becomes this
    // user's, as any file the user makes.
    if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
    mode_t made = exists ? (old.st_mode & 07777) : static_cast<mode_t>(recordFile::modeMadeFrom(nullptr));
    mode_t mode = made & permittedBy(name);
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) &&
              ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temporary.c_str(), name.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        fail(shown, failure + ": " + systemCause(err));
    }
    // The new name on the disk as well; a folder that cannot be synced
    // still holds the file.
    int folder = ::open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void finishStandardOutput() {
    errno = 0;
    bool flushed = std::fflush(stdout) == 0;
    int err = errno;
    if (flushed && !std::ferror(stdout)) return;
    fail("", "Standardausgabe: " + systemCause(err != 0 ? err : EIO));
}

}  // namespace tool
