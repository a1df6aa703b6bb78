#include "tool/days/year_check.h"

#include <cstring>
#include <unordered_map>

#include "ground/number_text.h"
#include "tool/days/day_fields.h"
#include "tool/text_conversion.h"
#include "travel/day_checks.h"
#include "travel/entry_limits.h"
#include "travel/year_file.h"

namespace tool {

namespace {

using travel::TravelDay;

bool dateBefore(const travel::DateParts& a, const travel::DateParts& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

}  // namespace

std::vector<std::string> checkYearFile(const std::string& bytes, const std::string& fileName,
                                       std::optional<int> travelYear) {
    std::vector<std::string> findings;
    std::size_t size = travel::travelDaySize;
    std::size_t count = bytes.size() / size;
    if (bytes.size() % size != 0)
        findings.push_back(fileName + ": " + std::to_string(bytes.size()) +
                           " Bytes, keine ganze Zahl von Sätzen zu 59 Bytes; korvane lädt die Datei nicht");
    if (count > static_cast<std::size_t>(travel::travelDayCapacity))
        findings.push_back(fileName + ": " + std::to_string(count) + " Reisetage, korvane lädt höchstens " +
                           std::to_string(travel::travelDayCapacity));
    if (count == 0) findings.push_back(fileName + ": enthält keinen Reisetag");

    std::vector<TravelDay> days(count);
    if (count > 0) std::memcpy(days.data(), bytes.data(), count * size);
    const std::string testDay = dayMeaning(travel::testDay());
    const Real48 noHours = real48::fromInteger(0), dayLength = real48::fromInteger(25);
    int year = travelYear.value_or(0);
    std::unordered_map<std::string, std::size_t> seen;  // a day's meaning, its first number
    travel::DateParts previous{};
    std::size_t previousDay = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TravelDay& day = days[i];
        std::string at = "Tag " + std::to_string(i + 1) + ": ";
        std::string meaning = dayMeaning(day);
        if (meaning == testDay) {
            findings.push_back(at + "der Testtag einer neuen Datei, noch unverändert (01.01.80, 0 km, Dateieröffnung)");
            continue;
        }
        // The texts of the fields only for a finding that shows them.
        auto date = [](const TravelDay& d) { return utf8Of(d.date.text()); };
        travel::DateParts parts;
        if (readDate(day.date.text(), parts) != DateReading::valid) {
            findings.push_back(at + "Datum „" + date(day) + "“ ist kein gültiges Datum");
        } else {
            if (year != 0 && parts.year != year)
                findings.push_back(at + "Datum " + date(day) + " liegt nicht im Reisejahr " + std::to_string(year));
            if (previousDay != 0 && dateBefore(parts, previous))
                findings.push_back(at + "Datum " + date(day) + " liegt vor dem von Tag " + std::to_string(previousDay) +
                                   " (" + date(days[previousDay - 1]) + ")");
            previous = parts;
            previousDay = i + 1;
        }
        if (!travel::isValidDayKilometers(day.dayKilometers))
            findings.push_back(at + std::to_string(day.dayKilometers) + " Kilometer, erlaubt sind " +
                               std::to_string(travel::entryLimits::fewestKilometers) + " bis " +
                               std::to_string(travel::entryLimits::mostKilometers));
        if (day.destination.size() == 0) findings.push_back(at + "Reiseziel ist leer");
        bool hoursInRange = real48::compare(day.hoursAbsent, noHours) > 0 &&
                            real48::compare(day.hoursAbsent, dayLength) < 0;
        if (!hoursInRange)
            findings.push_back(at + decimalText(day.hoursAbsent, 2, ',') +
                               " Stunden abwesend, erlaubt sind über 0 bis unter 25");
        if (!isKnownTripKind(day.tripKind)) {
            findings.push_back(at + "unbekannte Art „" + utf8Of(day.tripKind) + "“ (Code " +
                               std::to_string(day.tripKind) + ")");
        } else if (hoursInRange) {
            std::string mismatch = kindHoursMismatch(day.tripKind, day.hoursAbsent, ',');
            if (!mismatch.empty()) findings.push_back(at + mismatch);
        }
        auto [first, isNew] = seen.emplace(meaning, i + 1);
        if (!isNew) findings.push_back(at + "gleicht Tag " + std::to_string(first->second));
    }
    return findings;
}

std::string checkSummary(const std::string& fileName, int days, int findings) {
    std::string result = findings == 0 ? "keine Befunde" : countText(findings, "Befund", "Befunde");
    return fileName + ": " + countText(days, "Reisetag", "Reisetage") + " geprüft, " + result;
}

}  // namespace tool
