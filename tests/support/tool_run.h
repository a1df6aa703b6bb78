// Runs the companion command korvane-tool as a user would, in the current
// folder, and what it said; the poppler tools that look at a PDF from the
// outside; and the files they work on, read and written whole.
#pragma once
#include <string>
#include <vector>

namespace toolRun {

struct Result {
    int exitCode;  // -1 when it did not end normally
    std::string out, err;
};

// korvane-tool with these arguments; environment entries "NAME=VALUE"
// are added to (or replace those of) the test's own environment.
Result runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
// The same with the arguments as typed in a shell ("export --format csv").
// Its output goes to files outside the folder, so that the folder holds
// only what the command itself leaves.
Result runToolCommand(const std::string& shellArguments);

// What a shell command writes on standard output.
std::string commandOutput(const std::string& command);

// A file's whole content, or "" when it does not exist.
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& bytes);

// The lines of a text, without their LF.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace toolRun
