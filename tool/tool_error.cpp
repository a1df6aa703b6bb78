#include "tool/tool_error.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "ground/real48.h"
#include "ground/runtime_error.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"
#include "tool/year_selection.h"
#include "travel/year_file.h"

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
    // The program's message names its file in CP437, as the program
    // shows it; here it goes through the table like every name.
    return std::string(cause) + ": " +
           utf8Of(Text{reinterpret_cast<const unsigned char*>(e.message), static_cast<int>(std::strlen(e.message))});
}

namespace {

// The figures of the parameter file that can carry a sum beyond the
// six-byte range, as the parameter screen names them: an allowance is
// added once a day, at most 365 times; the kilometre rate is taken times
// the kilometres of a day, which a record holds in 16 bits.
std::string overflowedFigures(const parameters::ParameterSet& p) {
    const long double largest = real48::toLongDouble(Real48{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}});
    const long double days = travel::travelDayCapacity, kilometers = 32768;
    const struct {
        const Real48& value;
        long double timesAtMost;
        const char* name;
    } figures[] = {
        {p.kilometerRate, days * kilometers, "die Kilometerpauschale"},
        {p.errandAllowance, days, "die Pauschale für Dienstgänge"},
        {p.oneDayTripAllowance, days, "die Pauschale für Dienstreisen"},
        {p.multiDayTripAllowance, days, "die Pauschale für Mehrtages-Dienstreisen"},
    };
    std::vector<std::string> named;
    for (const auto& f : figures)
        if (std::fabs(real48::toLongDouble(f.value)) * f.timesAtMost > largest) named.push_back(f.name);
    if (named.empty()) return "eine Summe ist";
    std::string list = named[0];
    for (std::size_t i = 1; i < named.size(); ++i) list += (i + 1 == named.size() ? " und " : ", ") + named[i];
    return list + (named.size() == 1 ? " ist" : " sind");
}

}  // namespace

std::string runtimeErrorLine(const ProgramExit& e) {
    // A sum beyond the range is no fault of a file's bytes but of the
    // figures typed into the parameter screen.
    if (e.code == errorNumber::floatingPointOverflow)
        return shownText(parameterFilePath() + ": " + overflowedFigures(selectedParameters()) +
                         " zu groß für die Rechnung (" + e.message + ")");
    return std::string(e.message) + (e.note[0] ? "; " : "") + e.note;
}

void failWithRuntimeError(const std::string& file, const std::string& what, const ProgramExit& e,
                          const std::string& after) {
    if (e.code == errorNumber::floatingPointOverflow) throw ToolError(runtimeErrorLine(e));
    std::string note = e.note[0] ? std::string("; ") + e.note : "";
    fail(file, what + " (" + programErrorText(e) + ")" + note + after);
}

void failWithSystemCause(const std::string& file, const std::string& what, const ProgramExit& e) {
    fail(file, what + ": " + systemCause(e.systemError));
}

}  // namespace tool
