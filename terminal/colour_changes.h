// The colours a cell is written in: whether the terminal's colour will do,
// and the sequence that changes it (its renditions as one sequence where
// the description allows), with its length for the encoder to weigh
// before anything is written.
#pragma once
#include "console/console_cells.h"
#include "terminal/terminal_capabilities.h"

namespace screenEncoding {

// Whether the terminal writes cell in colour as it is. A blank in another
// foreground would look the same, but the terminal would then hold another
// colour for it than the screen has: blanks too are written in their own
// colours.
inline bool shows(int colour, const console::Cell& cell) { return colour == cell.colour; }

// The colour change from shown to wanted as one sequence where the
// description's sequences allow it, into out (sequenceRoom bytes); its
// length.
int putColour(const terminalCapabilities::Capabilities& t, int shown, int wanted, char* out);

// The length of what putColour writes, without writing it.
int colourLength(const terminalCapabilities::Capabilities& t, int shown, int wanted);

}  // namespace screenEncoding
