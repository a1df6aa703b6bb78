#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/backend.h"
#include "ground/folder_lock.h"
#include "ground/runtime_error.h"
#include "program/main_program.h"
#include "terminal/terminal.h"

namespace {

// A program started with standard input, output or error closed would
// hand that number to the first file it opens (the printer, say), and its
// messages would go into that file: each closed one is opened on
// /dev/null before anything else is opened.
void openStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDWR);
}

}  // namespace

int main() {
    openStandardDescriptors();
    if (const char* reason = terminal::unusableReason()) {
        std::fprintf(stderr, "%s\n", reason);
        return 1;
    }
    // One program per folder: a second one would overwrite what the first
    // saves. Nothing has been touched yet when it refuses.
    if (!folderLock::lockCurrentFolder()) {
        std::fprintf(stderr, "korvane: %s\n", folderLock::refusal);
        return 1;
    }
    terminal::installSignalHandlers();
    int code = mainProgram::runProgram();
    backend::restoreConsole(code == 0);
    if (code == errorNumber::breakExit) std::fputs("^C\n", stderr);
    const char* message = mainProgram::exitMessage();
    if (message[0] != '\0') std::fprintf(stderr, "%s\n", message);
    const char* note = mainProgram::exitNote();
    if (note[0] != '\0') std::fprintf(stderr, "%s\n", note);
    return code;
}
