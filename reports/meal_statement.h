// The meal allowance statement: four screen pages (errands, one-day trips,
// multi-day trips, summary) and one printed page of 53 lines.
#pragma once
#include <cstdint>

#include "reports/meal_rules.h"

namespace reports {

// The screen version: entered with the year file loaded, returns with the
// summary page on the screen.
void showMealAllowanceStatement();
// The printed version: loads the year file again and prints the statement,
// ended by a form feed; writes nothing to the screen.
void printMealAllowanceStatement();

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

// The printed parts: lines 1-10, 11-25 (R) or 26-40 (Z), and 41-53 with
// the form feed.
void printErrandSection(MealTotals& totals);
void printTripSection(unsigned char tripKind, MealTotals& totals);
void printMealSummary(const MealTotals& totals);

}  // namespace reports
