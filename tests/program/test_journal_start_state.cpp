// The state before a journal's start entry is no state of the journal: a
// year file emptied by hand right after the start is a change outside it,
// for the program as for journal verify.
#include <gtest/gtest.h>

#include "ground/runtime_error.h"
#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"

namespace {

class JournalStartState : public ProgramTest {};

TEST_F(JournalStartState, AYearFileEmptiedAfterTheStartIsAChangeOutsideTheJournal) {
    journalFixture::storeYear(journalFixture::threeDays());
    journalFixture::startJournal();
    std::vector<unsigned char> journal = readFile("KORVA88.JRN");
    writeFile("KORVA88.DAT", {});
    EXPECT_EQ(toolRun::runToolCommand("journal verify").exitCode, 1);
    startAfresh();
    script::type("r");
    EXPECT_EQ(run(), errorNumber::dataCheckError);
    EXPECT_EQ(readFile("KORVA88.JRN"), journal);
    EXPECT_TRUE(readFile("KORVA88.DAT").empty());
}

}  // namespace
