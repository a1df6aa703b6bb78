#include "tool/tool_error.h"

#include "ground/runtime_error.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"

namespace tool {

void fail(const std::string& file, const std::string& cause) {
    throw ToolError(shownText(file.empty() ? cause : file + ": " + cause));
}

std::string programErrorText(const ProgramExit& e) {
    const char* cause;
    switch (e.code) {
        case errorNumber::fileNotFound: cause = "nicht gefunden"; break;
        case errorNumber::accessDenied: cause = "Zugriff verweigert"; break;
        case errorNumber::diskReadError: cause = "Lesefehler"; break;
        case errorNumber::diskWriteError: cause = "Schreibfehler"; break;
        default: cause = "Dateifehler"; break;
    }
    return std::string(cause) + ": " + e.message;
}

void failWithRuntimeError(const std::string& file, const std::string& what, const ProgramExit& e,
                          const std::string& after) {
    fail(file, what + " (" + programErrorText(e) + ")" + after);
}

void failWithSystemCause(const std::string& file, const std::string& what, const ProgramExit& e) {
    fail(file, what + ": " + systemCause(e.systemError));
}

}  // namespace tool
