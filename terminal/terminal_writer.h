// The one way bytes go to the real terminal. A terminal that takes nothing
// (a hung connection, a terminal window nobody reads) must not hold the
// program, and with it the folder's lock, for ever: writes never block.
// While the terminal has no room the program waits for it, reading the
// keyboard meanwhile (so that the break key is seen); once the program is
// ending (a break, the terminal gone) the terminal has breakDeadlineMs to
// take the rest, and what it has not taken then is given up, with every
// later write and the closing messages on standard error.
#pragma once

namespace terminalWriter {

constexpr int breakDeadlineMs = 1000;

// Waits until fd takes data again, reading the keyboard meanwhile; false
// once the program is ending.
using WaitForRoom = bool (*)(int fd);

// Before the first write: the terminal of standard output is opened a
// second time, non-blocking on its own (standard output, shared with the
// shell, keeps its flags); where it cannot be (a terminal of another
// user), standard output is made non-blocking for each write alone.
void open(WaitForRoom wait);

// Writes all length bytes; false when the terminal cannot be written to
// any more or has been given up.
bool send(const char* bytes, int length);

// True once output has been given up: the terminal took nothing within
// the deadline after a break.
bool givenUp();

// The descriptor the bytes go through, for a fault signal's last write.
int descriptor();

// After a break, when standard error is this terminal: the closing
// messages go out without waiting (through the writer's own descriptor),
// or nowhere once the terminal has been given up.
void spareStandardError();

}  // namespace terminalWriter
