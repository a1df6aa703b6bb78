#include "tool/year_selection.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "travel/entry_limits.h"
#include "travel/year_file.h"

namespace tool {

void addYearOption(CLI::App& command, std::string& year) {
    command.add_option("--year", year, "Reisejahr (vierstellig); sonst das Reisejahr aus KORVAPAR.DAT")
        ->type_name("JAHR")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                namespace limits = travel::entryLimits;
                bool digits = value.size() == 4 && value.find_first_not_of("0123456789") == std::string::npos;
                if (!digits || std::stoi(value) < limits::firstYear || std::stoi(value) > limits::lastYear)
                    return "ein Jahr von " + std::to_string(limits::firstYear) + " bis " +
                           std::to_string(limits::lastYear) + " angeben";
                return "";
            },
            ""));
}

namespace {

bool parameterFileThere() {
    std::error_code ignored;
    return std::filesystem::exists(parameters::parameterFileName, ignored);
}

[[noreturn]] void noParameterFile() {
    fail(parameters::parameterFileName,
         "keine Parameterdatei in diesem Verzeichnis (korvane legt sie beim ersten Start an)");
}

}  // namespace

void selectTravelYear(const std::string& year) {
    auto& p = parameters::parameterSet;
    if (parameterFileThere()) {
        try {
            parameters::loadParameters();
        } catch (const ProgramExit& e) {
            failWithRuntimeError(parameters::parameterFileName, "lässt sich nicht lesen", e);
        }
    } else if (year.empty()) {
        noParameterFile();
    } else {
        p = parameters::defaultParameters();
    }
    if (!year.empty()) p.travelYear.assign(textOf(year));
    travel::buildYearFileName();
}

void requireParameterFile() {
    if (!parameterFileThere()) noParameterFile();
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

}  // namespace tool
