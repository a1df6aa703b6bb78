// How a subcommand of the companion fails: one German line naming the file
// and the cause on standard error, exit code 1. Nothing it reads is changed.
#pragma once
#include <stdexcept>
#include <string>

namespace tool {

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends a subcommand that has said all it has to say on standard output
// with an exit code other than 0 (check: 1 when it found something).
struct QuietExit {
    int code;
};

// Throws the error line "FILE: CAUSE" (or just CAUSE when file is empty).
[[noreturn]] inline void fail(const std::string& file, const std::string& cause) {
    throw ToolError(file.empty() ? cause : file + ": " + cause);
}

}  // namespace tool
