// The logbook on the screen: one line per travel day, 13 days to a page,
// each page under its own header. The printed version is in
// reports/logbook_printout.h (included here for the report run, which
// takes both), the lines of both in reports/logbook_lines.h.
#pragma once
#include "reports/logbook_printout.h"

namespace reports {

// Adds 1 to the screen's page number and draws the page header with it.
void showLogbookPageHeader();

void showLogbook();

}  // namespace reports
