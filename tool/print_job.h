// One run of `korvane-tool print`: which pages of the printer file go out,
// the PDF made of them, where it goes, and the mark moved behind them.
#pragma once
#include <cstdio>
#include <optional>
#include <string>

namespace tool {

struct PrintRequest {
    std::string printerFile = "LPT1";
    std::optional<std::string> pdfFile;  // write the PDF there
    std::optional<std::string> queue;    // send it to that CUPS queue
    bool all = false;                    // every page, the unfinished last part too
    bool journal = false;                // the change journal's history as further pages
};

// Without pdfFile or queue the PDF goes to the default destination. By
// default the pages not yet handed on go out, and only finished ones; the
// mark moves behind the last finished page taken once every output asked
// for has succeeded. While the travel year of KORVAPAR.DAT has a change
// journal, every page carries its seal as a foot line; with journal, the
// journal's history follows as pages of its own (they move no mark). What
// happened is told on messages, errors are thrown.
void runPrint(const PrintRequest& request, std::FILE* messages);

// What a job and its PDF are called: "KORVANE LPT1, Seiten 3–7".
std::string jobName(const std::string& printerFile, int firstPage, int lastPage);

}  // namespace tool
