#include "tool/day_fields.h"

#include "ground/number_text.h"
#include "tool/text_conversion.h"
#include "travel/entry_limits.h"
#include "travel/trip_kinds.h"

namespace tool {

namespace {

namespace limits = travel::entryLimits;

// YYYY-MM-DD of a valid date.
std::string isoDate(const travel::DateParts& d) {
    auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}

std::string withoutBlanks(Text t) {
    std::string s = utf8Of(t);
    std::size_t first = s.find_first_not_of(' '), last = s.find_last_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

std::string quoted(const std::string& s) { return "„" + s + "“"; }

}  // namespace

DateReading readDate(Text date, travel::DateParts& parts) {
    Text yearText;
    if (date.length > limits::dateTyped || !travel::parseDate(date, parts, yearText))
        return DateReading::badForm;
    if (parseInteger(yearText).errorPosition != 0 || !travel::isValidDate(parts)) return DateReading::outOfRange;
    return DateReading::valid;
}

// A zero exponent is zero, whatever the other bytes of the hours hold; any
// other value has one form only.
std::string dayMeaning(const travel::TravelDay& d) {
    std::string key;
    Text date = d.date.text(), destination = d.destination.text();
    key.push_back(static_cast<char>(date.length));
    key.append(reinterpret_cast<const char*>(date.bytes), static_cast<std::size_t>(date.length));
    key.push_back(static_cast<char>(destination.length));
    key.append(reinterpret_cast<const char*>(destination.bytes), static_cast<std::size_t>(destination.length));
    std::int16_t kilometers = d.dayKilometers;
    key.append(reinterpret_cast<const char*>(&kilometers), sizeof kilometers);
    key.push_back(static_cast<char>(d.tripKind));
    if (real48::isZero(d.hoursAbsent)) key.append(6, '\0');
    else key.append(reinterpret_cast<const char*>(d.hoursAbsent.bytes), 6);
    return key;
}

DayFields dayFields(const travel::TravelDay& day) {
    DayFields f;
    f.date = utf8Of(day.date.text());
    travel::DateParts parts;
    if (readDate(day.date.text(), parts) == DateReading::valid) f.isoDate = isoDate(parts);
    f.kilometers = day.dayKilometers;
    f.destination = utf8Of(day.destination.text());
    f.tripKind = utf8Of(day.tripKind);
    f.tripKindText = withoutBlanks(travel::tripKindText(day.tripKind));
    f.hours = decimalText(day.hoursAbsent, 2);
    return f;
}

bool isKnownTripKind(unsigned char kind) { return travel::findTripKind(kind) != nullptr; }

std::string kindHoursMismatch(unsigned char kind, const Real48& hours, char decimalMark) {
    if (travel::tripKindFitsHours(kind, hours)) return "";
    std::string shown = decimalText(hours, 2, decimalMark);
    if (travel::isShortAbsence(hours))
        return "Art " + utf8Of(kind) + " bei " + shown + " Stunden: unter 5 Stunden ist die Art S";
    return "Art S bei " + shown + " Stunden: ab 5 Stunden G, R oder Z";
}

bool buildTravelDay(const DayInput& in, travel::TravelDay& day, std::vector<std::string>& faults) {
    std::size_t faultsBefore = faults.size();
    day = travel::TravelDay{};
    std::string bytes, cause;

    travel::DateParts parts;
    if (!cp437Of(in.date, bytes, cause)) {
        faults.push_back("Datum: " + cause);
    } else {
        switch (readDate(textOf(bytes), parts)) {
            case DateReading::badForm:
                faults.push_back("Datum " + quoted(in.date) + " nicht in der Form Tag.Monat.Jahr");
                break;
            case DateReading::outOfRange:
                faults.push_back("Datum " + quoted(in.date) + " liegt nicht zwischen dem 1.1." +
                                 std::to_string(limits::firstYear) + " und dem 31.12." +
                                 std::to_string(limits::lastYear));
                break;
            case DateReading::valid: day.date.assign(travel::storedDateText(parts).text()); break;
        }
    }

    std::int16_t kilometers;  // the record's field is packed: no reference to it
    if (in.kilometers.size() > std::size_t{limits::kilometersTyped} || !cp437Of(in.kilometers, bytes, cause) ||
        !travel::parseDayKilometers(textOf(bytes), kilometers))
        faults.push_back("Kilometer " + quoted(in.kilometers) + ": eine ganze Zahl von " +
                         std::to_string(limits::fewestKilometers) + " bis " + std::to_string(limits::mostKilometers));
    else day.dayKilometers = kilometers;

    if (!cp437Of(in.destination, bytes, cause)) {
        faults.push_back("Reiseziel: " + cause);
    } else if (bytes.empty()) {
        faults.push_back("Reiseziel fehlt");
    } else if (!travel::destinationFits(textOf(bytes))) {
        faults.push_back("Reiseziel zu lang: " + std::to_string(bytes.size()) + " Zeichen, höchstens " +
                         std::to_string(limits::destinationCharacters));
    } else {
        day.destination.assign(textOf(bytes));
    }

    // The hours with a decimal point, as the hours entry reads them.
    std::string hours = in.hours;
    for (char& c : hours)
        if (c == in.decimalMark) c = '.';
    bool hoursValid = hours.size() <= std::size_t{limits::hoursTyped} && cp437Of(hours, bytes, cause) &&
                      travel::parseHours(textOf(bytes), day.hoursAbsent);
    if (!hoursValid)
        faults.push_back("Stunden " + quoted(in.hours) + ": über 0 bis 24" + in.decimalMark +
                         "98, höchstens zwei Nachkommastellen");

    if (!cp437Of(in.tripKind, bytes, cause) || bytes.size() != 1) {
        faults.push_back("Art " + quoted(in.tripKind) + ": ein Buchstabe G, R, Z oder S");
    } else {
        unsigned char kind = travel::typedTripKind(static_cast<unsigned char>(bytes[0]));
        if (!isKnownTripKind(kind)) {
            faults.push_back("Art " + quoted(in.tripKind) + " unbekannt: G, R, Z oder S");
        } else if (hoursValid) {
            std::string mismatch = kindHoursMismatch(kind, day.hoursAbsent, in.decimalMark);
            if (!mismatch.empty()) faults.push_back(mismatch);
        }
        day.tripKind = kind;
    }
    return faults.size() == faultsBefore;
}

}  // namespace tool
