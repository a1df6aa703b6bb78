// The printer file as pages and lines. Every form feed ends a page; the
// bytes behind the last form feed are a page not finished yet. Lines end
// with LF; a CR directly before the LF (or before the form feed) belongs to
// the line end. Every other byte stays in its line as it stands.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// One page of the printer file, by its place in the file.
struct PrinterPage {
    std::size_t begin;  // first byte of the page
    std::size_t end;    // one past its last byte, the form feed left out
    std::size_t next;   // where the next page begins: behind the form feed
    bool finished;      // ended by a form feed
};

// The pages of the whole file in order, the unfinished last part (if it
// holds any byte) as the last one.
std::vector<PrinterPage> splitPages(std::string_view file);

// The lines of one page's bytes, CP437, without their line ends.
std::vector<std::string> pageLines(std::string_view page);

}  // namespace tool
