// korvane-tool export: the days, the mileage costs or the meal allowances
// of one travel year as CSV or JSON, to standard output or a file.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>

#include "ground/runtime_error.h"
#include "tool/commands.h"
#include "tool/day_table.h"
#include "tool/export_format.h"
#include "tool/program_files.h"
#include "tool/report_export.h"
#include "tool/system_cause.h"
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

// The whole text into the file, which is made or emptied first; errno
// tells why when it fails.
bool writeFile(const std::string& output, const std::string& text) {
    int fd;
    do fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

void writeOut(const std::string& text, const std::string& output) {
    if (output.empty()) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
            fail("", "Standardausgabe: " + systemCause(errno));
        return;
    }
    if (!writeFile(output, text)) fail(output, "lässt sich nicht schreiben: " + systemCause(errno));
}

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
    if (!o.output.empty()) refuseProgramFile(o.output, {yearFile});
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
    writeOut(text, o.output);
}

ExportFormat exportFormatNamed(const std::string& name) {
    if (name == "json") return ExportFormat::json;
    return name == "csv" ? ExportFormat::plainCsv : ExportFormat::germanCsv;
}

void addExportOptions(CLI::App& command) {
    command
        .add_option("--what", options.what, "days (Reisetage), mileage (Fahrtkosten) oder meals (Verpflegungskosten)")
        ->type_name("WAS")
        ->check(CLI::IsMember({"days", "mileage", "meals"}))
        ->capture_default_str();
    command
        .add_option("--format", options.format,
                    "csv-de (Semikolon, Dezimalkomma, UTF-8 mit BOM), csv (RFC 4180) oder json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv-de", "csv", "json"}))
        ->capture_default_str();
    command.add_option("--output", options.output, "in diese Datei statt auf die Standardausgabe")->type_name("DATEI");
}

}  // namespace tool
