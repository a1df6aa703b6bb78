// The parameter screen in the real binary and a real terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"
#include "travel/year_file.h"

namespace {

class TerminalParameters : public FolderTest {};

// A changed year and name reach the title bar and the parameter file, and
// the editor then looks for the new year's file: the old year's file,
// which exists, is not used.
TEST_F(TerminalParameters, ChangedYearAndNameAreShownSavedAndUsed) {
    travel::TravelDay day = travel::testDay();
    std::vector<unsigned char> oldYear(sizeof day);
    std::memcpy(oldYear.data(), &day, sizeof day);
    writeFile("KORVA88.DAT", oldYear);

    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("p");
    ASSERT_TRUE(session.waitFor("P A R A M E T E R B E A R B E I T U N G")) << session.capture();
    EXPECT_TRUE(session.waitFor("E <- Hauptmenü")) << session.capture();
    session.sendKeys("r");
    session.type("1990");
    session.sendKeys("Enter");
    session.sendKeys("a");
    session.type("Erika Müller");
    session.sendKeys("Enter");
    ASSERT_TRUE(session.waitFor("Anwender :  Erika Müller")) << session.capture();
    session.sendKeys("e");
    ASSERT_TRUE(session.waitFor("F A H R T E N B U C H     1990")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find("           Erika Müller"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" P <- Parameter anzeigen bzw. ändern "), std::string::npos) << screen;

    auto record = readFile("KORVAPAR.DAT");
    ASSERT_EQ(record.size(), 90u);
    const std::vector<unsigned char> year = {4, '1', '9', '9', '0'};
    EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.begin() + 5), year);
    const std::vector<unsigned char> name = {12, 'E', 'r', 'i', 'k', 'a', ' ', 'M', 0x81, 'l', 'l', 'e', 'r'};
    EXPECT_EQ(std::vector<unsigned char>(record.begin() + 5, record.begin() + 18), name);

    session.sendKeys("r");
    EXPECT_TRUE(session.waitFor("Es besteht im aktuellen Verzeichnis keine Fahrtendatei")) << session.capture();
    session.sendKeys("n");
    ASSERT_TRUE(session.waitFor(" E <- Ende")) << session.capture();
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_FALSE(fileExists("KORVA90.DAT"));
    EXPECT_EQ(readFile("KORVA88.DAT"), oldYear);
}

}  // namespace
