// A test in a fresh empty folder of its own under /tmp: the current folder
// while the test runs, removed with all it holds afterwards. For a test
// that works on files alone, or runs a binary as a user would, and reaches
// no global of the program in-process (that is ProgramTest's job).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string folder;

    static void writeFile(const std::string& name, const std::vector<unsigned char>& bytes);
    static bool fileExists(const std::string& name);

private:
    std::string previousFolder;
};

// The names of temporary files a save left behind in folder (each save
// makes one beside its data file and removes or renames it), one per line.
std::string leftoverTemporaryFiles(const std::string& folder = ".");
