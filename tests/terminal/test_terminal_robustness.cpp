// The real binary where the terminal, a signal or the file system can get
// in the way: one program per folder, a break that acts at once (also
// during a pause and while the printer takes nothing), a stopped and
// resumed job, closed standard descriptors, terminals that cannot show
// the screen, keys with modifiers, a deleted printer file, and a folder
// that takes no new file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <thread>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"
#include "travel/year_file.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

class TerminalRobustness : public FolderTest {
protected:
    // A year file of the travel year 1988 (the default) with count days.
    void storeDays(int count) {
        Bytes bytes;
        for (int i = 1; i <= count; ++i) {
            travel::TravelDay day = travel::testDay();
            day.dayKilometers = static_cast<std::int16_t>(i);
            auto* p = reinterpret_cast<const unsigned char*>(&day);
            bytes.insert(bytes.end(), p, p + 59);
        }
        writeFile("KORVA88.DAT", bytes);
    }
    // Every file of the folder with its bytes.
    std::map<std::string, Bytes> contents() const {
        std::map<std::string, Bytes> files;
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.is_regular_file() && e.path().filename() != "exitcode") files[e.path().filename().string()] = readFile(e.path().filename().string());
        return files;
    }
    static double secondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

TEST_F(TerminalRobustness, ASecondProgramInTheSameFolderRefusesToStart) {
    TmuxSession first(folder);
    ASSERT_TRUE(first.waitFor("Wahl :"));
    auto before = contents();
    {
        TmuxSession second(folder);
        EXPECT_EQ(second.waitForExit(), 1);
        EXPECT_TRUE(second.waitFor("korvane: im aktuellen Verzeichnis arbeitet gerade KORVANE oder korvane-tool")) << second.capture();
    }
    EXPECT_EQ(contents(), before);
    std::remove("exitcode");
    first.sendKeys("e");
    EXPECT_EQ(first.waitForExit(), 0);
    // Once the first has ended, the folder is free again.
    std::remove("exitcode");
    TmuxSession third(folder);
    ASSERT_TRUE(third.waitFor("Wahl :"));
    third.sendKeys("e");
    EXPECT_EQ(third.waitForExit(), 0);
}

// A printer pipe whose reader takes nothing: the program blocks in its
// write, and a break signal or the break key still ends it at once.
TEST_F(TerminalRobustness, ABreakEndsTheProgramWhileThePrinterTakesNothing) {
    storeDays(100);  // a logbook of about 8 kB, more than the pipe takes
    for (bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "Ctrl-\\");
        std::remove("exitcode");
        std::remove("LPT1");
        ASSERT_EQ(mkfifo("LPT1", 0644), 0);
        int reader = open("LPT1", O_RDONLY | O_NONBLOCK);  // the stalled spooler
        ASSERT_GE(reader, 0);
        ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        Bytes days = readFile("KORVA88.DAT");
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.sendKeys("f");
        for (int page = 0; page < 8; ++page) session.sendKeys("Space");
        ASSERT_TRUE(session.waitFor("Drucken   J / N"));
        session.sendKeys("j");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(session.waitForExit(200), -1) << "the printer did not block";
        if (signal) session.signalProgram(SIGTERM);
        else session.sendKeys("'C-\\'");
        EXPECT_EQ(session.waitForExit(3000), 255);
        EXPECT_FALSE(session.alternateScreen());
        EXPECT_EQ(readFile("KORVA88.DAT"), days);
        close(reader);
    }
}

// The break key acts when it is typed, also during the five-second notice
// and behind keys still waiting to be read.
TEST_F(TerminalRobustness, TheBreakKeyActsAtOnceDuringAPause) {
    {
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.sendKeys("r");
        ASSERT_TRUE(session.waitFor("Soll eine Datei"));
        session.sendKeys("j");
        ASSERT_TRUE(session.waitFor("Testreisetag"));
        auto start = Clock::now();
        session.sendKeys("'C-\\'");
        EXPECT_EQ(session.waitForExit(3000), 255);
        EXPECT_LT(secondsSince(start), 3.0);
        EXPECT_FALSE(fileExists("KORVA88.DAT"));
    }
    std::remove("exitcode");
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    auto start = Clock::now();
    session.sendKeys("f f f 'C-\\'");  // each F would pause five seconds
    EXPECT_EQ(session.waitForExit(4000), 255);
    EXPECT_LT(secondsSince(start), 4.0);
}

TEST_F(TerminalRobustness, EverySignalThatWouldEndTheProgramIsTheBreak) {
    for (int signal : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGQUIT, SIGSEGV}) {
        SCOPED_TRACE(signal);
        std::remove("exitcode");
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.signalProgram(signal);
        EXPECT_EQ(session.waitForExit(), 255);
        EXPECT_FALSE(session.alternateScreen());
    }
}

// Stopped and resumed from an interactive shell, the program shows its
// screen again at once.
TEST_F(TerminalRobustness, AResumedJobShowsItsScreenAgain) {
    std::string socket = "korvane-stop-" + std::to_string(getpid());
    auto tmux = [&](const std::string& arguments) {
        std::string out;
        FILE* pipe = popen(("tmux -L " + socket + " -f /dev/null " + arguments + " 2>/dev/null").c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        if (pipe) pclose(pipe);
        return out;
    };
    tmux("new-session -d -s k -x 80 -y 25 \"env LANG=C.UTF-8 TERM=screen-256color PS1='$ ' bash --norc -i\"");
    auto screen = [&] { return tmux("capture-pane -p -t k"); };
    // Up to 10 s, for a loaded machine.
    auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    std::string program = "cd " + folder + " && " + KORVANE_BINARY;
    tmux("send-keys -t k '" + program + "' Enter");
    ASSERT_TRUE(waitFor("Wahl :")) << screen();
    std::string shell = tmux("display -p -t k '#{pane_pid}'");
    std::string stop = "pkill -TSTP -P " + shell.substr(0, shell.find('\n')) + " korvane";
    ASSERT_EQ(std::system(stop.c_str()), 0);
    EXPECT_TRUE(waitFor("Stopped")) << screen();
    tmux("send-keys -t k clear Enter fg Enter");
    EXPECT_TRUE(waitFor("R <- Reisetage bearbeiten")) << screen();
    EXPECT_TRUE(waitFor("Wahl :"));
    tmux("send-keys -t k e");
    tmux("send-keys -t k 'echo done' Enter");
    EXPECT_TRUE(waitFor("done"));
    tmux("kill-server");
}

// With standard error closed, neither "^C" nor a message goes into the
// printer file.
TEST_F(TerminalRobustness, AClosedStandardErrorDoesNotLeadMessagesIntoThePrinter) {
    TmuxSession session(folder, 80, 25, "screen-256color", "exec 2>&-;");
    ASSERT_TRUE(session.waitFor("Wahl :"));
    session.sendKeys("'C-\\'");
    EXPECT_EQ(session.waitForExit(), 255);
    EXPECT_EQ(readFile("LPT1").size(), 0u);
}

// Keys typed while the terminal is too small are kept, a whole input line
// and the Enter behind it.
TEST_F(TerminalRobustness, ATooSmallTerminalKeepsAWholeLineOfTypeAhead) {
    storeDays(1);
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    session.resize(60, 20);
    ASSERT_TRUE(session.waitFor("Das Terminal ist zu klein"));
    session.sendKeys("r n");
    session.type(std::string(130, 'x'));
    session.sendKeys("Enter");
    session.resize(80, 25);
    EXPECT_TRUE(session.waitFor("Datum in der Form Tag.Monat. eingeben !")) << session.capture();
}

TEST_F(TerminalRobustness, TerminalsThatCannotPlaceTheCursorAreRefused) {
    {
        TmuxSession session(folder, 80, 25, "dumb");
        EXPECT_EQ(session.waitForExit(), 1);
        EXPECT_TRUE(session.waitFor("korvane: der Terminaltyp „dumb“ kann den Cursor nicht setzen")) << session.capture();
    }
    std::remove("exitcode");
    TmuxSession session(folder, 80, 25, "no-such-terminal");
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_TRUE(session.waitFor("korvane: unbekannter Terminaltyp „no-such-terminal“")) << session.capture();
    EXPECT_FALSE(fileExists("KORVAPAR.DAT"));
    EXPECT_FALSE(fileExists("LPT1"));
}

// Keys with modifiers arrive as 0 and a scan code, like every key without
// a character: each one ends the continue prompt.
TEST_F(TerminalRobustness, KeysWithModifiersEndTheContinuePrompt) {
    storeDays(14);
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    for (const char* key : {"S-F3", "C-Left", "M-x", "C-F5", "M-F1", "S-Tab", "C-PgUp", "M-Up"}) {
        SCOPED_TRACE(key);
        session.sendKeys("f");
        ASSERT_TRUE(session.waitFor("W E I T E R"));
        session.sendKeys(key);
        EXPECT_TRUE(session.waitFor("Seite   2", 3000)) << session.capture();
        session.sendKeys("n");
        ASSERT_TRUE(session.waitFor("Wahl :"));
    }
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
}

TEST_F(TerminalRobustness, APrinterFileDeletedBetweenPrintoutsIsMadeAgain) {
    storeDays(2);
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    session.sendKeys("k");
    ASSERT_TRUE(session.waitFor("Drucken   J / N"));
    session.sendKeys("j");
    ASSERT_TRUE(session.waitFor("Wahl :"));
    Bytes once = readFile("LPT1");
    ASSERT_GT(once.size(), 0u);
    ASSERT_EQ(std::remove("LPT1"), 0);
    session.sendKeys("k");
    ASSERT_TRUE(session.waitFor("Drucken   J / N"));
    session.sendKeys("j e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(readFile("LPT1"), once);
}

// Run by an unprivileged user whose folder takes no new file, the editor's
// save rewrites the year file in place instead of losing the day typed.
TEST_F(TerminalRobustness, AFolderThatTakesNoNewFileStillKeepsTheDaysTyped) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    storeDays(1);
    writeFile("LPT1", {});
    TmuxSession setup(folder);  // the parameter file, made by a first run
    ASSERT_TRUE(setup.waitFor("Wahl :"));
    setup.sendKeys("e");
    ASSERT_EQ(setup.waitForExit(), 0);
    std::remove("exitcode");
    for (const char* name : {"KORVAPAR.DAT", "KORVA88.DAT", "LPT1"}) ASSERT_EQ(chown(name, 65534, 65534), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    writeFile("exitcode", {});
    ASSERT_EQ(chown("exitcode", 65534, 65534), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    TmuxSession session(folder, 80, 25, "screen-256color", "setpriv --reuid=65534 --regid=65534 --clear-groups");
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("laufender Reisetag"));
    session.sendKeys("n");
    session.type("3.4.");
    session.sendKeys("Enter");
    session.type("120");
    session.sendKeys("Enter");
    session.type("Köln");
    session.sendKeys("Enter");
    session.type("8");
    session.sendKeys("Enter");
    session.type("r");
    session.sendKeys("Enter");
    ASSERT_TRUE(session.waitFor("J / N :"));
    session.sendKeys("j");
    ASSERT_TRUE(session.waitFor("insgesamt    2"));
    session.sendKeys("e e");
    EXPECT_EQ(session.waitForExit(), 0);
    Bytes days = readFile("KORVA88.DAT");
    ASSERT_EQ(days.size(), 2u * 59);
    EXPECT_EQ(std::string(days.begin() + 59 + 1, days.begin() + 59 + 9), "03.04.88");
    struct stat st;
    ASSERT_EQ(stat("KORVA88.DAT", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
}

}  // namespace
