#include "tool/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

#include "ground/cp437.h"
#include "tool/font_face.h"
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
        if (font.glyph[code] == 0)
            fail(file, "kein Zeichen für den CP437-Code " + std::to_string(code));
    }
    font.face = cairo_ft_font_face_create_for_ft_face(face, 0);
    return font;
}

const MonospaceFont& monospaceFont() {
    static const MonospaceFont font = loadFont();
    return font;
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One line at its place on the grid: glyph k stands at x + k × advance.
// The UTF-8 text goes with the glyphs, one character per glyph, so that
// the PDF keeps the text as text.
void showLine(cairo_t* cr, const MonospaceFont& font, const std::string& line, double x, double baseline,
              double advance) {
    if (line.empty()) return;
    std::vector<cairo_glyph_t> glyphs(line.size());
    std::vector<cairo_text_cluster_t> clusters(line.size());
    std::string utf8;
    utf8.reserve(line.size() * 3);
    for (std::size_t k = 0; k < line.size(); ++k) {
        unsigned char code = static_cast<unsigned char>(line[k]);
        glyphs[k] = {font.glyph[code], x + static_cast<double>(k) * advance, baseline};
        char buffer[4];
        char* end = codepage::appendUtf8(buffer, code);
        utf8.append(buffer, end);
        clusters[k] = {static_cast<int>(end - buffer), 1};
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
}

void showPage(cairo_t* cr, const MonospaceFont& font, const PdfPage& page) {
    using namespace pdfLayout;
    bool hasFoot = !page.footLine.empty();
    std::size_t columns = 0;
    for (const std::string& line : page.lines) columns = std::max(columns, line.size());
    double width = pageWidth - leftMargin - leastMargin;
    double height = pageHeight - topMargin - leastMargin - (hasFoot ? linePitch : 0);
    double scale = 1;
    if (columns > 0) scale = std::min(scale, width / (static_cast<double>(columns) * font.advance * fontSize));
    if (!page.lines.empty()) scale = std::min(scale, height / (static_cast<double>(page.lines.size()) * linePitch));

    double size = fontSize * scale, pitch = linePitch * scale;
    cairo_set_font_size(cr, size);
    for (std::size_t j = 0; j < page.lines.size(); ++j)
        showLine(cr, font, page.lines[j], leftMargin, topMargin + static_cast<double>(j) * pitch + font.ascender * size,
                 font.advance * size);

    if (hasFoot) {
        // The foot line stands in the bottom margin, above its least height,
        // at the full size unless it is wider than the page allows.
        double footSize =
            std::min(fontSize, width / (static_cast<double>(page.footLine.size()) * font.advance));
        cairo_set_font_size(cr, footSize);
        showLine(cr, font, page.footLine, leftMargin, pageHeight - leastMargin - font.descender * footSize,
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
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendTo, &pdf, pdfLayout::pageWidth, pdfLayout::pageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font.face);
    // Unhinted outlines and metrics: the grid is the font's own advance,
    // not one rounded to device pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 0, 0, 0);

    for (const PdfPage& page : pages) showPage(cr, font, page);

    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) fail("", std::string("PDF nicht erzeugt: ") + cairo_status_to_string(status));
    return pdf;
}

}  // namespace tool

// For LeakSanitizer (the sanitizer and fuzz builds; otherwise never
// called): fontconfig 2.14 loses a few hundred bytes once while it parses
// its configuration, which is none of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
