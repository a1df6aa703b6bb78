// The meal allowance rules: which travel days count, in which bracket of
// absence hours each one falls, and how the counts are priced with the
// three allowances of the parameter set. Computes and writes nothing else.
#pragma once
#include <cstdint>

#include "ground/real48.h"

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

// All three read days 1 to dayCount and the allowances as they stand in
// memory. Amounts stay unrounded; a product or sum beyond the six-byte
// range ends the program with the floating-point overflow error.
MealLine computeErrandMeals();
// tripKind is travel::tripKind::oneDayTrip (priced with
// oneDayTripAllowance) or multiDayTrip (multiDayTripAllowance).
TripMeals computeTripMeals(unsigned char tripKind);
Real48 grandTotal(const MealTotals& totals);

}  // namespace reports
