// One run of `korvane-tool print`: which pages go out (those of the
// printer file, or the reports made afresh from the year file), the PDF
// made of them with the seal of the change journal, where it goes, and
// the mark moved behind them.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tool/printing/queue_job.h"
#include "tool/printing/report_printouts.h"

namespace tool {

struct PrintRequest {
    std::string printerFile = "LPT1";
    std::optional<std::string> pdfFile;      // write the PDF there
    std::optional<std::string> previewFile;  // write it there and move no mark
    std::optional<std::string> queue;        // send it to that CUPS queue
    bool all = false;                        // every page, the unfinished last part too
    bool journal = false;                    // the change journal's history as further pages
    // The reports made afresh from the year file in place of the printer
    // file's pages; empty: the printer file.
    std::vector<Report> reports;
    std::string year;  // of the reports; empty: the travel year of KORVAPAR.DAT
    JobOptions job;
};

// Without pdfFile, previewFile or queue the PDF goes to the default
// destination. From the printer file, by default the pages not yet handed
// on go out, and only finished ones; the mark moves behind the last
// finished page taken once every output asked for has succeeded (never for
// a preview). The reports touch neither the printer file nor its mark.
// While the travel year has a change journal, every page carries its seal
// as a foot line; with journal, the journal's history follows as pages of
// its own. What happened is told on messages, warnings about the seal on
// warnings; errors are thrown.
void runPrint(const PrintRequest& request, std::FILE* messages, std::FILE* warnings);

// What a job and its PDF are called: "KORVANE LPT1, Seiten 3–7".
std::string jobName(const std::string& source, int firstPage, int lastPage);

}  // namespace tool
