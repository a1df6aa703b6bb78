// The scripted back end of the tests: keys come from a queue, pauses are
// recorded on a virtual clock instead of waited, and every screen the
// program showed before it waited is kept for the test to read.
#pragma once
#include <string>
#include <vector>

#include "console/console_cells.h"

namespace script {

struct Shown {
    console::Screen screen;
    int column, row;  // cursor, screen-relative
    int keysRead;     // keys delivered before this screen was shown
};

// Keys still to come; when the queue runs out, the keyboard has gone away
// and the program ends (exit code 255) with ranOutOfKeys set.
extern std::vector<int> keys;
extern std::vector<int> pauses;  // milliseconds, in order
extern std::vector<Shown> shown;

// The first screen shown once that many keys were read; nullptr for none.
inline const Shown* shownAfter(int keysRead) {
    for (const Shown& s : shown)
        if (s.keysRead == keysRead) return &s;
    return nullptr;
}
extern int bells;
extern int keysRead;
extern bool ranOutOfKeys;
extern bool consoleTakenOver;
// When set to n > 0, a break (Ctrl-Break or a signal) arrives during the
// n-th pause, as it would while the program sleeps.
extern int breakAtPause;

// When set, runs once just before the key of this index (0 for the first
// key typed) is delivered: the world changing while the program waits.
void beforeKey(std::size_t index, void (*action)());

void clear();
// Queues typed text (UTF-8, turned into CP437 codes; a character without
// one throws).
void type(const std::string& utf8);
void press(int code);
void pressExtended(int scanCode);  // a key without a character
void pressBreak();

// The last screen shown.
const Shown& last();
// The text of a screen row (1-25), columns 1-80, as UTF-8.
std::string rowText(const console::Screen& screen, int row);
std::string rowText(int row);
// Text of a window-relative row of the window whose top-left cell is
// (left, top), width columns wide.
std::string windowRow(const console::Screen& screen, int left, int top, int width, int row);
// Foreground and background of a screen cell (1-based).
int foreground(int column, int row);
int background(int column, int row);
unsigned char characterAt(int column, int row);

}  // namespace script
