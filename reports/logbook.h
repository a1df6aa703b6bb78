// The logbook on the screen: one line per travel day, 13 days to a page,
// each page under its own header. The printed version is in
// reports/logbook_printout.h (included here for the report run, which
// takes both), the lines of both in reports/logbook_lines.h.
#pragma once
#include "reports/logbook_printout.h"

namespace reports {

inline constexpr int daysPerScreenPage = 13;

// Draws page pageNumber (from 1): its header with the number and its days
// in the work window, which is left selected in the display colours.
void showLogbookPage(int pageNumber);

void showLogbook();

}  // namespace reports
