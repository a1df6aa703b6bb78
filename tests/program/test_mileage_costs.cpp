// The mileage cost table: month sums, the printed page byte for byte, and
// the screen page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/mileage_costs.h"
#include "reports/mileage_figures.h"
#include "reports/printer.h"
#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using namespace printoutCheck;
using travel::TravelDay;

// Checks the monthly kilometre totals and their prices in two renderings of one table, the paper
// page and the screen page. A test first stores a year file from hand-built days, then either
// prints straight into LPT1 or drives the whole program with scripted keys and picks one recorded
// screen. Expected text is UTF-8, so widths are counted in characters, not bytes. Storing has to
// come first, since both paths take their days, name and rate from the stored year. The name below
// is 59 characters long but 63 bytes in UTF-8.
const std::string name59 = "Dr. Hans-Jürgen Weißenborn-Özdemir, Oberamtsrat, Lüneburg 3";

// January 200 (with the test day's 0), March 500, July 70 (only the month
// characters count), December 1000 from two days of the same date; the
// rest have no month: 13, 00, a short date, and month characters that
// stand behind the date's length.
std::vector<TravelDay> yearDays() {
    TravelDay shortened = day("01.12.89", 300, "Bonn", 'G', 6.0L);
    // Only the length changes, so the date reads "01.1" while the rest of "01.12.89" stays behind
    // it. Code that ignored the length would find month 12 and raise December from 1000 to 1300.
    shortened.date.length = 4;
    // The four days of 300 km are the ones without a month. Were they counted in the year sum, it
    // would be 2970 instead of 1770.
    return {
        travel::testDay(),
        day("10.01.89", 120, "Bonn", 'G', 6.0L),
        day("11.01.89", 80, "Köln", 'R', 9.0L),
        day("05.03.89", 500, "Hamburg", 'Z', 24.0L),
        day("01.13.89", 300, "Bonn", 'G', 6.0L),
        day("01.00.89", 300, "Bonn", 'G', 6.0L),
        day("1.5.89", 300, "Bonn", 'G', 6.0L),
        shortened,
        day("24.12.89", 999, "München", 'Z', 24.0L),
        day("24.12.89", 1, "München", 'S', 1.0L),
        day("xx.07.yy", 70, "Aachen", 'R', 8.0L),
    };
}

// Sums beyond 16 bits and negative values of a foreign file: February
// 70 x 999, March -1000 + 400, April 3 x 30000.
std::vector<TravelDay> wideDays() {
    std::vector<TravelDay> days;
    // A single day fits 16 bits easily; only the sum 69930 passes 65535. Cut to 16 bits it would
    // show as 4394.
    for (int i = 0; i < 70; ++i) days.push_back(day("01.02.89", 999, "Bonn", 'G', 6.0L));
    days.push_back(day("01.03.89", -1000, "Bonn", 'G', 6.0L));
    days.push_back(day("02.03.89", 400, "Bonn", 'G', 6.0L));
    for (int i = 0; i < 3; ++i) days.push_back(day("01.04.89", 30000, "Bonn", 'G', 6.0L));
    return days;
}

class MileageCosts : public ProgramTest {
protected:
    // Returns the whole content of LPT1, not just the latest page, so a caller that prints again
    // without opening the printer gets both pages.
    Bytes printOnce() {
        reports::openPrinter();
        reports::printMileageCosts();
        return readFile("LPT1");
    }
    static std::vector<std::string> lines(const Bytes& printed) { return readableLines(printed); }
    // Rows count from 1 within a window whose top left corner is column 2, row 6 of the screen;
    // row 1 here is screen row 6.
    std::string workRow(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 6, 77, row); }
    std::string headerRow(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 2, 77, row); }
    // Fills a text up to the window's 77 columns. UTF-8 continuation bytes (10xxxxxx) are not
    // counted, so "März" is 4 characters though it has 5 bytes. The text must not exceed 77
    // characters: the difference would turn negative and become a huge size in the cast.
    static std::string padded(const std::string& utf8) {
        int chars = 0;
        for (unsigned char b : utf8)
            if ((b & 0xC0) != 0x80) ++chars;
        return utf8 + std::string(static_cast<std::size_t>(77 - chars), ' ');
    }
    // K, then N at the print prompt: the screen while the prompt waits.
    const script::Shown& costScreen() {
        // K opens the cost page, N declines printing and E leaves the program, so the run ends by
        // itself.
        script::type("kne");
        runToEnd();
        // One key read means K has been taken and N is still awaited. The result refers into
        // script::shown and holds only as long as that list is left alone.
        for (const auto& s : script::shown)
            if (s.keysRead == 1) return s;
        ADD_FAILURE() << "no print prompt";
        // The failure above does not end the test, so some screen must still be returned for the
        // caller to compare.
        return script::last();
    }
};

// The month must be two digits at characters 4 and 5, from 01 to 12. The day is not checked:
// "31.09.89" gives 9. In "01. 1.89" the blank does not pass for a zero.
TEST_F(MileageCosts, MonthOfADate) {
    struct Case {
        const char* date;
        int month;
    } cases[] = {
        {"01.01.80", 1}, {"31.09.89", 9}, {"31.10.89", 10}, {"31.12.89", 12}, {"xx.07.yy", 7},
        {"01.13.89", 0}, {"01.00.89", 0}, {"01.1.89", 0},   {"01. 1.89", 0},  {"01.1", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        Bytes date = printerBytes(c.date);
        EXPECT_EQ(reports::monthOfDate(Text{date.data(), static_cast<int>(date.size())}), c.month) << c.date;
    }
}

TEST_F(MileageCosts, IsPrintedByteForByte) {
    storeYear("1989", "Erika Mustermann", 0.42L, yearDays());
    EXPECT_TRUE(samePrintout(printOnce(), expectedPrintout("mileage_costs_year.txt")));
}

TEST_F(MileageCosts, TheTestDayAndAnEmptyTablePrintZeroFigures) {
    storeYear("1989", name59, 0.42L, {travel::testDay()});
    Bytes first = printOnce();
    EXPECT_TRUE(samePrintout(first, expectedPrintout("mileage_costs_zero.txt")));
    storeYear("1989", name59, 0.42L, {});
    Bytes once = expectedPrintout("mileage_costs_zero.txt");
    Bytes both = once;
    both.insert(both.end(), once.begin(), once.end());
    // Called without opening the printer again, so the page for the empty table must follow the
    // first one in LPT1; hence the expected page twice.
    reports::printMileageCosts();
    EXPECT_TRUE(samePrintout(readFile("LPT1"), both));
}

TEST_F(MileageCosts, SumsAreNotCutToSixteenBits) {
    storeYear("1989", "Erika Mustermann", 0.42L, wideDays());
    std::vector<std::string> printed = lines(printOnce());
    const script::Shown& screen = costScreen();
    struct Line {
        int printedLine, screenRow;
        const char *onPaper, *onScreen;
    } expected[] = {
        {14, 2, "        Februar    69930 Km  x  0.42 DM Kilometerpauschale  =   29370.60 DM",
         "    Februar     69930 Km x   0.42 DM Kilometerpauschale =    29370.60 DM"},
        {15, 3, "           März     -600 Km  x  0.42 DM Kilometerpauschale  =    -252.00 DM",
         "       März      -600 Km x   0.42 DM Kilometerpauschale =     -252.00 DM"},
        {16, 4, "          April    90000 Km  x  0.42 DM Kilometerpauschale  =   37800.00 DM",
         "      April     90000 Km x   0.42 DM Kilometerpauschale =    37800.00 DM"},
        {26, 14, "         Gesamt   159330 Km  x  0.42 DM Kilometerpauschale  =   66918.60 DM",
         "     Gesamt    159330 Km x   0.42 DM Kilometerpauschale =    66918.60 DM"},
    };
    // Stops the test before the indexing below could run past the end of a page that is too short.
    ASSERT_GE(printed.size(), 27u);
    for (const Line& l : expected) {
        EXPECT_EQ(printed[static_cast<std::size_t>(l.printedLine - 1)], l.onPaper);
        EXPECT_EQ(workRow(screen, l.screenRow), padded(l.onScreen));
    }
    // 69930 - 600 + 90000: the negative March lowers the year sum.
    EXPECT_EQ(reports::yearKilometers, 159330);
}

TEST_F(MileageCosts, TheTotalIsPricedFromTheYearSum) {
    // 0.125 per km: each single kilometre shows 0.13, the two together 0.25.
    storeYear("1989", "Erika Mustermann", 0.125L,
              {day("01.01.89", 1, "Bonn", 'S', 2.0L), day("01.02.89", 1, "Bonn", 'S', 2.0L)});
    std::vector<std::string> printed = lines(printOnce());
    ASSERT_GE(printed.size(), 27u);
    EXPECT_EQ(printed[12], "         Januar        1 Km  x  0.13 DM Kilometerpauschale  =       0.13 DM");
    EXPECT_EQ(printed[13], "        Februar        1 Km  x  0.13 DM Kilometerpauschale  =       0.13 DM");
    // Adding the two rounded month amounts, or multiplying by the rounded rate 0.13, would give
    // 0.26.
    EXPECT_EQ(printed[25], "         Gesamt        2 Km  x  0.13 DM Kilometerpauschale  =       0.25 DM");
}

TEST_F(MileageCosts, ScreenPageBelowTheCostTitle) {
    storeYear("1989", "Erika Mustermann", 0.42L, yearDays());
    const script::Shown& screen = costScreen();
    const char* rows[] = {
        "     Januar       200 Km x   0.42 DM Kilometerpauschale =       84.00 DM",
        "    Februar         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "       März       500 Km x   0.42 DM Kilometerpauschale =      210.00 DM",
        "      April         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "        Mai         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "       Juni         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "       Juli        70 Km x   0.42 DM Kilometerpauschale =       29.40 DM",
        "     August         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "  September         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "    Oktober         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "   November         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM",
        "   Dezember      1000 Km x   0.42 DM Kilometerpauschale =      420.00 DM",
    };
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(workRow(screen, row), padded(rows[row - 1])) << "row " << row;
    std::string rule;
    // The line character takes three bytes in UTF-8, so the rule is built by repeating it 77
    // times, which already fills the width without padding.
    for (int i = 0; i < 77; ++i) rule += "─";
    EXPECT_EQ(workRow(screen, 13), rule);
    EXPECT_EQ(workRow(screen, 14),
              padded("     Gesamt      1770 Km x   0.42 DM Kilometerpauschale =      743.40 DM"));
    EXPECT_EQ(headerRow(screen, 1), padded("   F A H R K O S T E N     1989"));
    EXPECT_EQ(headerRow(screen, 2), padded("   Für : Erika Mustermann"));
    EXPECT_EQ(headerRow(screen, 3), padded("   Ü B E R S I C H T"));
    // Yellow on blue; the print prompt directly below, with no continue prompt.
    const console::Cell& cell = screen.screen[5][1];
    // Colour bytes hold the foreground in the low four bits and the background above them: 14 + 16
    // = 30. The cell checked is column 1, row 1 of the work window.
    EXPECT_EQ(cell.colour, 14 | (1 << 4));
    EXPECT_EQ(script::windowRow(screen.screen, 2, 21, 77, 2), padded("  Drucken   J / N  : "));
    // The list must hold exactly this one pause for the run, the keys after the prompt included.
    EXPECT_EQ(script::pauses, (std::vector<int>{1000}));
}

TEST_F(MileageCosts, AnEmptyTableShowsZeroFigures) {
    storeYear("1989", "Erika Mustermann", 0.42L, {});
    const script::Shown& screen = costScreen();
    // With no days stored the rate still appears; only kilometres and amounts are zero. First
    // month, last month and total stand in for the table.
    EXPECT_EQ(workRow(screen, 1), padded("     Januar         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM"));
    EXPECT_EQ(workRow(screen, 12), padded("   Dezember         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM"));
    EXPECT_EQ(workRow(screen, 14), padded("     Gesamt         0 Km x   0.42 DM Kilometerpauschale =        0.00 DM"));
}

}  // namespace
