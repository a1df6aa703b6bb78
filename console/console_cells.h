// The 80x25 screen of character cells that the console keeps as its truth.
#pragma once

namespace console {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

struct Cell {
    unsigned char character = ' ';  // CP437
    unsigned char colour = 0x07;    // foreground | background << 4
};

using Screen = Cell[screenRows][screenColumns];

}  // namespace console
