// The logbook: printed byte for byte, and its screen pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/logbook.h"
#include "reports/printer.h"
#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using namespace printoutCheck;
using travel::TravelDay;

const std::string name59 = "Dr. Hans-Jürgen Weißenborn-Özdemir, Oberamtsrat, Lüneburg 3";
const std::string name60 = "Dr. Hans-Jürgen Weißenborn, Regierungsoberamtsrat, Göttingen";

// Destinations of 36, 40 and 37 characters, an unknown trip kind, and a
// negative kilometre value that only a foreign file can hold.
std::vector<TravelDay> mixedDays() {
    return {
        day("02.01.89", 12, "Landgericht Bonn, Wilhelmstraße 21 a", 'G', 5.5L),
        day("03.01.89", 999, "Oberfinanzdirektion Düsseldorf, Roßstr.6", 'R', 12.0L),
        day("04.01.89", 45, "Amtsgericht Köln, Reichenspergerplatz", 'Z', 24.5L),
        day("05.01.89", 7, "Post", 'X', 0.5L),
        day("06.01.89", -5, "Ämter", 'S', 1.25L),
    };
}

// Day i: date (i-1)%28+1 of month (i-1)/28+1, 3*i km, "Ziel Nr. i".
std::vector<TravelDay> numberedDays(int count) {
    static const char kinds[] = "GRZS";
    static const long double hours[] = {5.0L, 5.5L, 6.0L, 6.5L};
    std::vector<TravelDay> days;
    for (int i = 1; i <= count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.89", (i - 1) % 28 + 1, (i - 1) / 28 + 1);
        days.push_back(day(date, 3 * i, "Ziel Nr. " + std::to_string(i), kinds[i % 4], hours[i % 4]));
    }
    return days;
}

struct PrintCase {
    const char* expected;
    std::string userName;
    std::vector<TravelDay> days;
};

class LogbookPrintout : public ProgramTest {};

TEST_F(LogbookPrintout, IsPrintedByteForByte) {
    const PrintCase cases[] = {
        {"logbook_test_day.txt", name59, {travel::testDay()}},
        {"logbook_mixed.txt", name60, mixedDays()},
        {"logbook_55_days.txt", "Erika Mustermann", numberedDays(55)},
        {"logbook_56_days.txt", "Erika Mustermann", numberedDays(56)},
        {"logbook_empty.txt", "Erika Mustermann", {}},
    };
    reports::openPrinter();
    long long printedBefore = 0;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.expected);
        storeYear("1989", c.userName, 0.42L, c.days);
        reports::printLogbook();
        Bytes all = readFile("LPT1");
        Bytes printed(all.begin() + printedBefore, all.end());
        printedBefore = static_cast<long long>(all.size());
        EXPECT_TRUE(samePrintout(printed, expectedPrintout(c.expected)));
    }
}

TEST_F(LogbookPrintout, LoadsTheYearFileAgainAndCountsPagesFromOne) {
    storeYear("1989", "Erika Mustermann", 0.42L, numberedDays(56));
    // What the table holds in memory is not what gets printed.
    travel::dayCount = 2;
    travel::travelDays.day[1] = travel::testDay();
    reports::openPrinter();
    reports::printLogbook();
    travel::dayCount = 1;
    reports::printLogbook();
    Bytes once = expectedPrintout("logbook_56_days.txt");
    Bytes twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_TRUE(samePrintout(readFile("LPT1"), twice));
    EXPECT_EQ(travel::dayCount, 56);
    EXPECT_EQ(travel::currentDay, 56);
}

// The screen version, through the whole program: F, then the keys given.
class LogbookScreen : public ProgramTest {
protected:
    std::string headerRow(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 2, 77, row); }
    std::string workRow(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 6, 77, row); }
    std::string commandRow(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 21, 77, row); }
    // The screen shown while the keyIndex-th key (counted from 1) was awaited.
    const script::Shown& waitingForKey(int keyIndex) {
        for (auto s = script::shown.rbegin(); s != script::shown.rend(); ++s)
            if (s->keysRead == keyIndex - 1) return *s;
        ADD_FAILURE() << "no screen before key " << keyIndex;
        return script::last();
    }
    static std::string padded(const std::string& utf8) {
        int chars = 0;
        for (unsigned char b : utf8)
            if ((b & 0xC0) != 0x80) ++chars;
        return utf8 + std::string(static_cast<std::size_t>(77 - chars), ' ');
    }
    // The day lines of an expected printout, from line first to last (1-based).
    static std::vector<std::string> printedLines(const char* file, int first, int last) {
        std::vector<std::string> all = expectedLines(file);
        return std::vector<std::string>(all.begin() + first - 1, all.begin() + last);
    }
};

const std::string screenHeads =
    "  Nr  Datum    TagesKm Reiseziel-ziele                     Reiseart Abwesend ";

TEST_F(LogbookScreen, ThirteenDaysFillAPageAndLeaveAnEmptySecondOne) {
    storeYear("1989", "Erika Mustermann", 0.42L, numberedDays(13));
    script::type("f x");  // F, the continue key, then the print prompt ignores x
    script::type("ne");
    runToEnd();
    const script::Shown& first = waitingForKey(2);
    EXPECT_EQ(headerRow(first, 1), padded(" F A H R T E N B U C H  1989  Seite   1"));
    EXPECT_EQ(headerRow(first, 2), padded(" für : Erika Mustermann"));
    EXPECT_EQ(headerRow(first, 3), screenHeads);
    std::vector<std::string> lines = printedLines("logbook_55_days.txt", 7, 19);
    for (int row = 1; row <= 13; ++row) EXPECT_EQ(workRow(first, row), lines[row - 1]) << "row " << row;
    EXPECT_EQ(workRow(first, 14), padded(""));
    EXPECT_EQ(commandRow(first, 1), padded("  W E I T E R :  "));
    EXPECT_EQ(first.column, 2 + 17);
    EXPECT_EQ(first.row, 21);

    const script::Shown& second = waitingForKey(3);
    EXPECT_EQ(headerRow(second, 1), padded(" F A H R T E N B U C H  1989  Seite   2"));
    EXPECT_EQ(headerRow(second, 3), screenHeads);
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(workRow(second, row), padded("")) << "row " << row;
    EXPECT_EQ(commandRow(second, 2), padded("  Drucken   J / N  : "));
    EXPECT_EQ(readFile("LPT1").size(), 0u);
}

TEST_F(LogbookScreen, TheFourteenthDayOpensPageTwo) {
    storeYear("1989", "Erika Mustermann", 0.42L, numberedDays(14));
    script::type("f n");
    script::type("e");
    runToEnd();
    const script::Shown& second = waitingForKey(3);
    EXPECT_EQ(headerRow(second, 1), padded(" F A H R T E N B U C H  1989  Seite   2"));
    EXPECT_EQ(workRow(second, 1), printedLines("logbook_55_days.txt", 20, 20)[0]);
    EXPECT_EQ(workRow(second, 2), padded(""));
    EXPECT_EQ(commandRow(second, 2), padded("  Drucken   J / N  : "));
    EXPECT_EQ(second.screen[5][1].colour, 14 | (1 << 4));  // yellow on blue
}

TEST_F(LogbookScreen, LongAndUnlabelledLinesRunOnInTheWindow) {
    storeYear("1989", name60, 0.42L, mixedDays());
    script::type("fne");
    runToEnd();
    // The day lines follow each other without line ends and wrap at the
    // window's edge: the rows are the printed lines run together.
    std::string runOn;
    for (const std::string& line : printedLines("logbook_mixed.txt", 7, 11)) runOn += line;
    const script::Shown& page = waitingForKey(2);
    std::string rows;
    for (int row = 1; row <= 14; ++row) rows += workRow(page, row);
    EXPECT_EQ(rows.substr(0, runOn.size()), runOn);
    EXPECT_EQ(rows.substr(runOn.size()), std::string(rows.size() - runOn.size(), ' '));
    // The 40-character destination pushes " Std" into row 3.
    EXPECT_EQ(workRow(page, 3).substr(0, 9), " Std    3");
    EXPECT_EQ(headerRow(page, 2), padded(" für : " + name60));
}

TEST_F(LogbookScreen, AKeyWithoutCharacterPassesTwoContinuePrompts) {
    storeYear("1989", "Erika Mustermann", 0.42L, numberedDays(26));
    script::type("f");
    script::pressExtended(80);  // 0 ends the first prompt, 80 the second
    script::type("ne");
    runToEnd();
    const script::Shown& prompt = waitingForKey(3);
    EXPECT_EQ(headerRow(prompt, 1), padded(" F A H R T E N B U C H  1989  Seite   3"));
    EXPECT_EQ(commandRow(prompt, 2), padded("  Drucken   J / N  : "));
}

TEST_F(LogbookScreen, AnEmptyYearFileShowsTheHeaderAndNoLines) {
    storeYear("1989", "Erika Mustermann", 0.42L, {});
    script::type("fje");
    runToEnd();
    const script::Shown& page = waitingForKey(2);
    EXPECT_EQ(headerRow(page, 1), padded(" F A H R T E N B U C H  1989  Seite   1"));
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(workRow(page, row), padded("")) << "row " << row;
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("logbook_empty.txt")));
}

}  // namespace
