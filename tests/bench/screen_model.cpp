// The screen model's view of a run, the baseline for the terminal
// measurement: the program runs with the scripted back end on the keys
// given, and for every screen it showed the tool prints how many cells
// changed against the screen shown before, and what repainting only those
// cells would cost a terminal at least.
//
//   korvane_screen_model prepare [DAYS]   parameter file and year file of
//                                         DAYS days (365) in this folder
//   korvane_screen_model replay KEYS      runs the program here on KEYS
//                                         (UTF-8, "\r" for Enter)
//
// replay prints one line per screen shown:
//   KEYS_READ CHANGED_CELLS CHANGED_BYTES FULL_BYTES
// CHANGED_BYTES repaints the changed cells: per run of changed cells in a
// row one cursor address unless the cursor stands there already, one colour
// change wherever the colour differs from the cell written before, the
// UTF-8 bytes of each glyph, and the final cursor placement. FULL_BYTES is
// the same for repainting every cell of the screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ground/console_cells.h"
#include "ground/cp437.h"
#include "program/main_program.h"
#include "tests/bench/bench_year.h"
#include "tests/support/scripted_backend.h"

namespace {

using console::Screen;

// ESC [ row ; column H
int addressBytes(int column, int row) {
    char buffer[16];
    return std::snprintf(buffer, sizeof buffer, "\033[%d;%dH", row, column);
}

// ESC [ 3f ; 4b m, or 9f for a bright foreground: 8 bytes either way.
constexpr int colourBytes = 8;

int glyphBytes(unsigned char c) {
    char buffer[4];
    return static_cast<int>(codepage::appendUtf8(buffer, c) - buffer);
}

struct Cost {
    int cells = 0;
    long bytes = 0;
};

// What it takes to turn the terminal from `before` (nullptr: unknown, so
// every cell is painted) into `after`. The cursor starts at (column, row);
// colour is the terminal's current colour (-1 unknown) and is updated.
Cost repaint(const Screen* before, const script::Shown& after, int column, int row, int& colour) {
    Cost cost;
    for (int r = 0; r < console::screenRows; ++r) {
        for (int c = 0; c < console::screenColumns; ++c) {
            const console::Cell& cell = after.screen[r][c];
            if (before && (*before)[r][c].character == cell.character && (*before)[r][c].colour == cell.colour)
                continue;
            ++cost.cells;
            if (column != c + 1 || row != r + 1) cost.bytes += addressBytes(c + 1, r + 1);
            if (colour != cell.colour) {
                cost.bytes += colourBytes;
                colour = cell.colour;
            }
            cost.bytes += glyphBytes(cell.character);
            column = c + 2;
            row = r + 1;
            if (column > console::screenColumns) column = row = 0;  // where the terminal puts it varies
        }
    }
    if (column != after.column || row != after.row) cost.bytes += addressBytes(after.column, after.row);
    return cost;
}

int replay(const char* keys) {
    script::clear();
    script::type(keys);
    int code = mainProgram::runProgram();

    // The terminal starts blank in its usual colours, cursor top left.
    static Screen blank;
    for (auto& line : blank)
        for (auto& cell : line) cell = console::Cell{' ', 0x07};
    const Screen* before = &blank;
    int column = 1, row = 1, colour = -1;
    for (const script::Shown& s : script::shown) {
        int scratchColour = -1;
        Cost full = repaint(nullptr, s, 1, 1, scratchColour);
        Cost changed = repaint(before, s, column, row, colour);
        std::printf("%d %d %ld %ld\n", s.keysRead, changed.cells, changed.bytes, full.bytes);
        before = &s.screen;
        column = s.column;
        row = s.row;
    }
    if (script::ranOutOfKeys) std::fprintf(stderr, "korvane_screen_model: the keys ran out\n");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "prepare") == 0) {
        int days = argc >= 3 ? std::atoi(argv[2]) : 365;
        if (days < 1 || days > 365) {
            std::fprintf(stderr, "korvane_screen_model: DAYS must lie from 1 to 365\n");
            return 2;
        }
        benchYear::writeFiles(days);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "replay") == 0) return replay(argv[2]);
    std::fprintf(stderr, "usage: korvane_screen_model prepare [DAYS] | replay KEYS\n");
    return 2;
}
