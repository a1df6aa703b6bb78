// The printed mileage cost table: one page of 27 lines written to the
// printout (reports/printout_sink.h). Its figures are in
// reports/mileage_figures.h, its lines in reports/mileage_lines.h.
#pragma once

namespace reports {

// Loads the year file again and prints the table, ended by a form feed.
void printMileageCosts();

}  // namespace reports
