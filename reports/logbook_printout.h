// The printed logbook: 55 days to a page, each page under its own header,
// written to the printout (reports/printout_sink.h). The lines are built in
// reports/logbook_lines.h.
#pragma once
#include "parameters/parameter_set.h"
#include "travel/year_file.h"

namespace reports {

// Adds 1 to the printed page number and prints the page header with it.
void printLogbookPageHeader(const parameters::ParameterSet& parameters);
// Prints every day, the last page ended by a rule and each page by a form
// feed.
void printLogbook(travel::Days days, const parameters::ParameterSet& parameters);
// Loads the year file again and prints the program's table so.
void printLogbook();

}  // namespace reports
