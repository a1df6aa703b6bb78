#include "tests/support/program_fixture.h"

#include <cstring>
#include <type_traits>

#include "console/console.h"
#include "parameters/parameter_set.h"
#include "program/main_program.h"
#include "reports/meal_statement.h"
#include "reports/mileage_figures.h"
#include "travel/change_journal.h"
#include "travel/year_file.h"

namespace {

// A global of the program and the bytes it held when the test program
// started.
struct Global {
    const char* name;
    void* address;
    std::vector<unsigned char> initial;
};

template <typename T>
Global global(const char* name, T& variable) {
    static_assert(std::is_trivially_copyable_v<T>, "a global is put back byte by byte");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&variable);
    return Global{name, &variable, std::vector<unsigned char>(bytes, bytes + sizeof variable)};
}
#define PROGRAM_GLOBAL(variable) global(#variable, variable)

// Every global of the program that a test can reach (external linkage);
// ProgramState.EveryGlobalIsPutBackOrSetByTheProgram finds in the
// program's symbol table one that is missing here. Taken before main, and
// so before any test: the program's globals have constant initializers
// and hold their first values by then.
const std::vector<Global> programGlobals = {
    PROGRAM_GLOBAL(console::screen),
    PROGRAM_GLOBAL(mainProgram::menuChoice),
    PROGRAM_GLOBAL(parameters::parameterSet),
    PROGRAM_GLOBAL(parameters::parameterRecord),
    PROGRAM_GLOBAL(travel::travelDays),
    PROGRAM_GLOBAL(travel::dayCount),
    PROGRAM_GLOBAL(travel::currentDay),
    PROGRAM_GLOBAL(travel::workDay),
    PROGRAM_GLOBAL(travel::yearFileName),
    PROGRAM_GLOBAL(reports::monthKilometers),
    PROGRAM_GLOBAL(reports::yearKilometers),
    PROGRAM_GLOBAL(reports::mealStatement::pageNumber),
};

}  // namespace

void resetProgramState() {
    for (const Global& g : programGlobals) std::memcpy(g.address, g.initial.data(), g.initial.size());
}

std::vector<std::string> resetGlobalNames() {
    std::vector<std::string> names;
    for (const Global& g : programGlobals) names.push_back(g.name);
    return names;
}

void ProgramTest::SetUp() {
    FolderTest::SetUp();
    if (HasFatalFailure()) return;
    script::clear();
    resetProgramState();
}

void ProgramTest::startAfresh() {
    script::clear();
    resetProgramState();
}

int ProgramTest::run() {
    int code = mainProgram::runProgram();
    exitMessage = mainProgram::exitMessage();
    exitNote = mainProgram::exitNote();
    return code;
}

void ProgramTest::runToEnd() {
    int code = run();
    EXPECT_FALSE(script::ranOutOfKeys) << "the script ran out of keys";
    EXPECT_EQ(code, 0) << exitMessage;
}
