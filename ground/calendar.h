// The Gregorian calendar, for the dates of travel days and the times of
// journal entries.
#pragma once

namespace calendar {

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days of month 1 to 12 of the year.
constexpr int daysInMonth(int year, int month) {
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

}  // namespace calendar
