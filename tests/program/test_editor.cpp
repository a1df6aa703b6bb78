// The travel-day editor of menu key R, run through the whole program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ground/real48.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr int workLeft = 2, workTop = 6, workWidth = 77;
constexpr int commandLeft = 2, commandTop = 21;

// One record; the bytes behind the text lengths are filled with a pattern
// so that a save that does not carry them is seen.
Bytes dayRecord(const std::string& date, int kilometers, const std::string& destination, char kind,
                long double hours) {
    Bytes r(59);
    for (int i = 0; i < 59; ++i) r[i] = static_cast<unsigned char>(0xA0 + i);
    r[0] = static_cast<unsigned char>(date.size());
    std::memcpy(&r[1], date.data(), date.size());
    r[9] = static_cast<unsigned char>(kilometers & 0xFF);
    r[10] = static_cast<unsigned char>(kilometers >> 8);
    r[11] = static_cast<unsigned char>(destination.size());
    std::memcpy(&r[12], destination.data(), destination.size());
    r[52] = static_cast<unsigned char>(kind);
    Real48 h = real48::fromLongDouble(hours);
    std::memcpy(&r[53], h.bytes, 6);
    return r;
}

// Day i: date i.01.88, i kilometres, destination "Ort i", 9 hours, R.
Bytes numberedDays(int count) {
    Bytes all;
    for (int i = 1; i <= count; ++i) {
        char date[9];
        std::snprintf(date, sizeof date, "%02d.01.88", (i - 1) % 28 + 1);
        Bytes r = dayRecord(date, i, "Ort " + std::to_string(i), 'R', 9);
        all.insert(all.end(), r.begin(), r.end());
    }
    return all;
}

// The screen columns a UTF-8 text takes.
int columns(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Bytes recordOf(const Bytes& file, int day) {
    return Bytes(file.begin() + (day - 1) * 59, file.begin() + day * 59);
}

class Editor : public ProgramTest {
protected:
    static void line(const std::string& typed) {
        script::type(typed);
        script::press(13);
    }
    static void enters(int n) {
        for (int i = 0; i < n; ++i) script::press(13);
    }
    // The screen shown while the program waited after `keys` keys.
    static const script::Shown& after(int keys) {
        for (const auto& s : script::shown)
            if (s.keysRead == keys) return s;
        static script::Shown none{};
        ADD_FAILURE() << "no screen after " << keys << " keys";
        return none;
    }
    static std::string workRow(int keys, int row) {
        return script::windowRow(after(keys).screen, workLeft, workTop, workWidth, row);
    }
    static std::string commandRow(int keys, int row) {
        return script::windowRow(after(keys).screen, commandLeft, commandTop, workWidth, row);
    }
    // Columns column to column + width - 1 of a row of the work window or
    // the command window, as shown after `keys` keys.
    static std::string workAt(int keys, int row, int column, int width) {
        return script::windowRow(after(keys).screen, workLeft + column - 1, workTop, width, row);
    }
    static std::string commandAt(int keys, int row, int column, int width) {
        return script::windowRow(after(keys).screen, commandLeft + column - 1, commandTop, width, row);
    }
    // The number behind " laufender Reisetag" and the day count.
    static std::string dayNumbers(int keys) {
        return workAt(keys, 3, 24, 5) + "/" + workAt(keys, 3, 55, 5);
    }
    static void writeYearFile(const Bytes& bytes) { writeFile("KORVA88.DAT", bytes); }
    static Bytes yearFile() { return readFile("KORVA88.DAT"); }
};

TEST_F(Editor, OpensOnTheLastDayWithItsValuesLabelsAndCommands) {
    writeYearFile(numberedDays(3));
    script::type("r");
    script::type("e");
    script::type("e");
    runToEnd();
    const auto& s = after(1);
    EXPECT_EQ(dayNumbers(1), "   3 /   3 ");
    const struct {
        int row, column;
        std::string text;
    } work[] = {
        {1, 15, " R E I S E T A G E   -   B E A R B E I T E N"},
        {3, 4, " laufender Reisetag"},
        {3, 44, " insgesamt    3  Reisetage"},  // the count stands in the gap
        {5, 4, " Datum(TT.MM.)"},
        {5, 19, " 03.01.88 "},
        {5, 44, " Tageskilometer"},
        {5, 60, "   3 "},
        {7, 4, " Reiseziel/e"},
        {7, 19, " Ort 3 " + std::string(33, ' ')},
        {9, 4, " Abwesend Std"},
        {9, 19, "  9.00 "},
        {9, 34, " Reise-Art G/R/Z"},
        {9, 52, " Eintagesdienstreise  "},
        {12, 1, " G = Dienstgang"},
        {13, 1, " R = Eintages-Dienstreise"},
        {14, 1, " Z = Mehrtages-Dienstreisen"},
        {14, 65, " Wahl :"},
    };
    for (const auto& w : work) EXPECT_EQ(workAt(1, w.row, w.column, columns(w.text)), w.text);
    EXPECT_EQ(workAt(1, 1, 1, 14), std::string(14, ' '));
    const struct {
        int row, column;
        std::string text;
    } commands[] = {
        {2, 2, "V <- Vor"},         {3, 2, "S <- S-vor"},          {2, 15, "Z <- Zurück"},
        {3, 15, "R <- S-zurück"},   {2, 35, "N <- Nächster Reisetag "}, {3, 35, "A <- Reistag ändern"},
        {2, 60, "E <- Ende"},
    };
    for (const auto& c : commands) EXPECT_EQ(commandAt(1, c.row, c.column, columns(c.text)), c.text);
    // Labels yellow on blue, value areas black on grey, commands red on cyan.
    EXPECT_EQ(s.screen[workTop - 1 + 4][workLeft - 1 + 4].colour, 0x1E);
    EXPECT_EQ(s.screen[workTop - 1 + 4][workLeft - 1 + 19].colour, 0x70);
    EXPECT_EQ(s.screen[workTop - 1 + 4][workLeft - 1 + 28].colour, 0x1E);
    EXPECT_EQ(s.screen[commandTop - 1 + 1][commandLeft - 1 + 1].colour, 0x34);
    // The cursor waits behind " Wahl :".
    EXPECT_EQ(s.column, workLeft + 74);
    EXPECT_EQ(s.row, workTop + 13);
    // Leaving: the command window is blank in black on grey.
    EXPECT_EQ(commandRow(2, 2), std::string(77, ' '));
    EXPECT_EQ(after(2).screen[commandTop][commandLeft].colour, 0x70);
}

TEST_F(Editor, MovesWithTheAsymmetricTenDaySteps) {
    writeYearFile(numberedDays(20));
    script::type("r");
    const struct {
        int key;  // negative: a key without a character, by scan code
        int day;
    } steps[] = {
        // Ins and Del come as 0 and their scan codes 82 and 83, the codes
        // of R and S, which then act as those commands.
        {-82, 10},
        {'r', 10}, {'R', 10}, {'s', 10}, {'z', 9}, {-83, 19}, {'S', 19}, {'v', 20}, {'V', 20},
        {'Z', 19}, {'r', 9},  {'v', 10}, {'V', 11}, {'R', 1},  {'z', 1},  {'Z', 1},  {13, 1},
        {'x', 1},
    };
    for (const auto& step : steps) {
        if (step.key < 0) script::pressExtended(-step.key);
        else script::press(step.key);
    }
    script::type("e");
    script::type("e");
    runToEnd();
    int keys = 1;
    for (const auto& step : steps) {
        ++keys;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%4d /  20 ", step.day);
        EXPECT_EQ(dayNumbers(keys), expected) << "key " << step.key << " (key number " << keys << ")";
        char date[16];
        std::snprintf(date, sizeof date, " %02d.01.88 ", (step.day - 1) % 28 + 1);
        EXPECT_EQ(workAt(keys, 5, 19, 10), date);
        if (step.key == 13 || step.key == 'x') {
            EXPECT_EQ(std::memcmp(after(keys).screen, after(keys - 1).screen, sizeof(console::Screen)), 0)
                << "an ignored key changed the screen";
        }
    }
}

TEST_F(Editor, NewDayFromTheLastDayKeepsItsValuesInEmptyFields) {
    Bytes days = numberedDays(3);
    writeYearFile(days);
    script::type("r");
    script::type("n");
    enters(5);
    script::type("j");
    script::type("e");
    script::type("e");
    runToEnd();
    // The new-day form: banner, new number, old count, no template values.
    EXPECT_EQ(commandAt(2, 2, 25, 34), " Neuer Reisetag wird eingelesen ! ");
    EXPECT_EQ(dayNumbers(2), "   4 /   3 ");
    EXPECT_EQ(workAt(2, 5, 19, 10), std::string(10, ' '));
    EXPECT_EQ(workAt(2, 7, 19, 30), std::string(30, ' '));
    EXPECT_EQ(after(2).screen[workTop - 1 + 6][workLeft - 1 + 48].colour, 0x1E);
    // After J the new day is the current and last one.
    EXPECT_EQ(dayNumbers(8), "   4 /   4 ");
    EXPECT_EQ(commandAt(8, 2, 1, 9), " V <- Vor");
    Bytes file = yearFile();
    ASSERT_EQ(file.size(), 4u * 59);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 3 * 59), days);
    EXPECT_EQ(recordOf(file, 4), recordOf(days, 3));
}

TEST_F(Editor, ANewDayIsAppendedAsTheBytesOfItsTypedValues) {
    writeYearFile(numberedDays(2));
    script::type("r");
    script::type("n");
    line("5.3.");
    line("120");
    line("Köln");
    line("3");  // below five hours: S, no question
    script::type("j");
    script::type("e");
    script::type("e");
    runToEnd();
    Bytes file = yearFile();
    ASSERT_EQ(file.size(), 3u * 59);
    Bytes day = recordOf(file, 3);
    EXPECT_EQ(Bytes(day.begin(), day.begin() + 11), (Bytes{8, '0', '5', '.', '0', '3', '.', '8', '8', 120, 0}));
    EXPECT_EQ(Bytes(day.begin() + 11, day.begin() + 16), (Bytes{4, 'K', 0x94, 'l', 'n'}));
    EXPECT_EQ(day[52], 'S');
    EXPECT_EQ(Bytes(day.begin() + 53, day.end()), (Bytes{0x82, 0, 0, 0, 0, 0x40}));
}

TEST_F(Editor, ChangeTypesTheDayShownOverItsOwnValues) {
    Bytes days = numberedDays(3);
    writeYearFile(days);
    script::type("r");
    script::type("z");  // day 2
    script::type("a");
    script::press(13);
    line("250");
    enters(3);
    script::type("j");
    script::type("e");
    script::type("e");
    runToEnd();
    EXPECT_EQ(commandAt(3, 2, 25, 35), " Aktueller Reisetag wird geändert !");
    EXPECT_EQ(workAt(3, 7, 19, 7), " Ort 2 ");
    int afterJ = 3 + 1 + 4 + 3 + 1;
    EXPECT_EQ(dayNumbers(afterJ), "   2 /   3 ");
    EXPECT_EQ(workAt(afterJ, 5, 60, 5), " 250 ");
    Bytes file = yearFile();
    ASSERT_EQ(file.size(), 3u * 59);
    Bytes expected = recordOf(days, 2);
    expected[9] = 250;
    EXPECT_EQ(recordOf(file, 2), expected);
    EXPECT_EQ(recordOf(file, 1), recordOf(days, 1));
    EXPECT_EQ(recordOf(file, 3), recordOf(days, 3));
}

TEST_F(Editor, LeavingSavesTheSameBytesWhenNothingChanged) {
    Bytes days = numberedDays(12);
    writeYearFile(days);
    script::type("rrvze");
    script::type("e");
    runToEnd();
    EXPECT_EQ(yearFile(), days);
}

TEST_F(Editor, MissingFileJCreatesTheTestDayAndRReturnsToIt) {
    script::type("r");
    script::type("x");  // ignored
    script::type("j");
    script::type("r");
    script::type("e");
    script::type("e");
    runToEnd();
    EXPECT_EQ(workAt(1, 5, 12, 55), "Es besteht im aktuellen Verzeichnis keine Fahrtendatei ");
    EXPECT_EQ(workAt(1, 7, 12, 42), "Soll eine Datei eröffnet werden ? J / N : ");
    EXPECT_EQ(after(1).column, workLeft + 11 + 42);
    EXPECT_EQ(std::memcmp(after(1).screen, after(2).screen, sizeof(console::Screen)), 0);
    EXPECT_EQ(script::pauses, (std::vector<int>{1000, 5000}));
    // The notice is on the screen during its pause.
    const script::Shown* duringPause = nullptr;
    for (const auto& s : script::shown)
        if (s.keysRead == 3 && !duringPause) duringPause = &s;
    ASSERT_NE(duringPause, nullptr);
    EXPECT_EQ(script::windowRow(duringPause->screen, workLeft + 11, workTop, 57, 7),
              "Eine Fahrtendatei wird mit einer Testreisetag eröffnet ! ");
    EXPECT_EQ(script::windowRow(duringPause->screen, workLeft + 11, workTop, 46, 9),
              "Bitte ändern Sie diesen Reisetag umgehend !!! ");
    Bytes file = yearFile();
    ASSERT_EQ(file.size(), 59u);
    travel::TravelDay test = travel::testDay();
    EXPECT_EQ(std::memcmp(file.data(), &test, 59), 0);
    // R again opens the editor on the test day, day 1 of 1.
    EXPECT_EQ(dayNumbers(4), "   1 /   1 ");
    EXPECT_EQ(workAt(4, 7, 19, 16), " Dateieröffnung ");
    EXPECT_EQ(workAt(4, 9, 52, 22), " sonst. berufl. Fahrt ");
    EXPECT_EQ(file, yearFile());
}

TEST_F(Editor, MissingFileNCreatesNothing) {
    script::type("rne");
    runToEnd();
    EXPECT_FALSE(fileExists("KORVA88.DAT"));
    EXPECT_EQ(script::pauses, (std::vector<int>{1000}));
    EXPECT_NE(workRow(2, 2).find("R <- Reisetage bearbeiten"), std::string::npos);
}

TEST_F(Editor, EmptyYearFileShowsNoDayAndAppendsFromTheTestDay) {
    writeYearFile({});
    script::type("r");
    script::type("a");  // no day to change
    script::type("v");
    script::type("n");
    enters(4);  // the test day's 1.0 hours: no kind asked
    script::type("j");
    script::type("e");
    script::type("e");
    runToEnd();
    EXPECT_EQ(dayNumbers(1), "   0 /   0 ");
    EXPECT_EQ(workAt(1, 5, 19, 10), std::string(10, ' '));
    EXPECT_EQ(workAt(1, 7, 19, 40), std::string(40, ' '));
    EXPECT_EQ(workAt(1, 9, 19, 7), std::string(7, ' '));
    EXPECT_EQ(workAt(1, 9, 52, 22), std::string(22, ' '));
    EXPECT_EQ(std::memcmp(after(1).screen, after(2).screen, sizeof(console::Screen)), 0);
    EXPECT_EQ(dayNumbers(3), "   0 /   0 ");
    EXPECT_EQ(dayNumbers(4), "   1 /   0 ");
    EXPECT_EQ(dayNumbers(9), "   1 /   1 ");
    Bytes file = yearFile();
    ASSERT_EQ(file.size(), 59u);
    travel::TravelDay test = travel::testDay();
    EXPECT_EQ(std::memcmp(file.data(), &test, 59), 0);
}

TEST_F(Editor, EmptyYearFileLeftAtOnceStaysEmpty) {
    writeYearFile({});
    script::type("rvsze");
    script::type("e");
    runToEnd();
    EXPECT_TRUE(fileExists("KORVA88.DAT"));
    EXPECT_EQ(yearFile().size(), 0u);
}

TEST_F(Editor, FullTableRefusesANewDayWithANotice) {
    Bytes days = numberedDays(365);
    writeYearFile(days);
    script::type("r");
    script::type("n");
    script::type("n");  // dismisses the notice; not taken as a command
    script::type("e");
    script::type("e");
    runToEnd();
    EXPECT_EQ(commandAt(2, 2, 25, 44), " Die Fahrtendatei ist voll: 365 Reisetage ! ");
    EXPECT_EQ(after(2).screen[commandTop][commandLeft - 1 + 24].colour, 0x4F);
    EXPECT_EQ(script::bells, 1);
    EXPECT_EQ(dayNumbers(3), " 365 / 365 ");
    EXPECT_EQ(commandAt(3, 2, 1, 9), " V <- Vor");
    EXPECT_EQ(yearFile(), days);
}

}  // namespace
