/*
 * Adds up the kilometres of the travel days by month and prices them at the kilometre rate. The
 * month comes from the characters of each day's date. The version of sumMonthKilometers without
 * arguments copies the result into the shared sums, so it has to run before those are read.
 */
#include "reports/mileage_figures.h"

#include "parameters/parameter_set.h"
#include "travel/year_file.h"

namespace reports {

std::int32_t monthKilometers[13];
std::int32_t yearKilometers;

namespace {

const Text monthNames[12] = {
    cp437("Januar"),  cp437("Februar"), cp437("März"),      cp437("April"),
    cp437("Mai"),     cp437("Juni"),    cp437("Juli"),      cp437("August"),
    cp437("September"), cp437("Oktober"), cp437("November"), cp437("Dezember"),
};

}  // namespace

// month must be 1 to 12, as it is used as a subscript without a test.
Text monthName(int month) { return monthNames[month - 1]; }

// Kilometres times the rate in six-byte arithmetic, priced for each line
// when it is written.
Real48 mileageAmount(std::int32_t kilometers, const Real48& kilometerRate) {
    return real48::multiply(real48::fromInteger(kilometers), kilometerRate);
}

Real48 mileageAmount(std::int32_t kilometers) {
    return mileageAmount(kilometers, parameters::parameterSet.kilometerRate);
}

int monthOfDate(Text date) {
    // Only characters the date holds count; the bytes behind its length
    // carry no meaning.
    if (date.length < 5) return 0;
    // "14.03." gives '0' and '3', so 3; "00" and "13" match neither test and give 0.
    unsigned char tens = date.bytes[3], ones = date.bytes[4];
    if (tens == '0' && ones >= '1' && ones <= '9') return ones - '0';
    if (tens == '1' && ones >= '0' && ones <= '2') return 10 + (ones - '0');
    return 0;
}

KilometerSums sumMonthKilometers(travel::Days days) {
    KilometerSums sums{};
    for (const travel::TravelDay& day : days) {
        int month = monthOfDate(day.date.text());
        if (month != 0) sums.month[month] += day.dayKilometers;
    }
    // The year is added up from the months, so it equals their sum and also leaves out days
    // without a readable month.
    for (int m = 1; m <= 12; ++m) sums.year += sums.month[m];
    return sums;
}

void sumMonthKilometers() {
    KilometerSums sums = sumMonthKilometers(travel::tableDays());
    for (int m = 1; m <= 12; ++m) monthKilometers[m] = sums.month[m];
    yearKilometers = sums.year;
}

}  // namespace reports
