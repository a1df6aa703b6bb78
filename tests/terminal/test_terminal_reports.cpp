// The real binary in a real terminal prints to the file LPT1, and a second
// run appends to what the first one printed.
#include <gtest/gtest.h>

#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tmux_session.h"

namespace {

using namespace printoutCheck;

class TerminalReports : public ProgramTest {};

TEST_F(TerminalReports, PrintsTheLogbookAndTheCostsToLpt1AndAppendsOnTheNextRun) {
    storeYear("1989", "Dr. Hans-Jürgen Weißenborn-Özdemir, Oberamtsrat, Lüneburg 3", 0.42L, {travel::testDay()});
    Bytes logbook = expectedPrintout("logbook_test_day.txt"), costs = expectedPrintout("mileage_costs_zero.txt");
    Bytes expected = logbook;
    expected.insert(expected.end(), costs.begin(), costs.end());
    {
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("f");
        ASSERT_TRUE(session.waitFor("Drucken   J / N")) << session.capture();
        EXPECT_NE(session.capture().find("    1 01.01.80    0 Km Dateieröffnung"), std::string::npos);
        session.sendKeys("j");
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("k");
        ASSERT_TRUE(session.waitFor("Drucken   J / N")) << session.capture();
        EXPECT_NE(session.capture().find("     Gesamt         0 Km x   0.42 DM"), std::string::npos);
        session.sendKeys("j");
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("e");
        ASSERT_EQ(session.waitForExit(), 0);
    }
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expected));
    std::remove("exitcode");
    {
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("f");
        ASSERT_TRUE(session.waitFor("Drucken   J / N")) << session.capture();
        session.sendKeys("j");
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("e");
        ASSERT_EQ(session.waitForExit(), 0);
    }
    expected.insert(expected.end(), logbook.begin(), logbook.end());
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expected));
}

}  // namespace
