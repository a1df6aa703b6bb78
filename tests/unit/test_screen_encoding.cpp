// The screen writer's choice of bytes: pairs of screens and the exact bytes
// that turn one into the other, for the descriptions of an xterm, the Linux
// console, screen and a VT100 (the first has repeat, erase in the colour
// set and 256 colours; the console has the erase and 8 colours; screen only
// 8 colours; the VT100 no colours and no column or row address).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/cp437.h"
#include "terminal/screen_encoding.h"

// From terminfo's term.h, whose capability macros meet the names here.
extern "C" {
struct term;
extern struct term* cur_term;
int setupterm(const char*, int, int*);
int del_curterm(struct term*);
int tigetnum(const char*);
}

namespace {

using console::Cell;
using console::Screen;

constexpr unsigned char whiteOnBlue = 0x17, yellowOnBlue = 0x1E, greyOnRed = 0x47;

struct Edit {
    int row, column;  // 0-based
    std::string text;
    unsigned char colour;
};

void apply(Screen& screen, const std::vector<Edit>& edits) {
    for (const Edit& e : edits)
        for (std::size_t k = 0; k < e.text.size(); ++k)
            screen[e.row][e.column + static_cast<int>(k)] = Cell{static_cast<unsigned char>(e.text[k]), e.colour};
}

terminalCapabilities::Capabilities capabilitiesOf(const char* type) {
    int status = 0;
    if (setupterm(type, 1, &status) != 0) {
        ADD_FAILURE() << "no description of " << type;
        return {};
    }
    int colours = tigetnum("colors");
    terminalCapabilities::Capabilities capabilities = terminalCapabilities::fromDescription(colours >= 8, colours >= 16);
    del_curterm(cur_term);
    return capabilities;
}

std::string visible(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 27) out += "\\e";
        else if (c < 32) out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else out += static_cast<char>(c);
    }
    return out;
}

TEST(ScreenEncoding, EachTerminalIsSentTheFewestBytesForAChange) {
    const char* types[] = {"xterm-256color", "linux", "screen", "vt100"};
    const std::string blankLine(80, ' ');
    // Rows 21 to 25 written blank, the cursor back at the start of row 21.
    std::string blankRows = blankLine;
    for (int row = 22; row <= 25; ++row) blankRows += "\\e[" + std::to_string(row) + ";1H" + blankLine;
    blankRows += "\\e[21;1H";
    struct Case {
        const char* what;
        std::vector<Edit> before, after;
        int column, row;  // the cursor afterwards, 1-based
        std::string expected[4];
    } cases[] = {
        {"nothing changed, the cursor where it stands: nothing is sent", {}, {}, 1, 1, {"", "", "", ""}},
        {"a short gap is written again, a longer one moved over",
         {{5, 10, "1234567890", whiteOnBlue}},
         {{5, 10, "x", whiteOnBlue}, {5, 13, "y", whiteOnBlue}, {5, 30, "z", whiteOnBlue}},
         32, 6,
         {"\\e[6;11Hx23y\\e[16Cz", "\\e[6;11Hx23y\\e[16Cz", "\\e[6;11Hx23y\\e[16Cz", "\\e[6;11Hx23y\\e[16Cz"}},
        {"a colour change is one sequence; the cursor goes back relatively",
         {},
         {{6, 10, "abc", yellowOnBlue}},
         11, 7,
         {"\\e[7;11H\\e[93mabc\\x08\\x08\\x08", "\\e[7;11H\\e[m\\x0f\\e[1;33;44mabc\\x08\\x08\\x08",
          "\\e[7;11H\\e[m\\x0f\\e[1;33;44mabc\\x08\\x08\\x08", "\\e[7;11Habc\\x08\\x08\\x08"}},
        {"a run of one character is repeated where the terminal can",
         {},
         {{8, 5, std::string(20, '-'), whiteOnBlue}},
         26, 9,
         {"\\e[9;6H-\\e[19b", "\\e[9;6H--------------------", "\\e[9;6H--------------------",
          "\\e[9;6H--------------------"}},
        {"blanks to the end of the line are erased where the erase keeps the colour",
         {{12, 10, "Text", whiteOnBlue}},
         {{12, 10, std::string(70, ' '), greyOnRed}},
         11, 13,
         {"\\e[13;11H\\e[41m\\e[K", "\\e[13;11H\\e[41m\\e[K", ("\\e[13;11H\\e[41m" + std::string(70, ' ') + "\\e[13;11H"),
          ("\\e[13;11H" + std::string(70, ' ') + "\\e[13;11H")}},
        {"blanks in a line are erased, then the cursor moves on",
         {{14, 10, std::string(40, 'x'), whiteOnBlue}},
         {{14, 10, std::string(40, ' '), whiteOnBlue}, {14, 60, "!", whiteOnBlue}},
         62, 15,
         {"\\e[15;11H\\e[50X\\e[50C!", "\\e[15;11H\\e[50X\\e[50C!", ("\\e[15;11H" + std::string(40, ' ') + "\\e[10C!"),
          ("\\e[15;11H" + std::string(40, ' ') + "\\e[10C!")}},
        {"after the last column the cursor is addressed again",
         {},
         {{9, 79, "-", whiteOnBlue}, {10, 0, "Y", whiteOnBlue}, {11, 0, "Z", whiteOnBlue}},
         2, 12,
         {"\\e[10;80H-\\e[11;1HY\\e[1B\\x08Z", "\\e[10;80H-\\e[11;1HY\\e[1B\\x08Z", "\\e[10;80H-\\e[11;1HY\\e[1B\\x08Z",
          "\\e[10;80H-\\e[11;1HY\\e[1B\\x08Z"}},
        {"changes either side of the 64th column go out as one stretch",
         {},
         {{3, 60, "abcdefgh", whiteOnBlue}, {3, 79, "!", whiteOnBlue}},
         1, 5,
         {"\\e[4;61Habcdefgh\\e[11C!\\e[5;1H", "\\e[4;61Habcdefgh\\e[11C!\\e[5;1H", "\\e[4;61Habcdefgh\\e[11C!\\e[5;1H",
          "\\e[4;61Habcdefgh\\e[11C!\\e[5;1H"}},
        {"a blank end of the screen with many changed cells is one erase where the erase keeps the colour",
         {{20, 0, std::string(80, 'x'), whiteOnBlue}, {21, 0, std::string(80, 'y'), whiteOnBlue},
          {22, 0, std::string(80, 'z'), whiteOnBlue}},
         {{20, 0, blankLine, greyOnRed}, {21, 0, blankLine, greyOnRed}, {22, 0, blankLine, greyOnRed},
          {23, 0, blankLine, greyOnRed}, {24, 0, blankLine, greyOnRed}},
         1, 21,
         {"\\e[20B\\e[41m\\e[J", "\\e[20B\\e[41m\\e[J", "\\e[20B\\e[41m" + blankRows, "\\e[20B" + blankRows}},
    };
    for (int t = 0; t < 4; ++t) {
        terminalCapabilities::Capabilities capabilities = capabilitiesOf(types[t]);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            Screen before, after, shown;
            for (auto& line : before)
                for (auto& cell : line) cell = Cell{' ', whiteOnBlue};
            apply(before, c.before);
            std::memcpy(after, before, sizeof after);
            apply(after, c.after);
            std::memcpy(shown, before, sizeof shown);
            screenEncoding::TerminalState state{0, 0, whiteOnBlue};
            char out[screenEncoding::wholeScreenBytes];
            int n = screenEncoding::encode(capabilities, after, shown, false, c.column, c.row, state, out, sizeof out);
            EXPECT_EQ(visible(std::string(out, static_cast<std::size_t>(n))), c.expected[t]) << types[t] << ": " << c.what;
            EXPECT_EQ(std::memcmp(shown, after, sizeof shown), 0) << types[t] << ": " << c.what;
            EXPECT_EQ(state.row, c.row - 1);
            EXPECT_EQ(state.column, c.column - 1);
        }
    }
}

// Every CP437 code goes out as its UTF-8 glyph (the pictograms, the
// accented letters, the box-drawing characters, the blanks of codes 0 and
// 32): four rows of 64 codes, each row written where the cursor stands in
// the colour set.
TEST(ScreenEncoding, EveryCodeGoesOutAsItsGlyph) {
    terminalCapabilities::Capabilities capabilities = capabilitiesOf("xterm-256color");
    for (int row = 0; row < 4; ++row) {
        Screen before, after;
        for (auto& line : before)
            for (auto& cell : line) cell = Cell{'x', whiteOnBlue};
        std::memcpy(after, before, sizeof after);
        std::string expected;
        for (int column = 0; column < 64; ++column) {
            unsigned char code = static_cast<unsigned char>(row * 64 + column);
            after[row][column] = Cell{code, 0x07};
            char glyph[4];
            expected.append(glyph, codepage::appendUtf8(glyph, code));
        }
        screenEncoding::TerminalState state{row, 0, 0x07};
        char out[screenEncoding::wholeScreenBytes];
        int n = screenEncoding::encode(capabilities, after, before, false, 65, row + 1, state, out, sizeof out);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), expected) << "codes from " << row * 64;
    }
}

}  // namespace
