// Start-up, main menu and shutdown of the whole program, through the
// scripted keyboard.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"
#include "tests/support/screen_check.h"

namespace {

using script::Shown;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Pads a window row of text to the window's 77 columns.
std::string inWindow(int column, const std::string& text, int utf8Extra = 0) {
    std::string row = std::string(static_cast<std::size_t>(column - 1), ' ') + text;
    return row + std::string(static_cast<std::size_t>(77 - (static_cast<int>(row.size()) - utf8Extra)), ' ');
}

const Shown& startScreen() { return script::shown.at(0); }
// The main menu as shown when the program waited for its first key.
const Shown& firstMenu() { return script::shown.at(1); }

class MainProgram : public ProgramTest {};

TEST_F(MainProgram, TheStartScreenStandsOneSecondInItsFrameBeforeAKeyIsRead) {
    script::type("e");
    runToEnd();
    const Shown& s = startScreen();
    EXPECT_EQ(s.keysRead, 0);
    ASSERT_EQ(script::pauses.size(), 1u);
    EXPECT_EQ(script::pauses[0], 1000);
    const std::string edge = repeat("═", 77);
    EXPECT_EQ(script::rowText(s.screen, 1), "╔" + edge + "╗ ");
    EXPECT_EQ(script::rowText(s.screen, 5), "╠" + edge + "╣ ");
    EXPECT_EQ(script::rowText(s.screen, 20), "╠" + edge + "╣ ");
    EXPECT_EQ(script::rowText(s.screen, 25), "╚" + edge + "╝ ");
    for (int r : {2, 3, 4, 6, 13, 19, 21, 24}) {
        std::string row = script::rowText(s.screen, r);
        EXPECT_EQ(row.substr(0, 3), "║") << r;
        EXPECT_EQ(row.substr(row.size() - 4), "║ ") << r;
    }
    // Frame yellow on blue; column 80 keeps the console's first colours.
    EXPECT_EQ(s.screen[0][0].colour, 0x1E);
    EXPECT_EQ(s.screen[12][78].colour, 0x1E);
    EXPECT_EQ(s.screen[12][79].colour, 0x07);
    // Header and command window cleared black on light grey.
    EXPECT_EQ(s.screen[2][10].colour, 0x70);
    EXPECT_EQ(s.screen[22][10].colour, 0x70);
    auto work = [&](int row) { return script::windowRow(s.screen, 2, 6, 77, row); };
    EXPECT_EQ(work(1), inWindow(1, ""));
    EXPECT_EQ(work(2), inWindow(22, " Einfaches Fahrtenbuchprogramm  "));
    EXPECT_EQ(work(3), inWindow(22, "       für Privatpersonen       ", 1));
    EXPECT_EQ(work(5), inWindow(22, "            KORVANE             "));
    EXPECT_EQ(work(7), inWindow(22, "          Version 1.3           "));
    EXPECT_EQ(work(8), inWindow(22, "             1989               "));
    EXPECT_EQ(work(10), inWindow(22, "              von               "));
    for (int r = 11; r <= 14; ++r) EXPECT_EQ(work(r).size(), 77u) << "contact line " << r << " fits its 32 columns";
    EXPECT_EQ(s.screen[6][1].colour, 0x34);  // red on cyan
    EXPECT_EQ(s.screen[6][30].colour, 0x34);
}

// The whole screens, text, colours and cursor, are those that the real
// terminal shows at the first start.
TEST_F(MainProgram, FirstStartShowsTheScreensOfTheRealTerminal) {
    script::type("e");
    runToEnd();
    EXPECT_TRUE(screenCheck::sameScreen(screenCheck::scriptedScreen(startScreen()), "evening/01_start_screen"));
    EXPECT_TRUE(screenCheck::sameScreen(screenCheck::scriptedScreen(firstMenu()), "evening/02_main_menu_first_run"));
}

TEST_F(MainProgram, TheMenuListsTheFunctionsUnderATitleThatAsksForAUser) {
    script::type("e");
    runToEnd();
    const Shown& m = firstMenu();
    EXPECT_EQ(m.keysRead, 0);
    auto header = [&](int row) { return script::windowRow(m.screen, 2, 2, 77, row); };
    EXPECT_EQ(header(1), inWindow(1, "                         F A H R T E N B U C H     1988"));
    EXPECT_EQ(header(2), inWindow(1, "                                 Für : ", 1));
    EXPECT_EQ(header(3), inWindow(1, "           Kein Anwender gespeichert ! Bitte Parameter ändern !", 1));
    EXPECT_EQ(m.screen[1][1].colour, 0x34);
    EXPECT_EQ(m.screen[3][76].colour, 0x34);
    auto work = [&](int row) { return script::windowRow(m.screen, 2, 6, 77, row); };
    EXPECT_EQ(work(1), inWindow(1, ""));
    EXPECT_EQ(work(2), inWindow(22, " R <- Reisetage bearbeiten "));
    EXPECT_EQ(work(4), inWindow(22, " F <- Fahrtenbuch ausgeben "));
    EXPECT_EQ(work(6), inWindow(22, " K <- Fahrtkosten ausgeben "));
    EXPECT_EQ(work(8), inWindow(22, " V <- Verpflegungskosten ausgeben "));
    EXPECT_EQ(work(10), inWindow(22, " P <- Parameter anzeigen bzw. ändern ", 1));
    EXPECT_EQ(work(12), inWindow(22, " E <- Ende  "));
    EXPECT_EQ(work(14), inWindow(65, " Wahl : "));
    // The cursor waits behind the prompt: column 73, row 14 of the work window.
    EXPECT_EQ(m.column, 74);
    EXPECT_EQ(m.row, 19);
    // Command window blank in black on light grey.
    EXPECT_EQ(script::windowRow(m.screen, 2, 21, 77, 1), inWindow(1, ""));
    EXPECT_EQ(m.screen[21][5].colour, 0x70);
}

TEST_F(MainProgram, EndsOnABlankWhiteOnBlackScreen) {
    script::type("e");
    runToEnd();
    const Shown& end = script::last();
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(script::rowText(end.screen, r), std::string(80, ' ')) << r;
    EXPECT_EQ(end.screen[0][0].colour, 0x0F);
    EXPECT_EQ(end.screen[24][79].colour, 0x0F);
    EXPECT_EQ(end.column, 1);
    EXPECT_EQ(end.row, 1);
}

TEST_F(MainProgram, LowerCaseEndsAndOtherKeysOnlyRedrawTheMenu) {
    for (int key : {13, 27, 8, int('5'), 132 /* ä */, 3 /* Ctrl-C */, int('x')}) script::press(key);
    script::pressExtended(72);  // a cursor key: two codes for the menu
    script::type("E");
    runToEnd();
    // One menu before each key read: 7 keys, 2 codes of the cursor key, E.
    int menus = 0;
    for (const Shown& s : script::shown)
        if (script::windowRow(s.screen, 2, 6, 77, 14).find(" Wahl : ") != std::string::npos) ++menus;
    EXPECT_EQ(menus, 9);
    EXPECT_EQ(script::keysRead, 9);
}

TEST_F(MainProgram, CtrlBreakAtTheMenuEndsWith255AndSavesNothing) {
    script::pressBreak();
    EXPECT_EQ(run(), 255);
    EXPECT_FALSE(script::ranOutOfKeys);
    // ^C stands behind the prompt; the line end moved the cursor to the next row.
    const Shown& end = script::last();
    EXPECT_EQ(script::windowRow(end.screen, 2, 6, 77, 13).substr(64), " Wahl : ^C   ");
    EXPECT_EQ(readFile("KORVAPAR.DAT").size(), 90u);  // created at start-up, before the break
}

TEST_F(MainProgram, EndOfKeyboardInputEndsTheProgram) {
    EXPECT_EQ(run(), 255);
    EXPECT_TRUE(script::ranOutOfKeys);
}

}  // namespace
