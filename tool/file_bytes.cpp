#include "tool/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tool/system_cause.h"

namespace tool {

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& cause) {
    // Not waiting: a named pipe would otherwise hold the command until a
    // writer came. It is refused below, as a device is.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        cause = "lässt sich nicht öffnen: " + systemCause(errno);
        return false;
    }
    struct stat st;
    bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        cause = known && S_ISDIR(st.st_mode) ? "ist ein Verzeichnis, keine Datei" : "ist keine gewöhnliche Datei";
        ::close(fd);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            cause = "Lesefehler: " + systemCause(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) {
            cause = "ist zu groß (mehr als " + std::to_string(limit) + " Bytes)";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

}  // namespace tool
