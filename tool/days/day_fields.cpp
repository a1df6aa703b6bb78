#include "tool/days/day_fields.h"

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// yyyy-mm-dd or yyyy/mm/dd, one or two digits of month and day: false
// when the text has not that form.
bool readYearFirst(std::string_view t, travel::DateParts& parts) {
    if (t.size() < 8 || !(t[4] == '-' || t[4] == '/')) return false;
    const char separator = t[4];
    auto number = [](std::string_view digits, std::int32_t& value) {
        if (digits.empty() || digits.size() > 4) return false;
        value = 0;
        for (char c : digits) {
            if (!isDigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    std::size_t second = t.find(separator, 5);
    if (second == std::string_view::npos) return false;
    std::string_view month = t.substr(5, second - 5), day = t.substr(second + 1);
    return number(t.substr(0, 4), parts.year) && month.size() <= 2 && day.size() <= 2 &&
           number(month, parts.month) && number(day, parts.day);
}

}  // namespace

DateReading readDate(Text date, travel::DateParts& parts) {
    switch (travel::readStoredDate(date, parts)) {
        case travel::StoredDate::valid: return DateReading::valid;
        case travel::StoredDate::badForm: return DateReading::badForm;
        case travel::StoredDate::outOfRange: break;
    }
    return DateReading::outOfRange;
}

DateReading readImportedDate(std::string_view date, travel::DateParts& parts) {
    if (!date.empty() && (date.front() == ' ' || date.back() == ' ')) return DateReading::blanks;
    if (readYearFirst(date, parts)) return travel::isValidDate(parts) ? DateReading::valid : DateReading::outOfRange;
    // Day first, as the date entry reads it; every character of that form
    // is ASCII.
    Text text{reinterpret_cast<const unsigned char*>(date.data()), static_cast<int>(date.size())};
    Text yearText;
    if (date.size() > std::size_t{limits::dateTyped} || !travel::parseDate(text, parts, yearText))
        return DateReading::badForm;
    if (yearText.length == 0) return DateReading::yearMissing;
    if (parseInteger(yearText).errorPosition != 0) return DateReading::badForm;
    return travel::isValidDate(parts) ? DateReading::valid : DateReading::outOfRange;
}

std::string dateFault(const std::string& column, const std::string& date, DateReading reading) {
    std::string named = column + " " + quoted(date);
    switch (reading) {
        case DateReading::badForm: return named + " nicht in der Form Tag.Monat.Jahr oder Jahr-Monat-Tag";
        case DateReading::yearMissing: return named + " ohne Jahr: Tag.Monat.Jahr, das Jahr zwei- oder vierstellig";
        case DateReading::blanks: return named + " mit Leerzeichen am Anfang oder Ende";
        case DateReading::outOfRange:
            return named + " liegt nicht zwischen dem 1.1." + std::to_string(limits::firstYear) + " und dem 31.12." +
                   std::to_string(limits::lastYear);
        case DateReading::valid: break;
    }
    return "";
}

unsigned char tripKindNamed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, last - first + 1);
    for (const travel::TripKindTexts& kind : travel::tripKinds) {
        std::string name = withoutBlanks(kind.displayText);
        bool same = name.size() == text.size();
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = codepage::upperCase(static_cast<unsigned char>(name[i])) ==
                   codepage::upperCase(static_cast<unsigned char>(text[i]));
        if (same) return kind.code;
    }
    return 0;
}

std::string tripKindTexts() {
    std::string list;
    for (int i = 0; i < travel::tripKindCount; ++i)
        list += (i == 0 ? "" : i + 1 == travel::tripKindCount ? " oder " : ", ") +
                withoutBlanks(travel::tripKinds[i].displayText);
    return list;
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
    if (in.date.empty()) {
        faults.push_back(std::string(in.dateColumn) + " fehlt");
    } else if (!cp437Of(in.date, bytes, cause)) {
        faults.push_back(std::string(in.dateColumn) + ": " + cause);
    } else {
        DateReading reading = readImportedDate(in.date, parts);
        if (reading == DateReading::valid) day.date.assign(travel::storedDateText(parts).text());
        else faults.push_back(dateFault(in.dateColumn, in.date, reading));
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

    // The hours with a decimal point, as the hours entry reads them; a
    // comma stands for it too, whatever the file's dialect: no number of
    // hours has a thousands separator.
    std::string hours = in.hours;
    for (char& c : hours)
        if (c == ',') c = '.';
    bool hoursValid = hours.size() <= std::size_t{limits::hoursTyped} && cp437Of(hours, bytes, cause) &&
                      travel::parseHours(textOf(bytes), day.hoursAbsent);
    if (!hoursValid)
        faults.push_back("Stunden " + quoted(in.hours) + ": über 0 bis 24" + in.decimalMark +
                         "98, höchstens zwei Nachkommastellen");

    // A kind that could not be told from the file was said to be missing
    // where it was looked for.
    if (in.kindTold) return false;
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
