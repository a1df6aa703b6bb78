// The import's reading of a day table, whichever form it has.
#include <algorithm>

#include "tool/exchange/day_table.h"
#include "tool/text_conversion.h"

namespace tool {

std::string faultLine(const std::string& file, const InputFault& fault) {
    // What the file held is echoed with its control characters escaped.
    if (fault.day > 0) return shownText(file + ":Tag " + std::to_string(fault.day) + ": " + fault.message);
    if (fault.line > 0) return shownText(file + ":" + std::to_string(fault.line) + ": " + fault.message);
    return shownText(file + ": " + fault.message);
}

void countDayRow(ReadDays& result, int line, int day) {
    if (++result.dayRows == travel::travelDayCapacity + 1) result.firstBeyondCapacity = {line, "", day};
}

namespace {

// The line of a UTF-8 text's end, for a fault found there.
int lastLine(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

ReadDays readDayTable(std::string_view text) {
    // A table saved as "Unicode text" is UTF-16 with its byte-order mark
    // (and, from a spreadsheet, tab-separated): read as the UTF-8 it
    // stands for, from its first character.
    std::string decoded;
    if (hasUtf16Mark(text)) {
        std::size_t faultAt = 0;
        std::string cause;
        if (!utf8OfUtf16(text, decoded, faultAt, cause)) {
            ReadDays refused;
            refused.faults.push_back(
                {lastLine(decoded), "kein gültiges UTF-16: " + cause + " bei Byte " + std::to_string(faultAt + 1)});
            return refused;
        }
        text = decoded;
    }
    // JSON begins with "{", also behind a byte-order mark, which its parser
    // passes over.
    std::string_view body = text;
    if (body.starts_with(byteOrderMark)) body.remove_prefix(byteOrderMark.size());
    std::size_t first = body.find_first_not_of(" \t\r\n");
    bool json = first != std::string_view::npos && body[first] == '{';
    // What a German spreadsheet saves as plain CSV: Windows-1252, or
    // Latin-1, which is the same in its printable part. A file with a
    // byte-order mark said it is UTF-8, and JSON is UTF-8 by definition.
    std::string converted;
    bool windows1252 = !json && !text.starts_with(byteOrderMark) && !isUtf8(text);
    if (windows1252) converted = utf8OfWindows1252(text);
    ReadDays result = json ? readDaysJson(text) : readDaysCsv(windows1252 ? std::string_view(converted) : text);
    if (windows1252) result.notes.insert(result.notes.begin(), {0, "kein gültiges UTF-8; als Windows-1252 gelesen"});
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
