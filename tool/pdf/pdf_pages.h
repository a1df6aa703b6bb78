// Printer pages as a PDF: A4 portrait, one PDF page per printer page, the
// font DejaVu Sans Mono embedded, every CP437 code shown as its glyph on an
// exact monospace grid, the text kept as text. A page may carry a foot line
// of its own: on the page's last row of the text's grid, a blank row at
// least between it and the text, starting in the text's first column and
// never wider than the text (set smaller when it would be, or, below a
// text far narrower than itself, folded into rows).
#pragma once
#include <string>
#include <vector>

#include "tool/printing/pdf_page.h"

namespace tool {

// The PDF document of the pages (at least one) as bytes.
std::string renderPdf(const std::vector<PdfPage>& pages, const PdfInfo& info);

// The width of one character at the full size, from the font.
double columnWidth();

// The grid a page is set on, in PostScript points. The longest page of the
// three reports (61 lines, and with a foot line 63 rows) and their widest
// line (81 characters) fit at the full size with more than the least
// margin on every side; a page that would not fit is set smaller, all of
// it, so that nothing is cut.
namespace pdfLayout {
inline constexpr double millimetre = 72.0 / 25.4;
inline constexpr double pageWidth = 595.28;  // A4
inline constexpr double pageHeight = 841.89;
inline constexpr double leftMargin = 20 * millimetre;
inline constexpr double topMargin = 20 * millimetre;
inline constexpr double leastMargin = 10 * millimetre;  // right and bottom at the least
inline constexpr double fontSize = 10;                  // about 12 characters per inch
inline constexpr double linePitch = 12;                 // 6 lines per inch, as on a line printer
}  // namespace pdfLayout

}  // namespace tool
