// The meal allowance statement on the screen: four pages (errands,
// one-day trips, multi-day trips, summary). The printed version is in
// reports/meal_printout.h (included here for the report run, which takes
// both); the parts both write alike are in reports/meal_parts.h.
#pragma once
#include <cstdint>

#include "reports/meal_printout.h"
#include "reports/meal_rules.h"

namespace reports {

// Entered with the year file loaded, returns with the summary page on the
// screen.
void showMealAllowanceStatement();

namespace mealStatement {
// The screen version's page counter: 0 when a run starts, 1 to 4 on its
// pages. The logbook keeps page counters of its own, one for the screen
// and one for the printed version.
extern std::int16_t pageNumber;
}  // namespace mealStatement

// The screen pages; each part stores its total into the run's totals.
void showMealPageHeader();
void showErrandPage(MealTotals& totals);
void showTripPage(unsigned char tripKind, MealTotals& totals);
void showMealSummaryPage(const MealTotals& totals);

}  // namespace reports
