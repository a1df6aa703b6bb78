#include "travel/editor_layout.h"

#include "console/console.h"
#include "ground/number_text.h"
#include "travel/trip_kinds.h"

namespace travel {

using namespace console;

namespace {
const unsigned char blank = ' ';
}  // namespace

void blankArea(const ValueArea& area, int blanks) {
    moveCursor(area.column, area.row);
    writeText(Text{nullptr, 0}, blanks);
}

void blankArea(const ValueArea& area) { blankArea(area, area.blanks); }

void writeCount(const ValueArea& area, std::int16_t value) {
    moveCursor(area.column, area.row);
    writeText(formatInteger(value, 4));
    writeText(blank);
}

void writeDate(const ShortString<8>& date) {
    moveCursor(dateArea.column, dateArea.row);
    writeText(blank);
    writeText(date.text());
    writeText(blank);
}

void writeHours(const Real48& hours) {
    moveCursor(hoursArea.column, hoursArea.row);
    writeText(formatReal(hours, 6, 2));
    writeText(blank);
}

void writeTripKind(unsigned char tripKind) {
    moveCursor(tripKindArea.column, tripKindArea.row);
    writeText(tripKindText(tripKind));
}

}  // namespace travel
