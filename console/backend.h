// What the console needs from the device that shows the screen and reads the
// keyboard. The program links one of two back ends: the real terminal
// (terminal/, on the terminal descriptions of terminfo) or the scripted
// keyboard and virtual clock of the tests.
#pragma once
#include "console/console_cells.h"

namespace backend {

// Key events beyond the 256 character codes.
constexpr int extendedKey = 0x100;    // | scan code: a key without a character
constexpr int breakKey = 0x1000;      // Ctrl-Break or a terminating signal
constexpr int endOfInput = 0x2000;    // the keyboard has gone away

// Shows the screen and puts the cursor at (column, row), 1-based.
void present(const console::Screen& screen, int column, int row);
// Waits for the next key event.
int nextKey();
// Waits without reading the keyboard.
void sleepMilliseconds(int milliseconds);
void bell();
// True once Ctrl-Break or a terminating signal has arrived.
bool breakRequested();
// Waits until the device fd takes data again, reading the keyboard
// meanwhile; false when a break arrived while waiting.
bool waitWritable(int fd);

// Takes over the console for the program; the colour (foreground |
// background << 4) of the screen before the program starts is returned.
unsigned char takeOverConsole();
// Gives the console back: the terminal as it was before the program.
// normalEnd leaves the terminal's screen blank with the cursor top left.
void restoreConsole(bool normalEnd);

}  // namespace backend
