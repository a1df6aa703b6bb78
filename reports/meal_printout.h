// The printed meal allowance statement: one page of 53 lines written to
// the printout (reports/printout_sink.h).
#pragma once
#include "reports/meal_rules.h"

namespace reports {

// Prints the statement of the days, ended by a form feed.
void printMealAllowanceStatement(travel::Days days, const parameters::ParameterSet& parameters);
// Loads the year file again and prints the program's table so.
void printMealAllowanceStatement();

// Its parts: lines 1-10, 11-25 (R) or 26-40 (Z), and 41-53 with the form
// feed; each section stores its total into the run's totals.
void printErrandSection(travel::Days days, const parameters::ParameterSet& parameters, MealTotals& totals);
void printTripSection(travel::Days days, const parameters::ParameterSet& parameters, unsigned char tripKind,
                      MealTotals& totals);
void printMealSummary(const MealTotals& totals);

}  // namespace reports
