#include "tool/printing/printer_file.h"

#include "ground/cp437.h"

namespace tool {

std::vector<PrinterPage> splitPages(std::string_view file) {
    std::vector<PrinterPage> pages;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] == codepage::formFeed) {
            pages.push_back({begin, i, i + 1, true});
            begin = i + 1;
        }
    if (begin < file.size()) pages.push_back({begin, file.size(), file.size(), false});
    return pages;
}

std::vector<std::string> pageLines(std::string_view page) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < page.size()) {
        std::size_t end = page.find(static_cast<char>(codepage::lineFeed), begin);
        std::size_t next = end == std::string_view::npos ? page.size() : end + 1;
        if (end == std::string_view::npos) end = page.size();
        // The CR of a CR LF, or one standing last before the form feed.
        std::size_t textEnd = end;
        if (textEnd > begin && page[textEnd - 1] == codepage::carriageReturn) --textEnd;
        lines.emplace_back(page.substr(begin, textEnd - begin));
        begin = next;
    }
    return lines;
}

}  // namespace tool
