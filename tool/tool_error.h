// How a subcommand of the companion fails: one German line naming the file
// and the cause on standard error, exit code 1. Nothing it reads is changed.
#pragma once
#include <stdexcept>
#include <string>

struct ProgramExit;

namespace tool {

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends a subcommand that has said all it has to say on standard output
// with an exit code other than 0 (check: 1 when it found something).
struct QuietExit {
    int code;
};

// Throws the error line "FILE: CAUSE" (or just CAUSE when file is empty),
// its control characters escaped: a file name given with a line break in
// it cannot begin a line of its own.
[[noreturn]] void fail(const std::string& file, const std::string& cause);

// Where the program's own file code ended a job with its runtime error,
// the error line says so in one of two ways. For a file of the program's
// (the parameter file, a year file, a journal) it names the runtime error
// as the program would show it, the kind of failure first:
// "KORVA89.DAT: nicht gespeichert (Schreibfehler: Runtime error 101 at
// saveYearFile (KORVA89.DAT))", then the runtime error's German note when
// it has one ("; KORVA89.JRN ist schreibgeschützt; ..."), and then
// whatever after adds.
[[noreturn]] void failWithRuntimeError(const std::string& file, const std::string& what, const ProgramExit& e,
                                       const std::string& after = "");
// A sum beyond the six-byte range (runtime error 205) goes on as it is, to
// the command line's line for it (tool/commands/command_table.h).
// For a file of the companion's own (a PDF, the mark of print) only the
// system's cause counts: "aus.pdf: PDF nicht geschrieben: nicht vorhanden".
[[noreturn]] void failWithSystemCause(const std::string& file, const std::string& what, const ProgramExit& e);

// The cause of the first kind alone: "Lesefehler: Runtime error 100 at ...".
std::string programErrorText(const ProgramExit& e);

}  // namespace tool
