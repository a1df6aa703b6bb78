// The two CSV dialects of the exports and the reader for both. "csv-de" is
// what German spreadsheets open without an import dialog: ";" between
// fields, decimal comma, UTF-8 with a byte-order mark, CR LF. "csv" is
// RFC 4180: "," between fields, decimal point, no mark, CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tool/exchange/input_fault.h"

namespace tool {

struct CsvDialect {
    char separator;
    char decimalMark;
    bool byteOrderMark;
};

inline constexpr CsvDialect germanCsv{';', ',', true};
inline constexpr CsvDialect plainCsv{',', '.', false};
// What a spreadsheet saves as "Unicode text" or tab-separated text, read
// but never written: a tab between fields; the decimal mark, which the
// hours entry takes either way, is the German one in the messages.
inline constexpr CsvDialect tabbedCsv{'\t', ',', false};

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// What a file in the dialect begins with: the byte-order mark of csv-de.
inline std::string csvStart(const CsvDialect& dialect) {
    return dialect.byteOrderMark ? std::string(byteOrderMark) : std::string();
}

// A spreadsheet runs a field that begins with "=", "+", "-", "@", a tab or
// a carriage return as a formula. Such a field is written with an
// apostrophe before it, which spreadsheets show as text and the reader
// takes off again; so is a field that already begins with apostrophes
// followed by one of those, so that reading gives back exactly what was
// written. A number ("-5", "-2,50") stays a number: it runs nothing.
std::string guardedField(std::string_view field, const CsvDialect& dialect);
// The field as read: one leading apostrophe taken off a guarded field.
std::string unguardedField(std::string_view field);

// Appends one record, every field guarded: a field is quoted when it holds
// the separator, a quote, a line break or a blank at either end (and in
// csv-de a comma, so that a decimal comma stays in its cell however the
// spreadsheet splits), and its quotes doubled; CR LF at the end.
void appendCsvRecord(std::string& out, const std::vector<std::string>& fields, const CsvDialect& dialect);

// One record as read, with the line it starts on (1 for the first).
struct CsvRecord {
    int line;
    std::vector<std::string> fields;
};

// The dialect told apart by the first line: a tab before any ";" and ","
// makes it tab-separated; else a byte-order mark or a ";" before any ","
// makes it csv-de, otherwise csv. The mark is not part of the first field.
CsvDialect detectCsvDialect(std::string_view text);

// Splits the text into records: quoted fields may hold separators, quotes
// (doubled) and line breaks; lines end in CR LF or LF. Empty lines are
// skipped. Broken quoting is a fault of its line. Every field is given
// back unguarded.
std::vector<CsvRecord> readCsvRecords(std::string_view text, const CsvDialect& dialect,
                                      std::vector<InputFault>& faults);

}  // namespace tool
