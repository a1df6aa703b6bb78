/*
 * Turns a failure into a thrown ProgramExit; the overloads that name a file hand on to the longest
 * one, filling in errno 0 and an empty note on the way.
 */
#include "ground/runtime_error.h"

#include <cerrno>
#include <cstdio>

void runtimeError(int code, const char* place) {
    ProgramExit e{code, {}, 0, {}};
    // A text longer than the 240 bytes of message is cut short, still with its closing zero.
    std::snprintf(e.message, sizeof e.message, "Runtime error %d at %s", code, place);
    throw e;
}

void runtimeError(int code, const char* place, const char* file) { runtimeError(code, place, file, 0); }

void runtimeError(int code, const char* place, const char* file, int systemError) {
    runtimeError(code, place, file, systemError, "");
}

void runtimeError(int code, const char* place, const char* file, int systemError, const char* note) {
    ProgramExit e{code, {}, systemError, {}};
    std::snprintf(e.message, sizeof e.message, "Runtime error %d at %s (%s)", code, place, file);
    // Copied through "%s" so that a percent sign in the note is not read as a format.
    std::snprintf(e.note, sizeof e.note, "%s", note);
    throw e;
}

void breakExit() { throw ProgramExit{errorNumber::breakExit, {}, 0, {}}; }

int errorNumberFromErrno(int err, int fallback) {
    switch (err) {
        case ENOENT: return errorNumber::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return errorNumber::pathNotFound;
        case EMFILE:
        case ENFILE: return errorNumber::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST: return errorNumber::accessDenied;
        case EBADF: return errorNumber::invalidFileHandle;
        // An errno without a case yields the caller's number: ENOSPC with fallback 101 gives 101,
        // whereas EROFS gives 5 whatever the fallback.
        default: return fallback;
    }
}
