// The travel-day editor in the real binary and a real terminal: create the
// year file, correct its test day, leave; the file then holds that day.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {

class TerminalEditor : public FolderTest {};

TEST_F(TerminalEditor, CreatesTheYearFileAndStoresTheTypedDay) {
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("Soll eine Datei eröffnet werden ? J / N :")) << session.capture();
    session.sendKeys("j");
    ASSERT_TRUE(session.waitFor("Testreisetag")) << session.capture();
    // The notice stays five seconds, then the main menu comes back.
    ASSERT_TRUE(session.waitFor("R <- Reisetage bearbeiten", 15000)) << session.capture();
    EXPECT_EQ(readFile("KORVA88.DAT").size(), 59u);

    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("Dateieröffnung")) << session.capture();
    session.sendKeys("a");
    ASSERT_TRUE(session.waitFor("Aktueller Reisetag wird geändert")) << session.capture();
    session.type("5.3.");
    session.sendKeys("Enter");
    session.type("120");
    session.sendKeys("Enter");
    session.type("Köln");
    session.sendKeys("Enter");
    session.type("8.5");
    session.sendKeys("Enter");
    session.type("r");
    session.sendKeys("Enter");
    ASSERT_TRUE(session.waitFor("Soll Reisetag so übernommen werden ? J / N :")) << session.capture();
    session.sendKeys("j");
    ASSERT_TRUE(session.waitFor("Eintagesdienstreise")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find(" 05.03.88 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" 120 "), std::string::npos) << screen;
    session.sendKeys("e");
    ASSERT_TRUE(session.waitFor("R <- Reisetage bearbeiten")) << session.capture();
    session.sendKeys("e");
    ASSERT_EQ(session.waitForExit(), 0);

    // The typed day alone; behind "Köln" the bytes of the test day's
    // destination stay as they stood.
    std::vector<unsigned char> expected = {8,   '0', '5', '.', '0', '3', '.', '8', '8', 120, 0,   4,  'K',
                                           0x94, 'l', 'n', 'i', 'e', 'r', 0x94, 'f', 'f', 'n', 'u', 'n', 'g'};
    expected.resize(52, 0);
    expected.insert(expected.end(), {'R', 0x84, 0, 0, 0, 0, 0x08});
    EXPECT_EQ(readFile("KORVA88.DAT"), expected);
}

}  // namespace
