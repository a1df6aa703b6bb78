// The real binary in a real terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/program_fixture.h"
#include "tests/tmux_session.h"

namespace {

class TerminalRun : public ProgramTest {};

TEST_F(TerminalRun, StartsShowsTheMainMenuAndEndsOnE) {
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find("╔═════"), std::string::npos);
    EXPECT_NE(screen.find("F A H R T E N B U C H     1988"), std::string::npos);
    EXPECT_NE(screen.find("Kein Anwender gespeichert ! Bitte Parameter ändern !"), std::string::npos);
    EXPECT_NE(screen.find(" P <- Parameter anzeigen bzw. ändern "), std::string::npos);
    // Red on cyan for the title bar.
    std::string coloured = session.capture(true);
    EXPECT_NE(coloured.find("\033[31m\033[46m                         F A H R T E N B U C H"), std::string::npos)
        << coloured;
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(readFile("KORVAPAR.DAT").size(), 90u);
}

}  // namespace
