#include "tests/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::string runCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& folderPath, int columns, int rows) : folder(folderPath) {
    static int counter = 0;
    socket = "korvane-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    std::string program = std::string("cd ") + quote(folder) + " && " + quote(KORVANE_BINARY) +
                          "; echo $? > exitcode; sleep 600";
    tmux("new-session -d -s k -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         quote("env LANG=C.UTF-8 TERM=screen-256color sh -c " + quote(program)));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
    return runCommand("tmux -L " + socket + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::sendKeys(const std::string& keys) { tmux("send-keys -t k " + keys); }

void TmuxSession::type(const std::string& text) { tmux("send-keys -t k -l " + quote(text)); }

std::string TmuxSession::capture(bool withColours) const {
    return tmux(std::string("capture-pane -p ") + (withColours ? "-e " : "") + "-t k");
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (capture().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int TmuxSession::waitForExit(int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        std::ifstream in(folder + "/exitcode");
        int code;
        if (in >> code) return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

void TmuxSession::signalProgram(int signal) const {
    std::string shell = tmux("display -p -t k '#{pane_pid}'");
    while (!shell.empty() && (shell.back() == '\n' || shell.back() == ' ')) shell.pop_back();
    runCommand("pkill -" + std::to_string(signal) + " -P " + shell + " korvane");
}

bool TmuxSession::alternateScreen() const {
    return tmux("display -p -t k '#{alternate_on}'").rfind("1", 0) == 0;
}
