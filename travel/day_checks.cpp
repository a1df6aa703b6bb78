#include "travel/day_checks.h"

#include "ground/calendar.h"
#include "ground/number_text.h"
#include "travel/entry_limits.h"
#include "travel/trip_kinds.h"

namespace travel {

namespace {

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

void appendTwoDigits(TextBuffer<8>& out, int value) {
    out.append(static_cast<unsigned char>('0' + value / 10 % 10));
    out.append(static_cast<unsigned char>('0' + value % 10));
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

StoredDate readStoredDate(Text date, DateParts& parts) {
    Text yearText;
    if (date.length > entryLimits::dateTyped || !splitDate(date, parts, yearText)) return StoredDate::badForm;
    if (parseInteger(yearText).errorPosition != 0 || !isValidDate(parts)) return StoredDate::outOfRange;
    return StoredDate::valid;
}

bool isValidDate(const DateParts& d) {
    if (d.year < entryLimits::firstYear || d.year > entryLimits::lastYear || d.month < 1 || d.month > 12)
        return false;
    return d.day >= 1 && d.day <= calendar::daysInMonth(d.year, d.month);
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

bool isValidDayKilometers(std::int32_t kilometers) {
    return kilometers >= entryLimits::fewestKilometers && kilometers <= entryLimits::mostKilometers;
}

bool parseDayKilometers(Text text, std::int16_t& kilometers) {
    ParsedInteger p = parseInteger(text);
    if (p.errorPosition != 0 || !isValidDayKilometers(p.value)) return false;
    kilometers = static_cast<std::int16_t>(p.value);
    return true;
}

bool destinationFits(Text destination) { return destination.length <= entryLimits::destinationCharacters; }

bool isShortAbsence(const Real48& hoursAbsent) {
    static const Real48 fiveHours = real48::fromInteger(5);
    return real48::compare(hoursAbsent, fiveHours) < 0;
}

bool tripKindFitsHours(unsigned char tripKind, const Real48& hoursAbsent) {
    if (isShortAbsence(hoursAbsent)) return tripKind == tripKind::otherJourney;
    return isTypedTripKind(tripKind);
}

}  // namespace travel
