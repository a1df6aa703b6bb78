// The bytes that turn what the terminal shows into the console's screen,
// the fewest the terminal's sequences allow for the cells that changed:
// a short gap between changed cells is written again where moving would
// cost more, the cursor moves relatively where that is shorter, a run of
// one character goes out as the character and a repeat, a run of blanks
// as an erase where the terminal erases in the colour set, and colours as
// one sequence. A pure function of the capabilities and the two screens.
// Which cells changed, the cursor's moves, the colours and the bytes of a
// sequence with its numbers are decided in changed_cells.h, cursor_moves.h,
// colour_changes.h and sequence_bytes.h; screen_encoding.cpp weighs the
// runs and puts the bytes together.
#pragma once
#include "console/console_cells.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_state.h"

namespace screenEncoding {

// Writes to out (capacity bytes; room for a whole screen is
// wholeScreenBytes) what shows screen where it differs from shown
// (everything when all is set), then puts the cursor at (column, row),
// 1-based; shown then equals screen and state is what the terminal
// shows. Returns the number of bytes.
constexpr int wholeScreenBytes = console::screenRows * console::screenColumns * 48 + 256;
int encode(const terminalCapabilities::Capabilities& terminal, const console::Screen& screen, console::Screen& shown,
           bool all, int column, int row, TerminalState& state, char* out, int capacity);

// The room a sequence is put together in: the longest there may be
// (three parts and two numbers, a carriage return and two moves, or five
// renditions), and a copy of eight bytes beyond the end of a short one.
constexpr int sequenceRoom = 192;

// The cursor address of (row, column), 0-based, into out (sequenceRoom
// bytes); its length.
int cursorAddress(const terminalCapabilities::Capabilities& terminal, int row, int column, char* out);

}  // namespace screenEncoding
