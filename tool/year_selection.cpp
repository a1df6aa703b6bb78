#include "tool/year_selection.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "travel/year_file.h"

namespace tool {

void addYearOption(CLI::App& command, std::string& year) {
    command.add_option("--year", year, "Reisejahr (vierstellig); sonst das Reisejahr aus KORVAPAR.DAT")
        ->type_name("JAHR")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                bool digits = value.size() == 4 && value.find_first_not_of("0123456789") == std::string::npos;
                if (!digits || value < "1980" || value > "2030") return "ein Jahr von 1980 bis 2030 angeben";
                return "";
            },
            ""));
}

void selectTravelYear(const std::string& year, bool needsParameters) {
    auto& p = parameters::parameterSet;
    std::error_code ignored;
    if (std::filesystem::exists(parameters::parameterFileName, ignored)) {
        try {
            parameters::loadParameters();
        } catch (const ProgramExit& e) {
            fail(parameters::parameterFileName, "lässt sich nicht lesen (" + programErrorText(e) + ")");
        }
    } else if (year.empty() || needsParameters) {
        fail(parameters::parameterFileName,
             "keine Parameterdatei in diesem Verzeichnis (korvane legt sie beim ersten Start an)");
    } else {
        p = parameters::defaultParameters();
    }
    if (!year.empty()) p.travelYear.assign(textOf(year));
    travel::buildYearFileName();
}

void requireYearFile() {
    std::error_code ignored;
    if (!std::filesystem::exists(yearFilePath(), ignored))
        fail(yearFileNameText(), "keine Fahrtendatei für das Reisejahr " + travelYearText());
}

std::string travelYearText() { return utf8Of(parameters::parameterSet.travelYear.text()); }

std::string yearFilePath() {
    travel::buildYearFileName();
    return travel::yearFileNameText();
}

std::string yearFileNameText() {
    travel::buildYearFileName();
    return utf8Of(travel::yearFileName.text());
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

}  // namespace tool
