// A test that runs the whole program in a fresh empty folder, with the
// scripted back end in place of the terminal.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_backend.h"
#include "tests/support/test_support.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Forgets the keys, screens and program state of a run before, for a
    // further run in the same folder.
    void startAfresh();
    // Runs the program with the queued keys; returns its exit code.
    int run();
    // Runs it with the keys and expects that it ends through E.
    void runToEnd();

    std::string folder;
    std::string exitMessage;

    static void writeFile(const std::string& name, const std::vector<unsigned char>& bytes);
    static bool fileExists(const std::string& name);

private:
    std::string previousFolder;
};

// The names of temporary files a save left behind in folder (each save
// makes one beside its data file and removes or renames it), one per line.
std::string leftoverTemporaryFiles(const std::string& folder = ".");

// Puts every global of the program that a test can reach back to what it
// held when the test program started, as a freshly started program has it.
void resetProgramState();
// The names of those globals, as the program's symbol table spells them.
std::vector<std::string> resetGlobalNames();
