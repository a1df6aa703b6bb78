// How the program ends early. A file, device or arithmetic error ends it at
// once with "Runtime error N at PLACE" and exit code N; Ctrl-Break ends it
// with exit code 255. Both unwind to the main program as ProgramExit, which
// restores the terminal before the message is written.
#pragma once

struct ProgramExit {
    int code;
    char message[240];
    // The operating-system error (errno) that led to it, taken where it was
    // thrown; 0 when none did (a short read, a damaged file, Ctrl-Break).
    int systemError;
    // A German line for the user beside the message, empty when there is
    // none: what keeps the file from being used, and how to mend it.
    char note[240];
};

// The error numbers of the program, as listed in korvane(1), section
// LAUFZEITFEHLER.
namespace errorNumber {
constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int invalidFileHandle = 6;
constexpr int diskReadError = 100;
constexpr int diskWriteError = 101;
constexpr int fileNotOpen = 103;
constexpr int dataCheckError = 154;  // a year file that disagrees with its journal
constexpr int deviceWriteFault = 160;
constexpr int floatingPointOverflow = 205;
constexpr int breakExit = 255;
}  // namespace errorNumber

// Ends the program with "Runtime error <code> at <place>".
[[noreturn]] void runtimeError(int code, const char* place);
// The same, naming the file too: "Runtime error <code> at <place> (<file>)".
[[noreturn]] void runtimeError(int code, const char* place, const char* file);
// The same for a failed system call, carrying its errno, saved by the
// caller before anything (a close) could change it.
[[noreturn]] void runtimeError(int code, const char* place, const char* file, int systemError);
// The same with the German line of ProgramExit::note.
[[noreturn]] void runtimeError(int code, const char* place, const char* file, int systemError, const char* note);
// The error number that stands for an operating-system error (errno).
int errorNumberFromErrno(int err, int fallback);
// Ends the program after Ctrl-Break, with exit code 255 and no message.
[[noreturn]] void breakExit();
