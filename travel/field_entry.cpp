#include "travel/field_entry.h"

#include "parameters/parameter_set.h"
#include "ground/console.h"
#include "ground/number_text.h"
#include "travel/editor_layout.h"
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
const Text noText{nullptr, 0};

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

std::int32_t wholeNumber(Text t) {
    ParsedInteger p = parseInteger(t);
    return p.errorPosition == 0 ? p.value : 0;
}

// One or two characters before the first point: the number before it and
// the text behind it.
bool splitAtPoint(Text t, std::int32_t& number, Text& rest) {
    int point = 0;
    while (point < t.length && t.bytes[point] != '.') ++point;
    if (point >= t.length || (point != 1 && point != 2)) return false;
    number = wholeNumber(Text{t.bytes, point});
    rest = Text{t.bytes + point + 1, t.length - point - 1};
    return true;
}

bool splitDate(Text t, DateParts& parts, Text& yearText) {
    Text rest;
    if (!splitAtPoint(t, parts.day, rest)) return false;
    if (!splitAtPoint(rest, parts.month, yearText)) return false;
    parts.year = wholeNumber(yearText);
    if (parts.year >= 80 && parts.year <= 99) parts.year += 1900;
    else if (parts.year >= 0 && parts.year <= 30) parts.year += 2000;
    return true;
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

void appendTwoDigits(TextBuffer<8>& out, int value) {
    out.append(static_cast<unsigned char>('0' + value / 10 % 10));
    out.append(static_cast<unsigned char>('0' + value % 10));
}

int monthLength(int month, int year) {
    switch (month) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: return year % 4 == 0 ? 29 : 28;
        default: return 31;
    }
}

}  // namespace

bool parseHours(Text t, Real48& value) {
    if (t.length <= 2) {
        ParsedInteger whole = parseInteger(t);
        if (whole.errorPosition != 0 || whole.value < 0 || whole.value > 24) return false;
        value = real48::fromInteger(whole.value);
    } else {
        int point = 0;
        while (point < t.length && t.bytes[point] != '.') ++point;
        if (point >= t.length) return false;
        Text fraction{t.bytes + point + 1, t.length - point - 1};
        ParsedInteger whole = parseInteger(Text{t.bytes, point});
        ParsedInteger part = parseInteger(fraction);
        if (whole.errorPosition != 0 || whole.value < 0 || whole.value > 24) return false;
        if (part.errorPosition != 0 || part.value < 0 || part.value > 98) return false;
        if (fraction.length < 1 || fraction.length > 2) return false;
        Real48 scale = real48::fromLongDouble(fraction.length == 1 ? 0.1L : 0.01L);
        value = real48::add(real48::fromInteger(whole.value),
                            real48::multiply(real48::fromInteger(part.value), scale));
    }
    return !real48::isZero(value);
}

bool parseDate(Text text, DateParts& parts) {
    Text yearText;
    return splitDate(text, parts, yearText);
}

bool parseDate(Text text, DateParts& parts, Text& yearText) { return splitDate(text, parts, yearText); }

bool isValidDate(const DateParts& d) {
    if (d.year < 1980 || d.year > 2030 || d.month < 1 || d.month > 12) return false;
    return d.day >= 1 && d.day <= monthLength(d.month, d.year);
}

Text tripKindText(unsigned char tripKind) {
    switch (tripKind) {
        case 'G': return cp437(" Dienstgang           ");
        case 'R': return cp437(" Eintagesdienstreise  ");
        case 'Z': return cp437(" Mehrtagesdienstreise ");
        case 'S': return cp437(" sonst. berufl. Fahrt ");
        default: return noText;
    }
}

TextBuffer<8> storedDateText(const DateParts& parts) {
    TextBuffer<8> date;
    appendTwoDigits(date, parts.day);
    date.append('.');
    appendTwoDigits(date, parts.month);
    date.append('.');
    appendTwoDigits(date, parts.year % 100);
    return date;
}

bool isValidDayKilometers(std::int32_t kilometers) { return kilometers >= 1 && kilometers <= 999; }

bool parseDayKilometers(Text text, std::int16_t& kilometers) {
    ParsedInteger p = parseInteger(text);
    if (p.errorPosition != 0 || !isValidDayKilometers(p.value)) return false;
    kilometers = static_cast<std::int16_t>(p.value);
    return true;
}

// The field holds 40 characters, a destination at most 39.
bool destinationFits(Text destination) { return destination.length <= 39; }

bool isShortAbsence(const Real48& hoursAbsent) {
    static const Real48 fiveHours = real48::fromInteger(5);
    return real48::compare(hoursAbsent, fiveHours) < 0;
}

bool tripKindFitsHours(unsigned char tripKind, const Real48& hoursAbsent) {
    if (isShortAbsence(hoursAbsent)) return tripKind == 'S';
    return tripKind == 'G' || tripKind == 'R' || tripKind == 'Z';
}

void enterDate() {
    for (;;) {
        InputLine line = typeField(dateArea);
        Text typed = taken(line, 10);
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
        if (!splitDate(dateText, parts, yearText)) {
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
        Text typed = taken(line, 5);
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
        Text typed = taken(line, 40);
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
        Text typed = taken(line, 5);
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
        workDay.tripKind = 'S';
    } else {
        for (;;) {
            InputLine line = typeField(tripKindArea);
            Text typed = taken(line, 1);
            if (typed.length == 0) break;
            int kind = upperCase(typed.bytes[0]);
            if (kind == 'G' || kind == 'R' || kind == 'Z') {
                workDay.tripKind = static_cast<unsigned char>(kind);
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
