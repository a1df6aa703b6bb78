// The import's reading of a day table, whichever form it has.
#include <algorithm>

#include "tool/day_table.h"

namespace tool {

std::string faultLine(const std::string& file, const InputFault& fault) {
    if (fault.day > 0) return file + ":Tag " + std::to_string(fault.day) + ": " + fault.message;
    if (fault.line > 0) return file + ":" + std::to_string(fault.line) + ": " + fault.message;
    return file + ": " + fault.message;
}

void countDayRow(ReadDays& result, int line, int day) {
    if (++result.dayRows == travel::travelDayCapacity + 1) result.firstBeyondCapacity = {line, "", day};
}

ReadDays readDayTable(std::string_view text) {
    // JSON begins with "{", also behind a byte-order mark, which its parser
    // passes over.
    std::string_view body = text;
    if (body.starts_with(byteOrderMark)) body.remove_prefix(byteOrderMark.size());
    std::size_t first = body.find_first_not_of(" \t\r\n");
    bool json = first != std::string_view::npos && body[first] == '{';
    ReadDays result = json ? readDaysJson(text) : readDaysCsv(text);
    if (result.dayRows > travel::travelDayCapacity) {
        InputFault fault = result.firstBeyondCapacity;
        fault.message = "mehr als " + std::to_string(travel::travelDayCapacity) + " Reisetage (" +
                        std::to_string(result.dayRows) + ")";
        result.faults.push_back(fault);
    } else if (result.dayRows == 0 && result.faults.empty()) {
        result.faults.push_back({0, "keine Reisetage"});
    }
    // In the order of the file: faults of the whole file first.
    auto place = [](const InputFault& f) { return f.day > 0 ? f.day : f.line; };
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [&](const InputFault& a, const InputFault& b) { return place(a) < place(b); });
    return result;
}

}  // namespace tool
