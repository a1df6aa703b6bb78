// The mileage cost table: kilometres per month and for the year, priced
// with the kilometre rate, on the screen below the cost title bar. The
// printed version is in reports/mileage_printout.h (included here for the
// report run, which takes both); the figures of both are in
// reports/mileage_figures.h, their lines in reports/mileage_lines.h.
#pragma once
#include "reports/mileage_printout.h"

namespace reports {

void showMileageCosts();

}  // namespace reports
