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

Text monthName(int month) { return monthNames[month - 1]; }

// Kilometres times the rate in six-byte arithmetic, priced for each line
// when it is written.
Real48 mileageAmount(std::int32_t kilometers) {
    return real48::multiply(real48::fromInteger(kilometers), parameters::parameterSet.kilometerRate);
}

int monthOfDate(Text date) {
    // Only characters the date holds count; the bytes behind its length
    // carry no meaning.
    if (date.length < 5) return 0;
    unsigned char tens = date.bytes[3], ones = date.bytes[4];
    if (tens == '0' && ones >= '1' && ones <= '9') return ones - '0';
    if (tens == '1' && ones >= '0' && ones <= '2') return 10 + (ones - '0');
    return 0;
}

void sumMonthKilometers() {
    for (int m = 1; m <= 12; ++m) monthKilometers[m] = 0;
    for (int i = 1; i <= travel::dayCount; ++i) {
        const travel::TravelDay& day = travel::travelDays.day[i];
        int month = monthOfDate(day.date.text());
        if (month != 0) monthKilometers[month] += day.dayKilometers;
    }
    yearKilometers = 0;
    for (int m = 1; m <= 12; ++m) yearKilometers += monthKilometers[m];
}

}  // namespace reports
