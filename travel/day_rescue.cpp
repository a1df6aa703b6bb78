#include "travel/day_rescue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "travel/year_file.h"

namespace travel {

namespace {

constexpr int mostRescues = 9;

// The whole table into a file made for it alone (O_EXCL), flushed; false,
// with the file removed again, when any step fails.
bool writeNewFile(const char* name) {
    int fd;
    do fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&travelDays.day[1]);
    std::size_t size = static_cast<std::size_t>(dayCount > 0 ? dayCount : 0) * travelDaySize;
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(name);
    return ok;
}

}  // namespace

void rescueDays(ProgramExit& error) {
    char name[40];
    for (int i = 1; i <= mostRescues; ++i) {
        if (i == 1) std::snprintf(name, sizeof name, "%s.gerettet", yearFileNameText());
        else std::snprintf(name, sizeof name, "%s.gerettet.%d", yearFileNameText(), i);
        if (writeNewFile(name)) {
            std::size_t used = std::strlen(error.message);
            std::snprintf(error.message + used, sizeof error.message - used,
                          "\nDie Reisetage des Editors sind in %s gesichert.", name);
            return;
        }
        if (errno != EEXIST) return;
    }
}

}  // namespace travel
