#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

const char helpText[] =
    "korvane - Fahrtenbuch und Reisekosten nach deutschem Steuerrecht der späten\n"
    "1980er Jahre: ein Vollbildprogramm für ein Terminal von mindestens 80 x 25\n"
    "Zeichen.\n"
    "\n"
    "Aufruf: korvane [--help | --version]\n"
    "\n"
    "Es arbeitet mit den Dateien im aktuellen Verzeichnis: den Parametern in\n"
    "KORVAPAR.DAT, den Reisetagen eines Jahres in KORVAjj.DAT (KORVA89.DAT für\n"
    "1989) und den Ausdrucken in LPT1. Andere Argumente übergeht es.\n"
    "\n"
    "  --help      diese Hilfe anzeigen\n"
    "  --version   die Version anzeigen\n"
    "\n"
    "Das Handbuch zeigt man korvane; zum Begleitprogramm für PDF, CSV und JSON\n"
    "siehe korvane-tool --help.\n";

// --help and --version are answered before the terminal is looked at, so
// that they work in a pipe or a terminal of any size; every other argument
// is ignored, as the program takes none.
const char* answerFor(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return helpText;
        if (std::strcmp(argv[i], "--version") == 0) return "korvane " KORVANE_VERSION "\n";
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    openStandardDescriptors();
    if (const char* answer = answerFor(argc, argv)) {
        std::fputs(answer, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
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
