#include "tests/support/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tests/support/test_support.h"

extern char** environ;

namespace toolRun {

namespace {

std::string readAndRemove(const std::string& path) {
    std::string text = readText(path);
    std::remove(path.c_str());
    return text;
}

std::string scratchName(const char* what) {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "/tmp/korvane-tool-%s-XXXXXX", what);
    int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    return pattern;
}

}  // namespace

Result runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<std::string> args{KORVANE_TOOL_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& own : environment)
            if (entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string outName = scratchName("out"), errName = scratchName("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t child;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    bool ended = spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
    Result result{ended ? WEXITSTATUS(status) : -1, readAndRemove(outName), readAndRemove(errName)};
    return result;
}

Result runToolCommand(const std::string& shellArguments) {
    std::string outName = scratchName("out"), errName = scratchName("err");
    std::string command =
        std::string(KORVANE_TOOL_BINARY) + " " + shellArguments + " </dev/null >" + outName + " 2>" + errName;
    int status = std::system(command.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAndRemove(outName), readAndRemove(errName)};
}

std::string readText(const std::string& path) {
    std::vector<unsigned char> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

}  // namespace toolRun
