// The look-up of a program's file name in the folder, letter case aside.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/file_names.h"
#include "tests/support/folder_fixture.h"

namespace {

class FileNames : public FolderTest {
protected:
    static void make(const std::vector<std::string>& names) {
        for (const std::string& name : names) writeFile(name, {});
    }
};

TEST_F(FileNames, AFileIsFoundInAnySpellingAndTwoSpellingsAreTold) {
    const struct {
        std::vector<std::string> folder;
        const char* found;
        const char* second;  // "" for one spelling or none
    } cases[] = {
        {{}, "KORVA89.DAT", ""},
        {{"KORVA88.DAT", "KORVA89.DAT~", "KORVA89.DA"}, "KORVA89.DAT", ""},
        {{"KORVA89.DAT"}, "KORVA89.DAT", ""},
        {{"korva89.dat"}, "korva89.dat", ""},
        {{"Korva89.Dat", "KORVA88.DAT"}, "Korva89.Dat", ""},
        {{"korva89.dat", "KORVA89.DAT"}, "KORVA89.DAT", "korva89.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.empty() ? "empty folder" : c.folder[0]);
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
        make(c.folder);
        fileNames::FolderName found = fileNames::lookUp("KORVA89.DAT");
        EXPECT_STREQ(found.name, c.found);
        EXPECT_EQ(found.twoSpellings, c.second[0] != '\0');
        if (c.second[0]) {
            EXPECT_STREQ(found.second, c.second);
        }
    }
}

// Without the given spelling, two others are two spellings all the same.
TEST_F(FileNames, TwoSpellingsWithoutTheOwnNameAreTwoSpellings) {
    make({"korva89.dat", "Korva89.dat"});
    fileNames::FolderName found = fileNames::lookUp("KORVA89.DAT");
    EXPECT_TRUE(found.twoSpellings);
    EXPECT_NE(std::string(found.name), std::string(found.second));
    for (const char* name : {found.name, found.second})
        EXPECT_TRUE(std::string(name) == "korva89.dat" || std::string(name) == "Korva89.dat") << name;
}

// The folder is read in pieces of a few kilobytes: a spelling far down a
// long folder is found, and one after it still counts.
TEST_F(FileNames, ALongFolderIsReadToItsEnd) {
    for (int i = 0; i < 400; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "ausdruck-%03d-einer-langen-reihe-von-dateien.pdf", i);
        writeFile(name, {});
    }
    make({"korvapar.dat"});
    EXPECT_STREQ(fileNames::lookUp("KORVAPAR.DAT").name, "korvapar.dat");
    make({"KorvaPar.Dat"});
    EXPECT_TRUE(fileNames::lookUp("KORVAPAR.DAT").twoSpellings);
}

// A path is taken as given: the program's files have bare names.
TEST_F(FileNames, APathIsTakenAsGiven) {
    std::filesystem::create_directory("sub");
    writeFile("sub/korva89.dat", {});
    EXPECT_STREQ(fileNames::lookUp("sub/KORVA89.DAT").name, "sub/KORVA89.DAT");
    EXPECT_FALSE(fileNames::lookUp("sub/KORVA89.DAT").twoSpellings);
}

}  // namespace
