// The real binary in a real terminal: start-up, the main menu, and every way
// out with the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"
#include "tests/support/tool_run.h"

namespace {

class TerminalRun : public FolderTest {};

TEST_F(TerminalRun, StartsShowsTheMainMenuAndEndsOnE) {
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find("╔═════"), std::string::npos);
    EXPECT_NE(screen.find("F A H R T E N B U C H     1988"), std::string::npos);
    EXPECT_NE(screen.find("Kein Anwender gespeichert ! Bitte Parameter ändern !"), std::string::npos);
    EXPECT_NE(screen.find(" P <- Parameter anzeigen bzw. ändern "), std::string::npos);
    // Red on cyan for the title bar, yellow on blue for the frame.
    std::string coloured = session.capture(true);
    EXPECT_NE(coloured.find("\033[31m\033[46m                         F A H R T E N B U C H"), std::string::npos)
        << coloured;
    EXPECT_NE(coloured.find("\033[93m\033[44m╔"), std::string::npos) << coloured;
    EXPECT_TRUE(session.alternateScreen());
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_EQ(readFile("KORVAPAR.DAT").size(), 90u);
}

// Output settings of the user's terminal (here letters shown in capitals,
// a carriage return sent as a line feed) would change the bytes the screen
// is drawn with: the program turns all output processing off while it
// runs, and the screen is the same as on a terminal without them.
TEST_F(TerminalRun, TheTerminalsOutputSettingsLeaveTheScreenAsItIs) {
    std::filesystem::create_directory("plain");
    std::filesystem::create_directory("settings");
    std::string screens[2];
    const std::string prefixes[2] = {"", "stty olcuc ocrnl onlret &&"};
    const std::string folders[2] = {folder + "/plain", folder + "/settings"};
    for (int i = 0; i < 2; ++i) {
        TmuxSession session(folders[i], 80, 25, "screen-256color", prefixes[i]);
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("r");
        ASSERT_TRUE(session.waitFor("Soll eine Datei")) << session.capture();
        screens[i] = session.capture(true);
        session.sendKeys("n");
        ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
        session.sendKeys("e");
        EXPECT_EQ(session.waitForExit(), 0) << session.capture();
    }
    EXPECT_EQ(screens[1], screens[0]);
    EXPECT_NE(screens[1].find("Es besteht im aktuellen Verzeichnis keine Fahrtendatei"), std::string::npos)
        << screens[1];
}

TEST_F(TerminalRun, QuitKeyAndSignalsAreTheBreak) {
    {
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.sendKeys("C-c");  // an ordinary key: only redraws the menu
        session.sendKeys("'C-\\'");
        EXPECT_EQ(session.waitForExit(), 255);
        EXPECT_FALSE(session.alternateScreen());
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::remove("exitcode");
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.signalProgram(signal);
        EXPECT_EQ(session.waitForExit(), 255) << signal;
        EXPECT_FALSE(session.alternateScreen()) << signal;
    }
}

TEST_F(TerminalRun, RuntimeErrorIsReportedAfterTheTerminalIsRestored) {
    writeFile("KORVAPAR.DAT", std::vector<unsigned char>(60, 0));
    TmuxSession session(folder);
    EXPECT_EQ(session.waitForExit(), 100);
    EXPECT_TRUE(session.waitFor("Runtime error 100 at loadParameters (KORVAPAR.DAT)")) << session.capture();
    EXPECT_FALSE(session.alternateScreen());
}

TEST_F(TerminalRun, RefusesToStartWithoutATerminalOrWhenTooSmall) {
    std::string command = std::string(KORVANE_BINARY) + " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[200] = {0};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_STREQ(line, "korvane: braucht ein Terminal als Standardeingabe und -ausgabe\n");
    EXPECT_FALSE(fileExists("KORVAPAR.DAT"));

    // The usual size of a terminal window, one row short; each line fits.
    TmuxSession small(folder, 80, 24);
    EXPECT_EQ(small.waitForExit(), 1);
    EXPECT_TRUE(
        small.waitFor("korvane: braucht ein Terminal von mindestens 80 x 25 Zeichen (dieses: 80 x 24).\n"
                      "Das Fenster vergrößern oder mit resize -s 25 80 umstellen.\n"))
        << small.capture();
    EXPECT_FALSE(fileExists("KORVAPAR.DAT"));
}

// The size to set keeps what is large enough already.
TEST_F(TerminalRun, TheSizeRefusalNamesTheTerminalsSizeAndTheOneToSet) {
    const struct {
        int columns, rows;
        std::string size, resize;
    } cases[] = {
        {60, 20, "60 x 20", "25 80"},
        {120, 24, "120 x 24", "25 120"},
        {79, 40, "79 x 40", "40 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::remove("exitcode");
        TmuxSession session(folder, c.columns, c.rows, "screen-256color", "exec 2>refusal &&");
        EXPECT_EQ(session.waitForExit(), 1);
        EXPECT_EQ(toolRun::readText("refusal"),
                  "korvane: braucht ein Terminal von mindestens 80 x 25 Zeichen (dieses: " + c.size +
                      ").\nDas Fenster vergrößern oder mit resize -s " + c.resize + " umstellen.\n");
    }
}

// --help and --version answer before the terminal is looked at (standard
// input here is no terminal at all) and touch no file; every other
// argument is ignored.
TEST_F(TerminalRun, HelpAndVersionAnswerWithoutATerminal) {
    const std::string noTerminal = "korvane: braucht ein Terminal als Standardeingabe und -ausgabe\n";
    const std::string version = "korvane " KORVANE_VERSION "\n";
    const struct {
        std::string arguments;
        int exitCode;
        std::string out, err;  // out empty: the help
    } cases[] = {
        {"--help", 0, "", ""},
        {"--version", 0, version, ""},
        {"Fahrtenbuch --version", 0, version, ""},
        {"--version --help", 0, version, ""},
        {"-h", 1, "", noTerminal},
        {"Fahrtenbuch", 1, "", noTerminal},
    };
    // The program runs in a folder of its own, its output goes beside it.
    std::filesystem::create_directory("work");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string code = toolRun::commandOutput(std::string("cd work && '") + KORVANE_BINARY + "' " + c.arguments +
                                                  " </dev/null >../out 2>../err; echo $?");
        EXPECT_EQ(code, std::to_string(c.exitCode) + "\n");
        std::string out = toolRun::readText("out"), err = toolRun::readText("err");
        EXPECT_EQ(err, c.err);
        EXPECT_TRUE(std::filesystem::is_empty("work")) << "a file made by korvane " << c.arguments;
        if (c.exitCode != 0 || !c.out.empty()) {
            EXPECT_EQ(out, c.out);
            continue;
        }
        // What it is, where it works, where the manual is; plain lines.
        EXPECT_EQ(out.rfind("korvane - Fahrtenbuch und Reisekosten", 0), 0u) << out;
        EXPECT_NE(out.find("Dateien im aktuellen Verzeichnis"), std::string::npos) << out;
        EXPECT_NE(out.find("man korvane"), std::string::npos) << out;
        EXPECT_EQ(out.find('\033'), std::string::npos) << out;
        for (const std::string& line : toolRun::splitLines(out)) EXPECT_LE(line.size(), 80u) << line;
    }
}

// A terminal made too small shows a notice instead of clipped screens; keys
// typed meanwhile count once it is large again.
TEST_F(TerminalRun, ATooSmallTerminalShowsANoticeAndKeepsTheKeys) {
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    session.resize(60, 20);
    EXPECT_TRUE(session.waitFor("Das Terminal ist zu klein: KORVANE braucht 80 x 25 Zeichen.")) << session.capture();
    EXPECT_EQ(session.capture().find("═"), std::string::npos);
    session.sendKeys("p");
    session.resize(80, 25);
    EXPECT_TRUE(session.waitFor("P A R A M E T E R B E A R B E I T U N G")) << session.capture();
    EXPECT_NE(session.capture().find("╔═════"), std::string::npos);
    session.sendKeys("e");
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
}

// Without colours every text still shows, the input areas in reverse video.
TEST_F(TerminalRun, ATerminalWithoutColoursShowsEveryText) {
    TmuxSession session(folder, 80, 25, "vt100");
    ASSERT_TRUE(session.waitFor("Wahl :"));
    std::string screen = session.capture();
    EXPECT_NE(screen.find("F A H R T E N B U C H     1988"), std::string::npos);
    EXPECT_NE(screen.find(" R <- Reisetage bearbeiten "), std::string::npos);
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
}

}  // namespace
