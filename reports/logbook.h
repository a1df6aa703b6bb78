// The logbook: one line per travel day, on the screen 13 days to a page and
// on the printer 55 days to a page, each page under its own header. The
// lines are built in reports/logbook_lines.h.
#pragma once

namespace reports {

// Each adds 1 to its own version's page number and draws or prints the
// page header with it.
void showLogbookPageHeader();
void printLogbookPageHeader();

void showLogbook();
void printLogbook();

}  // namespace reports
