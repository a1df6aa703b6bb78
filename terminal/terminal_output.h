// The bytes the real terminal is sent to show the console's cells: only
// the cells that changed since the last showing, in the fewest bytes the
// terminal's sequences allow (screenEncoding), all in a single write. The
// sequences come from the terminal's terminfo entry, read once.
#pragma once
#include "console/console_cells.h"

namespace terminalOutput {

// Reads the description of the terminal named by TERM, the one time it is
// read: why that terminal cannot show the screen (no description, no
// cursor addressing), or nullptr.
const char* unusableTerminal();

// Takes the sequences from the description. colour
// tells whether the terminal has colours, brightColours whether it has
// 16 of them (otherwise a bright foreground is shown bold).
void start(bool colour, bool brightColours);

// Shows screen where it differs from shown (everything when all is set),
// then puts the cursor at (column, row), 1-based, and sounds the bell when
// asked; shown then equals screen. False when the terminal cannot be
// written to any more.
bool paint(const console::Screen& screen, console::Screen& shown, bool all, int column, int row, bool ringBell);

// Clears the terminal and shows the lines of a notice instead of the screen.
bool showNotice(const char* const* texts, int count);

// The terminal's position and colours are no longer known (the screen was
// cleared, the shell has written to it): the next paint sets them afresh.
void forget();

// Puts the terminal's attributes back to normal before it is given back.
void finish();

}  // namespace terminalOutput
