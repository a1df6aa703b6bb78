// What the terminal shows besides the cells, as the screen encoder keeps
// track of it between screens.
#pragma once

namespace screenEncoding {

// What the terminal shows besides the cells: the cursor (0-based; -1
// unknown, as after a write into the last column) and the colour byte
// (-1 unknown).
struct TerminalState {
    int row = -1, column = -1;
    int colour = -1;
};

}  // namespace screenEncoding
