#include "tool/exchange/csv_format.h"

namespace tool {

namespace {

bool startsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// Apostrophes, then a character that starts a formula.
bool isGuarded(std::string_view field, std::size_t apostrophes) {
    std::size_t at = field.find_first_not_of('\'');
    return at != std::string_view::npos && at >= apostrophes && startsFormula(field[at]);
}

// An optional minus, digits, and at most one decimal mark between digits.
bool isNumber(std::string_view field, char decimalMark) {
    if (field.starts_with('-')) field.remove_prefix(1);
    std::size_t mark = field.find(decimalMark);
    std::string_view whole = field.substr(0, mark);
    std::string_view fraction = mark == std::string_view::npos ? std::string_view("0") : field.substr(mark + 1);
    auto digits = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == s.npos; };
    return digits(whole) && digits(fraction);
}

}  // namespace

std::string guardedField(std::string_view field, const CsvDialect& dialect) {
    if (!isGuarded(field, 0) || isNumber(field, dialect.decimalMark)) return std::string(field);
    return "'" + std::string(field);
}

std::string unguardedField(std::string_view field) {
    return std::string(isGuarded(field, 1) ? field.substr(1) : field);
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields, const CsvDialect& dialect) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(dialect.separator);
        const std::string f = guardedField(fields[i], dialect);
        bool quoted = !f.empty() && (f.front() == ' ' || f.back() == ' ');
        for (char c : f)
            quoted = quoted || c == dialect.separator || c == '"' || c == '\r' || c == '\n' ||
                     (c == ',' && dialect.decimalMark == ',');
        if (!quoted) {
            out += f;
            continue;
        }
        out.push_back('"');
        for (char c : f) {
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += "\r\n";
}

CsvDialect detectCsvDialect(std::string_view text) {
    bool marked = text.starts_with(byteOrderMark);
    if (marked) text.remove_prefix(byteOrderMark.size());
    std::string_view first = text.substr(0, text.find('\n'));
    std::size_t tab = first.find('\t'), semicolon = first.find(';'), comma = first.find(',');
    if (tab < semicolon && tab < comma) return tabbedCsv;
    return marked || semicolon < comma ? germanCsv : plainCsv;
}

std::vector<CsvRecord> readCsvRecords(std::string_view text, const CsvDialect& dialect,
                                      std::vector<InputFault>& faults) {
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        CsvRecord record{line, {}};
        std::string field;
        bool broken = false;
        bool recordDone = false;
        while (!recordDone) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                // A quoted field runs to the quote that is not doubled.
                int openedAt = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        faults.push_back({openedAt, "Anführungszeichen nicht geschlossen"});
                        return records;
                    }
                    char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field.push_back('"');
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field.push_back(c);
                }
                // Only a separator or the line end may follow.
                bool lineEnd = i >= text.size() || text[i] == '\n' ||
                               (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] == '\n'));
                if (lineEnd && i < text.size() && text[i] == '\r') ++i;
                if (!lineEnd && text[i] != dialect.separator) {
                    broken = true;
                    while (i < text.size() && text[i] != dialect.separator && text[i] != '\n') ++i;
                }
            } else {
                while (i < text.size() && text[i] != dialect.separator && text[i] != '\n') field.push_back(text[i++]);
                if (!field.empty() && field.back() == '\r' && (i >= text.size() || text[i] == '\n')) field.pop_back();
            }
            record.fields.push_back(unguardedField(field));
            if (i >= text.size() || text[i] == '\n') {
                recordDone = true;
                if (i < text.size()) {
                    ++i;
                    ++line;
                }
            } else {
                ++i;  // the separator
            }
        }
        if (broken) {
            faults.push_back({record.line, "Text hinter dem schließenden Anführungszeichen"});
            continue;
        }
        bool empty = record.fields.size() == 1 && record.fields[0].empty();
        if (!empty) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace tool
