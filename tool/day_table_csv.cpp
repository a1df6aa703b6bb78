// The days as CSV: a header of the column names, then one row per day.
#include "tool/day_fields.h"
#include "tool/day_table.h"

namespace tool {

std::string daysCsv(const CsvDialect& dialect) {
    std::string out = csvStart(dialect);
    appendCsvRecord(out, dayColumns, dialect);
    for (int i = 1; i <= travel::dayCount; ++i) {
        DayFields f = dayFields(travel::travelDays.day[i]);
        for (char& c : f.hours)
            if (c == '.') c = dialect.decimalMark;
        appendCsvRecord(out,
                        {std::to_string(i), f.date, f.isoDate, std::to_string(f.kilometers), f.destination, f.tripKind,
                         f.tripKindText, f.hours},
                        dialect);
    }
    return out;
}

ReadDays readDaysCsv(std::string_view text) {
    ReadDays result;
    CsvDialect dialect = detectCsvDialect(text);
    std::vector<CsvRecord> records = readCsvRecords(text, dialect, result.faults);
    if (records.empty()) {
        if (result.faults.empty()) result.faults.push_back({0, "keine Kopfzeile"});
        return result;
    }
    if (records[0].fields != dayColumns) {
        std::string expected;
        for (const std::string& name : dayColumns)
            expected += (expected.empty() ? "" : std::string(1, dialect.separator)) + name;
        result.faults.push_back({records[0].line, "Kopfzeile erwartet: " + expected});
        return result;
    }
    // The number, the ISO date and the kind's text are shown for reading
    // only: the days are taken in the order of the rows, the date as it
    // would be stored.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        countDayRow(result, row.line, 0);
        if (row.fields.size() != dayColumns.size()) {
            result.faults.push_back({row.line, std::to_string(dayColumns.size()) + " Felder erwartet, " +
                                                   std::to_string(row.fields.size()) + " gefunden"});
            continue;
        }
        DayInput input{row.fields[1], row.fields[3], row.fields[4], row.fields[5], row.fields[7], dialect.decimalMark};
        travel::TravelDay day;
        std::vector<std::string> messages;
        if (buildTravelDay(input, day, messages)) result.days.push_back(day);
        for (std::string& m : messages) result.faults.push_back({row.line, std::move(m)});
    }
    return result;
}

}  // namespace tool
