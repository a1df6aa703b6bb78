// Arbitrary bytes as the printer file: print --all never crashes and gives
// either a clear error (and moves nothing) or a PDF with one page for every
// form feed and one for an unfinished last part, and marks everything up to
// the last form feed as handed on; a run after it finds nothing new.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/scratch_folder.h"
#include "tool/printing/print_job.h"
#include "tool/tool_error.h"

namespace {

bool exists(const char* name) {
    FILE* f = std::fopen(name, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The page count of the PDF's page tree.
long pdfPageCount(const std::vector<unsigned char>& pdf) {
    std::string text(pdf.begin(), pdf.end());
    std::size_t at = text.find("/Type /Pages");
    if (at == std::string::npos || (at = text.find("/Count ", at)) == std::string::npos) return -1;
    return std::strtol(text.c_str() + at + 7, nullptr, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder();
    static FILE* quiet = std::fopen("/dev/null", "w");
    fuzzing::writeAll("LPT1", data, size);
    std::remove("LPT1.gedruckt");
    std::remove("out.pdf");

    long formFeeds = 0;
    std::size_t afterLastFormFeed = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == 12) {
            ++formFeeds;
            afterLastFormFeed = i + 1;
        }
    long pages = formFeeds + (afterLastFormFeed < size ? 1 : 0);

    tool::PrintRequest request;
    request.pdfFile = "out.pdf";
    request.all = true;
    try {
        tool::runPrint(request, quiet, quiet);
    } catch (const tool::ToolError& e) {
        std::string line = e.what();
        if (line.empty() || line.find('\n') != std::string::npos) std::abort();
        if (exists("LPT1.gedruckt") || exists("out.pdf")) std::abort();
        return 0;
    }
    std::vector<unsigned char> pdf = fuzzing::readAll("out.pdf");
    if (pages == 0) {
        if (!pdf.empty() || exists("LPT1.gedruckt")) std::abort();
        return 0;
    }
    if (pdf.size() < 8 || std::memcmp(pdf.data(), "%PDF-", 5) != 0 ||
        std::memcmp(pdf.data() + pdf.size() - 6, "%%EOF\n", 6) != 0 || pdfPageCount(pdf) != pages)
        std::abort();
    std::vector<unsigned char> mark = fuzzing::readAll("LPT1.gedruckt");
    std::string expected = "korvane-tool print\noffset " + std::to_string(afterLastFormFeed) + "\n";
    if (formFeeds > 0 ? std::string(mark.begin(), mark.end()).compare(0, expected.size(), expected) != 0
                      : !mark.empty())
        std::abort();

    // Everything finished is handed on; the unfinished rest waits.
    std::remove("out.pdf");
    request.all = false;
    tool::runPrint(request, quiet, quiet);
    if (exists("out.pdf")) std::abort();
    return 0;
}
