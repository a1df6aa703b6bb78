// A whole evening's work with the real binary in a real 80x25 terminal,
// from the first start in an empty folder to the end with E: parameters,
// the year file with its test day corrected and thirteen days appended,
// and the three reports shown and printed. Every screen on the way is
// compared whole, text, colours and cursor, with the screens under
// tests/expected/evening/ (their form: tests/support/screen_check.h); at the end
// the parameter file, the year file and LPT1 are compared byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/printout_check.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/screen_check.h"
#include "tests/support/tmux_session.h"

namespace {

using namespace printoutCheck;

const std::string expectedFolder = std::string(KORVANE_SOURCE_DIR) + "/tests/expected/evening/";

// Waits until the terminal shows the expected screen of the step.
::testing::AssertionResult showsScreen(const TmuxSession& session, const std::string& step, int timeoutMs = 8000) {
    const std::string name = "evening/" + step;
    std::string expected = screenCheck::expectedScreen(name);
    if (expected.empty()) return ::testing::AssertionFailure() << "no expected screen " << step;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        screenCheck::Screen shown{session.cells(), session.cursor()};
        if (screenCheck::screenText(shown) == expected ||
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return screenCheck::sameScreen(shown, name);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// An expected binary file written as hexadecimal bytes; "#" begins a comment.
Bytes expectedHexFile(const std::string& name) {
    Bytes text = readFile(expectedFolder + name);
    std::istringstream in(std::string(text.begin(), text.end()));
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

class Evening : public FolderTest {};

TEST_F(Evening, AWholeEveningShowsEveryScreenAndLeavesTheExpectedFiles) {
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

    EXPECT_TRUE(sameBytes(readFile("KORVAPAR.DAT"), expectedHexFile("KORVAPAR.DAT.hex")));
    EXPECT_TRUE(sameBytes(readFile("KORVA89.DAT"), expectedHexFile("KORVA89.DAT.hex")));
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("evening/LPT1.txt")));
}

}  // namespace
