// The pieces that every JSON export shares.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace tool {

using Json = nlohmann::ordered_json;  // members in the order they are written

// A decimal text (digits, "-", ".") as a JSON number.
Json decimalJson(const std::string& text);
// The parameter set: travelYear, userName, errandAllowance,
// oneDayTripAllowance, multiDayTripAllowance, kilometerRate.
Json parametersJson();
// The head every JSON export begins with: yearFile, parameters and, while
// the year has a change journal, journal (file, entries, lastEntry, inOrder).
Json exportHead();
// The document as text: two blanks of indent, a line end at the end.
std::string jsonText(const Json& document);

}  // namespace tool
