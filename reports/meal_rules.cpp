#include "reports/meal_rules.h"

#include "parameters/parameter_set.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace reports {

using namespace real48;

// The factors are the six-byte values nearest to 0.3, 0.5, 0.8 and 1.0, so
// 0.3 and 0.8 lie a little above their decimal values; the hour bounds are
// exact.
const MealBracket mealBrackets[mealBracketCount] = {
    {{{0x83, 0, 0, 0, 0, 0x20}}, {{0x83, 0, 0, 0, 0, 0x60}}, {{0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}}},  //  5 -  7 h, 0.3
    {{{0x83, 0, 0, 0, 0, 0x60}}, {{0x84, 0, 0, 0, 0, 0x20}}, {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}}},  //  7 - 10 h, 0.5
    {{{0x84, 0, 0, 0, 0, 0x20}}, {{0x84, 0, 0, 0, 0, 0x40}}, {{0x80, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}},  // 10 - 12 h, 0.8
    {{{0x84, 0, 0, 0, 0, 0x40}}, {{0x00, 0, 0, 0, 0, 0x00}}, {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}}},  // 12 h and more, 1.0
};

namespace {

// The bracket of an absence, or -1 below five hours.
int bracketOf(const Real48& hours) {
    for (int b = 0; b < mealBracketCount; ++b) {
        bool last = b == mealBracketCount - 1;
        if (compare(hours, mealBrackets[b].lowerHours) >= 0 &&
            (last || compare(hours, mealBrackets[b].upperHours) < 0))
            return b;
    }
    return -1;
}

}  // namespace

MealLine computeErrandMeals(travel::Days days, const parameters::ParameterSet& allowances) {
    const Real48& allowance = allowances.errandAllowance;
    MealLine line{};
    // A Dienstgang of exactly five hours counts; there is no upper bound.
    for (const travel::TravelDay& day : days) {
        if (day.tripKind == travel::tripKind::errand && compare(day.hoursAbsent, mealBrackets[0].lowerHours) >= 0)
            ++line.days;
    }
    line.rate = allowance;
    line.amount = multiply(fromInteger(line.days), allowance);
    return line;
}

TripMeals computeTripMeals(travel::Days days, unsigned char tripKind, const parameters::ParameterSet& allowances) {
    const Real48& allowance =
        tripKind == travel::tripKind::oneDayTrip ? allowances.oneDayTripAllowance : allowances.multiDayTripAllowance;
    TripMeals meals{};
    for (const travel::TravelDay& day : days) {
        if (day.tripKind != tripKind) continue;
        int b = bracketOf(day.hoursAbsent);
        if (b >= 0) ++meals.lines[b].days;
    }
    for (int b = 0; b < mealBracketCount; ++b) {
        MealLine& line = meals.lines[b];
        // Count times factor first, that product times the allowance; the
        // rate on its own, so a bracket without days still shows its rate.
        line.amount = multiply(multiply(fromInteger(line.days), mealBrackets[b].factor), allowance);
        line.rate = multiply(mealBrackets[b].factor, allowance);
    }
    meals.total = add(add(add(meals.lines[0].amount, meals.lines[1].amount), meals.lines[2].amount),
                      meals.lines[3].amount);
    return meals;
}

Real48 grandTotal(const MealTotals& totals) {
    return add(add(totals.errandTotal, totals.oneDayTripTotal), totals.multiDayTripTotal);
}

MealLine computeErrandMeals() { return computeErrandMeals(travel::tableDays(), parameters::parameterSet); }

TripMeals computeTripMeals(unsigned char tripKind) {
    return computeTripMeals(travel::tableDays(), tripKind, parameters::parameterSet);
}

}  // namespace reports
