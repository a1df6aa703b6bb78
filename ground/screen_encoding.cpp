#include "ground/screen_encoding.h"

#include <cstring>

#include "ground/cp437.h"

namespace screenEncoding {

namespace {

using console::Cell;
using console::screenColumns;
using console::screenRows;
using terminalCapabilities::Capabilities;
using terminalCapabilities::NumberedSequence;
using terminalCapabilities::Rendition;
using terminalCapabilities::Sequence;

// Beyond this many cells, writing a gap again never beats a move.
constexpr int longestGapWritten = 16;
// The shortest move there is (ESC [ C), for estimates.
constexpr int shortestMove = 3;
constexpr int never = 1 << 20;

int putSequence(char* out, const Sequence& s) {
    std::memcpy(out, s.bytes, static_cast<std::size_t>(s.length));
    return s.length;
}

int putNumber(char* out, int n) {
    if (n < 0) {
        *out = '-';
        return 1 + putNumber(out + 1, -n);
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

// The cursor address with its two numbers: row and column, in the order
// the description puts them.
int putNumbered(char* out, const NumberedSequence& s, int row, int column) {
    int first = s.columnFirst ? column + s.offset[1] : row + s.offset[0];
    int second = s.columnFirst ? row + s.offset[0] : column + s.offset[1];
    int n = putSequence(out, s.before);
    n += putNumber(out + n, first);
    n += putSequence(out + n, s.between);
    n += putNumber(out + n, second);
    n += putSequence(out + n, s.after);
    return n;
}

int putOneNumber(char* out, const NumberedSequence& s, int number) {
    int n = putSequence(out, s.before);
    n += putNumber(out + n, number + s.offset[0]);
    n += putSequence(out + n, s.after);
    return n;
}

int numberLength(int n) { return n < 0 ? 1 + numberLength(-n) : n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

int oneNumberLength(const NumberedSequence& s, int number) {
    return s.before.length + numberLength(number + s.offset[0]) + s.after.length;
}

bool isBlank(const Cell& cell) { return codepage::table[cell.character] == U' '; }

int glyphLength(const Cell& cell) {
    char32_t c = codepage::table[cell.character];
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// Whether the terminal writes cell in colour as it is. A blank in another
// foreground would look the same, but the terminal would then hold another
// colour for it than the screen has: blanks too are written in their own
// colours.
bool shows(int colour, const Cell& cell) { return colour == cell.colour; }

// One part of a cursor move: a fixed sequence (times over), a numbered
// sequence with its number, or a carriage return followed by either;
// planned by its length first, written only when chosen.
struct MovePart {
    const Sequence* fixed = nullptr;
    int times = 0;
    const NumberedSequence* numbered = nullptr;
    int number = 0;
    bool carriageReturn = false;
    int length = never;
};

MovePart fixedPart(const Sequence& s, int times = 1) { return {&s, times, nullptr, 0, false, s.length * times}; }
MovePart numberedPart(const NumberedSequence& s, int number) {
    return {nullptr, 0, &s, number, false, oneNumberLength(s, number)};
}
void keepShorter(MovePart& best, const MovePart& candidate) {
    if (candidate.length < best.length) best = candidate;
}

int putPart(char* out, const Capabilities& t, const MovePart& part) {
    int n = 0;
    if (part.carriageReturn) n += putSequence(out + n, t.carriageReturn);
    for (int i = 0; i < part.times; ++i) n += putSequence(out + n, *part.fixed);
    if (part.numbered) n += putOneNumber(out + n, *part.numbered, part.number);
    return n;
}

// The shortest move of the cursor across a row, from column to column.
MovePart across(const Capabilities& t, int from, int to) {
    MovePart best;
    int columns = to - from;
    if (columns == 0) {
        best.length = 0;
        return best;
    }
    if (columns == 1 && t.right1.present()) keepShorter(best, fixedPart(t.right1));
    if (columns > 0 && t.right.present) keepShorter(best, numberedPart(t.right, columns));
    if (columns < 0 && t.left1.present() && -columns * t.left1.length < 8) keepShorter(best, fixedPart(t.left1, -columns));
    if (columns < 0 && t.left.present) keepShorter(best, numberedPart(t.left, -columns));
    if (t.column.present) keepShorter(best, numberedPart(t.column, to));
    if (columns < 0 && t.carriageReturn.present()) {
        MovePart fromStart;
        if (to == 0) fromStart.length = 0;
        else fromStart = across(t, 0, to);
        if (fromStart.length < never) {
            fromStart.carriageReturn = true;
            fromStart.length += t.carriageReturn.length;
            keepShorter(best, fromStart);
        }
    }
    return best;
}

MovePart upOrDown(const Capabilities& t, int from, int to) {
    MovePart best;
    int rows = to - from;
    if (rows == 0) {
        best.length = 0;
        return best;
    }
    if (rows == 1 && t.down1.present()) keepShorter(best, fixedPart(t.down1));
    if (rows == -1 && t.up1.present()) keepShorter(best, fixedPart(t.up1));
    if (rows > 0 && t.down.present) keepShorter(best, numberedPart(t.down, rows));
    if (rows < 0 && t.up.present) keepShorter(best, numberedPart(t.up, -rows));
    if (t.row.present) keepShorter(best, numberedPart(t.row, to));
    return best;
}

int cursorAddressLength(const Capabilities& t, int row, int column) {
    const NumberedSequence& s = t.cursorAddress;
    return s.before.length + s.between.length + s.after.length + numberLength(row + s.offset[0]) +
           numberLength(column + s.offset[1]);
}

// The shortest move of the cursor from where the state has it: its
// length, and when out is given its bytes there.
int planMove(const Capabilities& t, const TerminalState& from, int row, int column, char* out) {
    if (from.row == row && from.column == column) return 0;
    int address = t.cursorAddress.present ? cursorAddressLength(t, row, column) : never;
    bool home = row == 0 && column == 0 && t.home.present() && t.home.length < address;
    if (home) address = t.home.length;
    MovePart vertical, horizontal;
    if (from.row >= 0 && from.column >= 0) {
        vertical = upOrDown(t, from.row, row);
        horizontal = across(t, from.column, column);
    }
    bool relative = vertical.length < never && horizontal.length < never && vertical.length + horizontal.length < address;
    if (!out) return relative ? vertical.length + horizontal.length : address;
    if (relative) {
        int n = vertical.length > 0 ? putPart(out, t, vertical) : 0;
        if (horizontal.length > 0) n += putPart(out + n, t, horizontal);
        return n;
    }
    if (home) return putSequence(out, t.home);
    return t.cursorAddress.present ? putNumbered(out, t.cursorAddress, row, column) : 0;
}

// The colour change from shown to wanted as one sequence where the
// description's sequences allow it.
int putColour(const Capabilities& t, int shown, int wanted, char* out) {
    terminalCapabilities::ColourChange change = terminalCapabilities::colourChange(t, shown, wanted);
    const Rendition* parts[5];
    int count = 0;
    if (change.normal) parts[count++] = &t.normal;
    if (change.bold) parts[count++] = &t.bold;
    if (change.reverse) parts[count++] = &t.reverse;
    if (change.foreground >= 0) parts[count++] = &t.foreground[change.foreground];
    if (change.background >= 0) parts[count++] = &t.background[change.background];
    int n = 0;
    int combinable = 0;
    for (int i = 0; i < count; ++i) combinable += parts[i]->combinable && parts[i]->sequence.present();
    // Back to normal goes first, whatever its form.
    int first = 0;
    if (change.normal && !t.normal.combinable) {
        n += putSequence(out + n, t.normal.sequence);
        first = 1;
    }
    if (combinable >= 2) {
        out[n++] = '\033';
        out[n++] = '[';
        bool any = false;
        for (int i = first; i < count; ++i) {
            if (!parts[i]->combinable || !parts[i]->sequence.present()) continue;
            if (any) out[n++] = ';';
            const char* p = parts[i]->parameters;
            if (*p == '\0') p = "0";
            std::size_t length = std::strlen(p);
            std::memcpy(out + n, p, length);
            n += static_cast<int>(length);
            any = true;
        }
        out[n++] = 'm';
        for (int i = first; i < count; ++i)
            if (!parts[i]->combinable) n += putSequence(out + n, parts[i]->sequence);
    } else {
        for (int i = first; i < count; ++i) n += putSequence(out + n, parts[i]->sequence);
    }
    return n;
}

// The length of what putColour writes, without writing it.
int colourLength(const Capabilities& t, int shown, int wanted) {
    if (shown == wanted) return 0;
    terminalCapabilities::ColourChange change = terminalCapabilities::colourChange(t, shown, wanted);
    const Rendition* parts[5];
    int count = 0;
    if (change.normal) parts[count++] = &t.normal;
    if (change.bold) parts[count++] = &t.bold;
    if (change.reverse) parts[count++] = &t.reverse;
    if (change.foreground >= 0) parts[count++] = &t.foreground[change.foreground];
    if (change.background >= 0) parts[count++] = &t.background[change.background];
    int combinable = 0, combined = 0, separate = 0;
    for (int i = 0; i < count; ++i) {
        const Rendition& part = *parts[i];
        if (part.combinable && part.sequence.present()) {
            ++combinable;
            combined += part.parameters[0] == '\0' ? 1 : static_cast<int>(std::strlen(part.parameters));
        } else {
            separate += part.sequence.length;
        }
    }
    if (combinable >= 2) return separate + 3 + combined + (combinable - 1);
    int n = separate;
    for (int i = 0; i < count; ++i)
        if (parts[i]->combinable) n += parts[i]->sequence.length;
    return n;
}

class Encoder {
public:
    Encoder(const Capabilities& t, const console::Screen& screen, TerminalState& state, char* out, int capacity)
        : t(t), screen(screen), state(state), out(out), capacity(capacity) {}

    bool changed[screenRows][screenColumns];
    int length = 0;

    void encodeRow(int r) {
        int c = nextChanged(r, 0);
        while (c < screenColumns) {
            goTo(r, c);
            c = writeAt(r, c);
        }
    }

    // A blank end of the screen in one colour that holds many changed
    // cells goes out as one erase to the end of the screen, where the
    // terminal erases in the colour set: from the first cell of that end,
    // whose cells are then taken off the changed ones.
    int blankEnd() {
        if (!t.eraseKeepsColour || !t.eraseBelow.present()) return -1;
        const Cell& last = screen[screenRows - 1][screenColumns - 1];
        if (!isBlank(last)) return -1;
        int p = screenRows * screenColumns, changes = 0;
        while (p > 0) {
            const Cell& cell = screen[(p - 1) / screenColumns][(p - 1) % screenColumns];
            if (!isBlank(cell) || cell.colour != last.colour) break;
            --p;
            changes += changed[p / screenColumns][p % screenColumns];
        }
        // Fewer changed cells are cheaper written or erased by the line.
        constexpr int worthAnErase = 2 * screenColumns;
        if (changes < worthAnErase) return -1;
        for (int q = p; q < screenRows * screenColumns; ++q) changed[q / screenColumns][q % screenColumns] = false;
        return p;
    }

    void eraseBelowFrom(int p) {
        const Cell& cell = screen[p / screenColumns][p % screenColumns];
        placeCursor(p / screenColumns, p % screenColumns);
        setColourFor(cell);
        put(t.eraseBelow.bytes, t.eraseBelow.length);
    }

    void placeCursor(int row, int column) {
        if (state.row == row && state.column == column) return;
        char move[48];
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
    TerminalState& state;
    char* out;
    int capacity;

    bool writable(int r, int c) const {
        return t.lastCellWritable || r != screenRows - 1 || c != screenColumns - 1;
    }

    int nextChanged(int r, int from) const {
        int c = from;
        while (c < screenColumns && !changed[r][c]) ++c;
        return c;
    }

    int moveLength(int row, int fromColumn, int column) const {
        if (fromColumn == column) return 0;
        TerminalState from{row, fromColumn, state.colour};
        return planMove(t, from, row, column, nullptr);
    }

    void setColourFor(const Cell& cell) {
        if (shows(state.colour, cell)) return;
        int wanted = cell.colour;
        char sequence[96];
        put(sequence, putColour(t, state.colour, wanted, sequence));
        state.colour = wanted;
    }

    void putGlyph(const Cell& cell) {
        char glyph[4];
        char* end = codepage::appendUtf8(glyph, cell.character);
        put(glyph, static_cast<int>(end - glyph));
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
            int moved = moveLength(r, state.column, c);
            if (!shows(state.colour, target)) moved += colourLength(t, state.colour, target.colour);
            if (written <= moved) {
                for (int g = state.column; g < c; ++g) writeCell(r, g);
                return;
            }
        }
        placeCursor(r, c);
    }

    // The rest of a run of cells from c to end, as written one by one: the
    // changed ones, the gaps between them written or moved over.
    int oneByOne(int r, int c, int end, int& cursor) const {
        int cost = 0, at = c;
        for (int x = c; x < end; ++x) {
            if (!changed[r][x]) continue;
            int gap = (x - at) * glyphLength(screen[r][x]);
            cost += gap < shortestMove ? gap : shortestMove;
            cost += glyphLength(screen[r][x]);
            at = x + 1;
        }
        cursor = at;
        return cost;
    }

    int repeatLength(int more) const {
        return t.repeat.before.length + numberLength(more + 1 + t.repeat.offset[0]) + t.repeat.after.length;
    }

    void putRepeat(int more) {
        char sequence[48];
        put(sequence, putOneNumber(sequence, t.repeat, more + 1));
    }

    // Writes what starts at the changed cell c, the cursor there; returns
    // the next changed cell of the row.
    int writeAt(int r, int c) {
        const Cell& cell = screen[r][c];
        bool blank = isBlank(cell);
        // The run of cells that show alike from c: blanks (CP437 0 and the
        // space), or one character, in one colour.
        int run = 1;
        while (c + run < screenColumns) {
            const Cell& next = screen[r][c + run];
            bool alike = next.colour == cell.colour &&
                         (blank ? isBlank(next) : next.character == cell.character);
            if (!alike) break;
            ++run;
        }
        int writableRun = run;
        while (writableRun > 0 && !writable(r, c + writableRun - 1)) --writableRun;
        int lastChanged = c;
        for (int x = c; x < c + run; ++x)
            if (changed[r][x]) lastChanged = x;
        int covered = lastChanged - c + 1;  // the cells that a repeat must cover
        // Some terminals repeat only a plain ASCII character (tmux among
        // them): the repeat is kept to those.
        bool mayRepeat = t.repeat.present && covered >= 2 && covered <= writableRun && glyphLength(cell) == 1;
        bool mayErase = blank && t.eraseKeepsColour && (t.eraseCharacters.present || t.eraseLine.present());
        if (!mayRepeat && !mayErase) {
            writeCell(r, c);
            return nextChanged(r, c + 1);
        }
        int after = nextChanged(r, c + run);
        auto onTo = [&](int from) { return after < screenColumns ? moveLength(r, from, after) : 0; };

        int colour = shows(state.colour, cell) ? 0 : colourLength(t, state.colour, cell.colour);
        int cursor;
        int single = colour + oneByOne(r, c, c + run, cursor) + onTo(cursor);
        int repeated = never, erased = never, toLineEnd = never;
        if (mayRepeat) repeated = colour + glyphLength(cell) + repeatLength(covered - 1) + onTo(c + covered);
        if (mayErase) {
            if (t.eraseCharacters.present) erased = colour + oneNumberLength(t.eraseCharacters, run) + onTo(c);
            if (t.eraseLine.present() && c + run == screenColumns) toLineEnd = colour + t.eraseLine.length;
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
            char sequence[48];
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
            return nextChanged(r, c + covered);
        }
        writeCell(r, c);
        return nextChanged(r, c + 1);
    }
};

}  // namespace

int cursorAddress(const Capabilities& terminal, int row, int column, char* out) {
    if (!terminal.cursorAddress.present) return 0;
    return putNumbered(out, terminal.cursorAddress, row, column);
}

int encode(const Capabilities& terminal, const console::Screen& screen, console::Screen& shown, bool all, int column,
           int row, TerminalState& state, char* out, int capacity) {
    Encoder encoder(terminal, screen, state, out, capacity);
    bool any[screenRows] = {};
    std::memset(encoder.changed, 0, sizeof encoder.changed);
    for (int r = 0; r < screenRows; ++r) {
        if (!all && std::memcmp(shown[r], screen[r], sizeof screen[r]) == 0) continue;
        for (int c = 0; c < screenColumns; ++c) {
            const Cell& cell = screen[r][c];
            bool differs = all || shown[r][c].character != cell.character || shown[r][c].colour != cell.colour;
            // Writing the bottom-right cell would scroll some terminals: it
            // is left alone there (and taken as shown).
            if (differs && r == screenRows - 1 && c == screenColumns - 1 && !terminal.lastCellWritable) differs = false;
            encoder.changed[r][c] = differs;
            any[r] = any[r] || differs;
        }
    }
    int blankEnd = encoder.blankEnd();
    for (int r = 0; r < screenRows; ++r)
        if (any[r]) encoder.encodeRow(r);
    if (blankEnd >= 0) encoder.eraseBelowFrom(blankEnd);
    std::memcpy(shown, screen, sizeof(console::Screen));
    encoder.placeCursor(row - 1, column - 1);
    return encoder.length;
}

}  // namespace screenEncoding
