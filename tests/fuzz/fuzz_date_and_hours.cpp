// The date and hours entries: an accepted date is a real calendar day from
// 1.1.1980 to 31.12.2030 written in the form the entry reads; accepted
// hours lie above 0 and at most at 24.98 and are what was typed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ground/number_text.h"
#include "ground/real48.h"
#include "travel/day_checks.h"

namespace {

bool leapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

void checkDate(const std::uint8_t* data, std::size_t size) {
    Text text{data, static_cast<int>(size)};
    travel::DateParts parts{};
    bool parsed = travel::parseDate(text, parts);
    // The form: one or two characters, a point, one or two, a point.
    const char* point = static_cast<const char*>(std::memchr(data, '.', size));
    bool formOk = point && (point - reinterpret_cast<const char*>(data) == 1 || point - reinterpret_cast<const char*>(data) == 2);
    if (formOk) {
        std::size_t rest = size - static_cast<std::size_t>(point + 1 - reinterpret_cast<const char*>(data));
        const char* second = static_cast<const char*>(std::memchr(point + 1, '.', rest));
        formOk = second && (second - point - 1 == 1 || second - point - 1 == 2);
    }
    if (parsed != formOk) std::abort();
    if (!parsed || !travel::isValidDate(parts)) return;
    // A valid date is a real day in range by an independent calendar.
    if (parts.year < 1980 || parts.year > 2030 || parts.month < 1 || parts.month > 12) std::abort();
    if (parts.day < 1 || parts.day > daysIn(parts.month, parts.year)) std::abort();
    // Written as the entry stores it, it reads back as the same day.
    char stored[16];
    std::snprintf(stored, sizeof stored, "%02d.%02d.%02d", parts.day, parts.month, parts.year % 100);
    travel::DateParts again{};
    if (!travel::parseDate(Text{reinterpret_cast<const unsigned char*>(stored), 8}, again)) std::abort();
    if (again.day != parts.day || again.month != parts.month || again.year != parts.year) std::abort();
}

void checkHours(const std::uint8_t* data, std::size_t size) {
    if (size > 5) return;  // the entry takes at most 5 characters
    Real48 value;
    if (!travel::parseHours(Text{data, static_cast<int>(size)}, value)) return;
    long double hours = real48::toLongDouble(value);
    if (!(hours > 0 && hours < 24.985L)) std::abort();
    // Whole hours and tenths or hundredths, nothing finer.
    long double hundredths = hours * 100;
    if (std::fabs(hundredths - std::nearbyint(hundredths)) > 1e-6L) std::abort();
    // Three to five characters need a point with one or two behind it.
    std::string typed(reinterpret_cast<const char*>(data), size);
    std::size_t point = typed.find('.');
    if (size > 2 && (point == std::string::npos || size - point - 1 < 1 || size - point - 1 > 2)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 10) return 0;
    checkDate(data, size);
    checkHours(data, size);
    return 0;
}
