#include "tests/program_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "parameters/parameter_set.h"
#include "reports/meal_statement.h"
#include "shell/main_program.h"
#include "travel/year_file.h"

void resetProgramState() {
    parameters::parameterSet = {};
    std::memset(parameters::parameterRecord, 0, sizeof parameters::parameterRecord);
    travel::travelDays = {};
    travel::workDay = {};
    travel::yearFileName = {};
    travel::dayCount = 0;
    travel::currentDay = 0;
    mainProgram::menuChoice = 0;
    reports::mealStatement::pageNumber = 0;
}

void ProgramTest::SetUp() {
    char pattern[] = "/tmp/korvane-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    previousFolder = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    script::clear();
    resetProgramState();
}

void ProgramTest::TearDown() {
    if (chdir(previousFolder.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void ProgramTest::startAfresh() {
    script::clear();
    resetProgramState();
}

int ProgramTest::run() {
    int code = mainProgram::runProgram();
    exitMessage = mainProgram::exitMessage();
    return code;
}

void ProgramTest::runToEnd() {
    int code = run();
    EXPECT_FALSE(script::ranOutOfKeys) << "the script ran out of keys";
    EXPECT_EQ(code, 0) << exitMessage;
}

std::vector<unsigned char> ProgramTest::readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void ProgramTest::writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool ProgramTest::fileExists(const std::string& name) { return std::filesystem::exists(name); }

std::string leftoverTemporaryFiles(const std::string& folder) {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".korvane-") != std::string::npos) names += name + "\n";
    }
    return names;
}
