#include "tool/exchange/json_values.h"

#include <charconv>

#include "tool/journal/seal.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"

namespace tool {

Json decimalJson(const std::string& text) {
    // from_chars, not strtod: the locale's decimal mark plays no part.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Json parametersJson(const parameters::ParameterSet& p) {
    Json j = Json::object();
    j["travelYear"] = utf8Of(p.travelYear.text());
    j["userName"] = utf8Of(p.userName.text());
    j["errandAllowance"] = decimalJson(fullDecimalText(p.errandAllowance));
    j["oneDayTripAllowance"] = decimalJson(fullDecimalText(p.oneDayTripAllowance));
    j["multiDayTripAllowance"] = decimalJson(fullDecimalText(p.multiDayTripAllowance));
    j["kilometerRate"] = decimalJson(fullDecimalText(p.kilometerRate));
    return j;
}

Json exportHead(const parameters::ParameterSet& parameters) {
    Json j = Json::object();
    j["yearFile"] = yearFileNameText();
    j["parameters"] = parametersJson(parameters);
    // The head of the year's change journal, when there is one: what a
    // printout's seal shows, so that the figures can be tied to the state
    // they were made from. The import passes over it.
    if (std::optional<JournalSeal> seal = sealOfTravelYear()) {
        // A journal that cannot be read fails the export: unlike a page's
        // foot, the head has no way to say "not checked".
        if (!seal->checked) throw ToolError(seal->cause);
        // The name through the program's table, as every name the
        // companion shows: a travel year may hold an umlaut.
        j["journal"] = {{"file", journalFileNameText()},
                        {"entries", seal->check.entryCount},
                        {"lastEntry", seal->check.lastEntryHash},
                        {"inOrder", seal->check.inOrder}};
    }
    return j;
}

std::string jsonText(const Json& document) { return document.dump(2) + "\n"; }

}  // namespace tool
