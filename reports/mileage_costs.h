// The mileage cost table: kilometres per month and for the year, priced
// with the kilometre rate.
#pragma once

namespace reports {

void showMileageCosts();
void printMileageCosts();

}  // namespace reports
