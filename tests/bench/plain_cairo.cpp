// The peer of `korvane-tool print --pdf`: a small program linking nothing
// but cairo, fontconfig, FreeType and the C library that sets a printer
// file's pages (split at form feeds, lines at CR LF, CP437) into an A4 PDF
// in DejaVu Sans Mono, 10 points on a 12-point pitch, each line as text
// with its glyphs on the grid, as the companion does.
//
//   korvane_plain_cairo PRINTERFILE PDF
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ground/cp437.h"

namespace {

int encode(char* out, char32_t c) {
    if (c < 0x80) return out[0] = static_cast<char>(c), 1;
    if (c < 0x800) return out[0] = static_cast<char>(0xC0 | c >> 6), out[1] = static_cast<char>(0x80 | (c & 0x3F)), 2;
    out[0] = static_cast<char>(0xE0 | c >> 12);
    out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    static char bytes[1 << 20];
    std::size_t size = std::fread(bytes, 1, sizeof bytes, in);
    std::fclose(in);

    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return 1;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face)) return 1;

    const double mm = 72.0 / 25.4, left = 20 * mm, top = 20 * mm;
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 10);
    cairo_text_extents_t m;
    cairo_text_extents(cr, "M", &m);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);

    static char utf8[4096];
    static cairo_glyph_t glyphs[512];
    int row = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && bytes[i] != '\n' && bytes[i] != '\f') continue;
        if (i == size && start == size) break;  // nothing after the last line end
        std::size_t end = i > start && bytes[i - 1] == '\r' ? i - 1 : i;
        int length = 0;
        for (std::size_t k = start; k < end; ++k)
            length += encode(utf8 + length, codepage::table[static_cast<unsigned char>(bytes[k])]);
        if (length > 0) {
            cairo_glyph_t* shaped = glyphs;
            int count = 512;
            cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8, length, &shaped, &count, nullptr, nullptr, nullptr);
            for (int g = 0; g < count; ++g) {
                shaped[g].x = left + g * m.x_advance;
                shaped[g].y = top + row * 12;
            }
            cairo_show_glyphs(cr, shaped, count);
            if (shaped != glyphs) cairo_glyph_free(shaped);
        }
        ++row;
        if (i < size && bytes[i] == '\f') {
            cairo_show_page(cr);
            row = 0;
        }
        start = i + 1;
    }
    if (row > 0) cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    int status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
