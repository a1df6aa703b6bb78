// A whole evening's work with the real binary in a real 80x25 terminal,
// from the first start in an empty folder to the end with E: parameters,
// the year file with its test day corrected and thirteen days appended,
// and the three reports shown and printed. Every screen on the way is
// compared whole, text, colours and cursor, with the screens under
// tests/expected/evening/; at the end the parameter file, the year file
// and LPT1 are compared byte for byte.
//
// An expected screen file holds the 25 rows of text (trailing blanks
// dropped), the line "colours:", 25 rows of one letter per cell, and the
// line "cursor: COLUMN,ROW". The letters name the colour scheme of a cell:
// P white on black, I black on light grey, A white on red, M red on cyan,
// D yellow on blue. A blank cell is named by its background alone (its
// foreground cannot be seen); a cell with a character whose colours are
// none of the five is "?". Set KORVANE_EVENING_SCREENS to a folder to get
// the screens as captured, in the same form, when a test fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/printout_check.h"
#include "tests/program_fixture.h"
#include "tests/tmux_session.h"

namespace {

using namespace printoutCheck;

const std::string expectedFolder = std::string(KORVANE_SOURCE_DIR) + "/tests/expected/evening/";

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

char schemeLetter(const TmuxSession::Cell& cell) {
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

// The screen in the form of the expected files.
std::string screenText(const std::vector<std::vector<TmuxSession::Cell>>& cells, std::pair<int, int> cursor) {
    std::string text, colours;
    for (const auto& row : cells) {
        std::string line;
        for (const auto& cell : row) line += cell.character;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
        for (const auto& cell : row) colours += schemeLetter(cell);
        colours += "\n";
    }
    return text + "colours:\n" + colours + "cursor: " + std::to_string(cursor.first) + "," +
           std::to_string(cursor.second) + "\n";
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
                               const std::vector<std::vector<TmuxSession::Cell>>& cells) {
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

// Waits until the terminal shows the expected screen of the step.
::testing::AssertionResult showsScreen(const TmuxSession& session, const std::string& step, int timeoutMs = 8000) {
    std::string expected = readText(expectedFolder + step + ".txt");
    if (expected.empty()) return ::testing::AssertionFailure() << "no expected screen " << step;
    std::string actual;
    std::vector<std::vector<TmuxSession::Cell>> cells;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        cells = session.cells();
        actual = screenText(cells, session.cursor());
        if (actual == expected) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (const char* folder = std::getenv("KORVANE_EVENING_SCREENS")) {
        std::ofstream(std::string(folder) + "/" + step + ".txt", std::ios::binary) << actual;
    }
    return ::testing::AssertionFailure() << "screen " << step << " differs:\n"
                                         << describeDifference(actual, expected, cells);
}

// An expected binary file written as hexadecimal bytes; "#" begins a comment.
Bytes expectedHexFile(const std::string& name) {
    std::istringstream in(readText(expectedFolder + name));
    Bytes bytes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string word; words >> word;) bytes.push_back(static_cast<unsigned char>(std::stoi(word, nullptr, 16)));
    }
    EXPECT_FALSE(bytes.empty()) << "missing expected file " << name;
    return bytes;
}

::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    auto result = ::testing::AssertionFailure();
    result << actual.size() << " bytes, " << expected.size() << " expected; first difference at offset " << i;
    if (i < actual.size() && i < expected.size())
        result << std::hex << std::uppercase << ": " << int(actual[i]) << " where " << int(expected[i])
               << " (hexadecimal) was expected";
    return result;
}

// A field typed and ended with Enter; an empty text is Enter alone.
void enterField(TmuxSession& session, const std::string& text) {
    if (!text.empty()) session.type(text);
    session.sendKeys("Enter");
}

struct TypedDay {
    const char* date;
    const char* kilometers;
    const char* destination;
    const char* hours;
    const char* kind;  // not asked below five hours
};

void enterDay(TmuxSession& session, const TypedDay& day) {
    enterField(session, day.date);
    enterField(session, day.kilometers);
    enterField(session, day.destination);
    enterField(session, day.hours);
    if (day.kind) enterField(session, day.kind);
}

std::string dayCountShown(int count) {
    std::string n = std::to_string(count);
    return "insgesamt " + std::string(4 - n.size(), ' ') + n + "  Reisetage";
}

class Evening : public ProgramTest {};

TEST_F(Evening, FromTheFirstStartThroughAllFiveFunctionsToTheEnd) {
    TmuxSession session(folder);

    // First start: the parameter file is made with its defaults.
    ASSERT_TRUE(showsScreen(session, "01_start_screen", 3000));
    ASSERT_TRUE(showsScreen(session, "02_main_menu_first_run"));

    // P: the travel year, the user name and the kilometre rate.
    session.sendKeys("p");
    ASSERT_TRUE(showsScreen(session, "03_parameters_on_entry"));
    session.sendKeys("r");
    enterField(session, "1989");
    session.sendKeys("a");
    enterField(session, "Jürgen Weißmüller");
    session.sendKeys("1");
    enterField(session, "0.52");
    ASSERT_TRUE(showsScreen(session, "04_parameters_changed"));
    session.sendKeys("e");
    ASSERT_TRUE(showsScreen(session, "05_main_menu"));

    // R: no year file for 1989 yet; J makes it with the test day.
    session.sendKeys("r");
    ASSERT_TRUE(showsScreen(session, "06_missing_year_file"));
    session.sendKeys("j");
    ASSERT_TRUE(showsScreen(session, "07_new_year_file"));
    ASSERT_TRUE(showsScreen(session, "05_main_menu", 10000));

    // R again: the editor opens on the test day; A corrects it, after a
    // refused date.
    session.sendKeys("r");
    ASSERT_TRUE(showsScreen(session, "08_editor_test_day"));
    session.sendKeys("a");
    ASSERT_TRUE(showsScreen(session, "09_change_test_day"));
    enterField(session, "31.4.");
    ASSERT_TRUE(showsScreen(session, "10_date_refused"));
    session.sendKeys("Space");
    enterDay(session, {"9.1.", "120", "Köln, Bonn", "8.5", "r"});
    ASSERT_TRUE(showsScreen(session, "11_change_confirmation"));
    session.sendKeys("j");
    ASSERT_TRUE(showsScreen(session, "12_test_day_corrected"));

    // N: days of every kind. An empty field keeps the day before's value;
    // below five hours the kind is S without a question.
    const TypedDay days[] = {
        {"16.1.", "35", "Düsseldorf", "5", "g"},
        {"23.1.", "", "", "4.5", nullptr},
        {"2.2.", "260", "Hamburg, Lübeck", "7", "z"},
        {"3.2.", "15", "Hamburg", "24", ""},
        {"4.2.", "275", "Lübeck, Rückfahrt", "11.75", ""},
        {"14.3.", "48", "Neuss", "6.5", "R"},
        {"28.3.", "22", "Rathaus Mönchengladbach", "9.25", "G"},
        {"11.4.", "310", "Frankfurt am Main", "13.25", "r"},
        {"12.5.", "95", "Aachen", "10", ""},
        {"6.6.", "410", "München", "5.5", "z"},
        {"7.6.", "12", "", "12", ""},
        {"8.6.", "405", "München, Rückfahrt über Stuttgart", "9.5", ""},
        {"19.12.", "64", "Finanzamt Wuppertal-Elberfeld, Raum 12", "7.75", "g"},
    };
    int count = 1;
    for (const TypedDay& day : days) {
        session.sendKeys("n");
        if (count == 1) {
            ASSERT_TRUE(showsScreen(session, "13_new_day_form"));
            enterDay(session, day);
            ASSERT_TRUE(showsScreen(session, "14_new_day_confirmation"));
        } else {
            enterDay(session, day);
        }
        session.sendKeys("j");
        ++count;
        ASSERT_TRUE(session.waitFor(dayCountShown(count))) << day.date << "\n" << session.capture();
    }
    ASSERT_TRUE(showsScreen(session, "15_editor_last_day"));
    session.sendKeys("e");
    ASSERT_TRUE(showsScreen(session, "05_main_menu"));

    // F: two pages on the screen, then printed.
    session.sendKeys("f");
    ASSERT_TRUE(showsScreen(session, "16_logbook_page_1"));
    session.sendKeys("Space");
    ASSERT_TRUE(showsScreen(session, "17_logbook_page_2"));
    session.sendKeys("j");
    ASSERT_TRUE(showsScreen(session, "05_main_menu"));

    // K: one page, printed.
    session.sendKeys("k");
    ASSERT_TRUE(showsScreen(session, "18_mileage_costs"));
    session.sendKeys("j");
    ASSERT_TRUE(showsScreen(session, "05_main_menu"));

    // V: four pages, printed.
    session.sendKeys("v");
    ASSERT_TRUE(showsScreen(session, "19_meals_page_1"));
    session.sendKeys("Space");
    ASSERT_TRUE(showsScreen(session, "20_meals_page_2"));
    session.sendKeys("Space");
    ASSERT_TRUE(showsScreen(session, "21_meals_page_3"));
    session.sendKeys("Space");
    ASSERT_TRUE(showsScreen(session, "22_meals_page_4"));
    session.sendKeys("j");
    ASSERT_TRUE(showsScreen(session, "05_main_menu"));

    session.sendKeys("e");
    ASSERT_EQ(session.waitForExit(), 0);

    EXPECT_TRUE(sameBytes(readBytes("KORVAPAR.DAT"), expectedHexFile("KORVAPAR.DAT.hex")));
    EXPECT_TRUE(sameBytes(readBytes("KORVA89.DAT"), expectedHexFile("KORVA89.DAT.hex")));
    EXPECT_TRUE(samePrintout(readBytes("LPT1"), expectedPrintout("evening/LPT1.txt")));
}

}  // namespace
