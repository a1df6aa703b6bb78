// The mileage cost table: kilometres per month and for the year, priced
// with the kilometre rate, on the screen below the cost title bar and on
// the printer as one page of 27 lines. Its figures are in
// reports/mileage_figures.h, its lines in reports/mileage_lines.h.
#pragma once

namespace reports {

void showMileageCosts();
void printMileageCosts();

}  // namespace reports
