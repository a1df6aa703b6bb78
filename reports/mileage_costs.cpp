#include "reports/mileage_costs.h"

namespace reports {

// Not built yet: the menu key shows nothing of its own.
void showMileageCosts() {}
void printMileageCosts() {}

}  // namespace reports
