// The meal allowance rules: counting per trip kind and absence bracket,
// pricing with the allowances, totals.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "parameters/parameter_set.h"
#include "reports/meal_rules.h"
#include "ground/number_text.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using namespace reports;
using Bytes = std::array<unsigned char, 6>;

Bytes bytesOf(const Real48& r) {
    Bytes b;
    std::memcpy(b.data(), r.bytes, 6);
    return b;
}

// A figure as the statement writes it: two decimals, no width.
std::string written(const Real48& r) {
    NumberText t = formatReal(r, 0, 2);
    return std::string(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length));
}

Real48 real(long double v) { return real48::fromLongDouble(v); }

class MealRules : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        parameters::parameterSet = parameters::defaultParameters();  // 3.00, 35.00, 46.00 DM
    }
    static void addDay(unsigned char kind, long double hours) {
        travel::TravelDay& day = travel::travelDays.day[++travel::dayCount];
        day.date.assign(cp437("02.03.89"));
        day.dayKilometers = 12;
        day.destination.assign(cp437("Amt"));
        day.tripKind = kind;
        day.hoursAbsent = real(hours);
    }
};

// The six bytes of the value nearest to the fraction p/q (0 < p/q < 2),
// worked out here in whole numbers: p/q = s * 2^(e-39) with a significand
// s of 40 bits, rounded to the nearest (no fraction of these ties).
Bytes nearestSixByteValue(std::uint64_t p, std::uint64_t q) {
    int e = 0;
    // From here on 1 <= p/q < 2, the value times 2^-e.
    while (p < q) p *= 2, --e;
    // p/q * 2^39, rounded: half of 2 * p/q * 2^39 plus one, cut.
    std::uint64_t significand = (p * (std::uint64_t{1} << 40) / q + 1) / 2;
    if (significand == std::uint64_t{1} << 40) significand /= 2, ++e;
    Bytes b{static_cast<unsigned char>(129 + e)};
    for (int i = 1; i <= 5; ++i, significand >>= 8) b[i] = static_cast<unsigned char>(significand & 0xFF);
    b[5] &= 0x7F;  // the hidden one's place holds the sign, positive
    return b;
}

TEST_F(MealRules, BracketTableHoldsTheNearestFactorsAndExactBounds) {
    const Bytes factors[mealBracketCount] = {
        nearestSixByteValue(3, 10),
        nearestSixByteValue(1, 2),
        nearestSixByteValue(4, 5),
        nearestSixByteValue(1, 1),
    };
    // The worked values check the helper itself.
    EXPECT_EQ(factors[1], (Bytes{0x80, 0, 0, 0, 0, 0}));
    EXPECT_EQ(factors[3], (Bytes{0x81, 0, 0, 0, 0, 0}));
    const long double lower[mealBracketCount] = {5, 7, 10, 12};
    for (int b = 0; b < mealBracketCount; ++b) {
        EXPECT_EQ(bytesOf(mealBrackets[b].factor), factors[b]) << "bracket " << b + 1;
        EXPECT_EQ(real48::toLongDouble(mealBrackets[b].lowerHours), lower[b]) << "bracket " << b + 1;
        if (b + 1 < mealBracketCount) {
            EXPECT_EQ(real48::toLongDouble(mealBrackets[b].upperHours), lower[b + 1]) << "bracket " << b + 1;
        }
    }
    // The factors are the nearest six-byte values, a little above 0.3 and 0.8.
    EXPECT_GT(real48::toLongDouble(mealBrackets[0].factor), 0.3L);
    EXPECT_GT(real48::toLongDouble(mealBrackets[2].factor), 0.8L);
}

TEST_F(MealRules, WorkedExample) {
    addDay('G', 5.0);
    addDay('G', 8.0);
    addDay('G', 14.0);
    addDay('R', 5.0);
    addDay('R', 6.5);
    addDay('R', 7.0);
    addDay('R', 12.0);
    addDay('Z', 10.0);
    addDay('Z', 24.0);
    addDay('S', 10.0);

    MealLine errands = computeErrandMeals();
    EXPECT_EQ(errands.days, 3);
    EXPECT_EQ(written(errands.rate), "3.00");
    EXPECT_EQ(written(errands.amount), "9.00");

    struct Expected {
        int days;
        const char* rate;
        const char* amount;
    };
    const Expected oneDay[4] = {{2, "10.50", "21.00"}, {1, "17.50", "17.50"}, {0, "28.00", "0.00"}, {1, "35.00", "35.00"}};
    const Expected multiDay[4] = {{0, "13.80", "0.00"}, {0, "23.00", "0.00"}, {1, "36.80", "36.80"}, {1, "46.00", "46.00"}};
    TripMeals r = computeTripMeals('R');
    TripMeals z = computeTripMeals('Z');
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(r.lines[b].days, oneDay[b].days) << "R bracket " << b + 1;
        EXPECT_EQ(written(r.lines[b].rate), oneDay[b].rate) << "R bracket " << b + 1;
        EXPECT_EQ(written(r.lines[b].amount), oneDay[b].amount) << "R bracket " << b + 1;
        EXPECT_EQ(z.lines[b].days, multiDay[b].days) << "Z bracket " << b + 1;
        EXPECT_EQ(written(z.lines[b].rate), multiDay[b].rate) << "Z bracket " << b + 1;
        EXPECT_EQ(written(z.lines[b].amount), multiDay[b].amount) << "Z bracket " << b + 1;
    }
    EXPECT_EQ(written(r.total), "73.50");
    EXPECT_EQ(written(z.total), "82.80");
    EXPECT_EQ(written(grandTotal(MealTotals{errands.amount, r.total, z.total})), "165.30");

    // Reading the rules changes nothing.
    EXPECT_EQ(travel::dayCount, 10);
    EXPECT_EQ(travel::travelDays.day[10].tripKind, 'S');
}

// Where one day of a kind and its hours counts: the errand count, or the
// bracket (1-4) of the one-day and multi-day trips; 0 is nowhere.
TEST_F(MealRules, BoundsOfTheBrackets) {
    struct Case {
        unsigned char kind;
        long double hours;
        int errands;
        int bracket;
    } cases[] = {
        {'G', 4.99L, 0, 0}, {'G', 5.0L, 1, 0},  {'G', 14.0L, 1, 0}, {'G', 24.5L, 1, 0},
        {'R', 4.5L, 0, 0},  {'R', 4.99L, 0, 0}, {'R', 5.0L, 0, 1},  {'R', 6.99L, 0, 1},
        {'R', 7.0L, 0, 2},  {'R', 9.99L, 0, 2}, {'R', 10.0L, 0, 3}, {'R', 11.99L, 0, 3},
        {'R', 12.0L, 0, 4}, {'R', 24.0L, 0, 4}, {'Z', 4.5L, 0, 0},  {'Z', 5.0L, 0, 1},
        {'Z', 7.0L, 0, 2},  {'Z', 10.0L, 0, 3}, {'Z', 12.0L, 0, 4},
        // Kinds are compared with the capital letters exactly.
        {'S', 12.0L, 0, 0}, {'g', 8.0L, 0, 0},  {'r', 8.0L, 0, 0},  {'z', 8.0L, 0, 0},
        {' ', 8.0L, 0, 0},
    };
    for (const Case& c : cases) {
        travel::dayCount = 0;
        addDay(c.kind, c.hours);
        std::string what = std::string(1, static_cast<char>(c.kind)) + " " + std::to_string(static_cast<double>(c.hours));
        EXPECT_EQ(computeErrandMeals().days, c.errands) << what;
        for (unsigned char kind : {'R', 'Z'}) {
            TripMeals m = computeTripMeals(kind);
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(m.lines[b].days, kind == c.kind && c.bracket == b + 1 ? 1 : 0)
                    << what << ", " << kind << " bracket " << b + 1;
        }
    }
}

// Without any counted day (an empty table included) every count and
// amount is 0, while the rates still come from the allowances.
TEST_F(MealRules, NoCountedDayKeepsTheRates) {
    for (bool empty : {true, false}) {
        travel::dayCount = 0;
        if (!empty) addDay('S', 1.0);
        MealLine errands = computeErrandMeals();
        EXPECT_EQ(errands.days, 0);
        EXPECT_EQ(written(errands.rate), "3.00");
        EXPECT_TRUE(real48::isZero(errands.amount));
        TripMeals r = computeTripMeals('R');
        TripMeals z = computeTripMeals('Z');
        const char* oneDayRates[4] = {"10.50", "17.50", "28.00", "35.00"};
        const char* multiDayRates[4] = {"13.80", "23.00", "36.80", "46.00"};
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(r.lines[b].days, 0);
            EXPECT_EQ(z.lines[b].days, 0);
            EXPECT_EQ(written(r.lines[b].rate), oneDayRates[b]);
            EXPECT_EQ(written(z.lines[b].rate), multiDayRates[b]);
            EXPECT_TRUE(real48::isZero(r.lines[b].amount));
            EXPECT_TRUE(real48::isZero(z.lines[b].amount));
        }
        EXPECT_TRUE(real48::isZero(r.total));
        EXPECT_TRUE(real48::isZero(z.total));
        EXPECT_TRUE(real48::isZero(grandTotal(MealTotals{errands.amount, r.total, z.total})));
    }
}

TEST_F(MealRules, ZeroAllowanceEmptiesOnlyItsSection) {
    addDay('G', 6.0);
    addDay('R', 8.0);
    addDay('Z', 13.0);
    parameters::parameterSet.oneDayTripAllowance = Real48{};
    TripMeals r = computeTripMeals('R');
    EXPECT_EQ(r.lines[1].days, 1);
    EXPECT_EQ(written(r.lines[1].rate), "0.00");
    EXPECT_EQ(written(r.total), "0.00");
    EXPECT_EQ(written(computeErrandMeals().amount), "3.00");
    EXPECT_EQ(written(computeTripMeals('Z').total), "46.00");
}

// The count is multiplied by the factor first and that product by the
// allowance. With 10.15 DM the exact amount of three days in bracket 1 is
// 9.135 DM, where the two orders write different Pfennig.
TEST_F(MealRules, AmountIsCountTimesFactorThenTimesAllowance) {
    parameters::parameterSet.oneDayTripAllowance = real(10.15L);
    for (int i = 0; i < 3; ++i) addDay('R', 6.0);
    const Real48& factor = mealBrackets[0].factor;
    const Real48& allowance = parameters::parameterSet.oneDayTripAllowance;
    Real48 countFirst = real48::multiply(real48::multiply(real48::fromInteger(3), factor), allowance);
    Real48 otherOrder = real48::multiply(real48::fromInteger(3), real48::multiply(factor, allowance));
    ASSERT_NE(written(countFirst), written(otherOrder));  // the case tells the orders apart

    TripMeals r = computeTripMeals('R');
    EXPECT_EQ(bytesOf(r.lines[0].amount), bytesOf(countFirst));
    EXPECT_EQ(written(r.lines[0].amount), "9.13");
    // The rate is the factor times the allowance on its own.
    EXPECT_EQ(bytesOf(r.lines[0].rate), bytesOf(real48::multiply(factor, allowance)));
    // Totals add the unrounded amounts.
    EXPECT_EQ(bytesOf(r.total), bytesOf(countFirst));
}

}  // namespace
