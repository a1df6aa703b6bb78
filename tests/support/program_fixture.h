// A test that runs the whole program in a fresh empty folder, with the
// scripted back end in place of the terminal, or that reaches the
// program's globals in-process: each test begins with them as a freshly
// started program has them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/test_support.h"

class ProgramTest : public FolderTest {
protected:
    void SetUp() override;

    // Forgets the keys, screens and program state of a run before, for a
    // further run in the same folder.
    void startAfresh();
    // Runs the program with the queued keys; returns its exit code.
    int run();
    // Runs it with the keys and expects that it ends through E.
    void runToEnd();

    std::string exitMessage;
    // The German line beside the runtime error, "" when there is none.
    std::string exitNote;
};

// Puts every global of the program that a test can reach back to what it
// held when the test program started, as a freshly started program has it.
void resetProgramState();
// The names of those globals, as the program's symbol table spells them.
std::vector<std::string> resetGlobalNames();
