// A PDF document made in memory with cairo, for every PDF of the companion:
// the pages are drawn on the context beginPdf gives, finishPdf ends the
// document. Metrics and outlines are unhinted, so that widths are the
// font's own and not rounded to device pixels (the monospace grid, the
// right-aligned figures).
#pragma once
#include <cairo.h>

#include <string>

namespace tool {

// A context drawing A4 (or any size, in points) pages into bytes, with the
// document's title and creator in its metadata. bytes must outlive it.
cairo_t* beginPdf(std::string& bytes, double width, double height, const std::string& title,
                  const std::string& creator);
// Ends the document and gives the context up; fails with the error line
// "PDF nicht erzeugt: CAUSE" when cairo failed anywhere on the way.
void finishPdf(cairo_t* cr);

}  // namespace tool
