// The checks of a travel day's fields, apart from their typing: the date
// as day, month and year, the kilometres, the destination's length, the
// hours of absence and the kind that fits them. The editor checks what is
// typed with these; the companion's import checks every day it reads.
#pragma once
#include <cstdint>

#include "ground/cp437.h"
#include "ground/real48.h"
#include "ground/text_buffer.h"

namespace travel {

// The parts of a typed date as parseInteger gives them.
struct DateParts {
    std::int32_t day, month, year;
};

// Day, point, month, point, year; one or two characters before each
// point. False when the text does not have that form. Together with
// isValidDate the check of a date as the date entry makes it.
bool parseDate(Text text, DateParts& parts);
// The same, giving also the text behind the second point (the year part).
bool parseDate(Text text, DateParts& parts, Text& yearText);
// A real calendar day from 1.1.1980 to 31.12.2030.
bool isValidDate(const DateParts& parts);
// A date as it is stored: dd.mm.yy, day and month with a leading zero.
TextBuffer<8> storedDateText(const DateParts& parts);

// What a record's date is: in the form of parseDate with its year given
// (an empty year part does not stand for 2000) and no longer than a date
// is typed, and then a real day from 1.1.1980 to 31.12.2030, or not.
enum class StoredDate { valid, badForm, outOfRange };
StoredDate readStoredDate(Text date, DateParts& parts);

// The hours as typed (at most 5 characters): h or hh, or h.m, hh.m, h.mm,
// hh.mm with tenths or hundredths by the number of fraction characters;
// from above 0 to 24.98. False for any other text.
bool parseHours(Text text, Real48& value);

// Kilometres of a day: from 1 to 999.
bool isValidDayKilometers(std::int32_t kilometers);
// The kilometres as typed: a whole number (parseInteger) from 1 to 999.
bool parseDayKilometers(Text text, std::int16_t& kilometers);
// A destination holds at most 39 characters, one fewer than its field.
bool destinationFits(Text destination);
// Below five hours the kind is S, set without a question; from five hours
// on it is G, R or Z.
bool isShortAbsence(const Real48& hoursAbsent);
// Whether a kind fits the hours by that rule.
bool tripKindFitsHours(unsigned char tripKind, const Real48& hoursAbsent);

}  // namespace travel
