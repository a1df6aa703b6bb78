#include "tool/exchange/day_field_pairs.h"

#include "travel/trip_kinds.h"

namespace tool {

namespace {

std::string quotedName(const std::string& name) { return "„" + name + "“"; }

}  // namespace

void takeDate(const std::string& date, const std::string& iso, DayInput& input, std::vector<std::string>& faults) {
    if (date.empty() && !iso.empty()) {
        input.date = iso;
        input.dateColumn = "ISO-Datum";
        return;
    }
    input.date = date;
    if (date.empty() || iso.empty()) return;
    travel::DateParts fromDate, fromIso;
    DateReading isoReading = readImportedDate(iso, fromIso);
    if (isoReading != DateReading::valid) {
        faults.push_back(dateFault("ISO-Datum", iso, isoReading));
        return;
    }
    bool sameDay = readImportedDate(date, fromDate) != DateReading::valid ||
                   (fromDate.day == fromIso.day && fromDate.month == fromIso.month && fromDate.year == fromIso.year);
    if (!sameDay)
        faults.push_back("Datum " + quotedName(date) + " und ISO-Datum " + quotedName(iso) + " sind verschiedene Tage");
}

void takeKind(const std::string& letter, const std::string& text, DayInput& input, std::vector<std::string>& faults) {
    input.tripKind = letter;
    if (text.empty()) return;
    unsigned char named = tripKindNamed(text);
    if (named == 0) {
        faults.push_back("Reiseart " + quotedName(text) + " unbekannt: " + tripKindTexts());
        input.kindTold = letter.empty();
        return;
    }
    if (letter.empty()) {
        input.tripKind = std::string(1, static_cast<char>(named));
        return;
    }
    if (letter.size() == 1 && travel::typedTripKind(static_cast<unsigned char>(letter[0])) != named)
        faults.push_back("Art " + quotedName(letter) + " und Reiseart " + quotedName(text) + " widersprechen sich");
}

}  // namespace tool
