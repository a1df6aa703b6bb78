// The printer pages handed to the PDF module (tool/pdf/pdf_pages.h): each
// page's lines as the printer would have them, and its foot line.
#pragma once
#include <string>
#include <vector>

namespace tool {


struct PdfPage {
    std::vector<std::string> lines;  // CP437, without line ends
    std::string footLine;            // CP437; an empty one is not drawn
};

struct PdfInfo {
    std::string title;    // UTF-8, into the document's metadata
    std::string creator;  // UTF-8
};

}  // namespace tool
