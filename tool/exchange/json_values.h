// The pieces that every JSON export shares.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "parameters/parameter_set.h"

namespace tool {

using Json = nlohmann::ordered_json;  // members in the order they are written

// A decimal text (digits, "-", ".") as a JSON number.
Json decimalJson(const std::string& text);
// The parameter set: travelYear, userName, errandAllowance,
// oneDayTripAllowance, multiDayTripAllowance, kilometerRate.
Json parametersJson(const parameters::ParameterSet& parameters);
// The head every JSON export begins with: yearFile (of the selected
// year), the parameters and, while the year has a change journal, journal
// (file, entries, lastEntry, inOrder).
Json exportHead(const parameters::ParameterSet& parameters);
// The document as text: two blanks of indent, a line end at the end.
std::string jsonText(const Json& document);

}  // namespace tool
