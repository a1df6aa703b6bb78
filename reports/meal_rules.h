// The meal allowance rules: which travel days count, in which bracket of
// absence hours each one falls, and how the counts are priced with the
// three allowances of the parameter set. Computes and writes nothing else.
#pragma once
#include <cstdint>

#include "ground/real48.h"
#include "parameters/parameter_set.h"
#include "travel/year_file.h"

namespace reports {

// One bracket of absence hours of the two business-trip kinds. The lower
// bound belongs to the bracket, the upper bound to the next one; the last
// bracket has no upper bound (its upperHours is zero and never read).
struct MealBracket {
    Real48 lowerHours;
    Real48 upperHours;
    Real48 factor;  // share of the full daily allowance
};

constexpr int mealBracketCount = 4;
extern const MealBracket mealBrackets[mealBracketCount];

// The brackets in words, UTF-8, as the companion names them beside the
// figures (the printout has its own lines, reports/meal_lines.h); the
// errands count from five hours on, without an upper bound.
inline constexpr const char* mealBracketHours[mealBracketCount] = {
    "5 bis unter 7 Stunden", "7 bis unter 10 Stunden", "10 bis unter 12 Stunden", "ab 12 Stunden"};
inline constexpr const char* errandHours = "ab 5 Stunden";

// One priced line of the statement.
struct MealLine {
    std::int16_t days;  // counted days; the table holds at most 365
    Real48 rate;        // DM per counted day
    Real48 amount;      // DM
};

// The result for one business-trip kind: brackets 1 to 4 in table order.
struct TripMeals {
    MealLine lines[mealBracketCount];
    Real48 total;
};

// The three section totals of one run of a statement version.
struct MealTotals {
    Real48 errandTotal;
    Real48 oneDayTripTotal;
    Real48 multiDayTripTotal;
};

// The days counted and priced with the allowances of the parameters.
// Amounts stay unrounded; a product or sum beyond the six-byte range ends
// the program with the floating-point overflow error.
MealLine computeErrandMeals(travel::Days days, const parameters::ParameterSet& allowances);
// tripKind is travel::tripKind::oneDayTrip (priced with
// oneDayTripAllowance) or multiDayTrip (multiDayTripAllowance).
TripMeals computeTripMeals(travel::Days days, unsigned char tripKind, const parameters::ParameterSet& allowances);
Real48 grandTotal(const MealTotals& totals);

// The same for days 1 to dayCount of the program's table and the
// allowances of its parameter set.
MealLine computeErrandMeals();
TripMeals computeTripMeals(unsigned char tripKind);

}  // namespace reports
