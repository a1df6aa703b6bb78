// Faults from outside: breaks at awkward moments and data files the
// program may not use. Nothing stored is lost or changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/program_fixture.h"

namespace {

class Faults : public ProgramTest {};

TEST_F(Faults, BreakDuringTheCreationNoticeCreatesNoYearFile) {
    script::breakAtPause = 2;  // the start-up pause is the first
    script::type("rj");
    EXPECT_EQ(run(), 255);
    ASSERT_EQ(script::pauses.size(), 2u);
    EXPECT_EQ(script::pauses[1], 5000);
    EXPECT_FALSE(fileExists("KORVA88.DAT"));
    EXPECT_FALSE(fileExists("KORVA88.DAT.tmp"));
}

TEST_F(Faults, UnreadableDataFilesAreNeverReplaced) {
    std::vector<unsigned char> parameters(90, 0);
    parameters[0] = 4;
    parameters[1] = '1', parameters[2] = '9', parameters[3] = '8', parameters[4] = '8';
    writeFile("KORVAPAR.DAT", parameters);
    chmod("KORVAPAR.DAT", 0200);  // write-only
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    chmod("KORVAPAR.DAT", 0600);
    EXPECT_EQ(readFile("KORVAPAR.DAT"), parameters);

    // A year file that may not be read counts as missing; creating it anew
    // is refused instead of replacing it.
    std::vector<unsigned char> day(59, 'x');
    writeFile("KORVA88.DAT", day);
    chmod("KORVA88.DAT", 0200);
    script::clear();
    resetProgramState();
    script::type("rj");
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveYearFile (KORVA88.DAT)");
    chmod("KORVA88.DAT", 0600);
    EXPECT_EQ(readFile("KORVA88.DAT"), day);
}

}  // namespace
