// korvane-tool export: the days, the mileage costs or the meal allowances
// of one travel year as CSV or JSON, to standard output or a file.
#include <CLI/CLI.hpp>

#include "ground/runtime_error.h"
#include "tool/commands/command_line.h"
#include "tool/commands/command_table.h"
#include "tool/exchange/day_table.h"
#include "tool/exchange/export_format.h"
#include "tool/exchange/report_export.h"
#include "tool/output_file.h"
#include "tool/program_files.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/year_file.h"

namespace tool {

namespace {

// The options' values; they live as long as the command line does.
struct ExportOptions {
    std::string what = "days";
    std::string format = "csv-de";
    std::string output;
} options;

}  // namespace

// Its own steps in its own order, not needs of the command table: whether
// the parameter file must be there depends on the options, and an output
// that would take the place of a program file is refused before a missing
// year file is told.
void exportCommand() {
    const ExportOptions& o = options;
    ExportFormat format = exportFormatNamed(o.format);
    // Only the CSV of the days needs nothing of the parameters but the year.
    if (o.what != "days" || format == ExportFormat::json) requireParameterFile();
    std::string yearFile = yearFilePath();
    std::string shownName = yearFileNameText();
    std::string output = o.output.empty() ? "-" : o.output;
    refuseProgramFile(output, {yearFile});
    requireYearFile();
    try {
        travel::loadYearFile();
    } catch (const ProgramExit& e) {
        failWithRuntimeError(shownName, "lässt sich nicht laden", e);
    }
    std::string text;
    if (o.what == "mileage") text = mileageExport(format);
    else if (o.what == "meals") text = mealsExport(format);
    else if (format == ExportFormat::json) text = daysJson();
    else text = daysCsv(format == ExportFormat::germanCsv ? germanCsv : plainCsv);
    writeOutputFile(output, text, "lässt sich nicht schreiben");
}

ExportFormat exportFormatNamed(const std::string& name) {
    if (name == "json") return ExportFormat::json;
    return name == "csv" ? ExportFormat::plainCsv : ExportFormat::germanCsv;
}

void addExportOptions(CLI::App& command) {
    command
        .add_option("--what", options.what, "days (Reisetage), mileage (Fahrtkosten) oder meals (Verpflegungskosten)")
        ->type_name("WAS")
        ->check(oneOf({"days", "mileage", "meals"}))
        ->capture_default_str();
    command
        .add_option("--format", options.format,
                    "csv-de (Semikolon, Dezimalkomma, UTF-8 mit BOM), csv (RFC 4180) oder json")
        ->type_name("FORMAT")
        ->check(oneOf({"csv-de", "csv", "json"}))
        ->capture_default_str();
    command
        .add_option("--output", options.output,
                    "in diese Datei statt auf die Standardausgabe (- ist die Standardausgabe); sie wird ganz "
                    "geschrieben oder gar nicht")
        ->type_name("DATEI");
}

}  // namespace tool
