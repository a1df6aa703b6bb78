// Runs the built korvane-tool in the current folder, as a user would.
#pragma once
#include <string>

struct CompanionRun {
    int code;  // exit code, -1 when it did not end normally
    std::string out, err;
};

// arguments as typed in a shell, after the command name.
CompanionRun runCompanion(const std::string& arguments);
