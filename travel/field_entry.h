// The checked entry of the five fields of a travel day into workDay, and
// the question whether the day is taken over.
#pragma once
#include <cstdint>

#include "shell/cp437.h"
#include "shell/real48.h"

namespace travel {

// The parts of a typed date as parseInteger gives them.
struct DateParts {
    std::int32_t day, month, year;
};

// Types the five fields one after the other and asks whether the day is
// taken over; returns only after J, with workDay holding the day and
// plainColours set. Expects the editor screen drawn in the selected work
// window and workDay holding the template.
void enterTravelDay();

void enterDate();
void enterDayKilometers();
void enterDestination();
void enterHoursAbsent();
void enterTripKind();

// Day, point, month, point, year; one or two characters before each
// point. False when the text does not have that form. Together with
// isValidDate the check of a date as the date entry makes it; public for
// the companion command's import, which checks the dates it reads with
// these two.
bool parseDate(Text text, DateParts& parts);
// A real calendar day from 1.1.1980 to 31.12.2030.
bool isValidDate(const DateParts& parts);

// The hours as typed (at most 5 characters): h or hh, or h.m, hh.m, h.mm,
// hh.mm with tenths or hundredths by the number of fraction characters;
// from above 0 to 24.98. False for any other text.
bool parseHours(Text text, Real48& value);

// The 22-character display text of a trip kind; empty for a character
// other than G, R, Z and S.
Text tripKindText(unsigned char tripKind);

}  // namespace travel
