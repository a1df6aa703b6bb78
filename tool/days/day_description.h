// A travel day and the change of one in German words, for the journal's
// history (tool/journal/journal_history.h) and for the journal's check when it
// names a day of the year file changed outside the journal.
#pragma once
#include <string>

#include "travel/year_file.h"

namespace tool {

// The fields of a day that differ, as "Reiseziel Köln → Bonn, ...".
std::string describeChange(const travel::TravelDay& before, const travel::TravelDay& after);
// The same for two records known to differ: when no field does, the bytes
// that differ lie behind a text's end, and the text says so.
std::string describeChangedRecord(const travel::TravelDay& before, const travel::TravelDay& after);
// Every field of a day.
std::string describeDay(const travel::TravelDay& day);

}  // namespace tool
