#include "tests/companion_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string readAndRemove(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::remove(name.c_str());
    return text;
}

}  // namespace

CompanionRun runCompanion(const std::string& arguments) {
    // The output goes to files outside the folder, so that the folder
    // holds only what the command itself leaves.
    std::string base = "/tmp/korvane-companion-" + std::to_string(getpid());
    std::string command = std::string(KORVANE_TOOL_BINARY) + " " + arguments + " >" + base + ".out 2>" + base + ".err";
    int status = std::system(command.c_str());
    CompanionRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAndRemove(base + ".out"),
                     readAndRemove(base + ".err")};
    return run;
}
