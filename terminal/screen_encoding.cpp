#include "terminal/screen_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ground/cp437.h"
#include "terminal/changed_cells.h"
#include "terminal/colour_changes.h"
#include "terminal/cursor_moves.h"
#include "terminal/sequence_bytes.h"

namespace screenEncoding {

namespace {

using console::Cell;
using console::screenColumns;
using console::screenRows;
using terminalCapabilities::Capabilities;

// Beyond this many cells, writing a gap again never beats a move.
constexpr int longestGapWritten = 16;
// The shortest move there is (ESC [ C), for estimates.
constexpr int shortestMove = 3;

// The UTF-8 bytes of every CP437 code, made at compile time: a cell goes
// out as one copy of four bytes, of which its length count.
struct Glyph {
    char bytes[4] = {};
    int length = 0;
    bool blank = false;  // shows as a blank: the space, and code 0
};

struct Glyphs {
    Glyph of[256];
};

constexpr Glyphs makeGlyphs() {
    Glyphs glyphs;
    for (int code = 0; code < 256; ++code) {
        char32_t c = codepage::table[code];
        Glyph& g = glyphs.of[code];
        if (c < 0x80) {
            g.bytes[0] = static_cast<char>(c);
            g.length = 1;
        } else if (c < 0x800) {
            g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
            g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
            g.length = 2;
        } else {
            g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
            g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
            g.length = 3;
        }
        g.blank = c == U' ';
    }
    return glyphs;
}

constexpr Glyphs glyphs = makeGlyphs();

const Glyph& glyphOf(const Cell& cell) { return glyphs.of[cell.character]; }
bool isBlank(const Cell& cell) { return glyphOf(cell).blank; }
int glyphLength(const Cell& cell) { return glyphOf(cell).length; }

// Whether two cells hold the same character in the same colour, as one
// comparison.
bool sameCell(const Cell& a, const Cell& b) {
    std::uint16_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Whether next shows as cell does, so that both may go out as one run:
// blanks (CP437 0 and the space), or one character, in one colour.
bool showsAlike(const Cell& next, const Cell& cell, bool blank) {
    return blank ? isBlank(next) && next.colour == cell.colour : sameCell(next, cell);
}

// Which runs of like cells are weighed as a repeat or an erase at all:
// those of as many cells as either could come out shorter for than the
// cells written one by one.
struct RunWeighing {
    explicit RunWeighing(const Capabilities& t) {
        // The character and the repeat's number of a digit at least; the
        // erase's number likewise.
        shortestRepeatWorthIt = std::max(2, 1 + t.repeat.before.length + 1 + t.repeat.after.length);
        shortestEraseWorthIt = t.eraseCharacters.before.length + 1 + t.eraseCharacters.after.length;
        if (t.repeat.present) shortestBlankRun = shortestRepeatWorthIt;
        if (t.eraseKeepsColour && t.eraseCharacters.present) shortestBlankRun = std::min(shortestBlankRun, shortestEraseWorthIt);
        if (t.eraseKeepsColour && t.eraseLine.present()) shortestBlankRun = std::min(shortestBlankRun, t.eraseLine.length);
    }

    // The fewest cells a repeat, or an erase of characters, may be shorter
    // than when written one by one.
    int shortestRepeatWorthIt = 2, shortestEraseWorthIt = 1;
    // The fewest blanks a repeat or an erase is weighed for at all.
    int shortestBlankRun = never;

    // Whether the changed cell at c goes out as it is, whatever comes
    // after it: a character the next one does not repeat in its colour
    // (most cells), or a run of blanks shorter than an erase or a repeat
    // could win for (shortestBlankRun, the fewest cells one may be
    // weighed for), as a blank between two words.
    static bool writtenAsItIs(const Cell* line, int c, int shortestBlankRun) {
        const Cell& cell = line[c];
        if (!isBlank(cell)) return c + 1 == screenColumns || !sameCell(line[c + 1], cell);
        if (shortestBlankRun > screenColumns) return true;
        for (int k = 1; k < shortestBlankRun; ++k)
            if (c + k == screenColumns || !showsAlike(line[c + k], cell, true)) return true;
        return false;
    }
};

// A blank end of the screen in one colour that holds many changed
// cells goes out as one erase to the end of the screen, where the
// terminal erases in the colour set: from the first cell of that end,
// whose cells are then taken off the changed ones.
int blankEndToErase(const Capabilities& t, const console::Screen& screen, RowChanges* changed) {
    if (!t.eraseKeepsColour || !t.eraseBelow.present()) return -1;
    const Cell& last = screen[screenRows - 1][screenColumns - 1];
    if (!isBlank(last)) return -1;
    const Cell* cells = &screen[0][0];
    int p = screenRows * screenColumns;
    while (p > 0 && isBlank(cells[p - 1]) && cells[p - 1].colour == last.colour) --p;
    // Fewer changed cells are cheaper written or erased by the line.
    constexpr int worthAnErase = 2 * screenColumns;
    int changes = changed[p / screenColumns].countFrom(p % screenColumns);
    for (int r = p / screenColumns + 1; r < screenRows && changes < worthAnErase; ++r)
        changes += changed[r].countFrom(0);
    if (changes < worthAnErase) return -1;
    changed[p / screenColumns].clearFrom(p % screenColumns);
    for (int r = p / screenColumns + 1; r < screenRows; ++r) changed[r] = RowChanges{};
    return p;
}

// The encoding of one showing. The cursor and colour it works with are
// its own copy of the state (the bytes it writes cannot then be taken to
// overwrite them), handed back at the end.
class Encoder {
public:
    Encoder(const Capabilities& t, const console::Screen& screen, TerminalState state, char* out, int capacity)
        : state(state), t(t), screen(screen), out(out), capacity(capacity), moves(t), runs(t) {}

    RowChanges changed[screenRows];
    TerminalState state;
    int length = 0;

    void encodeRow(int r) {
        int c = changed[r].next(0);
        while (c < screenColumns) {
            goTo(r, c);
            c = writeAt(r, c);
        }
    }

    void eraseBelowFrom(int p) {
        const Cell& cell = screen[p / screenColumns][p % screenColumns];
        placeCursor(p / screenColumns, p % screenColumns);
        setColourFor(cell);
        put(t.eraseBelow.bytes, t.eraseBelow.length);
    }

    void placeCursor(int row, int column) {
        if (state.row == row && state.column == column) return;
        char move[sequenceRoom];
        put(move, planMove(t, state, row, column, move));
        state.row = row;
        state.column = column;
    }

    void put(const char* bytes, int n) {
        if (length + n > capacity) return;
        std::memcpy(out + length, bytes, static_cast<std::size_t>(n));
        length += n;
    }

private:
    const Capabilities& t;
    const console::Screen& screen;
    char* out;
    int capacity;
    MoveLengths moves;
    RunWeighing runs;

    void setColourFor(const Cell& cell) {
        if (shows(state.colour, cell)) return;
        int wanted = cell.colour;
        char sequence[sequenceRoom];
        put(sequence, putColour(t, state.colour, wanted, sequence));
        state.colour = wanted;
    }

    void putGlyph(const Cell& cell) {
        const Glyph& glyph = glyphOf(cell);
        if (length + static_cast<int>(sizeof glyph.bytes) > capacity) {
            put(glyph.bytes, glyph.length);
            return;
        }
        std::memcpy(out + length, glyph.bytes, sizeof glyph.bytes);
        length += glyph.length;
    }

    // The cursor has moved on by n cells written at column c.
    void advance(int r, int c, int n) {
        state.row = r;
        state.column = c + n;
        // A character in the last column leaves the cursor where terminals
        // differ; its position is taken as unknown.
        if (state.column >= screenColumns) state.row = state.column = -1;
    }

    void writeCell(int r, int c) {
        setColourFor(screen[r][c]);
        putGlyph(screen[r][c]);
        advance(r, c, 1);
    }

    // To (r, c): by a move, or by writing the unchanged cells between
    // again where that costs less.
    void goTo(int r, int c) {
        if (state.row == r && state.column == c) return;
        if (state.row == r && state.column >= 0 && state.column < c && c - state.column <= longestGapWritten) {
            int colour = state.colour, written = 0;
            for (int g = state.column; g < c; ++g) {
                const Cell& cell = screen[r][g];
                if (!shows(colour, cell)) {
                    int wanted = cell.colour;
                    written += colourLength(t, colour, wanted);
                    colour = wanted;
                }
                written += glyphLength(cell);
            }
            const Cell& target = screen[r][c];
            if (!shows(colour, target)) written += colourLength(t, colour, target.colour);
            int colourThere = shows(state.colour, target) ? 0 : colourLength(t, state.colour, target.colour);
            // A gap written in no more bytes than the shortest move there is
            // needs no weighing of the move itself.
            if (written <= moves.shortestRightward + colourThere ||
                written <= moves.length(t, r, state.column, c) + colourThere) {
                for (int g = state.column; g < c; ++g) writeCell(r, g);
                return;
            }
        }
        placeCursor(r, c);
    }

    // The rest of a run of cells from c to end, all of one glyph length,
    // as written one by one: the changed ones, the gaps between them
    // written or moved over.
    int oneByOne(int r, int c, int end, int glyph, int& cursor) const {
        int cost = 0, at = c;
        for (int x = changed[r].next(c); x < end; x = changed[r].next(x + 1)) {
            int gap = (x - at) * glyph;
            cost += gap < shortestMove ? gap : shortestMove;
            cost += glyph;
            at = x + 1;
        }
        cursor = at;
        return cost;
    }

    int repeatLength(int more) const {
        return t.repeat.before.length + numberLength(more + 1 + t.repeat.offset[0]) + t.repeat.after.length;
    }

    void putRepeat(int more) {
        char sequence[sequenceRoom];
        put(sequence, putOneNumber(sequence, t.repeat, more + 1));
    }

    // Writes the changed cell c, a run of one, and those right after it
    // that are runs of one too: the glyphs one after the other, a colour
    // where it changes. Returns the column after them.
    int writeAlone(int r, int c) {
        const Cell* line = screen[r];
        int end = changed[r].endOfStretch(c);
        // Kept apart from the members while the glyphs go out: a store of
        // bytes might be taken to change them.
        int at = length, colour = state.colour;
        const int room = capacity - static_cast<int>(sizeof(Glyph::bytes));
        const int blankRun = runs.shortestBlankRun;
        do {
            const Cell& cell = line[c];
            const Glyph& glyph = glyphOf(cell);
            if (!shows(colour, cell) || at > room) {
                length = at;
                setColourFor(cell);
                putGlyph(cell);
                at = length;
                colour = state.colour;
                continue;
            }
            std::memcpy(out + at, glyph.bytes, sizeof glyph.bytes);
            at += glyph.length;
        } while (++c < end && RunWeighing::writtenAsItIs(line, c, blankRun));
        length = at;
        advance(r, c, 0);
        return c;
    }

    // Writes what starts at the changed cell c, the cursor there; returns
    // the next changed cell of the row.
    int writeAt(int r, int c) {
        const Cell* line = screen[r];
        // Most cells go out as they are, and with them the changed ones of
        // the same kind right after them, the cursor already there.
        if (RunWeighing::writtenAsItIs(line, c, runs.shortestBlankRun)) return changed[r].next(writeAlone(r, c));
        const Cell& cell = line[c];
        bool blank = isBlank(cell);
        // The run of cells that show alike from c.
        int run = 1;
        while (c + run < screenColumns && showsAlike(line[c + run], cell, blank)) ++run;
        // Only the bottom-right cell may be one not to write.
        int writableRun = run;
        if (!t.lastCellWritable && r == screenRows - 1 && c + run == screenColumns) --writableRun;
        int lastChanged = changed[r].lastBefore(c + run);
        if (lastChanged < c) lastChanged = c;
        int covered = lastChanged - c + 1;  // the cells that a repeat must cover
        // Some terminals repeat only a plain ASCII character (tmux among
        // them): the repeat is kept to those.
        int glyph = glyphLength(cell);
        // Written one by one, the cells cost at most a byte each (a gap costs
        // no more written than moved over), and the move after them from
        // further on costs no more: a repeat, an erase or an erase to the
        // line's end longer than the cells it stands for cannot win, and is
        // not weighed: two like digits, say.
        bool mayRepeat = t.repeat.present && covered >= runs.shortestRepeatWorthIt && covered <= writableRun &&
                         glyph == 1;
        bool mayEraseCharacters = t.eraseCharacters.present && covered >= runs.shortestEraseWorthIt;
        bool mayEraseLine = t.eraseLine.present() && covered >= t.eraseLine.length && c + run == screenColumns;
        bool mayErase = blank && t.eraseKeepsColour && (mayEraseCharacters || mayEraseLine);
        if (!mayRepeat && !mayErase) {
            writeCell(r, c);
            return changed[r].next(c + 1);
        }
        int after = changed[r].next(c + run);
        auto onTo = [&](int from) { return after < screenColumns ? moves.length(t, r, from, after) : 0; };

        int colour = shows(state.colour, cell) ? 0 : colourLength(t, state.colour, cell.colour);
        int cursor;
        int single = colour + oneByOne(r, c, c + run, glyph, cursor) + onTo(cursor);
        // A repeat or an erase that costs more than the single writes
        // before the move after it is not weighed further: it cannot win.
        int repeated = never, erased = never, toLineEnd = never;
        if (mayRepeat) {
            repeated = colour + glyph + repeatLength(covered - 1);
            repeated = repeated > single ? never : repeated + onTo(c + covered);
        }
        if (mayErase) {
            if (mayEraseCharacters) {
                erased = colour + oneNumberLength(t.eraseCharacters, run);
                erased = erased > single ? never : erased + onTo(c);
            }
            if (mayEraseLine) toLineEnd = colour + t.eraseLine.length;
        }
        if (toLineEnd < never && toLineEnd <= erased && toLineEnd <= repeated && toLineEnd <= single) {
            setColourFor(cell);
            put(t.eraseLine.bytes, t.eraseLine.length);
            state.row = r;
            state.column = c;
            return screenColumns;
        }
        if (erased < never && erased <= repeated && erased <= single) {
            setColourFor(cell);
            char sequence[sequenceRoom];
            put(sequence, putOneNumber(sequence, t.eraseCharacters, run));
            state.row = r;
            state.column = c;
            return after;
        }
        if (repeated < never && repeated <= single) {
            setColourFor(cell);
            putGlyph(cell);
            putRepeat(covered - 1);
            advance(r, c, covered);
            return changed[r].next(c + covered);
        }
        writeCell(r, c);
        return changed[r].next(c + 1);
    }
};

}  // namespace

int encode(const Capabilities& terminal, const console::Screen& screen, console::Screen& shown, bool all, int column,
           int row, TerminalState& state, char* out, int capacity) {
    Encoder encoder(terminal, screen, state, out, capacity);
    for (int r = 0; r < screenRows; ++r) {
        if (all) {
            encoder.changed[r].setAll();
        } else {
            // Most screens leave whole rows as they were.
            if (std::memcmp(shown[r], screen[r], sizeof screen[r]) == 0) continue;
            encoder.changed[r] = differences(shown[r], screen[r]);
        }
        // Shown is not looked at again: it takes the row now.
        std::memcpy(shown[r], screen[r], sizeof screen[r]);
    }
    // Writing the bottom-right cell would scroll some terminals: it is
    // left alone there (and taken as shown).
    if (!terminal.lastCellWritable) encoder.changed[screenRows - 1].clear(screenColumns - 1);
    int blankEnd = blankEndToErase(terminal, screen, encoder.changed);
    for (int r = 0; r < screenRows; ++r)
        if (encoder.changed[r].any()) encoder.encodeRow(r);
    if (blankEnd >= 0) encoder.eraseBelowFrom(blankEnd);
    encoder.placeCursor(row - 1, column - 1);
    state = encoder.state;
    return encoder.length;
}

int cursorAddress(const terminalCapabilities::Capabilities& terminal, int row, int column, char* out) {
    if (!terminal.cursorAddress.present) return 0;
    return putNumbered(out, terminal.cursorAddress, row, column);
}

}  // namespace screenEncoding
