// The parameter screen of menu key P, driven through the whole program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "ground/cp437.h"
#include "ground/real48.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr int workLeft = 2, workTop = 6, windowWidth = 77;
constexpr int display = 14 | 1 << 4, input = 0 | 7 << 4, menu = 4 | 3 << 4;

// A text padded with blanks to the window's width, counted in characters.
std::string fullRow(const std::string& utf8) {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return utf8 + std::string(static_cast<std::size_t>(windowWidth - chars), ' ');
}

// A row built from texts at their columns (1-based), padded to the width.
std::string placed(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row;
    int chars = 0;
    for (const auto& [column, text] : texts) {
        row += std::string(static_cast<std::size_t>(column - 1 - chars), ' ') + text;
        chars = column - 1;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    }
    return fullRow(row);
}

std::string rule() {
    std::string r = " ";
    for (int i = 0; i < 75; ++i) r += "─";
    return r + " ";
}

class ParameterScreen : public ProgramTest {
protected:
    // The last screen shown before the program waited for the key after
    // the first `keys` keys (not the one the end of keys leaves behind).
    static const script::Shown& afterKeys(int keys) {
        const script::Shown* found = nullptr;
        std::size_t count = script::shown.size() - (script::ranOutOfKeys && !script::shown.empty() ? 1 : 0);
        for (std::size_t i = 0; i < count; ++i)
            if (script::shown[i].keysRead == keys) found = &script::shown[i];
        if (!found) ADD_FAILURE() << "no screen after " << keys << " keys";
        return found ? *found : script::last();
    }
    static std::string workRow(const script::Shown& s, int row) {
        return script::windowRow(s.screen, workLeft, workTop, windowWidth, row);
    }
    static std::string headerRow(const script::Shown& s, int row) {
        return script::windowRow(s.screen, 2, 2, windowWidth, row);
    }
    static std::string commandRow(const script::Shown& s, int row) {
        return script::windowRow(s.screen, 2, 21, windowWidth, row);
    }
    // Colour byte of a workWindow cell.
    static int workColour(const script::Shown& s, int column, int row) {
        return s.screen[workTop + row - 2][workLeft + column - 2].colour;
    }
    static long double realAt(const std::vector<unsigned char>& record, int offset) {
        Real48 r;
        std::memcpy(r.bytes, record.data() + offset, 6);
        return real48::toLongDouble(r);
    }
    // A short string of the record, as UTF-8.
    static std::string textAt(const std::vector<unsigned char>& record, int offset) {
        std::string out;
        char buffer[4];
        for (int i = 0; i < record[offset]; ++i) {
            char* end = codepage::appendUtf8(buffer, record[offset + 1 + i]);
            out.append(buffer, end);
        }
        return out;
    }
    // Keys typed as text (UTF-8), Enter written as \r.
    static void typeKeys(const std::string& keys) {
        std::size_t from = 0;
        for (std::size_t enter; (enter = keys.find('\r', from)) != std::string::npos; from = enter + 1) {
            script::type(keys.substr(from, enter - from));
            script::press(13);
        }
        script::type(keys.substr(from));
    }
    static int keyCount(const std::string& utf8) {
        int n = 0;
        for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
        return n;
    }
};

TEST_F(ParameterScreen, ShowsTheSetAndTheKeyListCellForCell) {
    script::type("p");
    EXPECT_EQ(run(), 255);
    const auto& s = afterKeys(1);

    const std::string rows[14] = {
        "                   P A R A M E T E R B E A R B E I T U N G ",
        rule(),
        "",
        " aktuelles Reisejahr :  1988 ",
        "",
        " Anwender :   Kein Anwender gespeichert ! Bitte Parameter ändern ! ",
        "",
        " Kilometerpauschale         0.42  DM",
        "",
        " Verpflegungskostenpauschalen für:",
        " Dienstgänge                3.00  DM",
        " Eintages-Dienstreisen     35.00  DM",
        " Mehrtages-Dienstreisen    46.00  DM",
        "                                                                Wahl : ",
    };
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(workRow(s, row), fullRow(rows[row - 1])) << "row " << row;

    // The values in inputColours, each with its blank in front and behind
    // (the amounts only behind); the rest of the window in displayColours.
    struct Span {
        int row, from, to;
    };
    const Span values[] = {{4, 24, 29}, {6, 14, 67}, {8, 25, 33}, {11, 25, 33}, {12, 25, 33}, {13, 25, 33}};
    for (int row = 1; row <= 14; ++row)
        for (int column = 1; column <= windowWidth; ++column) {
            bool isValue = false;
            for (const Span& v : values) isValue |= v.row == row && column >= v.from && column <= v.to;
            ASSERT_EQ(workColour(s, column, row), isValue ? input : display) << "column " << column << " row " << row;
        }

    const std::string commands[4] = {
        placed({{2, "1 <- Kilometerpauschale ändern"}, {55, "R <- Reisejahr ändern"}}),
        placed({{2, "2 <- Verpfl.K.Pauschale für Dienstgänge ändern"}, {55, "A <- Anwender ändern"}}),
        placed({{2, "3 <- Verpfl.K.Pauschale für Dienstreisen ändern"}, {55, "E <- Hauptmenü"}}),
        placed({{2, "4 <- Verpfl.K.Pauschale für Mehrtages-Dienstreisen ändern"}}),
    };
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(commandRow(s, row), commands[row - 1]) << "command row " << row;
        for (int column = 2; column <= 78; ++column) ASSERT_EQ(s.screen[20 + row - 1][column - 1].colour, menu);
    }

    EXPECT_EQ(headerRow(s, 1), fullRow("                         F A H R T E N B U C H     1988"));
    // The cursor waits in column 75 of row 14, behind "Wahl : ".
    EXPECT_EQ(s.column, workLeft + 75 - 1);
    EXPECT_EQ(s.row, workTop + 14 - 1);
}

// A redraw would show the retyped year afresh; the ignored keys leave the
// screen as the input left it, "19908" included.
TEST_F(ParameterScreen, OtherKeysAreIgnoredWithoutRedraw) {
    typeKeys("pr1990\r509x");
    script::press(27);
    script::press(13);
    script::pressExtended(72);  // Up: 0, then the scan code 72 ("H")
    script::type("ee");
    runToEnd();
    const auto& typed = afterKeys(7);
    const auto& later = afterKeys(14);
    EXPECT_EQ(workRow(later, 4).substr(23, 5), "19908");
    EXPECT_EQ(std::memcmp(typed.screen, later.screen, sizeof typed.screen), 0);
    EXPECT_EQ(later.column, typed.column);
    EXPECT_EQ(later.row, typed.row);
}

TEST_F(ParameterScreen, YearTypedOverTheOldOneLeavesItsTailVisible) {
    typeKeys("pr1990\r");
    EXPECT_EQ(run(), 255);
    const auto& typed = afterKeys(7);
    EXPECT_EQ(workRow(typed, 4), fullRow(" aktuelles Reisejahr : 19908 "));
    for (int column = 24; column <= 29; ++column) EXPECT_EQ(workColour(typed, column, 4), input);
    // The title bar changes only when the screen is left.
    EXPECT_EQ(headerRow(typed, 1), fullRow("                         F A H R T E N B U C H     1988"));
    EXPECT_EQ(typed.column, workLeft + 75 - 1);
    EXPECT_EQ(typed.row, workTop + 14 - 1);
}

// What R and A store, what the file holds and what the title bar shows
// once the screen has been left; the commandWindow is blank again.
TEST_F(ParameterScreen, RetypedYearAndNameAreSavedAndShownInTheTitle) {
    struct Case {
        std::string keys;
        std::string year, name;
    };
    const std::string defaultName = "Kein Anwender gespeichert ! Bitte Parameter ändern !";
    const Case cases[] = {
        {"r1990\r", "1990", defaultName},
        {"R19899\r", "1989", defaultName},
        {"r\r", "", defaultName},
        {"a\r", "1988", ""},
        {"AErika Müller\r", "1988", "Erika Müller"},
        {"a" + std::string(70, 'x') + "\r", "1988", std::string(60, 'x')},
        {"r89\raOtto\r", "89", "Otto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        startAfresh();
        std::remove("KORVAPAR.DAT");
        script::type("p");
        typeKeys(c.keys);
        script::type("e");
        // Stop in the main menu that follows the screen.
        EXPECT_EQ(run(), 255);
        const auto& menuScreen = afterKeys(keyCount(c.keys) + 2);
        EXPECT_EQ(headerRow(menuScreen, 1), fullRow("                         F A H R T E N B U C H     " + c.year));
        EXPECT_EQ(headerRow(menuScreen, 2), fullRow("                                 Für : "));
        EXPECT_EQ(headerRow(menuScreen, 3), fullRow("           " + c.name));
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(commandRow(menuScreen, row), fullRow(""));
            for (int column = 2; column <= 78; ++column)
                ASSERT_EQ(menuScreen.screen[20 + row - 1][column - 1].colour, input);
        }
        auto record = readFile("KORVAPAR.DAT");
        ASSERT_EQ(record.size(), 90u);
        EXPECT_EQ(textAt(record, 0), c.year);
        EXPECT_EQ(textAt(record, 5), c.name);
    }
}

// An amount is read at column 40 of its row, the input area cleared and
// the value shown again in columns 25 to 32; a text that is not a number
// keeps the old value and the screen goes on.
TEST_F(ParameterScreen, AmountsAreReadAndShownInTheirFields) {
    struct Case {
        std::string keys;
        int row, offset;
        std::string shown;
        long double value;
    };
    const Case cases[] = {
        {"10.3\r", 8, 84, "    0.30", 0.3L},
        {"21250\r", 11, 66, " 1250.00", 1250.0L},
        {"3  40 DM\r", 12, 72, "   40.00", 40.0L},
        {"47.5e1\r", 13, 78, "   75.00", 75.0L},
        {"10,42\r", 8, 84, "    0.42", 0.42L},
        {"3viel\r", 12, 72, "   35.00", 35.0L},
        {"2-\r", 11, 66, "    3.00", 3.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        startAfresh();
        std::remove("KORVAPAR.DAT");
        script::type("p");
        typeKeys(c.keys);
        script::type("ee");
        runToEnd();
        // Typed with echo from column 40, in inputColours.
        const std::string typed = c.keys.substr(1, c.keys.size() - 2);
        const auto& typing = afterKeys(keyCount(c.keys));
        EXPECT_EQ(script::windowRow(typing.screen, workLeft + 39, workTop, keyCount(typed), c.row), typed);
        EXPECT_EQ(workColour(typing, 40, c.row), input);
        const auto& s = afterKeys(1 + keyCount(c.keys));
        // Columns 25 to 32 hold the value, 40 to 49 are blank again.
        const char* label = c.row == 8 ? "Kilometerpauschale" : c.row == 11 ? "Dienstgänge"
                          : c.row == 12 ? "Eintages-Dienstreisen" : "Mehrtages-Dienstreisen";
        EXPECT_EQ(workRow(s, c.row), placed({{2, label}, {25, c.shown}, {35, "DM"}}));
        for (int column = 25; column <= 32; ++column) EXPECT_EQ(workColour(s, column, c.row), input);
        for (int column = 40; column <= 49; ++column) EXPECT_EQ(workColour(s, column, c.row), display);
        EXPECT_EQ(s.column, workLeft + 75 - 1);
        EXPECT_EQ(s.row, workTop + 14 - 1);
        auto record = readFile("KORVAPAR.DAT");
        ASSERT_EQ(record.size(), 90u);
        EXPECT_NEAR(static_cast<double>(realAt(record, c.offset)), static_cast<double>(c.value), 1e-9);
    }
}

// Enter alone moves to column 1 of the next row, where the number is
// typed; only columns 40 to 49 of the field's own row are cleared.
TEST_F(ParameterScreen, EnterAloneMovesTheAmountInputToTheNextRow) {
    typeKeys("p3\r35\ree");
    runToEnd();
    const auto& s = afterKeys(6);
    EXPECT_EQ(workRow(s, 12), fullRow(" Eintages-Dienstreisen     35.00  DM"));
    EXPECT_EQ(workRow(s, 13), fullRow("35ehrtages-Dienstreisen    46.00  DM"));
    EXPECT_EQ(workColour(s, 1, 13), input);
    EXPECT_NEAR(static_cast<double>(realAt(readFile("KORVAPAR.DAT"), 72)), 35.0, 1e-9);
}

// After the input of row 13 a first Enter alone goes to row 14, the last
// row; a second one scrolls the whole workWindow up by one row, and the
// number typed there scrolls it once more when its line ends.
TEST_F(ParameterScreen, SecondEnterAloneOnTheLastRowScrollsTheWorkWindow) {
    typeKeys("p4\r\r35\ree");
    runToEnd();
    const auto& scrolled = afterKeys(4);
    EXPECT_EQ(workRow(scrolled, 1), rule());
    EXPECT_EQ(workRow(scrolled, 12), fullRow(" Mehrtages-Dienstreisen    46.00  DM"));
    EXPECT_EQ(workRow(scrolled, 13), fullRow("                                                                Wahl : "));
    EXPECT_EQ(workRow(scrolled, 14), fullRow(""));
    EXPECT_EQ(scrolled.column, workLeft);
    EXPECT_EQ(scrolled.row, workTop + 13);

    const auto& done = afterKeys(7);
    EXPECT_EQ(workRow(done, 1), fullRow(""));
    EXPECT_EQ(workRow(done, 11), fullRow(" Mehrtages-Dienstreisen    46.00  DM"));
    EXPECT_EQ(workRow(done, 12), fullRow("                                                                Wahl : "));
    EXPECT_EQ(workRow(done, 13), fullRow("35                         35.00"));
    EXPECT_EQ(workRow(done, 14), fullRow(""));
    EXPECT_NEAR(static_cast<double>(realAt(readFile("KORVAPAR.DAT"), 78)), 35.0, 1e-9);
}

// E at once writes the set as it was loaded: the same 90 bytes, the bytes
// behind the texts included; a longer file is cut to its one record.
TEST_F(ParameterScreen, LeavingAtOnceSavesTheUnchangedRecord) {
    std::vector<unsigned char> record(100, 0xA5);
    const unsigned char head[] = {4, '1', '9', '9', '1', 4, 'T', 'e', 's', 't'};
    std::memcpy(record.data(), head, sizeof head);
    const unsigned char reals[24] = {0x82, 0, 0, 0, 0, 0x40, 0x86, 0, 0, 0, 0, 0x0C,
                                     0x86, 0, 0, 0, 0, 0x38, 0x7F, 0xA4, 0x70, 0x3D, 0x0A, 0x57};
    std::memcpy(record.data() + 66, reals, sizeof reals);
    writeFile("KORVAPAR.DAT", record);

    script::type("pEe");
    runToEnd();
    EXPECT_EQ(readFile("KORVAPAR.DAT"), std::vector<unsigned char>(record.begin(), record.begin() + 90));
    const auto& menuScreen = afterKeys(2);
    EXPECT_EQ(headerRow(menuScreen, 1), fullRow("                         F A H R T E N B U C H     1991"));
    EXPECT_EQ(headerRow(menuScreen, 3), fullRow("           Test"));
    EXPECT_EQ(workRow(menuScreen, 10), fullRow("                      P <- Parameter anzeigen bzw. ändern "));
}

}  // namespace
