#include "tool/pdf/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ground/cp437.h"
#include "tool/pdf/font_face.h"
#include "tool/pdf/pdf_document.h"
#include "tool/tool_error.h"

namespace tool {

namespace {

constexpr const char* fontFamily = "DejaVu Sans Mono";

// The font, loaded once for the process and kept to its end: the face
// that cairo draws with, the glyph of every CP437 code, and the metrics of
// one character cell per point of font size.
struct MonospaceFont {
    cairo_font_face_t* face = nullptr;
    unsigned long glyph[256] = {};
    double advance = 0;    // the same for every glyph
    double ascender = 0;   // baseline below the top of a line
    double descender = 0;  // below the baseline, positive
};

MonospaceFont loadFont() {
    auto [face, file] = openFontFace(fontFamily);
    if (!FT_IS_SCALABLE(face) || !FT_IS_FIXED_WIDTH(face)) fail(file, "keine Schrift fester Breite");
    MonospaceFont font;
    double em = face->units_per_EM;
    font.advance = face->max_advance_width / em;
    font.ascender = face->ascender / em;
    font.descender = -face->descender / em;
    for (int code = 0; code < 256; ++code) {
        font.glyph[code] = FT_Get_Char_Index(face, codepage::table[code]);
        if (font.glyph[code] == 0) fail(file, "kein Zeichen für den CP437-Code " + std::to_string(code));
    }
    font.face = cairo_ft_font_face_create_for_ft_face(face, 0);
    return font;
}

const MonospaceFont& monospaceFont() {
    static const MonospaceFont font = loadFont();
    return font;
}

// One line at its place on the grid: glyph k stands at x + k × advance.
// The UTF-8 text goes with the glyphs, one character per glyph, so that
// the PDF keeps the text as text.
void showLine(cairo_t* cr, const MonospaceFont& font, const std::string& line, double x, double baseline,
              double advance) {
    if (line.empty()) return;
    // Kept from line to line: a page sets some sixty of them.
    static std::vector<cairo_glyph_t> glyphs;
    static std::vector<cairo_text_cluster_t> clusters;
    static std::string utf8;
    glyphs.resize(line.size());
    clusters.resize(line.size());
    utf8.resize(line.size() * 3);
    char* out = utf8.data();
    for (std::size_t k = 0; k < line.size(); ++k) {
        unsigned char code = static_cast<unsigned char>(line[k]);
        glyphs[k] = {font.glyph[code], x + static_cast<double>(k) * advance, baseline};
        char* end = codepage::appendUtf8(out, code);
        clusters[k] = {static_cast<int>(end - out), 1};
        out = end;
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(out - utf8.data()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
}

// Where a page's text stands on it: its first and last column that hold
// more than blanks.
struct Extent {
    std::size_t first = 0, end = 0;
};

Extent textExtent(const std::vector<std::string>& lines) {
    Extent extent;
    bool any = false;
    for (const std::string& line : lines) {
        std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        std::size_t end = line.find_last_not_of(' ') + 1;
        extent.first = any ? std::min(extent.first, first) : first;
        extent.end = std::max(extent.end, end);
        any = true;
    }
    return extent;
}

// The foot line as the rows it takes below a text of columns characters
// (0: a page without text): one row, set smaller where it is wider, as
// long as it keeps at least leastShare of the text's size; else folded at
// its blanks into rows no wider than the text.
std::vector<std::string> footRows(const std::string& foot, std::size_t columns) {
    constexpr double leastShare = 0.6;
    if (columns == 0 || static_cast<double>(foot.size()) * leastShare <= static_cast<double>(columns)) return {foot};
    std::vector<std::string> rows;
    std::string rest = foot;
    while (rest.size() > columns) {
        std::size_t cut = rest.rfind(' ', columns);
        if (cut == std::string::npos || cut == 0) cut = rest.find(' ');
        if (cut == std::string::npos) break;
        rows.push_back(rest.substr(0, cut));
        rest = rest.substr(cut + 1);
    }
    rows.push_back(rest);
    return rows;
}

void showPage(cairo_t* cr, const MonospaceFont& font, const PdfPage& page) {
    using namespace pdfLayout;
    Extent text = textExtent(page.lines);
    std::vector<std::string> foot;
    if (!page.footLine.empty()) foot = footRows(page.footLine, text.end - text.first);
    std::size_t columns = 0;
    for (const std::string& line : page.lines) columns = std::max(columns, line.size());
    double width = pageWidth - leftMargin - leastMargin;
    double height = pageHeight - topMargin - leastMargin;
    // A foot line takes the page's last rows, with a blank row above them.
    double rows = static_cast<double>(page.lines.size()) + (foot.empty() ? 0 : 1 + static_cast<double>(foot.size()));
    double scale = 1;
    if (columns > 0) scale = std::min(scale, width / (static_cast<double>(columns) * font.advance * fontSize));
    if (rows > 0) scale = std::min(scale, height / (rows * linePitch));

    double size = fontSize * scale, pitch = linePitch * scale, advance = font.advance * size;
    cairo_set_font_size(cr, size);
    for (std::size_t j = 0; j < page.lines.size(); ++j)
        showLine(cr, font, page.lines[j], leftMargin, topMargin + static_cast<double>(j) * pitch + font.ascender * size,
                 advance);

    if (!foot.empty()) {
        // On the grid of the text, in its first column, and no wider than
        // the text: set smaller when it would be. A page without text
        // leaves it the width of the page.
        double x = leftMargin + static_cast<double>(text.first) * advance;
        double room = text.end > text.first ? static_cast<double>(text.end - text.first) * advance : width;
        std::size_t widest = 0;
        for (const std::string& row : foot) widest = std::max(widest, row.size());
        double footSize = std::min(size, room / (static_cast<double>(widest) * font.advance));
        double firstRow = std::floor(height / pitch + 1e-9) - static_cast<double>(foot.size());
        cairo_set_font_size(cr, footSize);
        for (std::size_t k = 0; k < foot.size(); ++k)
            showLine(cr, font, foot[k], x,
                     topMargin + (firstRow + static_cast<double>(k)) * pitch + font.ascender * size,
                     font.advance * footSize);
    }
    cairo_show_page(cr);
}

}  // namespace

double columnWidth() { return monospaceFont().advance * pdfLayout::fontSize; }

std::string renderPdf(const std::vector<PdfPage>& pages, const PdfInfo& info) {
    if (pages.empty()) fail("", "PDF ohne Seiten");
    const MonospaceFont& font = monospaceFont();
    std::string pdf;
    cairo_t* cr = beginPdf(pdf, pdfLayout::pageWidth, pdfLayout::pageHeight, info.title, info.creator);
    cairo_set_font_face(cr, font.face);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PdfPage& page : pages) showPage(cr, font, page);
    finishPdf(cr);
    return pdf;
}

}  // namespace tool
