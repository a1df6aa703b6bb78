// The meal allowance statement of menu key V: four screen pages and the
// printed page of 53 lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parameters/parameter_set.h"
#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tmux_session.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace {

using printoutCheck::Bytes;
using printoutCheck::samePrintout;
const std::string D = "═", S = "─";

struct Day {
    unsigned char kind;
    long double hours;
};

const std::vector<Day> workedExample = {{'G', 5.0}, {'G', 8.0},  {'G', 14.0}, {'R', 5.0},  {'R', 6.5},
                                        {'R', 7.0}, {'R', 12.0}, {'Z', 10.0}, {'Z', 24.0}, {'S', 10.0}};

// Characters, not bytes, of a UTF-8 text.
int width(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}
std::string right(const std::string& s, int w) { return std::string(static_cast<std::size_t>(w > width(s) ? w - width(s) : 0), ' ') + s; }
std::string padded(const std::string& s) { return s + std::string(static_cast<std::size_t>(77 - width(s)), ' '); }
std::string repeat(const std::string& c, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += c;
    return out;
}

// An expected printout of the statement: one page of 53 lines, the form
// feed behind the last.
Bytes expectedPrintout(const std::string& name) {
    std::vector<std::string> lines = printoutCheck::expectedLines(name);
    EXPECT_EQ(lines.size(), 54u) << name;
    EXPECT_EQ(lines.back(), "\f") << name;
    return printoutCheck::expectedPrintout(name);
}

// The figures of one statement as written, two decimals.
struct PricedFigures {
    int days;
    std::string rate, amount;
};
struct Figures {
    PricedFigures errands;
    PricedFigures oneDay[4];
    std::string oneDayTotal;
    PricedFigures multiDay[4];
    std::string multiDayTotal;
    std::string grandTotal;
};

const Figures workedFigures = {{3, "3.00", "9.00"},
                               {{2, "10.50", "21.00"}, {1, "17.50", "17.50"}, {0, "28.00", "0.00"}, {1, "35.00", "35.00"}},
                               "73.50",
                               {{0, "13.80", "0.00"}, {0, "23.00", "0.00"}, {1, "36.80", "36.80"}, {1, "46.00", "46.00"}},
                               "82.80",
                               "165.30"};
const Figures zeroFigures = {{0, "3.00", "0.00"},
                             {{0, "10.50", "0.00"}, {0, "17.50", "0.00"}, {0, "28.00", "0.00"}, {0, "35.00", "0.00"}},
                             "0.00",
                             {{0, "13.80", "0.00"}, {0, "23.00", "0.00"}, {0, "36.80", "0.00"}, {0, "46.00", "0.00"}},
                             "0.00",
                             "0.00"};

const char* const bracketLabels[4] = {"  Abwesenheit  5  -  7 Stunden an ", "  Abwesenheit  7  - 10 Stunden an ",
                                      "  Abwesenheit 10  - 12 Stunden an ", "  Abwesenheit  über 12 Stunden an "};

std::string pricedLine(const std::string& label, const PricedFigures& f, int daysWidth, int amountWidth) {
    return label + right(std::to_string(f.days), daysWidth) + " Tagen je" + right(f.rate, 6) + " DM  =" +
           right(f.amount, amountWidth) + " DM";
}

// The work-window lines of the four screen pages.
std::vector<std::vector<std::string>> screenPages(const Figures& f) {
    const std::string errandHeading = "  Pauschale Verpflegungskosten für Dienstgänge";
    std::vector<std::vector<std::string>> pages;
    pages.push_back({errandHeading, "  " + repeat(D, 74), errandHeading,
                     pricedLine("  Abwesenheit von mehr als 5 Stunden an ", f.errands, 3, 9)});
    struct Trip {
        std::string heading, totalLabel;
        int rule, amountWidth;
        const PricedFigures* lines;
        std::string total;
    } trips[2] = {{"  Pauschale Verpflegungskosten für Eintagesdienstreisen",
                   "  Gesamtverpflegungskosten für Eintagesdienstreisen       =", 74, 14, f.oneDay, f.oneDayTotal},
                  {"  Pauschale Verpflegungskosten für Mehrtagesdienstreisen",
                   "  Gesamtverpflegungskosten für Mehrtagesdienstreisen      =", 73, 12, f.multiDay, f.multiDayTotal}};
    for (const Trip& t : trips) {
        EXPECT_EQ(width(t.totalLabel), 59);
        std::vector<std::string> page = {t.heading, "  " + repeat(D, t.rule)};
        for (int b = 0; b < 4; ++b) {
            page.push_back(t.heading);
            page.push_back(pricedLine(bracketLabels[b], t.lines[b], 4, t.amountWidth));
        }
        page.push_back("  " + repeat(S, t.rule));
        page.push_back(t.totalLabel + right(t.total, t.amountWidth) + " DM");
        pages.push_back(page);
    }
    pages.push_back({"  Z U S A M M E N S T E L L U N G", "  " + repeat(D, 31), "",
                     "  Verpflegungskosten für Dienstgänge :         " + right(f.errands.amount, 25) + " DM", "",
                     "  Verpflegungskosten für Eintagesdienstreisen: " + right(f.oneDayTotal, 25) + " DM", "",
                     "  Verpflegungskosten für Mehrtagesdienstreisen:" + right(f.multiDayTotal, 25) + " DM",
                     "  " + repeat(D, 73),
                     "  G E S A M T V E R P F L E G U N G S K O S T E N:" + right(f.grandTotal, 22) + " DM"});
    return pages;
}

class MealStatement : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        parameters::parameterSet = parameters::defaultParameters();
        parameters::parameterSet.travelYear.assign(cp437("1989"));
        parameters::parameterSet.userName.assign(cp437("Hanna Lößner"));
    }
    // Saves the parameter set and a year file of these days.
    static void writeYear(const std::vector<Day>& days) {
        parameters::saveParameters();
        travel::dayCount = 0;
        for (const Day& d : days) {
            travel::TravelDay& day = travel::travelDays.day[++travel::dayCount];
            day.date.assign(cp437("06.03.89"));
            day.dayKilometers = 23;
            day.destination.assign(cp437("Köln"));
            day.tripKind = d.kind;
            day.hoursAbsent = real48::fromLongDouble(d.hours);
        }
        travel::saveYearFile();
        resetProgramState();
    }
    // The last screen shown after the given number of keys.
    static const script::Shown& afterKeys(int keys) {
        for (auto it = script::shown.rbegin(); it != script::shown.rend(); ++it)
            if (it->keysRead == keys) return *it;
        ADD_FAILURE() << "no screen after " << keys << " keys";
        return script::last();
    }
    static std::string header(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 2, 77, row); }
    static std::string work(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 6, 77, row); }
    static std::string command(const script::Shown& s, int row) { return script::windowRow(s.screen, 2, 21, 77, row); }

    // Shows the four pages after V (keys 1 to 4) against the figures.
    void expectPages(const Figures& f, int firstKey = 1) {
        auto pages = screenPages(f);
        for (int p = 0; p < 4; ++p) {
            const script::Shown& s = afterKeys(firstKey + p);
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(header(s, 1), padded("  F A H R T E N B U C H  1989 Verpflegungskosten"));
            EXPECT_EQ(header(s, 2), padded("  für : Hanna Lößner"));
            EXPECT_EQ(header(s, 3), padded("  Seite :  " + std::to_string(p + 1)));
            for (int row = 1; row <= 14; ++row)
                EXPECT_EQ(work(s, row), padded(row <= static_cast<int>(pages[p].size()) ? pages[p][row - 1] : ""))
                    << "row " << row;
            if (p < 3) {
                EXPECT_EQ(command(s, 1), padded("  W E I T E R :  "));
            }
            const unsigned char yellowOnBlue = 14 | 1 << 4;
            EXPECT_EQ(s.screen[5][1].colour, yellowOnBlue);
            EXPECT_EQ(s.screen[18][77].colour, yellowOnBlue);
            EXPECT_EQ(s.screen[1][1].colour, yellowOnBlue);
        }
        // The summary stays visible under the print prompt.
        const script::Shown& summary = afterKeys(firstKey + 3);
        EXPECT_EQ(command(summary, 1), padded("  Wenn Ausdruck gewünscht, bitte vorher Drucker startklar machen"));
        EXPECT_EQ(command(summary, 2), padded("  Drucken   J / N  : "));
    }
};

TEST_F(MealStatement, WorkedExampleOnTheScreen) {
    // The expected lines have the lengths of the layout.
    auto pages = screenPages(workedFigures);
    EXPECT_EQ(width(pages[0][3]), 76);
    for (int row : {4, 6, 8, 10}) {
        EXPECT_EQ(width(pages[1][row - 1]), 76);
        EXPECT_EQ(width(pages[2][row - 1]), 74);
    }
    EXPECT_EQ(pages[1][3], "  Abwesenheit  5  -  7 Stunden an    2 Tagen je 10.50 DM  =         21.00 DM");
    for (int row : {4, 6, 8, 9, 10}) EXPECT_EQ(width(pages[3][row - 1]), 75);
    EXPECT_EQ(width("  F A H R T E N B U C H  1989 Verpflegungskosten"), 48);

    writeYear(workedExample);
    script::type("v   ne");
    runToEnd();
    expectPages(workedFigures);
    // The screen version prints nothing, and N prints nothing either.
    EXPECT_TRUE(readFile("LPT1").empty());
    // Back in the main menu with the cleared command window.
    EXPECT_EQ(command(script::last(), 1), padded(""));
}

TEST_F(MealStatement, WorkedExamplePrintedByteForByte) {
    writeYear(workedExample);
    script::type("v   je");
    runToEnd();
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("meal_statement_worked_example.txt")));
    // The year file is left as it was.
    EXPECT_EQ(readFile("KORVA89.DAT").size(), 59u * workedExample.size());
}

// A year with no counted day and a year file without any day show and
// print every page and line, with counts 0 and amounts 0.00.
TEST_F(MealStatement, NoCountedDayShowsAndPrintsEverything) {
    const std::vector<std::vector<Day>> years = {
        {},
        {{'S', 1.0}},
        {{'S', 12.0}, {'G', 4.99L}, {'R', 4.5}, {'Z', 4.5}, {'r', 8.0}},
    };
    for (const auto& days : years) {
        SCOPED_TRACE(std::to_string(days.size()) + " days");
        TearDown();
        SetUp();
        writeYear(days);
        EXPECT_EQ(readFile("KORVA89.DAT").size(), 59u * days.size());
        script::type("v   je");
        runToEnd();
        expectPages(zeroFigures);
        EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("meal_statement_no_counted_day.txt")));
    }
}

TEST_F(MealStatement, SecondRunStartsAgainAtPageOne) {
    writeYear(workedExample);
    script::type("v   nv   je");
    runToEnd();
    expectPages(workedFigures, 1);
    expectPages(workedFigures, 6);
    // Only the second run printed, one statement.
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("meal_statement_worked_example.txt")));
}

TEST_F(MealStatement, LongUserNameAndShortTravelYear) {
    const std::string name = "Maximilian Konstantin Überreiter-Großmann, Steuerberatung 12";
    ASSERT_EQ(width(name), 60);
    parameters::parameterSet.travelYear.assign(cp437("89"));
    parameters::parameterSet.userName.assign(cp437("Maximilian Konstantin Überreiter-Großmann, Steuerberatung 12"));
    writeYear(workedExample);
    script::type("v   je");
    runToEnd();
    const script::Shown& page = afterKeys(1);
    EXPECT_EQ(header(page, 1), padded("  F A H R T E N B U C H    89 Verpflegungskosten"));
    EXPECT_EQ(header(page, 2), padded("  für : " + name));
    EXPECT_EQ(width("  für : " + name), 68);

    Bytes printed = readFile("LPT1");
    Bytes expected = cp437Bytes("\r\n  V E R P F L E G U N G S K O S T E N        89\r\n  für : " + name + "\r\n");
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(Bytes(printed.begin(), printed.begin() + static_cast<long>(expected.size())), expected);
}

// A figure wider than its field is written whole: on paper the line grows,
// on the screen it continues on the next row.
TEST_F(MealStatement, WideFiguresAreWrittenWhole) {
    parameters::parameterSet.errandAllowance = real48::fromInteger(1000000);
    std::vector<Day> days(12, Day{'G', 6.0});
    writeYear(days);
    script::type("v   je");
    runToEnd();
    const std::string line =
        "  Abwesenheit von mehr als 5 Stunden an  12 Tagen je1000000.00 DM  =12000000.00 DM";
    const script::Shown& page = afterKeys(1);
    EXPECT_EQ(work(page, 4) + work(page, 5), padded(line.substr(0, 77)) + padded(line.substr(77)));
    EXPECT_EQ(work(page, 6), padded(""));

    std::string printedLine = "  Abwesenheit von mehr als 5 Stunden an   12 Tagen je1000000.00 DM  =12000000.00 DM\r\n";
    Bytes printed = readFile("LPT1");
    Bytes wanted = cp437Bytes(printedLine);
    EXPECT_NE(std::search(printed.begin(), printed.end(), wanted.begin(), wanted.end()), printed.end());
    EXPECT_EQ(printed.back(), 12);
}

// The allowances are never checked: a figure beyond the six-byte range
// ends the program with the floating-point overflow error.
TEST_F(MealStatement, FigureBeyondTheRealRangeEndsWithError205) {
    const Real48 largest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};  // about 1.7e38
    const Real48 tenTo38 = real48::fromLongDouble(1e38L);
    struct Case {
        const char* what;
        Real48 errand, oneDay, multiDay;
        std::vector<Day> days;
        int pageShown;  // pages shown before the error
    } cases[] = {
        {"errand amount", largest, {}, {}, {{'G', 6.0}, {'G', 6.0}}, 0},
        {"one-day amount", {}, largest, {}, {{'R', 13.0}, {'R', 13.0}}, 1},
        {"multi-day total", {}, {}, largest, {{'Z', 12.0}, {'Z', 11.0}}, 2},
        {"grand total", tenTo38, tenTo38, {}, {{'G', 6.0}, {'R', 12.0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        parameters::parameterSet.errandAllowance = c.errand;
        parameters::parameterSet.oneDayTripAllowance = c.oneDay;
        parameters::parameterSet.multiDayTripAllowance = c.multiDay;
        writeYear(c.days);
        script::type("v   je");
        EXPECT_EQ(run(), 205);
        EXPECT_EQ(exitMessage, "Runtime error 205 at real arithmetic");
        EXPECT_FALSE(script::ranOutOfKeys);
        EXPECT_EQ(script::keysRead, 1 + c.pageShown);
        EXPECT_TRUE(readFile("LPT1").empty());
    }
}

// The real binary in a real terminal: the pages, their line characters
// and umlauts, then the printout on J.
TEST_F(MealStatement, InARealTerminal) {
    writeYear(workedExample);
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("v");
    ASSERT_TRUE(session.waitFor("W E I T E R :")) << session.capture();
    EXPECT_NE(session.capture().find("Pauschale Verpflegungskosten für Dienstgänge"), std::string::npos);
    session.sendKeys("Space");
    ASSERT_TRUE(session.waitFor("Gesamtverpflegungskosten für Eintagesdienstreisen")) << session.capture();
    std::string page = session.capture();
    EXPECT_NE(page.find("Seite :  2"), std::string::npos) << page;
    EXPECT_NE(page.find("  Abwesenheit  5  -  7 Stunden an    2 Tagen je 10.50 DM  =         21.00 DM"), std::string::npos)
        << page;
    EXPECT_NE(page.find("  " + repeat(S, 74)), std::string::npos) << page;
    session.sendKeys("Space");
    session.sendKeys("Space");
    ASSERT_TRUE(session.waitFor("Drucken   J / N  :")) << session.capture();
    EXPECT_NE(session.capture().find("G E S A M T V E R P F L E G U N G S K O S T E N:                165.30 DM"),
              std::string::npos)
        << session.capture();
    session.sendKeys("j");
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("meal_statement_worked_example.txt")));
}

}  // namespace
