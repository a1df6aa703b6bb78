#include "tool/journal_history.h"

#include <cstring>

#include "tool/text_conversion.h"
#include "travel/journal_line.h"

namespace tool {

using travel::TravelDay;
namespace journal = travel::journal;

namespace {

std::string shownText(Text text) { return text.length == 0 ? "(leer)" : utf8Of(text); }

std::string hours(const Real48& value) { return decimalText(value, 2); }

std::string number(long long n) { return std::to_string(n); }

// "1989-03-05T18:22:07Z" as "05.03.1989, 18:22:07 UTC".
std::string germanTime(const char* t) {
    std::string iso(t, journal::timeLength);
    return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4) + ", " + iso.substr(11, 8) + " UTC";
}

std::string kindText(const journal::Entry& e) {
    switch (e.kind) {
        case journal::EntryKind::start:
            return "Journal begonnen mit " + countText(e.dayCount, "Reisetag", "Reisetagen");
        case journal::EntryKind::created: return "Fahrtendatei angelegt";
        case journal::EntryKind::newDays: return "neue Reisetage";
        case journal::EntryKind::changedDays: return "Reisetage geändert";
        case journal::EntryKind::unchanged: return "ohne Änderung gespeichert";
        case journal::EntryKind::import: return "Fahrtendatei eingelesen (Import)";
    }
    return "";
}

}  // namespace

std::vector<std::string_view> journalLines(std::string_view journal) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < journal.size()) {
        std::size_t end = journal.find('\n', start);
        if (end == std::string_view::npos) end = journal.size();
        lines.push_back(journal.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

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

std::vector<std::string> journalHistory(std::string_view journalText) {
    std::vector<std::string> out;
    std::vector<std::string_view> lines = journalLines(journalText);
    bool cut = !journalText.empty() && journalText.back() != '\n';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string lineName = "Zeile " + number(static_cast<long long>(i + 1));
        if (cut && i + 1 == lines.size()) {
            out.push_back(lineName + ": abgeschnitten");
            continue;
        }
        journal::Entry e;
        if (const char* problem = journal::parseEntry(lines[i].data(), lines[i].size(), e)) {
            out.push_back(lineName + ": kein lesbarer Eintrag (" + problem + ")");
            continue;
        }
        out.push_back("Eintrag " + number(e.number) + " vom " + germanTime(e.time) + " (" +
                      std::string(e.writer, static_cast<std::size_t>(e.writerLength)) + "): " + kindText(e));
        journal::ChangeCursor cursor = journal::changesOf(e);
        journal::DayChange c;
        while (journal::nextChange(cursor, c)) {
            std::string day = "  Tag " + number(c.day);
            if (!c.hasBefore) {
                bool start = e.kind == journal::EntryKind::start;
                out.push_back(day + (start ? ": " : " neu: ") + describeDay(c.after));
            } else if (!c.hasAfter) {
                out.push_back(day + " entfernt: " + describeDay(c.before));
            } else {
                out.push_back(day + ": " + describeChangedRecord(c.before, c.after));
            }
        }
    }
    return out;
}

}  // namespace tool
