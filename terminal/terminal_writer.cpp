#include "terminal/terminal_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace terminalWriter {

namespace {

WaitForRoom waitForRoom = nullptr;
// The terminal opened by the writer itself, or -1: then standard output,
// whose flags (shared with the shell) are standardOutputFlags.
int ownDescriptor = -1;
int standardOutputFlags = -1;

// Once the program is ending, the time the rest of the output is given up
// at (monotonic milliseconds), and whether it has been.
bool ending = false;
long long giveUpAt = 0;
bool abandoned = false;

long long nowMs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

bool sameTerminalAsOutput(int fd) {
    struct stat a, b;
    return fstat(fd, &a) == 0 && fstat(STDOUT_FILENO, &b) == 0 && S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) &&
           a.st_rdev == b.st_rdev;
}

ssize_t writeOnce(const char* bytes, int length) {
    if (ownDescriptor >= 0) return ::write(ownDescriptor, bytes, static_cast<std::size_t>(length));
    // Standard output is non-blocking for the one write: the shell sharing
    // it never finds it so, whenever the program ends.
    if (standardOutputFlags >= 0) fcntl(STDOUT_FILENO, F_SETFL, standardOutputFlags | O_NONBLOCK);
    ssize_t n = ::write(STDOUT_FILENO, bytes, static_cast<std::size_t>(length));
    int saved = errno;
    if (standardOutputFlags >= 0) fcntl(STDOUT_FILENO, F_SETFL, standardOutputFlags);
    errno = saved;
    return n;
}

// The terminal has no room: waits for it, once the program is ending no
// longer than the deadline. False when the deadline has passed.
bool awaitRoom() {
    if (!ending && waitForRoom && waitForRoom(descriptor())) return true;
    if (!ending) {
        ending = true;
        giveUpAt = nowMs() + breakDeadlineMs;
    }
    long long left = giveUpAt - nowMs();
    if (left <= 0) return false;
    struct pollfd room = {descriptor(), POLLOUT, 0};
    poll(&room, 1, static_cast<int>(left));  // the next write tells what came of it
    return true;
}

void giveUp() {
    abandoned = true;
    spareStandardError();
}

}  // namespace

void open(WaitForRoom wait) {
    waitForRoom = wait;
    if (ownDescriptor >= 0 || standardOutputFlags >= 0) return;
    // The master side of a pseudo-terminal is not opened again by its name:
    // that would make a new one.
    int ptyNumber;
    char name[256];
    if (ioctl(STDOUT_FILENO, TIOCGPTN, &ptyNumber) != 0 && ttyname_r(STDOUT_FILENO, name, sizeof name) == 0) {
        int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && sameTerminalAsOutput(fd)) ownDescriptor = fd;
        else if (fd >= 0) ::close(fd);
    }
    if (ownDescriptor < 0) standardOutputFlags = fcntl(STDOUT_FILENO, F_GETFL);
}

bool send(const char* bytes, int length) {
    while (length > 0 && !abandoned) {
        ssize_t n = writeOnce(bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<int>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!awaitRoom()) giveUp();
        } else if (!(n < 0 && errno == EINTR)) {
            return false;  // the terminal has gone
        }
    }
    return length == 0;
}

bool givenUp() { return abandoned; }

int descriptor() { return ownDescriptor >= 0 ? ownDescriptor : STDOUT_FILENO; }

void spareStandardError() {
    if (!sameTerminalAsOutput(STDERR_FILENO)) return;
    if (abandoned) {
        int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0 && nothing != STDERR_FILENO) {
            dup2(nothing, STDERR_FILENO);
            ::close(nothing);
        }
    } else if (ownDescriptor >= 0) {
        dup2(ownDescriptor, STDERR_FILENO);
    }
}

}  // namespace terminalWriter
