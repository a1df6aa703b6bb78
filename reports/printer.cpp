#include "reports/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/runtime_error.h"

namespace reports {

namespace {

int printer = -1;

void writeOut(const unsigned char* bytes, int size) {
    if (printer < 0) runtimeError(errorNumber::fileNotOpen, "printer", printerName);
    while (size > 0) {
        ssize_t n = ::write(printer, bytes, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) runtimeError(errorNumber::deviceWriteFault, "printer", printerName);
        bytes += n;
        size -= static_cast<int>(n);
    }
}

// Output is gathered and handed to the device a page at a time (at every
// form feed, with which each printed report ends) instead of in thousands
// of small writes; a failed write still ends the program with 160.
unsigned char pending[4096];
int pendingSize = 0;

void flush() {
    writeOut(pending, pendingSize);
    pendingSize = 0;
}

void send(const unsigned char* bytes, int size) {
    for (int i = 0; i < size; ++i) {
        if (pendingSize == static_cast<int>(sizeof pending)) flush();
        pending[pendingSize++] = bytes[i];
    }
}

}  // namespace

void openPrinter() {
    if (printer >= 0) ::close(printer);
    pendingSize = 0;
    // Opened without waiting: a named pipe that no spooler reads yet would
    // otherwise hold the program before its first screen, deaf to every
    // key. Such a pipe fails here (no reader) and ends the program with the
    // device fault. Writes wait as usual once the printer is open.
    printer = ::open(printerName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (printer < 0)
        runtimeError(errorNumberFromErrno(errno, errorNumber::deviceWriteFault), "openPrinter", printerName);
    int flags = ::fcntl(printer, F_GETFL);
    if (flags < 0 || ::fcntl(printer, F_SETFL, flags & ~O_NONBLOCK) < 0)
        runtimeError(errorNumber::deviceWriteFault, "openPrinter", printerName);
}

void printText(Text text, int width) {
    static const unsigned char blank = ' ';
    for (int i = text.length; i < width; ++i) send(&blank, 1);
    send(text.bytes, text.length);
}

void printChar(unsigned char c, int width) { printText(Text{&c, 1}, width); }

void printRepeated(unsigned char c, int count) {
    for (int i = 0; i < count; ++i) send(&c, 1);
}

void printLineEnd() {
    static const unsigned char crlf[2] = {13, 10};
    send(crlf, 2);
}

void printFormFeed() {
    static const unsigned char formFeed = 12;
    send(&formFeed, 1);
    flush();
}

}  // namespace reports
