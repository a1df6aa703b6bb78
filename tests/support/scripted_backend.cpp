#include "tests/support/scripted_backend.h"

#include <poll.h>

#include <cerrno>
#include <cstring>

#include "console/backend.h"
#include "ground/cp437.h"
#include "tests/support/test_support.h"

namespace script {

std::vector<int> keys;
std::vector<int> pauses;
std::vector<Shown> shown;
int bells = 0;
int keysRead = 0;
bool ranOutOfKeys = false;
bool consoleTakenOver = false;
int breakAtPause = 0;
static std::size_t nextKeyIndex = 0;
static bool breakArrived = false;
static std::size_t actionIndex = 0;
static void (*pendingAction)() = nullptr;

void beforeKey(std::size_t index, void (*action)()) {
    actionIndex = index;
    pendingAction = action;
}

void clear() {
    keys.clear();
    pauses.clear();
    shown.clear();
    bells = 0;
    keysRead = 0;
    nextKeyIndex = 0;
    ranOutOfKeys = false;
    consoleTakenOver = false;
    breakAtPause = 0;
    breakArrived = false;
    pendingAction = nullptr;
}

void type(const std::string& utf8) {
    for (unsigned char code : cp437Bytes(utf8)) keys.push_back(code);
}

void press(int code) { keys.push_back(code); }
void pressExtended(int scanCode) { keys.push_back(backend::extendedKey | scanCode); }
void pressBreak() { keys.push_back(backend::breakKey); }

const Shown& last() {
    static Shown nothing{};
    return shown.empty() ? nothing : shown.back();
}

std::string windowRow(const console::Screen& screen, int left, int top, int width, int row) {
    std::string out;
    char buffer[4];
    for (int c = 0; c < width; ++c) {
        char* end = codepage::appendUtf8(buffer, screen[top + row - 2][left + c - 1].character);
        out.append(buffer, end);
    }
    return out;
}

std::string rowText(const console::Screen& screen, int row) { return windowRow(screen, 1, 1, 80, row); }
std::string rowText(int row) { return rowText(last().screen, row); }
int foreground(int column, int row) { return last().screen[row - 1][column - 1].colour & 0x0F; }
int background(int column, int row) { return last().screen[row - 1][column - 1].colour >> 4; }
unsigned char characterAt(int column, int row) { return last().screen[row - 1][column - 1].character; }

}  // namespace script

namespace backend {

unsigned char takeOverConsole() {
    script::consoleTakenOver = true;
    return 0x07;
}

void restoreConsole(bool) { script::consoleTakenOver = false; }

void present(const console::Screen& screen, int column, int row) {
    script::Shown s;
    std::memcpy(s.screen, screen, sizeof s.screen);
    s.column = column;
    s.row = row;
    s.keysRead = script::keysRead;
    script::shown.push_back(s);
}

int nextKey() {
    if (script::breakArrived) return breakKey;
    if (script::nextKeyIndex >= script::keys.size()) {
        script::ranOutOfKeys = true;
        return endOfInput;
    }
    if (script::pendingAction && script::nextKeyIndex == script::actionIndex) {
        auto action = script::pendingAction;
        script::pendingAction = nullptr;
        action();
    }
    ++script::keysRead;
    return script::keys[script::nextKeyIndex++];
}

void sleepMilliseconds(int milliseconds) {
    script::pauses.push_back(milliseconds);
    if (script::breakAtPause > 0 && static_cast<int>(script::pauses.size()) == script::breakAtPause)
        script::breakArrived = true;
}

void bell() { ++script::bells; }
bool breakRequested() { return script::breakArrived; }

bool waitWritable(int fd) {
    struct pollfd output{fd, POLLOUT, 0};
    while (::poll(&output, 1, -1) < 0 && errno == EINTR) {
    }
    return !script::breakArrived;
}

}  // namespace backend
