#include "tool/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tool/system_cause.h"

namespace tool {

FileReader::FileReader(const std::string& path) {
    do fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        systemError_ = errno;
        opened_ = notOpened;
    } else if (!S_ISREG(st.st_mode)) {
        opened_ = S_ISDIR(st.st_mode) ? directory : notRegular;
    } else {
        size_ = static_cast<long long>(st.st_size);
    }
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

FileReader::Outcome FileReader::readAll(std::size_t limit, std::string& bytes) {
    bytes.clear();
    if (size_ > 0) bytes.reserve(static_cast<std::size_t>(size_) < limit ? static_cast<std::size_t>(size_) : limit);
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            systemError_ = errno;
            return readFailed;
        }
        if (n == 0) return good;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) return tooLarge;
    }
}

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& cause) {
    FileReader file(path);
    switch (file.opened()) {
        case FileReader::notOpened: cause = "lässt sich nicht öffnen: " + systemCause(file.systemError()); return false;
        case FileReader::directory: cause = "ist ein Verzeichnis, keine Datei"; return false;
        case FileReader::notRegular: cause = "ist keine gewöhnliche Datei"; return false;
        default: break;
    }
    switch (file.readAll(limit, bytes)) {
        case FileReader::readFailed: cause = "Lesefehler: " + systemCause(file.systemError()); return false;
        case FileReader::tooLarge: cause = "ist zu groß (mehr als " + std::to_string(limit) + " Bytes)"; return false;
        default: return true;
    }
}

}  // namespace tool
