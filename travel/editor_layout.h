// The places of the travel-day editor's screen in the work window: the value
// areas, where the editor shows a day and the field entry types it, and the
// message row. The editor and the field entry both write through here.
#pragma once
#include <cstdint>

#include "ground/real48.h"
#include "ground/short_string.h"

namespace travel {

struct ValueArea {
    int column, row, blanks;
};

// Where showCurrentDay blanks and writes the values; the new-day form
// blanks the same areas, the destination narrower.
constexpr ValueArea currentDayArea{24, 3, 5};
constexpr ValueArea dayCountArea{55, 3, 5};
constexpr ValueArea dateArea{19, 5, 10};
constexpr ValueArea kilometerArea{60, 5, 5};
constexpr ValueArea destinationArea{19, 7, 40};
constexpr ValueArea hoursArea{19, 9, 7};
constexpr ValueArea tripKindArea{52, 9, 22};
constexpr int newDayDestinationBlanks = 30;

// A field is typed one column to the right of its area's first column,
// on the blank that the shown value begins with.
constexpr int typingColumn(const ValueArea& area) { return area.column + 1; }

// Row 11 of the work window: the error messages and the confirmation
// question stand at its column 1.
constexpr int messageRow = 11;

// Blanks the area with its own number of blanks, or with the given one.
void blankArea(const ValueArea& area);
void blankArea(const ValueArea& area, int blanks);

// The values as they stand in their areas, each written from the area's
// first column. A count (the current day, the day count, the kilometres)
// is right-aligned in 4 columns with a blank behind it; the date has a
// blank on either side; the hours have 2 decimals in 6 columns and a
// blank; the trip kind is its tripKindText.
void writeCount(const ValueArea& area, std::int16_t value);
void writeDate(const ShortString<8>& date);
void writeHours(const Real48& hours);
void writeTripKind(unsigned char tripKind);

}  // namespace travel
