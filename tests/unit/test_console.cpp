// The console's own rules: wrap, scroll, control characters, field widths,
// cursor moves and line editing, checked on the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/backend.h"
#include "console/console.h"
#include "ground/runtime_error.h"
#include "tests/support/scripted_backend.h"

namespace {

using namespace console;

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        script::clear();
        reset(0x07);
    }
    static std::string row(int r) { return script::rowText(screen, r); }
    static std::string workRow(int r) { return script::windowRow(screen, 2, 6, 77, r); }
    static Text txt(const std::string& s) {
        return Text{reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size())};
    }
};

TEST_F(Console, WritingTheWindowWidthEndsARowAndOnTheLastRowScrolls) {
    selectWindow(workWindow);
    selectColours(displayColours);
    moveCursor(1, 1);
    writeText(cp437("top"));
    moveCursor(1, 14);
    writeText(cp437("x"), 76);  // 76 characters: no scroll
    EXPECT_EQ(workRow(1).substr(0, 3), "top");
    EXPECT_EQ(cursorColumn(), 77);
    EXPECT_EQ(cursorRow(), 14);
    writeText('y');  // the 77th character fills the row and scrolls
    EXPECT_EQ(workRow(1).substr(0, 3), "   ");
    EXPECT_EQ(workRow(13), std::string(75, ' ') + "xy");
    EXPECT_EQ(workRow(14), std::string(77, ' '));
    EXPECT_EQ(screen[18][1].colour, 0x1E);  // the new last row in the current colours
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(cursorRow(), 14);
    // Outside the window nothing moved.
    EXPECT_EQ(row(20).substr(0, 2), "  ");
    EXPECT_EQ(screen[18][0].colour, 0x07);
}

TEST_F(Console, ControlCharactersMoveTheCursorOrRingTheBellAndWriteNothing) {
    selectWindow(commandWindow);
    writeText(cp437("ab"));
    writeText(8);  // back one column
    writeText('c');
    EXPECT_EQ(script::windowRow(screen, 2, 21, 77, 1).substr(0, 3), "ac ");
    writeText(13);
    EXPECT_EQ(cursorColumn(), 1);
    writeText(8);  // nothing left of column 1
    EXPECT_EQ(cursorColumn(), 1);
    writeText(7);
    EXPECT_EQ(script::bells, 1);
    EXPECT_EQ(cursorColumn(), 1);
    writeText(10);
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorColumn(), 1);
    writeLineEnd();
    EXPECT_EQ(cursorRow(), 3);
}

// A text is put a row's share at a time; character by character it must
// come out the same, control characters, wraps and the scroll included.
TEST_F(Console, ALongTextActsAsItsCharactersOneByOne) {
    std::string text = std::string(20, 'a') + "\x07" + std::string(19, 'b') + "\x08\x08" + std::string(40, 'c') +
                       "\r" + std::string(5, 'd') + "\n" + std::string(90, 'e') + "\n\n" + std::string(3, 'f');
    auto write = [&](bool whole) {
        reset(0x07);
        selectWindow(workWindow);
        selectColours(displayColours);
        moveCursor(60, 12);
        if (whole) {
            writeText(txt(text), 200);  // 16 blanks in front
        } else {
            for (int i = 0; i < 200 - static_cast<int>(text.size()); ++i) writeText(' ');
            for (char c : text) writeText(static_cast<unsigned char>(c));
        }
    };
    write(false);
    Screen expected;
    std::copy(&screen[0][0], &screen[0][0] + screenRows * screenColumns, &expected[0][0]);
    int column = cursorColumn(), rowAt = cursorRow(), bells = script::bells;
    write(true);
    for (int r = 0; r < screenRows; ++r)
        for (int c = 0; c < screenColumns; ++c) {
            EXPECT_EQ(screen[r][c].character, expected[r][c].character) << r + 1 << ',' << c + 1;
            EXPECT_EQ(screen[r][c].colour, expected[r][c].colour) << r + 1 << ',' << c + 1;
        }
    EXPECT_EQ(cursorColumn(), column);
    EXPECT_EQ(cursorRow(), rowAt);
    EXPECT_EQ(script::bells, 2 * bells);
    EXPECT_EQ(workRow(14), std::string(18, ' ') + "fff" + std::string(56, ' '));  // after three scrolls
}

TEST_F(Console, AFieldWidthAlignsRightAndNeverCuts) {
    selectWindow(headerWindow);
    writeText(cp437("ab"), 5);
    writeText(cp437("longer"), 2);
    writeText(cp437(""), 3);
    writeText('z', 3);
    writeText('q', 0);
    EXPECT_EQ(script::windowRow(screen, 2, 2, 77, 1).substr(0, 17), "   ablonger     z");
    EXPECT_EQ(script::windowRow(screen, 2, 2, 77, 1).substr(17, 2), "q ");
}

TEST_F(Console, MoveCursorOutsideTheWindowIsIgnored) {
    selectWindow(workWindow);
    moveCursor(5, 3);
    moveCursor(77, 25);
    moveCursor(78, 1);
    moveCursor(0, 1);
    EXPECT_EQ(cursorColumn(), 5);
    EXPECT_EQ(cursorRow(), 3);
    moveCursor(77, 14);
    EXPECT_EQ(cursorColumn(), 77);
}

TEST_F(Console, SelectWindowClearsNothingAndClearToLineEndKeepsTheCursor) {
    selectWindow(workWindow);
    writeText(cp437("keep me"));
    selectWindow(commandWindow);
    selectWindow(workWindow);
    EXPECT_EQ(workRow(1).substr(0, 7), "keep me");
    EXPECT_EQ(cursorColumn(), 1);
    moveCursor(5, 1);
    selectColours(alertColours);
    clearToLineEnd();
    EXPECT_EQ(workRow(1).substr(0, 7), "keep   ");
    EXPECT_EQ(screen[5][77].colour, 0x4F);  // column 78, the window's right edge
    EXPECT_EQ(screen[5][78].colour, 0x07);  // column 79 is outside
    EXPECT_EQ(cursorColumn(), 5);
}

TEST_F(Console, ReadKeyDeliversKeysWithoutCharacterAsZeroThenScanCode) {
    script::pressExtended(72);
    script::press('a');
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(readKey(), 72);
    EXPECT_EQ(readKey(), 'a');
    EXPECT_EQ(script::keysRead, 2);
}

TEST_F(Console, ReadLineEchoesAndEdits) {
    selectWindow(workWindow);
    moveCursor(20, 5);
    script::type("abc");
    script::press(8);                // removes c
    script::pressExtended(75);       // ignored
    script::press(3);                // control key: ignored
    script::type("dä");
    script::press(13);
    InputLine line = readLine();
    ASSERT_EQ(line.length, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.bytes), 3), "abd");
    EXPECT_EQ(line.bytes[3], 132);
    EXPECT_EQ(workRow(5).substr(19, 7), "abdä  ");  // ä is two bytes of UTF-8
    EXPECT_EQ(cursorColumn(), 1);  // Enter echoed as a line end
    EXPECT_EQ(cursorRow(), 6);
}

TEST_F(Console, EscRemovesTheWholeLineAndAtMost126CharactersAreTaken) {
    selectWindow(workWindow);
    script::type("hello");
    script::press(27);
    script::press(8);  // nothing left to remove
    script::type(std::string(130, 'x'));
    script::press(13);
    InputLine line = readLine();
    EXPECT_EQ(line.length, 126);
    EXPECT_EQ(workRow(1), std::string(77, 'x'));
    EXPECT_EQ(workRow(2), std::string(49, 'x') + std::string(28, ' '));
}

TEST_F(Console, EnterOnTheLastRowScrollsTheWindow) {
    selectWindow(workWindow);
    writeText(cp437("first"));
    moveCursor(1, 14);
    script::press(13);
    InputLine line = readLine();
    EXPECT_EQ(line.length, 0);
    EXPECT_EQ(workRow(1).substr(0, 5), "     ");
    EXPECT_EQ(cursorRow(), 14);
}

TEST_F(Console, PauseWaitsOnTheVirtualClockAndShowsTheScreenFirst) {
    writeText(cp437("visible"));
    pause(1000);
    ASSERT_EQ(script::pauses.size(), 1u);
    EXPECT_EQ(script::pauses[0], 1000);
    ASSERT_EQ(script::shown.size(), 1u);
    EXPECT_EQ(script::rowText(script::shown[0].screen, 1).substr(0, 7), "visible");
}

TEST_F(Console, BreakShowsCaretCAndEndsWith255) {
    selectWindow(workWindow);
    script::pressBreak();
    try {
        readKey();
        FAIL() << "the break did not end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 255);
    }
    EXPECT_EQ(workRow(1).substr(0, 3), "^C ");
    EXPECT_EQ(cursorRow(), 2);
}

}  // namespace
