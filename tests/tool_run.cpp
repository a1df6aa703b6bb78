#include "tests/tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

ToolRun runTool(const std::string& arguments) {
    // The outputs go to a folder of their own, so that the working folder
    // holds only what the tool itself wrote.
    char pattern[] = "/tmp/korvane-tool-run-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    std::string dir = pattern;
    std::string command = std::string(KORVANE_TOOL_BINARY) + " " + arguments + " >" + dir + "/out 2>" + dir + "/err";
    int status = std::system(command.c_str());
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir + "/out"), fileText(dir + "/err")};
    std::remove((dir + "/out").c_str());
    std::remove((dir + "/err").c_str());
    ::rmdir(dir.c_str());
    return run;
}
