#include "tests/support/screen_check.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ground/cp437.h"
#include "tests/support/test_support.h"

namespace screenCheck {

namespace {

char schemeLetter(const Cell& cell) {
    struct Scheme {
        char letter;
        int foreground, background;
    };
    static const Scheme schemes[] = {{'P', 15, 0}, {'I', 0, 7}, {'A', 15, 4}, {'M', 4, 3}, {'D', 14, 1}};
    for (const Scheme& s : schemes) {
        if (cell.background != s.background) continue;
        if (cell.character == " " || cell.foreground == s.foreground) return s.letter;
    }
    return '?';
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What differs, line by line, with the colours of the cells whose scheme
// letter differs.
std::string describeDifference(const std::string& actual, const std::string& expected,
                               const std::vector<std::vector<Cell>>& cells) {
    std::vector<std::string> a = splitLines(actual), e = splitLines(expected);
    std::ostringstream out;
    for (std::size_t i = 0; i < a.size() || i < e.size(); ++i) {
        std::string al = i < a.size() ? a[i] : "(none)", el = i < e.size() ? e[i] : "(none)";
        if (al == el) continue;
        std::string what = i < 25 ? "text row " + std::to_string(i + 1)
                           : i >= 26 && i < 51 ? "colour row " + std::to_string(i - 25)
                           : i == 51           ? std::string("cursor")
                                               : "line " + std::to_string(i + 1);
        out << what << "\n  shown:    [" << al << "]\n  expected: [" << el << "]\n";
        if (i >= 26 && i < 51 && i - 26 < cells.size()) {
            const auto& row = cells[i - 26];
            for (std::size_t c = 0; c < row.size() && c < el.size(); ++c)
                if (c >= al.size() || al[c] != el[c])
                    out << "    column " << c + 1 << " '" << row[c].character << "' foreground "
                        << row[c].foreground << " background " << row[c].background << "\n";
        }
    }
    return out.str();
}

}  // namespace

Screen scriptedScreen(const script::Shown& shown) {
    Screen screen{std::vector<std::vector<Cell>>(console::screenRows), {shown.column, shown.row}};
    for (int r = 0; r < console::screenRows; ++r) {
        for (const console::Cell& c : shown.screen[r]) {
            char utf8[4];
            char* end = codepage::appendUtf8(utf8, c.character);
            screen.cells[r].push_back(Cell{std::string(utf8, end), c.colour & 0x0F, c.colour >> 4});
        }
    }
    return screen;
}

std::string screenText(const Screen& screen) {
    std::string text, colours;
    for (const auto& row : screen.cells) {
        std::string line;
        for (const auto& cell : row) line += cell.character;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
        for (const auto& cell : row) colours += schemeLetter(cell);
        colours += "\n";
    }
    return text + "colours:\n" + colours + "cursor: " + std::to_string(screen.cursor.first) + "," +
           std::to_string(screen.cursor.second) + "\n";
}

std::string expectedScreen(const std::string& name) {
    std::vector<unsigned char> bytes = readFile(std::string(KORVANE_SOURCE_DIR) + "/tests/expected/" + name + ".txt");
    return std::string(bytes.begin(), bytes.end());
}

::testing::AssertionResult sameScreen(const Screen& screen, const std::string& name) {
    std::string expected = expectedScreen(name);
    if (expected.empty()) return ::testing::AssertionFailure() << "no expected screen " << name;
    std::string actual = screenText(screen);
    if (actual == expected) return ::testing::AssertionSuccess();
    if (const char* folder = std::getenv("KORVANE_SCREENS")) {
        std::string file = name.substr(name.rfind('/') + 1);
        std::ofstream(std::string(folder) + "/" + file + ".txt", std::ios::binary) << actual;
    }
    return ::testing::AssertionFailure() << "screen " << name << " differs:\n"
                                         << describeDifference(actual, expected, screen.cells);
}

}  // namespace screenCheck
