#include "travel/field_entry.h"

#include "console/console.h"
#include "ground/number_text.h"
#include "parameters/parameter_set.h"
#include "travel/day_checks.h"
#include "travel/editor_layout.h"
#include "travel/entry_limits.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace travel {

using namespace console;

namespace {

const Text formMessage = cp437("Datum in der Form Tag.Monat. eingeben ! ");
const Text rangeMessage = cp437("Datum muß zwischen dem 1.1.1980 und dem 31.12.2030 liegen !");
const Text kilometerMessage = cp437(" Eingabefehler ! Bitte wiederholen ! ");
const Text destinationMessage = cp437(" Reiseziel zu lang ! Bitte wiederholen ! ");
const Text wrongEntryMessage = cp437(" Falsche Eingabe ! Bitte wiederholen ! ");
const Text confirmationQuestion = cp437(" Soll Reisetag so übernommen werden ? J / N : ");

// What a refusal blanks before the field is typed anew: from the typing
// column, but the hours from their area's first column, each with a width
// of its own.
constexpr ValueArea dateRefusal{typingColumn(dateArea), dateArea.row, 9};
constexpr ValueArea kilometerRefusal{typingColumn(kilometerArea), kilometerArea.row, 5};
constexpr ValueArea destinationRefusal{typingColumn(destinationArea), destinationArea.row, 41};
constexpr ValueArea hoursRefusal{hoursArea.column, hoursArea.row, 7};
constexpr ValueArea tripKindRefusal{typingColumn(tripKindArea), tripKindArea.row, 7};

// Moves to the field's typing place and reads a line there.
InputLine typeField(const ValueArea& area) {
    moveCursor(typingColumn(area), area.row);
    return readLine();
}

// Of a typed line only the first so many characters count.
Text taken(const InputLine& line, int characters) {
    return Text{line.bytes, line.length < characters ? line.length : characters};
}

void blankMessageRow() {
    moveCursor(1, messageRow);
    clearToLineEnd();
}

// The message with the bell; after any key the field's input area and the
// message row are blank again for the next try.
void refuse(Text message, const ValueArea& blanked) {
    blankMessageRow();
    writeText(message);
    writeText(codepage::bellCharacter);
    waitForAnyKey();
    blankArea(blanked);
    blankMessageRow();
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The two year digits of the travel year (characters 3 and 4), which the
// date entry appends to the typed day and month. A travel year without
// them (not four characters, or not ending in digits) gives none: a date
// then needs its year typed as a number, instead of an empty or foreign
// year text silently standing for 2000.
bool travelYearDigits(unsigned char& first, unsigned char& second) {
    const auto& year = parameters::parameterSet.travelYear;
    if (year.size() != 4 || !isDigit(year.at(2)) || !isDigit(year.at(3))) return false;
    first = year.at(2);
    second = year.at(3);
    return true;
}

}  // namespace

void enterDate() {
    for (;;) {
        InputLine line = typeField(dateArea);
        Text typed = taken(line, entryLimits::dateTyped);
        if (typed.length == 0) break;
        unsigned char first, second;
        bool withYearDigits = travelYearDigits(first, second);
        TextBuffer<10> dateText;  // cuts what does not fit
        dateText.append(typed);
        if (withYearDigits) {
            dateText.append(first);
            dateText.append(second);
        }
        DateParts parts;
        Text yearText;
        if (!parseDate(dateText, parts, yearText)) {
            refuse(formMessage, dateRefusal);
            continue;
        }
        bool yearTyped = parseInteger(yearText).errorPosition == 0;
        if (!isValidDate(parts) || (!withYearDigits && !yearTyped)) {
            refuse(rangeMessage, dateRefusal);
            continue;
        }
        workDay.date.assign(storedDateText(parts).text());
        break;
    }
    writeDate(workDay.date);
}

void enterDayKilometers() {
    for (;;) {
        InputLine line = typeField(kilometerArea);
        Text typed = taken(line, entryLimits::kilometersTyped);
        if (typed.length == 0) break;
        std::int16_t kilometers;
        if (parseDayKilometers(typed, kilometers)) {
            workDay.dayKilometers = kilometers;
            break;
        }
        refuse(kilometerMessage, kilometerRefusal);
    }
    writeCount(kilometerArea, workDay.dayKilometers);
}

void enterDestination() {
    for (;;) {
        InputLine line = typeField(destinationArea);
        Text typed = taken(line, entryLimits::destinationTyped);
        if (!destinationFits(typed)) {
            refuse(destinationMessage, destinationRefusal);
            continue;
        }
        if (typed.length > 0) workDay.destination.assign(typed);
        break;
    }
    // Unlike the editor, no blank behind the destination.
    blankArea(destinationArea);
    moveCursor(destinationArea.column, destinationArea.row);
    writeText(static_cast<unsigned char>(' '));
    writeText(workDay.destination.text());
}

void enterHoursAbsent() {
    for (;;) {
        InputLine line = typeField(hoursArea);
        Text typed = taken(line, entryLimits::hoursTyped);
        if (typed.length == 0) break;
        Real48 value;
        if (parseHours(typed, value)) {
            workDay.hoursAbsent = value;
            break;
        }
        refuse(wrongEntryMessage, hoursRefusal);
    }
    writeHours(workDay.hoursAbsent);
}

void enterTripKind() {
    if (isShortAbsence(workDay.hoursAbsent)) {
        workDay.tripKind = tripKind::otherJourney;
    } else {
        for (;;) {
            InputLine line = typeField(tripKindArea);
            Text typed = taken(line, entryLimits::tripKindTyped);
            if (typed.length == 0) break;
            unsigned char kind = typedTripKind(typed.bytes[0]);
            if (isTypedTripKind(kind)) {
                workDay.tripKind = kind;
                break;
            }
            refuse(wrongEntryMessage, tripKindRefusal);
        }
    }
    writeTripKind(workDay.tripKind);
}

void enterTravelDay() {
    selectColours(inputColours);
    writeCount(currentDayArea, currentDay);
    writeCount(dayCountArea, dayCount);
    for (;;) {
        enterDate();
        enterDayKilometers();
        enterDestination();
        enterHoursAbsent();
        enterTripKind();
        int answer;
        do {
            blankMessageRow();
            writeText(confirmationQuestion);
            answer = readUpperKey();
        } while (answer != 'J' && answer != 'N');
        blankMessageRow();
        if (answer == 'J') break;
    }
    selectColours(plainColours);
}

}  // namespace travel
