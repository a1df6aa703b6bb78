// korvane-tool export: the days, the mileage costs or the meal allowances
// of one travel year as CSV or JSON, to standard output or a file.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "parameters/parameter_set.h"
#include "shell/runtime_error.h"
#include "tool/commands.h"
#include "tool/day_table.h"
#include "tool/export_format.h"
#include "tool/report_export.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/year_file.h"

namespace tool {

namespace {

struct ExportOptions {
    std::string year;
    std::string what = "days";
    std::string format = "csv-de";
    std::string output;
};

// The output must not take the place of one of the program's own files.
void refuseDataFile(const std::string& output, const std::string& yearFile) {
    std::error_code ignored;
    for (const std::string& data : {yearFile, std::string(parameters::parameterFileName)})
        if (std::filesystem::equivalent(output, data, ignored))
            fail(output, "ist eine Datendatei von korvane und wird nicht überschrieben");
}

void writeOut(const std::string& text, const std::string& output) {
    if (output.empty()) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
            fail("", std::string("Standardausgabe: ") + std::strerror(errno));
        return;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) fail(output, std::string("lässt sich nicht schreiben: ") + std::strerror(errno));
}

void runExport(const ExportOptions& o) {
    ExportFormat format = exportFormatNamed(o.format);
    // Only the CSV of the days needs nothing of the parameters but the year.
    selectTravelYear(o.year, o.what != "days" || format == ExportFormat::json);
    std::string yearFile = yearFilePath();
    std::string shownName = yearFileNameText();
    if (!o.output.empty()) refuseDataFile(o.output, yearFile);
    requireYearFile();
    try {
        travel::loadYearFile();
    } catch (const ProgramExit& e) {
        fail(shownName, "lässt sich nicht laden (" + programErrorText(e) + ")");
    }
    std::string text;
    if (o.what == "mileage") text = mileageExport(format);
    else if (o.what == "meals") text = mealsExport(format);
    else if (format == ExportFormat::json) text = daysJson();
    else text = daysCsv(format == ExportFormat::germanCsv ? germanCsv : plainCsv);
    writeOut(text, o.output);
}

}  // namespace

ExportFormat exportFormatNamed(const std::string& name) {
    if (name == "json") return ExportFormat::json;
    return name == "csv" ? ExportFormat::plainCsv : ExportFormat::germanCsv;
}

void addExportCommand(CLI::App& app) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Reisetage, Fahrtkosten oder Verpflegungskosten eines Reisejahres als CSV oder JSON ausgeben");
    addYearOption(*command, options->year);
    command
        ->add_option("--what", options->what, "days (Reisetage), mileage (Fahrtkosten) oder meals (Verpflegungskosten)")
        ->type_name("WAS")
        ->check(CLI::IsMember({"days", "mileage", "meals"}))
        ->capture_default_str();
    command
        ->add_option("--format", options->format,
                     "csv-de (Semikolon, Dezimalkomma, UTF-8 mit BOM), csv (RFC 4180) oder json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv-de", "csv", "json"}))
        ->capture_default_str();
    command->add_option("--output", options->output, "in diese Datei statt auf die Standardausgabe")
        ->type_name("DATEI");
    command->callback([options] { runExport(*options); });
}

}  // namespace tool
