#include "tool/tool_error.h"

#include <cstring>

#include "ground/runtime_error.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"

namespace tool {

void fail(const std::string& file, const std::string& cause) {
    throw ToolError(shownText(file.empty() ? cause : file + ": " + cause));
}

// A code outside the four named ones still gets a line, under the general "Dateifehler".
std::string programErrorText(const ProgramExit& e) {
    const char* cause;
    switch (e.code) {
        case errorNumber::fileNotFound: cause = "nicht gefunden"; break;
        case errorNumber::accessDenied: cause = "Zugriff verweigert"; break;
        case errorNumber::diskReadError: cause = "Lesefehler"; break;
        case errorNumber::diskWriteError: cause = "Schreibfehler"; break;
        default: cause = "Dateifehler"; break;
    }
    // The program's message names its file in CP437, as the program
    // shows it; here it goes through the table like every name.
    return std::string(cause) + ": " +
           utf8Of(Text{reinterpret_cast<const unsigned char*>(e.message), static_cast<int>(std::strlen(e.message))});
}

void failWithRuntimeError(const std::string& file, const std::string& what, const ProgramExit& e,
                          const std::string& after) {
    // A sum beyond the range is no fault of this file's bytes: the command
    // line tells it as the figures of the parameter file that reach it.
    if (e.code == errorNumber::floatingPointOverflow) throw e;
    std::string note = e.note[0] ? std::string("; ") + e.note : "";
    fail(file, what + " (" + programErrorText(e) + ")" + note + after);
}

// Uses systemError instead of the runtime error's code, and leaves the program's own message out.
void failWithSystemCause(const std::string& file, const std::string& what, const ProgramExit& e) {
    fail(file, what + ": " + systemCause(e.systemError));
}

}  // namespace tool
