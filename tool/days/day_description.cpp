#include "tool/days/day_description.h"

#include <cstring>
#include <vector>

#include "tool/text_conversion.h"

namespace tool {

using travel::TravelDay;

namespace {

std::string shownText(Text text) { return text.length == 0 ? "(leer)" : utf8Of(text); }

std::string hours(const Real48& value) { return decimalText(value, 2); }

std::string number(long long n) { return std::to_string(n); }

}  // namespace

std::string describeChange(const TravelDay& before, const TravelDay& after) {
    std::vector<std::string> parts;
    auto field = [&parts](const char* name, const std::string& a, const std::string& b) {
        if (a != b) parts.push_back(std::string(name) + " " + a + " → " + b);
    };
    field("Datum", shownText(before.date.text()), shownText(after.date.text()));
    field("Reiseziel", shownText(before.destination.text()), shownText(after.destination.text()));
    if (before.dayKilometers != after.dayKilometers)
        field("Tageskilometer", number(before.dayKilometers), number(after.dayKilometers));
    if (std::memcmp(before.hoursAbsent.bytes, after.hoursAbsent.bytes, sizeof before.hoursAbsent.bytes) != 0)
        field("Abwesend Std", hours(before.hoursAbsent), hours(after.hoursAbsent));
    if (before.tripKind != after.tripKind) field("Reise-Art", utf8Of(before.tripKind), utf8Of(after.tripKind));
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::string describeChangedRecord(const TravelDay& before, const TravelDay& after) {
    std::string fields = describeChange(before, after);
    return fields.empty() ? "Bytes ohne Bedeutung (hinter einem Text) geändert" : fields;
}

std::string describeDay(const TravelDay& day) {
    return "Datum " + shownText(day.date.text()) + ", Reiseziel " + shownText(day.destination.text()) +
           ", Tageskilometer " + number(day.dayKilometers) + ", Abwesend Std " + hours(day.hoursAbsent) +
           ", Reise-Art " + utf8Of(day.tripKind);
}

}  // namespace tool
