// Whole screens, as a real terminal or the scripted back end showed them,
// compared with the expected screens under tests/expected/.
//
// An expected screen file holds the 25 rows of text (trailing blanks
// dropped), the line "colours:", 25 rows of one letter per cell, and the
// line "cursor: COLUMN,ROW". The letters name the colour scheme of a cell:
// P white on black, I black on light grey, A white on red, M red on cyan,
// D yellow on blue. A blank cell is named by its background alone (its
// foreground cannot be seen); a cell with a character whose colours are
// none of the five is "?". Set KORVANE_SCREENS to a folder to get the
// screens as shown, in the same form, when a comparison fails.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_backend.h"

namespace screenCheck {

// One character cell: the character (UTF-8) and its colours in the PC
// numbering (0 black, 1 blue, 2 green, 3 cyan, 4 red ... 15 white); -1 is
// a terminal's default colour.
struct Cell {
    std::string character = " ";
    int foreground = -1;
    int background = -1;
};

struct Screen {
    std::vector<std::vector<Cell>> cells;  // row by row
    std::pair<int, int> cursor;            // column and row, counted from 1
};

// What the scripted back end was shown.
Screen scriptedScreen(const script::Shown& shown);

// The screen in the form of the expected files.
std::string screenText(const Screen& screen);
// The expected screen tests/expected/NAME.txt; empty when it is missing.
std::string expectedScreen(const std::string& name);
// Success when the screen is the expected one, else what differs.
::testing::AssertionResult sameScreen(const Screen& screen, const std::string& name);

}  // namespace screenCheck
