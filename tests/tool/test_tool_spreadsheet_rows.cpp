// What spreadsheets do to the day tables, through the real binary: a
// destination a spreadsheet would run as a formula goes out guarded and
// comes back exact; what spreadsheets write back (their dates,
// Windows-1252, UTF-16 with its byte-order mark, rows of only separators,
// other column orders, columns of their own, an edited ISO-Datum or
// Reiseart) is read, or refused with both values named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/printout_check.h"
#include "tests/support/tool_run.h"
#include "tool/exchange/csv_format.h"

namespace {

using printoutCheck::day;
using travel::TravelDay;

const std::string header = "Nr;Datum;ISO-Datum;Kilometer;Reiseziel;Art;Reiseart;Stunden\n";

class SpreadsheetRows : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        printoutCheck::writeYear("1989", "Hanna Lößner", 0.42L, {});
        std::remove("KORVA89.DAT");
    }
    static std::string records(const std::vector<TravelDay>& days) {
        return std::string(reinterpret_cast<const char*>(days.data()), days.size() * sizeof(TravelDay));
    }
};

// The destination field of each day's row, as written (quotes and all).
std::vector<std::string> destinationFields(const std::string& csv, char separator) {
    std::vector<std::string> fields;
    for (const std::string& row : toolRun::splitLines(csv)) {
        // Nr, Datum, ISO-Datum, Kilometer, then the destination: the first
        // four never hold a separator.
        std::size_t at = 0;
        for (int i = 0; i < 4; ++i) at = row.find(separator, at) + 1;
        std::size_t end = at;
        if (row[at] == '"') {
            // To the quote that is not doubled.
            for (end = at + 1; !(row[end] == '"' && row[end + 1] != '"'); end += row[end] == '"' ? 2 : 1) {
            }
            ++end;
        } else {
            end = row.find(separator, at);
        }
        fields.push_back(row.substr(at, end - at));
    }
    fields.erase(fields.begin());  // the header
    return fields;
}

TEST_F(SpreadsheetRows, FormulaStartsGoOutGuardedAndComeBackExact) {
    const struct {
        const char* destination;
        const char* germanField;  // as csv-de writes it
        const char* plainField;   // as csv writes it
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"Beleg\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"Beleg\"\")\"",
         "\"'=HYPERLINK(\"\"http://x\"\";\"\"Beleg\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)", "'@SUM(A1)"},
        {"+49 Mainz", "'+49 Mainz", "'+49 Mainz"},
        {"-Nord", "'-Nord", "'-Nord"},
        {"'=schon mit Apostroph", "''=schon mit Apostroph", "''=schon mit Apostroph"},
        {"''+zwei Apostrophe", "'''+zwei Apostrophe", "'''+zwei Apostrophe"},
        {"'nur ein Apostroph", "'nur ein Apostroph", "'nur ein Apostroph"},
        {"Köln - Süd", "Köln - Süd", "Köln - Süd"},
        {"Halle, Saale", "\"Halle, Saale\"", "\"Halle, Saale\""},
        {"-5", "-5", "-5"},  // a number runs nothing
    };
    std::vector<TravelDay> days;
    for (const auto& c : cases) days.push_back(day("05.03.89", 12, c.destination, 'G', 6.0L));
    printoutCheck::writeYear("1989", "Hanna Lößner", 0.42L, days);
    const std::string original = toolRun::readText("KORVA89.DAT");
    for (const char* format : {"csv-de", "csv"}) {
        SCOPED_TRACE(format);
        bool german = std::string(format) == "csv-de";
        toolRun::Result exported = toolRun::runTool({"export", "--format", format, "--output", "days.csv"});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        std::vector<std::string> fields = destinationFields(toolRun::readText("days.csv"), german ? ';' : ',');
        ASSERT_EQ(fields.size(), std::size(cases));
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i], german ? cases[i].germanField : cases[i].plainField) << cases[i].destination;
        toolRun::writeText("KORVA89.DAT", "");
        toolRun::Result imported = toolRun::runTool({"import", "days.csv", "--replace"});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(toolRun::readText("KORVA89.DAT"), original);
    }
    // JSON is not guarded: a JSON reader runs nothing.
    std::string json = toolRun::runTool({"export", "--format", "json"}).out;
    EXPECT_NE(json.find(R"x("destination": "=HYPERLINK(\"http://x\";\"Beleg\")")x"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("destination": "-Nord")"), std::string::npos);
}

// A tab or a carriage return cannot stand in a destination; as the start
// of any other field they are guarded as well, and every field reads back.
TEST_F(SpreadsheetRows, EveryFormulaStartIsGuarded) {
    for (std::string field : {"=1", "+1", "-a", "@a", "\ta", "\ra", "'=1", "''\t", "'", "a=1", "", "-", "-2,50"}) {
        std::string guarded = tool::guardedField(field, tool::germanCsv);
        bool formula = field != "-2,50" && !field.empty() && std::string("=+-@\t\r'").find(field[0]) != std::string::npos &&
                       field != "'";
        EXPECT_EQ(guarded, formula ? "'" + field : field) << field;
        EXPECT_EQ(tool::unguardedField(guarded), field) << field;
    }
}

// A text as UTF-16 behind its byte-order mark, in either byte order.
std::string utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    for (char16_t unit : u"\uFEFF" + text) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// "Unicode text" as spreadsheets save it: tabs between fields, CR LF.
const std::u16string unicodeText = u"Nr\tDatum\tISO-Datum\tKilometer\tReiseziel\tArt\tReiseart\tStunden\r\n"
                                   u"1\t05.03.89\t\t12\tBonn\tG\t\t6\r\n2\t06.03.89\t\t30\tKöln\tZ\t\t8,0\r\n";

// The same with code units put in before the "K" of Köln, and the byte
// (counted from 1) where the first of them stands in the file.
std::u16string withUnitsBeforeKoeln(const std::u16string& units) {
    std::u16string text = unicodeText;
    text.insert(text.find(u"Köln"), units);
    return text;
}
std::string byteOfKoeln() { return std::to_string(2 + 2 * unicodeText.find(u"Köln") + 1); }

// Each file is the whole import; the days it must give, or the lines on
// standard error.
TEST_F(SpreadsheetRows, EveryFormASpreadsheetWritesBackIsReadOrRefusedWithItsLine) {
    const TravelDay bonn = day("05.03.89", 12, "Bonn", 'G', 6.0L), koeln = day("06.03.89", 30, "Köln", 'Z', 8.0L);
    const std::string twoDays = "1;05.03.89;;12;Bonn;G;;6\n2;06.03.89;;30;Köln;Z;;8,0\n";
    const struct {
        const char* what;
        std::string file;
        std::vector<TravelDay> days;  // none: refused
        std::string err;
    } cases[] = {
        {"every date form", header + "1;1.3.89;;12;Bonn;G;;6\n2;02.03.1989;;12;Bonn;G;;6\n3;;1989-03-03;12;Bonn;G;;6\n"
                            "4;;1989/03/04;12;Bonn;G;;6\n5;1989/3/5;;12;Bonn;G;;6\n",
         {day("01.03.89", 12, "Bonn", 'G', 6.0L), day("02.03.89", 12, "Bonn", 'G', 6.0L),
          day("03.03.89", 12, "Bonn", 'G', 6.0L), day("04.03.89", 12, "Bonn", 'G', 6.0L), bonn},
         ""},
        {"Gnumeric's dates in both columns", header + "1;1989/03/05;1989/03/05;12;Bonn;G;Dienstgang;6\n",
         {bonn}, ""},
        {"a decimal point in csv-de", header + "1;05.03.89;;12;Bonn;G;;6.0\n2;06.03.89;;30;Köln;Z;;\"8,0\"\n",
         {bonn, koeln}, ""},
        {"Windows-1252 without a mark", header + "1;05.03.89;;12;Bonn;G;;6\n2;06.03.89;;30;K\xF6ln;Z;;8,0\n",
         {bonn, koeln}, "Hinweis: rows.csv: kein gültiges UTF-8; als Windows-1252 gelesen\n"},
        {"a Windows-1252 character without a CP437 code", header + "1;05.03.89;;12;Bonn \x80;G;;6\n", {},
         "Hinweis: rows.csv: kein gültiges UTF-8; als Windows-1252 gelesen\n"
         "rows.csv:2: Reiseziel: Zeichen „€“ (U+20AC) hat keinen CP437-Code\n"},
        {"not UTF-8 behind a byte-order mark", "\xEF\xBB\xBF" + header + "1;05.03.89;;12;Z\xFCrich;G;;6\n", {},
         "rows.csv:2: Reiseziel: kein gültiges UTF-8\n"},
        {"UTF-16, little-endian, tab-separated", utf16(unicodeText, true), {bonn, koeln}, ""},
        {"UTF-16, big-endian, tab-separated", utf16(unicodeText, false), {bonn, koeln}, ""},
        {"UTF-16 with semicolons and LF", utf16(u"Nr;Datum;ISO-Datum;Kilometer;Reiseziel;Art;Reiseart;Stunden\n"
                                                u"1;05.03.89;;12;Bonn;G;;6\n", true),
         {bonn}, ""},
        {"UTF-16 JSON", utf16(u"{\"days\": [{\"date\": \"05.03.89\", \"dayKilometers\": 12, \"destination\": "
                              u"\"Bonn\", \"tripKind\": \"G\", \"hoursAbsent\": 6}]}", false),
         {bonn}, ""},
        {"a character of a surrogate pair", utf16(withUnitsBeforeKoeln(u"😀"), true),
         {}, "rows.csv:3: Reiseziel: Zeichen „😀“ (U+1F600) hat keinen CP437-Code\n"},
        {"a high surrogate alone", utf16(withUnitsBeforeKoeln(std::u16string(1, 0xD83D)), true), {},
         "rows.csv:3: kein gültiges UTF-16: Ersatzzeichen D83D ohne sein Gegenstück bei Byte " + byteOfKoeln() + "\n"},
        {"a low surrogate alone", utf16(withUnitsBeforeKoeln(std::u16string(1, 0xDE00)), false), {},
         "rows.csv:3: kein gültiges UTF-16: Ersatzzeichen DE00 ohne sein Gegenstück bei Byte " + byteOfKoeln() + "\n"},
        {"UTF-16 cut inside a character", utf16(unicodeText, true).substr(0, 2 * unicodeText.size() + 1), {},
         "rows.csv:3: kein gültiges UTF-16: ungerade Anzahl von Bytes, ein halbes Zeichen bei Byte " +
             std::to_string(2 * unicodeText.size() + 1) + "\n"},
        {"rows of only separators", header + ";;;;;;;\n" + twoDays + ";;;;;;;\n;;;;;;;\n", {bonn, koeln}, ""},
        {"another column order", "Reiseziel;Stunden;Datum;Art;Kilometer\nBonn;6;05.03.89;G;12\nKöln;8,0;06.03.89;Z;30\n",
         {bonn, koeln}, ""},
        {"columns of the spreadsheet's own", "Bemerkung;Nr;Datum;ISO-Datum;Kilometer;Reiseziel;Art;Reiseart;Stunden;\n"
                                             "Beleg 4;1;05.03.89;;12;Bonn;G;;6;\n;2;06.03.89;;30;Köln;Z;;8,0;x\n",
         {bonn, koeln}, "Hinweis: rows.csv:1: Spalten „Bemerkung“, „“ werden nicht gelesen\n"},
        {"names in another case, blanks around them", " datum ;KILOMETER;Reiseziel;art;Stunden\n05.03.89;12;Bonn;G;6\n",
         {bonn}, ""},
        {"ISO-Datum alone", "ISO-Datum;Kilometer;Reiseziel;Art;Stunden\n1989-03-05;12;Bonn;G;6\n", {bonn}, ""},
        {"an edited ISO-Datum", header + "1;;1989-03-06;30;Köln;Z;;8,0\n", {koeln}, ""},
        {"Reiseart alone, in any case", "Datum;Kilometer;Reiseziel;Reiseart;Stunden\n05.03.89;12;Bonn;dienstgang;6\n"
                                        "06.03.89;30;Köln; Mehrtagesdienstreise ;8,0\n",
         {bonn, koeln}, ""},
        {"both dates and both kinds agreeing", header + "1;05.03.89;1989-03-05;12;Bonn;g;Dienstgang;6\n", {bonn}, ""},
        {"ISO-Datum disagrees", header + "1;04.01.89;1989-02-09;12;Bonn;G;;6\n", {},
         "rows.csv:2: Datum „04.01.89“ und ISO-Datum „1989-02-09“ sind verschiedene Tage\n"},
        {"Reiseart disagrees", header + "1;04.01.89;;12;Bonn;G;Mehrtagesdienstreise;6\n", {},
         "rows.csv:2: Art „G“ und Reiseart „Mehrtagesdienstreise“ widersprechen sich\n"},
        {"both disagree", header + "1;04.01.89;1989-02-09;12;Bonn;G;Mehrtagesdienstreise;6\n", {},
         "rows.csv:2: Datum „04.01.89“ und ISO-Datum „1989-02-09“ sind verschiedene Tage\n"
         "rows.csv:2: Art „G“ und Reiseart „Mehrtagesdienstreise“ widersprechen sich\n"},
        {"an unknown Reiseart", "Datum;Kilometer;Reiseziel;Reiseart;Stunden\n05.03.89;12;Bonn;Dienstfahrt;6\n", {},
         "rows.csv:2: Reiseart „Dienstfahrt“ unbekannt: Dienstgang, Eintagesdienstreise, Mehrtagesdienstreise "
         "oder sonst. berufl. Fahrt\n"},
        {"an ISO-Datum that is no date", header + "1;05.03.89;1989-02-30;12;Bonn;G;;6\n", {},
         "rows.csv:2: ISO-Datum „1989-02-30“ liegt nicht zwischen dem 1.1.1980 und dem 31.12.2030\n"},
        {"no date at all", header + "1;;;12;Bonn;G;;6\n", {}, "rows.csv:2: Datum fehlt\n"},
        {"a year missing", header + "1;3.1.;;12;Bonn;G;;6\n", {},
         "rows.csv:2: Datum „3.1.“ ohne Jahr: Tag.Monat.Jahr, das Jahr zwei- oder vierstellig\n"},
        {"a blank behind the date", header + "1;03.01.89 ;;12;Bonn;G;;6\n", {},
         "rows.csv:2: Datum „03.01.89 “ mit Leerzeichen am Anfang oder Ende\n"},
        {"a two-digit year in the year-first form", header + "1;89-03-05;;12;Bonn;G;;6\n", {},
         "rows.csv:2: Datum „89-03-05“ nicht in der Form Tag.Monat.Jahr oder Jahr-Monat-Tag\n"},
        {"a column twice", "Datum;Kilometer;Reiseziel;Art;Stunden;Datum\n", {},
         "rows.csv:1: Spalte „Datum“ steht zweimal in der Kopfzeile\n"},
        {"no kind column", "Datum;Kilometer;Reiseziel;Stunden\n05.03.89;12;Bonn;6\n", {},
         "rows.csv:1: Kopfzeile ohne Spalte „Art“ oder „Reiseart“ (erwartet: "
         "Nr;Datum;ISO-Datum;Kilometer;Reiseziel;Art;Reiseart;Stunden)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("KORVA89.DAT");
        toolRun::writeText("rows.csv", c.file);
        toolRun::Result run = toolRun::runTool({"import", "rows.csv"});
        if (c.days.empty()) {
            EXPECT_EQ(run.exitCode, 1);
            std::size_t faults = 0;
            for (const std::string& line : toolRun::splitLines(c.err)) faults += line.rfind("Hinweis: ", 0) != 0;
            EXPECT_EQ(run.err, c.err + "korvane-tool: rows.csv: " + std::to_string(faults) +
                                   " Fehler, nichts geschrieben\n");
            EXPECT_FALSE(fileExists("KORVA89.DAT"));
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, c.err);
            EXPECT_EQ(toolRun::readText("KORVA89.DAT"), records(c.days));
        }
    }
}

}  // namespace
