// The real binary on files as a DOS disk or a CD leaves them: names in
// small letters, files that may not be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/journal_fixture.h"
#include "tests/support/printout_check.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using printoutCheck::Bytes;
using printoutCheck::day;

class TerminalDosDisk : public FolderTest {};

// The folder of a first evening's work, copied from a DOS disk: the
// program starts on its year and user, not on the defaults of a new file.
TEST_F(TerminalDosDisk, FilesInSmallLettersAreTheProgramsFiles) {
    printoutCheck::writeYear("1989", "Hanna Lößner", 0.42L,
                             {day("05.03.89", 120, "Köln", 'R', 7.5L), day("06.03.89", 12, "Bonn", 'G', 6.0L)});
    fs::rename("KORVAPAR.DAT", "korvapar.dat");
    fs::rename("KORVA89.DAT", "korva89.dat");
    const Bytes days = readFile("korva89.dat");
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    EXPECT_NE(session.capture().find("F A H R T E N B U C H     1989"), std::string::npos) << session.capture();
    EXPECT_NE(session.capture().find("Hanna Lößner"), std::string::npos);
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("Bonn")) << session.capture();
    session.sendKeys("e e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(readFile("korva89.dat"), days);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // LPT1, the printer, was not there in any spelling: it is made.
    EXPECT_EQ(names, (std::vector<std::string>{"LPT1", "exitcode", "korva89.dat", "korvapar.dat"}));
}

// The runtime error as it stands, and on the line below it what to do.
TEST_F(TerminalDosDisk, AReadOnlyParameterFileSaysSoBelowTheRuntimeError) {
    journalFixture::storeYear(journalFixture::threeDays());
    ASSERT_EQ(chmod("KORVAPAR.DAT", 0444), 0);
    TmuxSession session(folder);
    EXPECT_EQ(session.waitForExit(), 5);
    ASSERT_TRUE(session.waitFor("Runtime error 5 at saveParameters (KORVAPAR.DAT)")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find("Runtime error 5 at saveParameters (KORVAPAR.DAT)\n"
                          "KORVAPAR.DAT ist schreibgeschützt; Schreibrecht geben: chmod u+w KORVAPAR.DAT"),
              std::string::npos)
        << screen;
}

// A user who may read the year file but not write it (root's file): the
// editor tells so instead of offering to create the file, and the menu
// comes back.
TEST_F(TerminalDosDisk, AYearFileOfAnotherUserIsToldOfAsWriteProtectedAsAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    journalFixture::storeYear(journalFixture::threeDays());
    const Bytes days = readFile("KORVA88.DAT");
    writeFile("LPT1", {});
    writeFile("exitcode", {});
    for (const char* name : {"KORVAPAR.DAT", "LPT1", "exitcode"}) ASSERT_EQ(chown(name, 65534, 65534), 0);
    ASSERT_EQ(chmod("KORVA88.DAT", 0644), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    TmuxSession session(folder, 80, 25, "screen-256color", "setpriv --reuid=65534 --regid=65534 --clear-groups");
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("Die Fahrtendatei KORVA88.DAT ist schreibgeschützt !")) << session.capture();
    EXPECT_NE(session.capture().find("Bitte Schreibrecht geben, etwa mit chmod u+w KORVA88.DAT"), std::string::npos);
    EXPECT_EQ(session.capture().find("Soll eine Datei eröffnet werden"), std::string::npos);
    ASSERT_TRUE(session.waitFor("R <- Reisetage bearbeiten", 8000)) << session.capture();
    session.sendKeys("e");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(readFile("KORVA88.DAT"), days);
}

}  // namespace
