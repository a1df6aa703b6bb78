// The change journal's history as German text, for `journal show` and the
// printed history, and the text of a day and of its changes that the
// journal's check (tool/journal_check.h) uses too. The line format is the
// program's (travel/journal_line.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "travel/year_file.h"

namespace tool {

// The lines of a journal's bytes, without their line ends; a last line
// without one (cut off) is a line too.
std::vector<std::string_view> journalLines(std::string_view journal);

// One block per entry: a line with its number, time, writer and kind, then
// one indented line per day that differs ("Tag 17: Reiseziel Köln → Bonn,
// Tageskilometer 120 → 102"). A line that is no entry gets a line saying so.
std::vector<std::string> journalHistory(std::string_view journal);

// The fields of a day that differ, as "Reiseziel Köln → Bonn, ...".
std::string describeChange(const travel::TravelDay& before, const travel::TravelDay& after);
// The same for two records known to differ: when no field does, the bytes
// that differ lie behind a text's end, and the text says so.
std::string describeChangedRecord(const travel::TravelDay& before, const travel::TravelDay& after);
// Every field of a day.
std::string describeDay(const travel::TravelDay& day);

}  // namespace tool
