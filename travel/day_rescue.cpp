#include "travel/day_rescue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ground/record_file.h"
#include "travel/year_file.h"

namespace travel {

namespace {

constexpr int mostRescues = 9;

// The whole table into a file made for it alone (O_EXCL), flushed; false,
// with the file removed again, when any step fails.
bool writeNewFile(const char* name) {
    // The days are the year file's: no one may read them here who may not
    // read them there.
    mode_t mode = static_cast<mode_t>(recordFile::modeMadeFrom(yearFileNameText()));
    int fd;
    do fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    errno = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&travelDays.day[1]);
    std::size_t size = static_cast<std::size_t>(dayCount > 0 ? dayCount : 0) * travelDaySize;
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int err = ok || errno != 0 ? errno : ENOSPC;  // a write of nothing: the disk is full
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(name);
    errno = err;
    return ok;
}

// Why a rescue file could not be written, in German.
const char* causeOf(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "Datenträger voll";
        case EFBIG: return "Dateigrößengrenze erreicht";
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case EROFS: return "schreibgeschützter Datenträger";
        default: return "Schreibfehler";
    }
}

}  // namespace

void rescueDays(ProgramExit& error) {
    char name[40];
    std::size_t used = std::strlen(error.message);
    for (int i = 1; i <= mostRescues; ++i) {
        if (i == 1) std::snprintf(name, sizeof name, "%s.gerettet", yearFileNameText());
        else std::snprintf(name, sizeof name, "%s.gerettet.%d", yearFileNameText(), i);
        if (writeNewFile(name)) {
            std::snprintf(error.message + used, sizeof error.message - used,
                          "\nDie Reisetage des Editors sind in %s gesichert.", name);
            return;
        }
        if (errno != EEXIST) {
            std::snprintf(error.message + used, sizeof error.message - used,
                          "\nDie Reisetage des Editors sind nicht gesichert: %s lässt sich nicht schreiben (%s).", name,
                          causeOf(errno));
            return;
        }
    }
    std::snprintf(error.message + used, sizeof error.message - used,
                  "\nDie Reisetage des Editors sind nicht gesichert: %s.gerettet bis %s.gerettet.%d gibt es schon.",
                  yearFileNameText(), yearFileNameText(), mostRescues);
}

}  // namespace travel
