#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/test_support.h"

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

TmuxSession::TmuxSession(const std::string& folderPath, int columns, int rows, const std::string& term,
                         const std::string& prefix)
    : folder(folderPath) {
    static int counter = 0;
    socket = "korvane-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    std::string program = std::string("cd ") + quote(folder) + " && " + prefix + " " + quote(KORVANE_BINARY) +
                          "; echo $? > exitcode; sleep 600";
    tmux("new-session -d -s k -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         quote("env LANG=C.UTF-8 TERM=" + term + " sh -c " + quote(program)));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
    return runCommand("tmux -L " + socket + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::sendKeys(const std::string& keys) { tmux("send-keys -t k " + keys); }

void TmuxSession::type(const std::string& text) { tmux("send-keys -t k -l " + quote(text)); }

void TmuxSession::paste(const std::string& text) {
    // Beside the program's folder, not in it: the program sees no new file.
    std::string file = (std::filesystem::temp_directory_path() / (socket + ".paste")).string();
    std::ofstream(file, std::ios::binary) << text;
    tmux("load-buffer -b paste " + quote(file));
    tmux("paste-buffer -d -b paste -t k");
    std::remove(file.c_str());
}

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

namespace {

// ANSI colour numbers swap red and blue against the PC numbering.
int pcColour(int ansi) {
    if (ansi < 0 || ansi > 15) return ansi;
    int base = ansi & 7;
    return (ansi & 8) | ((base & 1) << 2) | (base & 2) | ((base & 4) >> 2);
}

// Applies one SGR sequence (the parameters between "ESC [" and "m").
void applyGraphicRendition(const std::string& parameters, int& foreground, int& background, bool& bold,
                           bool& reverse) {
    std::vector<int> p;
    std::string number;
    for (char c : parameters + ";") {
        if (c == ';' || c == ':') {
            p.push_back(number.empty() ? 0 : std::stoi(number));
            number.clear();
        } else {
            number += c;
        }
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0) foreground = background = -1, bold = reverse = false;
        else if (v == 1) bold = true;
        else if (v == 22) bold = false;
        else if (v == 7) reverse = true;
        else if (v == 27) reverse = false;
        else if (v >= 30 && v <= 37) foreground = v - 30;
        else if (v == 39) foreground = -1;
        else if (v >= 40 && v <= 47) background = v - 40;
        else if (v == 49) background = -1;
        else if (v >= 90 && v <= 97) foreground = v - 90 + 8;
        else if (v >= 100 && v <= 107) background = v - 100 + 8;
        else if ((v == 38 || v == 48) && i + 1 < p.size()) {
            int& target = v == 38 ? foreground : background;
            if (p[i + 1] == 5 && i + 2 < p.size()) target = p[i + 2], i += 2;
            else if (p[i + 1] == 2 && i + 4 < p.size()) target = 256, i += 4;  // true colour: none of ours
        }
    }
}

}  // namespace

std::vector<std::vector<TmuxSession::Cell>> TmuxSession::cells() const {
    std::string screen = tmux("capture-pane -p -e -N -t k");
    std::vector<std::vector<Cell>> rows(1);
    int foreground = -1, background = -1;
    bool bold = false, reverse = false;
    for (std::size_t i = 0; i < screen.size();) {
        unsigned char b = static_cast<unsigned char>(screen[i]);
        if (b == '\n') {
            rows.emplace_back();
            ++i;
        } else if (b == 0x1B && i + 1 < screen.size() && screen[i + 1] == '[') {
            std::size_t end = screen.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                                                   i + 2);
            if (end == std::string::npos) break;
            if (screen[end] == 'm')
                applyGraphicRendition(screen.substr(i + 2, end - i - 2), foreground, background, bold, reverse);
            i = end + 1;
        } else if (b == 0x1B) {
            i += 2;  // another escape (none expected): skip it
        } else {
            std::size_t length = utf8Length(b);
            Cell cell;
            cell.character = screen.substr(i, length);
            int fg = bold && foreground >= 0 && foreground < 8 ? foreground + 8 : foreground;
            cell.foreground = pcColour(reverse ? background : fg);
            cell.background = pcColour(reverse ? fg : background);
            rows.back().push_back(cell);
            i += length;
        }
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

std::pair<int, int> TmuxSession::cursor() const {
    std::istringstream in(tmux("display -p -t k '#{cursor_x} #{cursor_y}'"));
    int column = -1, row = -1;
    in >> column >> row;
    return {column + 1, row + 1};
}

void TmuxSession::resize(int columns, int rows) {
    tmux("resize-window -t k -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}
