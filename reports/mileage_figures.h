// The figures of the mileage cost table: kilometres per month and for the
// year from the loaded travel days, and their amounts at the kilometre
// rate. The table's screen and printed versions (reports/mileage_costs.h)
// and the companion's export show the same figures.
#pragma once
#include <cstdint>

#include "ground/cp437.h"
#include "ground/real48.h"
#include "travel/year_file.h"

namespace reports {

// Sums of dayKilometers, index 1 (January) to 12 (December), and of the
// year. They are signed 32-bit so that neither a long year (a 16-bit sum
// would wrap at 65535) nor a foreign file's negative values give a false
// figure: 365 days of any 16-bit value stay inside the range.
struct KilometerSums {
    std::int32_t month[13];
    std::int32_t year;
};

// The sums of the days; a day whose date names no month counts in none.
KilometerSums sumMonthKilometers(travel::Days days);

// The program's sums of its table, as the mileage cost screen and
// printout show them.
extern std::int32_t monthKilometers[13];
extern std::int32_t yearKilometers;

// "Januar" to "Dezember" for 1 to 12.
Text monthName(int month);

// The month 1 to 12 that a date's month characters (the 4th and 5th)
// name; 0 when they are none of "01" to "12" or the date is shorter.
int monthOfDate(Text date);

// The amount of a cost line: the kilometres times the rate.
Real48 mileageAmount(std::int32_t kilometers, const Real48& kilometerRate);
// The same at the kilometerRate of the parameter set.
Real48 mileageAmount(std::int32_t kilometers);

// Fills monthKilometers and yearKilometers from days 1 to dayCount.
void sumMonthKilometers();

}  // namespace reports
