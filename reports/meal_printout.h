// The printed meal allowance statement: one page of 53 lines written to
// the printout (reports/printout_sink.h).
#pragma once
#include "reports/meal_rules.h"

namespace reports {

// Loads the year file again and prints the statement, ended by a form
// feed.
void printMealAllowanceStatement();

// Its parts: lines 1-10, 11-25 (R) or 26-40 (Z), and 41-53 with the form
// feed; each section stores its total into the run's totals.
void printErrandSection(MealTotals& totals);
void printTripSection(unsigned char tripKind, MealTotals& totals);
void printMealSummary(const MealTotals& totals);

}  // namespace reports
