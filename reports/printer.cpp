#include "reports/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/backend.h"
#include "console/console.h"
#include "ground/file_names.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "reports/printout_sink.h"

namespace reports {

namespace {

int printer = -1;
// LPT1 as the folder holds it when it was opened: lpt1 from a DOS disk, say.
fileNames::FolderName printerFile;

void writeOut(const unsigned char* bytes, int size) {
    if (printer < 0) runtimeError(errorNumber::fileNotOpen, "printer", printerFile.name);
    while (size > 0) {
        ssize_t n = ::write(printer, bytes, static_cast<std::size_t>(size));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            // A printer that takes nothing now (a spooler that stalls, a
            // device out of paper) is waited for with the keyboard read
            // meanwhile, so that a break ends the program even then.
            if (errno == EAGAIN && !backend::waitWritable(printer)) console::checkBreak();
            console::checkBreak();
            continue;
        }
        if (n <= 0) runtimeError(errorNumber::deviceWriteFault, "printer", printerFile.name);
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
    // device fault. It stays without waiting: a write the printer cannot
    // take now waits in writeOut, where a break still ends the program.
    printerFile = fileNames::nameToUse(printerName, "openPrinter");
    const char* name = printerFile.name;
    printer = ::open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (printer < 0) {
        // A printer file that may not be written says so beside the error.
        int err = errno;
        char note[sizeof ProgramExit::note];
        recordFile::describeWriteProtection(name, recordFile::writeProtectionOf(name), note, sizeof note);
        runtimeError(errorNumberFromErrno(err, errorNumber::deviceWriteFault), "openPrinter", name, err, note);
    }
    // Every printout goes here, a page at a time.
    setPrintoutSink({send, flush});
}

void checkPrinterFile() {
    // A printer file the user deleted or replaced since it was opened
    // would swallow the printout unseen: the name is opened again (created,
    // appended). Devices and pipes stay as they are.
    struct stat open, named;
    if (printer < 0 || ::fstat(printer, &open) != 0 || !S_ISREG(open.st_mode)) return;
    const fileNames::FolderName file = fileNames::lookUp(printerName);
    bool same = !file.twoSpellings && ::stat(file.name, &named) == 0 && named.st_dev == open.st_dev &&
                named.st_ino == open.st_ino && open.st_nlink > 0;
    if (!same) openPrinter();
}

}  // namespace reports
