// No test sees what an earlier one left behind: every global of the
// program, as its library's symbol table lists them, is either put back by
// resetProgramState or set anew by the program itself before it is used.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/program_fixture.h"

namespace {

// The variables of the program's libraries that can change while it runs:
// objects in the writable data sections, each with whether it can be
// reached from other files (external linkage).
std::map<std::string, bool> writableGlobals() {
    std::map<std::string, bool> out;
    FILE* pipe = popen("objdump -t -C " KORVANE_PROGRAM_LIBRARIES " 2>/dev/null", "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) {
        // "ADDRESS FLAGS-SECTION\tSIZE NAME": seven flag characters, then
        // the section; 'g' or 'l' first, 'O' for an object last.
        std::string line(buffer.data());
        std::size_t flags = line.find(' ');
        std::size_t tab = line.find('\t');
        if (flags == std::string::npos || tab == std::string::npos || tab < flags + 9) continue;
        if (line[flags + 7] != 'O') continue;
        std::string section = line.substr(flags + 9, tab - flags - 9);
        bool writable = section == ".bss" || section == ".data" || section.rfind(".bss.", 0) == 0 ||
                        (section.rfind(".data.", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
        std::size_t nameStart = line.find(' ', tab);
        if (!writable || nameStart == std::string::npos) continue;
        std::string name = line.substr(nameStart + 1);
        while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
        // The compiler's and the sanitizers' own objects are no program state.
        if (name.find("::") == std::string::npos || name.rfind("guard variable", 0) == 0) continue;
        out[name] = line[flags + 1] == 'g';
    }
    pclose(pipe);
    return out;
}

// The program's own file-local state, none of which a test can reach, and
// what sets it before it is used.
const std::set<std::string> setByTheProgram = {
    // console::reset, at every start-up
    "console::(anonymous namespace)::selected",
    "console::(anonymous namespace)::colour",
    "console::(anonymous namespace)::column",
    "console::(anonymous namespace)::row",
    "console::(anonymous namespace)::pendingScanCode",
    "console::(anonymous namespace)::breaking",
    // openPrinter, at every start-up
    "reports::(anonymous namespace)::printer",
    "reports::(anonymous namespace)::pending",
    "reports::(anonymous namespace)::pendingSize",
    "reports::(anonymous namespace)::sink",
    "reports::(anonymous namespace)::printerFile",
    // showLogbook and printLogbook, at the start of each
    "reports::(anonymous namespace)::screenPageNumber",
    "reports::(anonymous namespace)::printedPageNumber",
    // runProgram, at every start
    "mainProgram::(anonymous namespace)::lastMessage",
    "mainProgram::(anonymous namespace)::lastNote",
    // written whole before each use
    "travel::yearFileNameText()::name",
    "travel::journal::(anonymous namespace)::diskDays",
    "travel::journal::(anonymous namespace)::journalTail",
    "travel::journal::(anonymous namespace)::entryLine",
    "travel::journal::(anonymous namespace)::appendedJournal",
    "travel::journal::(anonymous namespace)::lengthBeforeAppend",
    // the kind of the next journal entry: set right before a save, which
    // takes it back
    "travel::journal::(anonymous namespace)::nextKind",
    "travel::journal::(anonymous namespace)::nextKindSet",
    // who writes the journal: set only by the companion's entry point
    "travel::journal::(anonymous namespace)::writerText",
    "travel::journal::(anonymous namespace)::writerLength",
    // constants worked out once, at their first use
    "travel::isShortAbsence(Real48 const&)::fiveHours",
    // the folder lock, held until released or the process ends
    "folderLock::(anonymous namespace)::lockedFolder",
};

TEST(ProgramState, EveryGlobalIsPutBackOrSetByTheProgram) {
    std::map<std::string, bool> globals = writableGlobals();
    ASSERT_TRUE(globals.count("travel::dayCount")) << "no symbol table from objdump for " KORVANE_PROGRAM_LIBRARIES;
    std::vector<std::string> names = resetGlobalNames();
    std::set<std::string> reset(names.begin(), names.end());
    for (const auto& [name, external] : globals) {
        if (external) {
            EXPECT_TRUE(reset.count(name)) << name << " is a global that resetProgramState does not put back";
        } else {
            EXPECT_TRUE(setByTheProgram.count(name)) << name << " is state of its own file that no list here names";
        }
    }
    for (const std::string& name : reset) EXPECT_TRUE(globals.count(name)) << name << " is no global any more";
    for (const std::string& name : setByTheProgram) EXPECT_TRUE(globals.count(name)) << name << " is gone";
}

}  // namespace
