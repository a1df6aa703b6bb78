#include "tool/print_job.h"

#include <sys/file.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <vector>

#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "parameters/parameter_set.h"
#include "tool/file_bytes.h"
#include "tool/journal_check.h"
#include "tool/journal_history.h"
#include "tool/journal_seal_line.h"
#include "tool/output_file.h"
#include "tool/pdf_pages.h"
#include "tool/print_mark.h"
#include "tool/print_queue.h"
#include "tool/printer_pages.h"
#include "tool/program_files.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"

namespace tool {

namespace {

// The printer file read whole, locked against a second print run over it
// for as long as this one lasts. The program itself never locks it and
// only appends to it, so a run while the program prints takes the pages
// finished so far.
struct PrinterFile {
    // Closed however the run ends, also when reading it fails.
    FileReader file;
    std::string bytes;

    explicit PrinterFile(const std::string& name) : file(name) {
        switch (file.opened()) {
            case FileReader::notOpened: fail(name, systemCause(file.systemError()));
            case FileReader::directory: fail(name, "ist ein Verzeichnis, keine Druckerdatei");
            case FileReader::notRegular:
                fail(name, "ist keine gewöhnliche Datei (ein Gerät oder eine Pipe wird nicht gelesen)");
            default: break;
        }
        int locked;
        do locked = ::flock(file.descriptor(), LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) fail(name, "wird gerade von einem anderen korvane-tool print gelesen");
        if (file.readAll(std::numeric_limits<std::size_t>::max(), bytes) != FileReader::good)
            fail(name, "nicht lesbar: " + systemCause(file.systemError()));
    }
};

void writePdf(const std::string& name, const std::string& pdf) { writeOutputFile(name, pdf, "PDF nicht geschrieben"); }

// The journal of the travel year in KORVAPAR.DAT, when the folder has a
// parameter file and that year a journal. A parameter file that cannot be
// read only matters when the history was asked for.
std::optional<JournalSeal> sealOfThisFolder(bool asked) {
    std::error_code ignored;
    if (!std::filesystem::exists(parameters::parameterFileName, ignored)) {
        if (asked) fail(parameters::parameterFileName, "keine Parameterdatei; ohne sie kein Reisejahr und kein Journal");
        return std::nullopt;
    }
    try {
        selectTravelYear("");
    } catch (const ToolError&) {
        if (asked) throw;
        return std::nullopt;
    }
    return journalSeal();
}

// The seal line in CP437, for the monospace grid.
std::string footLineOf(const JournalSeal& seal) { return cp437Shown(journalSealLine(seal)); }

// The history of the journal as pages: a heading, then its lines, each
// folded at the width of a report line with the rest indented.
std::vector<PdfPage> historyPages(const std::string& journalName) {
    constexpr std::size_t width = 77, linesPerPage = 55;
    std::vector<std::string> lines;
    for (const std::string& utf8 : travelYearHistory()) {
        std::string line = cp437Shown(utf8);
        std::string indent = line.rfind("  ", 0) == 0 ? "      " : "    ";
        while (line.size() > width) {
            std::size_t cut = line.rfind(' ', width);
            if (cut == std::string::npos || cut <= indent.size()) cut = width;
            lines.push_back(line.substr(0, cut));
            line = indent + line.substr(line[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(line);
    }
    std::vector<PdfPage> pages;
    for (std::size_t first = 0; first < lines.size() || pages.empty(); first += linesPerPage) {
        PdfPage page;
        page.lines.push_back(cp437Shown("  Ä N D E R U N G S J O U R N A L   " + journalName + "   Seite " +
                                        std::to_string(pages.size() + 1)));
        page.lines.push_back("");
        for (std::size_t i = first; i < lines.size() && i < first + linesPerPage; ++i) page.lines.push_back(lines[i]);
        pages.push_back(std::move(page));
    }
    return pages;
}

std::string pageRange(int firstPage, int lastPage) {
    return firstPage == lastPage ? "Seite " + std::to_string(firstPage)
                                 : "Seiten " + std::to_string(firstPage) + "\u2013" + std::to_string(lastPage);
}

}  // namespace

std::string jobName(const std::string& printerFile, int firstPage, int lastPage) {
    return "KORVANE " + std::filesystem::path(printerFile).filename().string() + ", " +
           pageRange(firstPage, lastPage);
}

void runPrint(const PrintRequest& request, std::FILE* messages) {
    const std::string& name = request.printerFile;
    std::string markFile = markFileName(name);
    if (request.pdfFile) refuseProgramFile(*request.pdfFile, {name, markFile});
    PrinterFile file(name);

    std::size_t from = 0;
    if (!request.all) {
        std::optional<PrintMark> mark = readMark(markFile);
        from = handedOnUpTo(mark, file.bytes);
        if (mark && from != mark->offset)
            std::fprintf(messages,
                         "%s beginnt nicht mehr mit den Seiten, die schon gedruckt sind (neu angelegt?); "
                         "alle Seiten gelten als neu.\n",
                         name.c_str());
    }

    std::vector<PrinterPage> pages = splitPages(file.bytes);
    std::vector<PdfPage> selected;
    int firstPage = 0, lastPage = 0;
    std::size_t newMark = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PrinterPage& page = pages[i];
        if (page.begin < from || (!page.finished && !request.all)) continue;
        if (firstPage == 0) firstPage = static_cast<int>(i) + 1;
        lastPage = static_cast<int>(i) + 1;
        if (page.finished) newMark = page.next;
        selected.push_back({pageLines(std::string_view(file.bytes).substr(page.begin, page.end - page.begin)), {}});
    }
    std::optional<JournalSeal> seal = sealOfThisFolder(request.journal);
    if (request.journal && !seal)
        fail(travel::journal::journalFileNameOf(travel::yearFileNameText()).text,
             "kein Änderungsjournal (beginnen mit: korvane-tool journal start)");
    if (selected.empty()) {
        std::fprintf(messages, request.all ? "%s enthält keine Seiten.\n" : "Keine neuen Seiten in %s.\n",
                     name.c_str());
        if (!request.journal) return;
    }

    std::string title = selected.empty() ? "KORVANE " + seal->journalName + ", Änderungsjournal"
                                         : jobName(name, firstPage, lastPage);
    if (request.journal) {
        std::vector<PdfPage> history = historyPages(seal->journalName);
        selected.insert(selected.end(), history.begin(), history.end());
        if (firstPage > 0) title += " und Änderungsjournal";
    }
    if (seal)
        for (PdfPage& page : selected) page.footLine = footLineOf(*seal);
    std::string pdf = renderPdf(selected, {title, "korvane-tool " KORVANE_VERSION});
    std::string range = firstPage == 0 ? "Änderungsjournal" : pageRange(firstPage, lastPage);
    if (firstPage > 0 && request.journal) range += " und Änderungsjournal";
    if (request.pdfFile) {
        writePdf(*request.pdfFile, pdf);
        std::fprintf(messages, "%s, %s: PDF nach %s geschrieben.\n", name.c_str(), range.c_str(),
                     request.pdfFile->c_str());
    }
    if (request.queue || !request.pdfFile) {
        QueuedJob job = sendToQueue(request.queue.value_or(""), title, pdf);
        std::fprintf(messages, "%s, %s: Auftrag %s-%d an Drucker %s übergeben.\n", name.c_str(), range.c_str(),
                     job.queue.c_str(), job.id, job.queue.c_str());
    }
    if (newMark > from) writeMark(markFile, {newMark, checksum(std::string_view(file.bytes).substr(0, newMark))});
}

}  // namespace tool
