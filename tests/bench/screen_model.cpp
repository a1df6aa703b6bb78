// The screen model's view of a run, the baseline for the terminal
// measurement: the program runs with the scripted back end on the keys
// given, and for every screen it showed the tool prints how many cells
// changed against the screen shown before, and what repainting only those
// cells would cost a terminal at least.
//
//   korvane_screen_model prepare [DAYS]   parameter file and year file of
//                                         DAYS days (365) in this folder
//   korvane_screen_model journal YEARS   the full year and its change
//                                         journal of YEARS years of daily
//                                         saves in this folder
//   korvane_screen_model printouts       the three reports of the year
//                                         here printed into LPT1
//   korvane_screen_model replay KEYS      runs the program here on KEYS
//                                         (UTF-8, "\r" for Enter)
//
// replay prints one line per screen shown:
//   KEYS_READ CHANGED_CELLS CHANGED_BYTES FULL_BYTES CHEAPEST_BYTES
// CHANGED_BYTES repaints the changed cells: per run of changed cells in a
// row one cursor address unless the cursor stands there already, one colour
// change wherever the colour differs from the cell written before, the
// UTF-8 bytes of each glyph, and the final cursor placement. FULL_BYTES is
// the same for repainting every cell of the screen. CHEAPEST_BYTES is the
// cheapest encoding of the changed cells with xterm's sequences that a
// search over them finds (cheapest() below).
//
//   korvane_screen_model encode SCREENS FIRST LAST
//                                         the program's screen writer on
//                                         screens FIRST to LAST - 1 of a
//                                         SCREENS file, each against the one
//                                         before, with the description of
//                                         xterm-256color: prints the bytes
//                                         and the time per screen, then the
//                                         median time of one screen with the
//                                         caches emptied before it
//
//   korvane_screen_model journal YEARS   the full year and its change
//                                         journal of YEARS years of daily
//                                         saves in this folder
//   korvane_screen_model printouts       the three reports of the year
//                                         here printed into LPT1
//   korvane_screen_model replay KEYS SCREENS   also writes every screen
//                                         to the file SCREENS: per screen
//                                         the keys read (4 bytes), cursor
//                                         column and row (1 byte each),
//                                         then 2000 cells of character and
//                                         colour, row by row
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_cells.h"
#include "ground/cp437.h"
#include "program/main_program.h"
#include "reports/logbook_printout.h"
#include "reports/meal_printout.h"
#include "reports/mileage_printout.h"
#include "reports/printer.h"
#include "terminal/screen_encoding.h"
#include "terminal/terminal_capabilities.h"
#include "tests/bench/bench_year.h"
#include "tests/support/scripted_backend.h"

// From terminfo's term.h, whose capability macros meet the names here.
extern "C" int setupterm(const char*, int, int*);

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


// The cheapest encoding of a change with xterm's sequences (the terminal
// of the measurement), worked out by a search independent of the
// program's own writer. Every changed cell must end up with its character
// and colour; cells that did not change may be written again. What may go
// out: the glyphs; colour changes as one sequence (ESC [ 93 ; 44 m, 8
// bytes, or 5 for the foreground or the background alone); cursor moves
// (the address, column or row address, relative moves of either form,
// carriage return, backspaces; the cursor after a write into the last
// column is taken as unknown, and a line feed is never used); repeats of
// a plain ASCII character (ESC [ n b) and, for blanks, erases of n
// characters (ESC [ n X), to the line end (ESC [ K) and to the end of the
// screen (ESC [ J), which fill with the background set. The search runs over the cells in reading order, with
// the colour the terminal holds as its state; it starts a run of writes at
// the next changed cell or up to four cells or a line start before it,
// and a repeat or erase covers its whole run or up to the run's last
// changed cell.
namespace cheapest {

constexpr int cells = console::screenRows * console::screenColumns;
constexpr long never = 1L << 40;

int digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

// From (fromRow, fromColumn) (-1: unknown) to (row, column), 0-based.
int move(int fromRow, int fromColumn, int row, int column) {
    if (fromRow == row && fromColumn == column) return 0;
    int best = 4 + digits(row + 1) + digits(column + 1);  // ESC [ r ; c H
    if (row == 0 && column == 0) best = 3;                 // ESC [ H
    if (fromRow < 0) return best;
    int rows = row - fromRow, vertical;
    if (rows == 0) vertical = 0;
    else if (rows == -1) vertical = 3;  // ESC [ A
    else vertical = std::min(3 + digits(rows < 0 ? -rows : rows), 3 + digits(row + 1));
    int columns = column - fromColumn, across;
    if (columns == 0) across = 0;
    else if (columns == 1) across = 3;  // ESC [ C
    else if (columns > 0) across = std::min(3 + digits(columns), 3 + digits(column + 1));
    else {
        across = std::min({-columns, 3 + digits(-columns), 3 + digits(column + 1)});  // backspaces, ESC [ n D, ESC [ c G
        int fromStart = column == 0 ? 0 : column == 1 ? 3 : 3 + digits(column);
        across = std::min(across, 1 + fromStart);  // carriage return, then right
    }
    return std::min(best, vertical + across);
}

bool blank(const console::Cell& cell) { return codepage::table[cell.character] == U' '; }
int background(int colour) { return (colour >> 4) & 7; }

// The colour sequence from shown (-1 unknown) to wanted.
int colour(int shown, int wanted) {
    if (shown == wanted) return 0;
    if (shown < 0) return 8;
    bool fg = (shown & 0x0F) != (wanted & 0x0F), bg = background(shown) != background(wanted);
    return fg && bg ? 8 : 5;
}

// The bytes for the change from before to after, the cursor going to
// (column, row), 1-based, at the end; shownColour and the cursor at
// (startRow, startColumn), 0-based, are what the terminal holds first.
// endColour is set to the colour it holds after the cheapest encoding.
long total(const Screen* before, const Screen& after, int column, int row, int shownColour, int startRow,
           int startColumn, int& endColour) {
    const console::Cell* cell = &after[0][0];
    bool changed[cells + 1];
    int nextChanged[cells + 1];
    for (int p = 0; p < cells; ++p) {
        const console::Cell& b = (*before)[p / 80][p % 80];
        changed[p] = b.character != cell[p].character || b.colour != cell[p].colour;
    }
    nextChanged[cells] = cells;
    // blankFrom[p]: the first cell from which everything up to the end is
    // blank in the background of cell p (cells when p itself is not).
    int blankFrom[cells + 1];
    blankFrom[cells] = cells;
    for (int p = cells - 1; p >= 0; --p) {
        bool same = p == cells - 1 || (blank(cell[p + 1]) && background(cell[p + 1].colour) == background(cell[p].colour));
        blankFrom[p] = blank(cell[p]) && (p == cells - 1 || (same && blankFrom[p + 1] == p + 1)) ? p : cells;
    }
    for (int p = cells - 1; p >= 0; --p) nextChanged[p] = changed[p] ? p : nextChanged[p + 1];
    // The colours that matter: the one shown and those of the cells.
    int colours[258], colourCount = 0, index[257];
    for (int& i : index) i = -1;
    auto colourIndex = [&](int c) {
        int& i = index[c + 1];
        if (i < 0) {
            i = colourCount;
            colours[colourCount++] = c;
        }
        return i;
    };
    colourIndex(shownColour);
    for (int p = 0; p < cells; ++p)
        if (changed[p]) colourIndex(cell[p].colour);
    for (int p = 0; p < cells; ++p) colourIndex(cell[p].colour);
    // best[p][colour][unknown cursor]: every changed cell before p done, the
    // cursor at p (or unknown, right after a write into the last column).
    std::vector<long> best(static_cast<std::size_t>(cells + 1) * colourCount * 2, never);
    auto at = [&](int p, int k, int unknown) -> long& {
        return best[(static_cast<std::size_t>(p) * colourCount + k) * 2 + unknown];
    };
    long end = never;
    // The first changed cell is reached from where the cursor stands.
    auto starts = [&](int frontier, int* out) {
        int n = 0;
        int target = nextChanged[frontier];
        if (target >= cells) return 0;
        out[n++] = target;
        for (int back = 1; back <= 4; ++back)
            if (target - back >= frontier && (target - back) / 80 == target / 80) out[n++] = target - back;
        int lineStart = target / 80 * 80;
        if (lineStart >= frontier && lineStart < target - 4) out[n++] = lineStart;
        return n;
    };
    endColour = shownColour;
    auto finish = [&](long cost, int cursorRow, int cursorColumn, int k) {
        long c = cost + move(cursorRow, cursorColumn, row - 1, column - 1);
        if (c < end) {
            end = c;
            endColour = colours[k];
        }
    };
    // An erase leaves the cursor where it began (s): on from there.
    auto afterErase = [&](long cost, int s, int frontier, int k) {
        if (nextChanged[frontier] >= cells) {
            finish(cost, s / 80, s % 80, k);
            return;
        }
        int candidates[8];
        int n = starts(frontier, candidates);
        for (int i = 0; i < n; ++i) {
            int s2 = candidates[i];
            long c = cost + move(s / 80, s % 80, s2 / 80, s2 % 80);
            long& slot = at(s2, k, 0);
            slot = std::min(slot, c);
        }
    };
    // From where the cursor stands to where the first writes may begin.
    {
        int k = colourIndex(shownColour);
        int candidates[8];
        int n = starts(0, candidates);
        if (n == 0) finish(0, startRow, startColumn, k);
        for (int i = 0; i < n; ++i) {
            long& slot = at(candidates[i], k, 0);
            slot = std::min<long>(slot, move(startRow, startColumn, candidates[i] / 80, candidates[i] % 80));
        }
    }
    for (int p = 0; p <= cells; ++p) {
        for (int k = 0; k < colourCount; ++k)
            for (int unknown = 0; unknown < 2; ++unknown) {
                long d = at(p, k, unknown);
                if (d >= never) continue;
                int qRow = unknown ? -1 : p / 80, qColumn = unknown ? -1 : p % 80;
                if (p == cells || nextChanged[p] >= cells) {
                    finish(d, p == cells ? -1 : qRow, p == cells ? -1 : qColumn, k);
                    continue;
                }
                int candidates[9];
                int n = starts(p, candidates);
                if (!unknown && nextChanged[p] != p) candidates[n++] = p;  // write on through the gap
                int shown = colours[k];
                for (int i = 0; i < n; ++i) {
                    int s = candidates[i];
                    long m = d + move(qRow, qColumn, s / 80, s % 80);
                    const console::Cell& c = cell[s];
                    char scratch[4];
                    int glyph = static_cast<int>(codepage::appendUtf8(scratch, c.character) - scratch);
                    int colourCost = colour(shown, c.colour);
                    int ki = colourIndex(c.colour);
                    int s1 = s + 1;
                    bool lastColumn = s % 80 == 79;
                    {
                        long& slot = at(s1, ki, lastColumn ? 1 : 0);
                        slot = std::min(slot, m + colourCost + glyph);
                    }
                    int lineEnd = s / 80 * 80 + 80;
                    // Runs from s: one character in one colour, blanks of one
                    // background.
                    int same = 1, blanks = blank(c) ? 1 : 0;
                    while (s + same < lineEnd && cell[s + same].character == c.character &&
                           cell[s + same].colour == c.colour)
                        ++same;
                    if (blanks)
                        while (s + blanks < lineEnd && blank(cell[s + blanks]) &&
                               background(cell[s + blanks].colour) == background(c.colour))
                            ++blanks;
                    auto lastChangedIn = [&](int length) {
                        int last = s;
                        for (int x = s; x < s + length; ++x)
                            if (changed[x]) last = x;
                        return last - s + 1;
                    };
                    if (glyph == 1) {
                        for (int length : {same, lastChangedIn(same)}) {
                            if (length < 2) continue;
                            long cost = m + colourCost + 1 + 3 + digits(length - 1);
                            long& slot = at(s + length, ki, (s + length) % 80 == 0 ? 1 : 0);
                            slot = std::min(slot, cost);
                        }
                    }
                    if (blanks > 0) {
                        int eraseColour = shown >= 0 && background(shown) == background(c.colour) ? shown : c.colour;
                        int ek = colourIndex(eraseColour);
                        int eraseCost = eraseColour == shown ? 0 : colour(shown, eraseColour);
                        for (int length : {blanks, lastChangedIn(blanks)})
                            afterErase(m + eraseCost + 3 + digits(length), s, s + length, ek);
                        if (s + blanks == lineEnd) afterErase(m + eraseCost + 3, s, lineEnd, ek);
                        if (s + blanks == lineEnd && blankFrom[lineEnd] <= lineEnd &&
                            (lineEnd == cells || background(cell[lineEnd].colour) == background(c.colour)))
                            finish(m + eraseCost + 3, s / 80, s % 80, ek);  // ESC [ J
                    }
                }
            }
    }
    return end;
}

}  // namespace cheapest

int replay(const char* keys, const char* screensFile) {
    script::clear();
    script::type(keys);
    int code = mainProgram::runProgram();

    // The terminal starts blank in its usual colours, cursor top left.
    static Screen blank;
    for (auto& line : blank)
        for (auto& cell : line) cell = console::Cell{' ', 0x07};
    const Screen* before = &blank;
    int column = 1, row = 1, colour = -1;
    // The same for the cheapest encoding: what the terminal holds.
    int cheapestColour = -1, cheapestRow = 0, cheapestColumn = 0;
    FILE* screens = screensFile ? std::fopen(screensFile, "wb") : nullptr;
    if (screensFile && !screens) {
        std::fprintf(stderr, "korvane_screen_model: cannot write %s\n", screensFile);
        return 2;
    }
    for (const script::Shown& s : script::shown) {
        int scratchColour = -1;
        Cost full = repaint(nullptr, s, 1, 1, scratchColour);
        Cost changed = repaint(before, s, column, row, colour);
        long least = cheapest::total(before, s.screen, s.column, s.row, cheapestColour, cheapestRow, cheapestColumn,
                                     cheapestColour);
        cheapestRow = s.row - 1;
        cheapestColumn = s.column - 1;
        std::printf("%d %d %ld %ld %ld\n", s.keysRead, changed.cells, changed.bytes, full.bytes, least);
        if (screens) {
            unsigned char head[6] = {static_cast<unsigned char>(s.keysRead), static_cast<unsigned char>(s.keysRead >> 8),
                                     static_cast<unsigned char>(s.keysRead >> 16), static_cast<unsigned char>(s.keysRead >> 24),
                                     static_cast<unsigned char>(s.column), static_cast<unsigned char>(s.row)};
            std::fwrite(head, 1, sizeof head, screens);
            std::fwrite(&s.screen, 1, sizeof s.screen, screens);
        }
        before = &s.screen;
        column = s.column;
        row = s.row;
    }
    if (screens) std::fclose(screens);
    if (script::ranOutOfKeys) std::fprintf(stderr, "korvane_screen_model: the keys ran out\n");
    return code;
}

// The program's own screen writer, timed in-process.
int encode(const char* path, int first, int last) {
    std::vector<script::Shown> screens;
    FILE* f = std::fopen(path, "rb");
    if (!f) return 2;
    unsigned char head[6];
    script::Shown s{};
    while (std::fread(head, 1, sizeof head, f) == sizeof head && std::fread(&s.screen, 1, sizeof s.screen, f) == sizeof s.screen) {
        s.column = head[4];
        s.row = head[5];
        screens.push_back(s);
    }
    std::fclose(f);
    if (first < 1 || last > static_cast<int>(screens.size()) || first >= last) return 2;
    int status = 0;
    if (setupterm("xterm-256color", 1, &status) != 0) return 2;
    terminalCapabilities::Capabilities terminal = terminalCapabilities::fromDescription(true, true);
    static char out[screenEncoding::wholeScreenBytes];
    static Screen shown;
    // As the program goes from screen to screen: what the terminal holds
    // after one is where the next starts. Each round begins at the screen
    // before first.
    auto beginRound = [&] {
        std::memcpy(shown, screens[first - 1].screen, sizeof shown);
        return screenEncoding::TerminalState{screens[first - 1].row - 1, screens[first - 1].column - 1, -1};
    };
    auto encodeScreen = [&](int i, screenEncoding::TerminalState& state) {
        return screenEncoding::encode(terminal, screens[i].screen, shown, false, screens[i].column, screens[i].row,
                                      state, out, sizeof out);
    };
    const int screensPerRound = last - first;
    long bytes = 0;
    constexpr int rounds = 50;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        screenEncoding::TerminalState state = beginRound();
        for (int i = first; i < last; ++i) bytes += encodeScreen(i, state);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long count = static_cast<long>(rounds) * screensPerRound;
    // As the program meets a page after waiting for a key, when other work
    // has taken its place in the caches: 64 MB walked through before a
    // screen, left out of its time. Some 150 screens are so timed: every
    // step-th of a long sequence, or every screen of a short one in as
    // many rounds as that takes.
    constexpr int screensTimed = 150;
    const int step = (screensPerRound + screensTimed - 1) / screensTimed;
    const int coldRounds = step == 1 ? (screensTimed + screensPerRound - 1) / screensPerRound : 1;
    std::vector<unsigned char> other(64 << 20);
    std::vector<double> cold;
    for (int round = 0; round < coldRounds; ++round) {
        screenEncoding::TerminalState state = beginRound();
        for (int i = first; i < last; ++i) {
            bool timed = (i - first) % step == 0;
            if (timed)
                for (std::size_t at = 0; at < other.size(); at += 64) ++other[at];
            auto before = std::chrono::steady_clock::now();
            encodeScreen(i, state);
            if (timed) cold.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        }
    }
    std::nth_element(cold.begin(), cold.begin() + cold.size() / 2, cold.end());
    std::printf("%.1f %.2f %.2f\n", static_cast<double>(bytes) / count, seconds * 1e6 / count,
                cold[cold.size() / 2] * 1e6);
    return 0;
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
    if (argc == 2 && std::strcmp(argv[1], "printouts") == 0) {
        benchYear::writeFiles();
        console::reset(0x07);
        reports::openPrinter();
        reports::printLogbook();
        reports::printMileageCosts();
        reports::printMealAllowanceStatement();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "journal") == 0) {
        benchYear::writeJournal(std::atoi(argv[2]));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "encode") == 0) return encode(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "replay") == 0) return replay(argv[2], argc == 4 ? argv[3] : nullptr);
    std::fprintf(stderr, "usage: korvane_screen_model prepare [DAYS] | journal YEARS | printouts | replay KEYS [SCREENS] | encode SCREENS FIRST LAST\n");
    return 2;
}
