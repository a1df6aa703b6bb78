// Runs the real korvane-tool binary in the current folder, as a user would.
#pragma once
#include <string>

struct ToolRun {
    int exitCode;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The arguments as one shell word list, e.g. "export --format csv".
ToolRun runTool(const std::string& arguments);

// A file's whole content, or "" when it does not exist.
std::string fileText(const std::string& path);
void writeText(const std::string& path, const std::string& content);
