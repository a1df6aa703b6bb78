// The parameter file KORVAPAR.DAT: created with its defaults, loaded at
// start-up, saved whole without ever losing the old record.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tests/support/program_fixture.h"

namespace {

std::vector<unsigned char> defaultRecord() {
    std::vector<unsigned char> r = {0x04, '1', '9', '8', '8', 52};
    const std::string user = "Kein Anwender gespeichert ! Bitte Parameter \x84ndern !";
    r.insert(r.end(), user.begin(), user.end());
    r.resize(66, 0);  // 8 bytes behind the text
    for (unsigned char b : {0x82, 0, 0, 0, 0, 0x40, 0x86, 0, 0, 0, 0, 0x0C, 0x86, 0, 0, 0, 0, 0x38, 0x7F, 0xA4,
                            0x70, 0x3D, 0x0A, 0x57})
        r.push_back(b);
    return r;
}

class ParameterFile : public ProgramTest {};

TEST_F(ParameterFile, FirstRunCreatesTheDefaultRecord) {
    script::type("e");
    runToEnd();
    EXPECT_EQ(readFile("KORVAPAR.DAT"), defaultRecord());
}

TEST_F(ParameterFile, AnExistingRecordIsLoadedAndLeftAlone) {
    std::vector<unsigned char> r = defaultRecord();
    r[0] = 2;            // year "19": two characters
    r[5] = 200;          // a length above the capacity gives 60 characters
    for (int i = 6; i < 66; ++i) r[i] = static_cast<unsigned char>('A' + (i % 26));
    std::vector<unsigned char> longer = r;
    longer.insert(longer.end(), {1, 2, 3});  // only the first 90 bytes count
    writeFile("KORVAPAR.DAT", longer);
    script::type("e");
    runToEnd();
    EXPECT_EQ(parameters::parameterSet.travelYear.size(), 2);
    EXPECT_EQ(parameters::parameterSet.userName.size(), 60);
    EXPECT_EQ(readFile("KORVAPAR.DAT"), longer);  // nothing is written at start-up
    const script::Shown& menu = script::shown.at(1);
    EXPECT_EQ(script::windowRow(menu.screen, 2, 2, 77, 1).substr(0, 53),
              "                         F A H R T E N B U C H     19");
    EXPECT_EQ(script::windowRow(menu.screen, 2, 2, 77, 3).substr(11, 60), std::string(reinterpret_cast<char*>(&r[6]), 60));
    // The next save writes exactly one record, the bytes behind the texts kept.
    parameters::saveParameters();
    EXPECT_EQ(readFile("KORVAPAR.DAT").size(), 90u);
    std::vector<unsigned char> saved = readFile("KORVAPAR.DAT");
    r[5] = 60;  // the name was cut to its capacity
    EXPECT_EQ(saved, r);
}

TEST_F(ParameterFile, ShortFileEndsStartUpWithReadErrorBeforeTheMenu) {
    std::vector<unsigned char> r = defaultRecord();
    r.resize(60);
    writeFile("KORVAPAR.DAT", r);
    EXPECT_EQ(run(), 100);
    EXPECT_EQ(exitMessage, "Runtime error 100 at loadParameters (KORVAPAR.DAT)");
    EXPECT_FALSE(script::ranOutOfKeys);  // no key was read: no menu
    EXPECT_EQ(script::keysRead, 0);
    EXPECT_EQ(readFile("KORVAPAR.DAT"), r);
}

TEST_F(ParameterFile, ReadOnlyFileEndsStartUpWithAFileError) {
    writeFile("KORVAPAR.DAT", defaultRecord());
    chmod("KORVAPAR.DAT", 0444);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    EXPECT_EQ(readFile("KORVAPAR.DAT"), defaultRecord());
}

TEST_F(ParameterFile, AFolderOfThatNameEndsStartUpWithAFileError) {
    mkdir("KORVAPAR.DAT", 0755);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

// A save that cannot be written completely (here a file-size limit) keeps
// the old record whole and ends with the write error.
TEST_F(ParameterFile, FailedSaveLeavesTheOldFileWhole) {
    std::vector<unsigned char> old = defaultRecord();
    old[1] = '2';
    writeFile("KORVAPAR.DAT", old);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit{50, 50};
        setrlimit(RLIMIT_FSIZE, &limit);
        parameters::parameterSet = parameters::defaultParameters();
        int code = 0;
        try {
            parameters::saveParameters();
        } catch (const ProgramExit& e) {
            code = e.code;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 101);
    EXPECT_EQ(readFile("KORVAPAR.DAT"), old);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

}  // namespace

namespace {

// A parameter file kept elsewhere and linked into the folder stays linked:
// the save replaces the file the link points to.
TEST_F(ParameterFile, ALinkedFileIsSavedThroughItsLink) {
    mkdir("elsewhere", 0755);
    writeFile("elsewhere/params", defaultRecord());
    ASSERT_EQ(symlink("elsewhere/params", "KORVAPAR.DAT"), 0);
    script::type("e");
    runToEnd();
    parameters::parameterSet.travelYear.assign(cp437("1990"));
    parameters::saveParameters();
    struct stat st;
    ASSERT_EQ(lstat("KORVAPAR.DAT", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::vector<unsigned char> saved = readFile("elsewhere/params");
    ASSERT_EQ(saved.size(), 90u);
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 5), "1990");
    EXPECT_EQ(leftoverTemporaryFiles("elsewhere"), "");
}

}  // namespace
