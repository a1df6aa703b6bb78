// The two pairs of fields that say one thing twice, Datum and ISO-Datum,
// Art and Reiseart: the CSV and the JSON import read them the same way.
#pragma once
#include <string>
#include <vector>

#include "tool/days/day_fields.h"

namespace tool {

// The date from Datum or ISO-Datum (empty: not given): the one given, and
// where both are, the faults of ISO-Datum (Datum's are found when the day
// is built) and whether they name the same day.
void takeDate(const std::string& date, const std::string& iso, DayInput& input, std::vector<std::string>& faults);

// The kind from Art or Reiseart in the same way: the letter, or the kind
// the text names, and where both are given they must agree.
void takeKind(const std::string& letter, const std::string& text, DayInput& input, std::vector<std::string>& faults);

}  // namespace tool
