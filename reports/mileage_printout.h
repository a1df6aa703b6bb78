// The printed mileage cost table: one page of 27 lines written to the
// printout (reports/printout_sink.h). Its figures are in
// reports/mileage_figures.h, its lines in reports/mileage_lines.h.
#pragma once
#include "parameters/parameter_set.h"
#include "travel/year_file.h"

namespace reports {

// Prints the table of the days, ended by a form feed.
void printMileageCosts(travel::Days days, const parameters::ParameterSet& parameters);
// Loads the year file again and prints the program's table so.
void printMileageCosts();

}  // namespace reports
