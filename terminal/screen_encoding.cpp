#include "terminal/screen_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// Which cells of a row changed, one bit per column (columns 0-63 in the
// first word, 64-79 in the second): the changed cells are found, counted
// and skipped a word at a time.
class RowChanges {
public:
    // Four changes from column c on (c a multiple of four), bit 0 first.
    void addFour(int c, std::uint64_t four) { word[c / 64] |= four << (c % 64); }
    void setAll() {
        word[0] = ~std::uint64_t{0};
        word[1] = (std::uint64_t{1} << (screenColumns - 64)) - 1;
    }
    void clear(int c) { word[c / 64] &= ~(std::uint64_t{1} << (c % 64)); }
    bool any() const { return (word[0] | word[1]) != 0; }
    // The first unchanged column from the changed column c on.
    int endOfStretch(int c) const {
        if (c < 64) {
            int end = c + std::countr_one(word[0] >> c);
            if (end < 64) return end;
            c = 64;
        }
        return c + std::countr_one(word[1] >> (c - 64));
    }

    // The first changed column from `from` on; screenColumns when there is
    // none.
    int next(int from) const {
        if (from < 64) {
            if (std::uint64_t bits = word[0] >> from) return from + std::countr_zero(bits);
            from = 64;
        }
        if (from >= screenColumns) return screenColumns;
        std::uint64_t bits = word[1] >> (from - 64);
        return bits ? from + std::countr_zero(bits) : screenColumns;
    }
    // The last changed column before `to`; -1 when there is none.
    int lastBefore(int to) const {
        if (to > 64)
            if (std::uint64_t bits = word[1] & below(to - 64)) return 127 - std::countl_zero(bits);
        if (std::uint64_t bits = word[0] & (to >= 64 ? ~std::uint64_t{0} : below(to))) return 63 - std::countl_zero(bits);
        return -1;
    }
    // The changed columns from `from` to the end of the row.
    int countFrom(int from) const {
        if (from >= 64) return std::popcount(word[1] >> (from - 64));
        return std::popcount(word[0] >> from) + std::popcount(word[1]);
    }
    void clearFrom(int from) {
        if (from >= 64) {
            word[1] &= below(from - 64);
        } else {
            word[0] &= below(from);
            word[1] = 0;
        }
    }

private:
    std::uint64_t word[2] = {0, 0};

    // The bits below bit n (n from 0 to 63).
    static std::uint64_t below(int n) { return (std::uint64_t{1} << n) - 1; }
};

// One bit (bit 0 for the first cell) for each of the four cells of the
// difference of two words of cells that is not zero.
std::uint64_t differingCells(std::uint64_t difference) {
    static_assert(sizeof(Cell) == 2);
    constexpr std::uint64_t low15 = 0x7FFF7FFF7FFF7FFF;
    // The top bit of each 16-bit cell: set where any of its bits is.
    std::uint64_t top = (((difference & low15) + low15) | difference) & ~low15;
    // The four top bits gathered into bits 45 to 48 by one multiplication
    // (the other products fall on other bits): cell i's by 2^(45 - 15i).
    constexpr std::uint64_t gather = (std::uint64_t{1} << 45) | (std::uint64_t{1} << 30) | (std::uint64_t{1} << 15) | 1;
    std::uint64_t four = (((top >> 15) * gather) >> 45) & 0xF;
    if constexpr (std::endian::native == std::endian::big)
        four = (four & 1) << 3 | (four & 2) << 1 | (four & 4) >> 1 | (four & 8) >> 3;
    return four;
}

// The cells of a row that differ from before to after.
RowChanges differences(const Cell* before, const Cell* after) {
    static_assert(screenColumns % 4 == 0 && screenColumns <= 128);
    RowChanges changes;
    for (int c = 0; c < screenColumns; c += 4) {
        std::uint64_t a, b;
        std::memcpy(&a, before + c, sizeof a);
        std::memcpy(&b, after + c, sizeof b);
        if (a != b) changes.addFour(c, differingCells(a ^ b));
    }
    return changes;
}

int putSequence(char* out, const Sequence& s) {
    // Most sequences are short: they go as one copy of eight bytes, of
    // which their length count.
    constexpr std::size_t shortSequence = 8;
    if (s.length <= static_cast<int>(shortSequence)) std::memcpy(out, s.bytes, shortSequence);
    else std::memcpy(out, s.bytes, static_cast<std::size_t>(s.length));
    return s.length;
}

int putNumber(char* out, int n) {
    // The numbers of rows and columns, the most common, directly.
    if (n >= 0 && n < 100) {
        if (n < 10) {
            out[0] = static_cast<char>('0' + n);
            return 1;
        }
        out[0] = static_cast<char>('0' + n / 10);
        out[1] = static_cast<char>('0' + n % 10);
        return 2;
    }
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

int digitCount(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }
int numberLength(int n) { return n < 0 ? 1 + digitCount(-n) : digitCount(n); }

int oneNumberLength(const NumberedSequence& s, int number) {
    return s.before.length + numberLength(number + s.offset[0]) + s.after.length;
}

// Whether the terminal writes cell in colour as it is. A blank in another
// foreground would look the same, but the terminal would then hold another
// colour for it than the screen has: blanks too are written in their own
// colours.
bool shows(int colour, const Cell& cell) { return colour == cell.colour; }

// The ways across a row and up or down, in the order they are tried: of
// two as short, the first is taken.
enum class Way { stay, right1, right, left1, left, column, fromLineStart, down1, up1, down, up, row };

// A cursor move along one direction: its length first, its bytes only
// when chosen.
struct Move {
    int length = never;
    Way way = Way::stay;
};

void keepShorter(Move& best, Way way, int length) {
    if (length < best.length) best = {length, way};
}

// The move from the start of a row to column to (to > 0), after a
// carriage return.
Move fromLineStart(const Capabilities& t, int to) {
    Move best;
    if (to == 1 && t.right1.present()) keepShorter(best, Way::right1, t.right1.length);
    if (t.right.present) keepShorter(best, Way::right, oneNumberLength(t.right, to));
    if (t.column.present) keepShorter(best, Way::column, oneNumberLength(t.column, to));
    return best;
}

// The shortest move of the cursor across a row, from column to column.
Move across(const Capabilities& t, int from, int to) {
    int columns = to - from;
    if (columns == 0) return {0, Way::stay};
    Move best;
    if (columns > 0) {
        if (columns == 1 && t.right1.present()) keepShorter(best, Way::right1, t.right1.length);
        if (t.right.present) keepShorter(best, Way::right, oneNumberLength(t.right, columns));
        if (t.column.present) keepShorter(best, Way::column, oneNumberLength(t.column, to));
        return best;
    }
    if (t.left1.present() && -columns * t.left1.length < 8) keepShorter(best, Way::left1, -columns * t.left1.length);
    if (t.left.present) keepShorter(best, Way::left, oneNumberLength(t.left, -columns));
    if (t.column.present) keepShorter(best, Way::column, oneNumberLength(t.column, to));
    if (t.carriageReturn.present()) {
        int fromStart = to == 0 ? 0 : fromLineStart(t, to).length;
        if (fromStart < never) keepShorter(best, Way::fromLineStart, t.carriageReturn.length + fromStart);
    }
    return best;
}

Move upOrDown(const Capabilities& t, int from, int to) {
    int rows = to - from;
    if (rows == 0) return {0, Way::stay};
    Move best;
    if (rows == 1 && t.down1.present()) keepShorter(best, Way::down1, t.down1.length);
    if (rows == -1 && t.up1.present()) keepShorter(best, Way::up1, t.up1.length);
    if (rows > 0 && t.down.present) keepShorter(best, Way::down, oneNumberLength(t.down, rows));
    if (rows < 0 && t.up.present) keepShorter(best, Way::up, oneNumberLength(t.up, -rows));
    if (t.row.present) keepShorter(best, Way::row, oneNumberLength(t.row, to));
    return best;
}

// The bytes of a move chosen by across or upOrDown, from to to.
int putMove(char* out, const Capabilities& t, Way way, int from, int to) {
    switch (way) {
    case Way::stay: return 0;
    case Way::right1: return putSequence(out, t.right1);
    case Way::right: return putOneNumber(out, t.right, to - from);
    case Way::left1: {
        int n = 0;
        for (int i = 0; i < from - to; ++i) n += putSequence(out + n, t.left1);
        return n;
    }
    case Way::left: return putOneNumber(out, t.left, from - to);
    case Way::column: return putOneNumber(out, t.column, to);
    case Way::fromLineStart: {
        int n = putSequence(out, t.carriageReturn);
        return n + (to == 0 ? 0 : putMove(out + n, t, fromLineStart(t, to).way, 0, to));
    }
    case Way::down1: return putSequence(out, t.down1);
    case Way::up1: return putSequence(out, t.up1);
    case Way::down: return putOneNumber(out, t.down, to - from);
    case Way::up: return putOneNumber(out, t.up, from - to);
    case Way::row: return putOneNumber(out, t.row, to);
    }
    return 0;
}

int cursorAddressLength(const Capabilities& t, int row, int column) {
    const NumberedSequence& s = t.cursorAddress;
    return s.before.length + s.between.length + s.after.length + numberLength(row + s.offset[0]) +
           numberLength(column + s.offset[1]);
}

// The length of the cursor address of (row, column), or of home where
// that is shorter.
int addressLength(const Capabilities& t, int row, int column) {
    int address = t.cursorAddress.present ? cursorAddressLength(t, row, column) : never;
    bool home = row == 0 && column == 0 && t.home.present() && t.home.length < address;
    return home ? t.home.length : address;
}

// The shortest move of the cursor from where the state has it: its
// length, and when out is given its bytes there.
int planMove(const Capabilities& t, const TerminalState& from, int row, int column, char* out) {
    if (from.row == row && from.column == column) return 0;
    int address = t.cursorAddress.present ? cursorAddressLength(t, row, column) : never;
    bool home = row == 0 && column == 0 && t.home.present() && t.home.length < address;
    if (home) address = t.home.length;
    Move vertical, horizontal;
    if (from.row >= 0 && from.column >= 0) {
        vertical = upOrDown(t, from.row, row);
        horizontal = across(t, from.column, column);
    }
    bool relative = vertical.length < never && horizontal.length < never && vertical.length + horizontal.length < address;
    if (!out) return relative ? vertical.length + horizontal.length : address;
    if (relative) {
        int n = putMove(out, t, vertical.way, from.row, row);
        return n + putMove(out + n, t, horizontal.way, from.column, column);
    }
    if (home) return putSequence(out, t.home);
    return t.cursorAddress.present ? putNumbered(out, t.cursorAddress, row, column) : 0;
}

// The renditions of the colour change from shown to wanted, back to
// normal first; their count. putColour writes them, colourLength counts
// what that writes.
struct ColourParts {
    const Rendition* part[5];
    int count = 0;
};

ColourParts colourParts(const Capabilities& t, int shown, int wanted) {
    terminalCapabilities::ColourChange change = terminalCapabilities::colourChange(t, shown, wanted);
    ColourParts p;
    if (change.normal) p.part[p.count++] = &t.normal;
    if (change.bold) p.part[p.count++] = &t.bold;
    if (change.reverse) p.part[p.count++] = &t.reverse;
    if (change.foreground >= 0) p.part[p.count++] = &t.foreground[change.foreground];
    if (change.background >= 0) p.part[p.count++] = &t.background[change.background];
    return p;
}

// The colour change from shown to wanted as one sequence where the
// description's sequences allow it.
int putColour(const Capabilities& t, int shown, int wanted, char* out) {
    const ColourParts colour = colourParts(t, shown, wanted);
    const Rendition* const* parts = colour.part;
    const int count = colour.count;
    int n = 0;
    int combinable = 0;
    for (int i = 0; i < count; ++i) combinable += parts[i]->combinable && parts[i]->sequence.present();
    // Back to normal goes first, whatever its form.
    int first = 0;
    if (count > 0 && parts[0] == &t.normal && !t.normal.combinable) {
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
    const ColourParts colour = colourParts(t, shown, wanted);
    const Rendition* const* parts = colour.part;
    const int count = colour.count;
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

// The encoding of one showing. The cursor and colour it works with are
// its own copy of the state (the bytes it writes cannot then be taken to
// overwrite them), handed back at the end.
class Encoder {
public:
    Encoder(const Capabilities& t, const console::Screen& screen, TerminalState state, char* out, int capacity)
        : state(state), t(t), screen(screen), out(out), capacity(capacity),
          addressFixed(t.cursorAddress.before.length + t.cursorAddress.between.length + t.cursorAddress.after.length),
          right(t.right.before.length + t.right.after.length), toColumn(t.column.before.length + t.column.after.length) {
        // Each number has a digit at least.
        if (t.cursorAddress.present) shortestRightward = addressFixed + 2;
        if (t.right1.present()) shortestRightward = std::min(shortestRightward, t.right1.length);
        if (t.right.present) shortestRightward = std::min(shortestRightward, right + 1);
        if (t.column.present) shortestRightward = std::min(shortestRightward, toColumn + 1);
        // The character and the repeat's number of a digit at least; the
        // erase's number likewise.
        shortestRepeatWorthIt = std::max(2, 1 + t.repeat.before.length + 1 + t.repeat.after.length);
        shortestEraseWorthIt = t.eraseCharacters.before.length + 1 + t.eraseCharacters.after.length;
        if (t.repeat.present) shortestBlankRun = shortestRepeatWorthIt;
        if (t.eraseKeepsColour && t.eraseCharacters.present) shortestBlankRun = std::min(shortestBlankRun, shortestEraseWorthIt);
        if (t.eraseKeepsColour && t.eraseLine.present()) shortestBlankRun = std::min(shortestBlankRun, t.eraseLine.length);
    }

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

    // A blank end of the screen in one colour that holds many changed
    // cells goes out as one erase to the end of the screen, where the
    // terminal erases in the colour set: from the first cell of that end,
    // whose cells are then taken off the changed ones.
    int blankEnd() {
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
    // The bytes of the cursor address, the move right and the column
    // address besides their numbers.
    int addressFixed, right, toColumn;
    // The shortest move to the right there is.
    int shortestRightward = never;
    // The fewest cells a repeat, or an erase of characters, may be shorter
    // than when written one by one.
    int shortestRepeatWorthIt = 2, shortestEraseWorthIt = 1;
    // The fewest blanks a repeat or an erase is weighed for at all.
    int shortestBlankRun = never;

    // What planMove takes from fromColumn to column of one row: for the
    // moves to the right, which the writer weighs again and again, the
    // same reckoning as across and addressLength, written out here.
    int moveLength(int row, int fromColumn, int column) const {
        int columns = column - fromColumn;
        if (columns <= 0) {
            if (columns == 0) return 0;
            int address = addressLength(t, row, column);
            int sideways = across(t, fromColumn, column).length;
            return sideways < address ? sideways : address;
        }
        int best = never;
        if (t.cursorAddress.present)
            best = addressFixed + digitCount(row + t.cursorAddress.offset[0]) + digitCount(column + t.cursorAddress.offset[1]);
        // (Home, the top left, lies to the right of no column.)
        if (columns == 1 && t.right1.present() && t.right1.length < best) best = t.right1.length;
        if (t.right.present) best = std::min(best, right + digitCount(columns + t.right.offset[0]));
        if (t.column.present) best = std::min(best, toColumn + digitCount(column + t.column.offset[0]));
        return best;
    }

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
            if (written <= shortestRightward + colourThere || written <= moveLength(r, state.column, c) + colourThere) {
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
        const int blankRun = shortestBlankRun;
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
        } while (++c < end && writtenAsItIs(line, c, blankRun));
        length = at;
        advance(r, c, 0);
        return c;
    }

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

    // Writes what starts at the changed cell c, the cursor there; returns
    // the next changed cell of the row.
    int writeAt(int r, int c) {
        const Cell* line = screen[r];
        // Most cells go out as they are, and with them the changed ones of
        // the same kind right after them, the cursor already there.
        if (writtenAsItIs(line, c, shortestBlankRun)) return changed[r].next(writeAlone(r, c));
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
        bool mayRepeat = t.repeat.present && covered >= shortestRepeatWorthIt && covered <= writableRun && glyph == 1;
        bool mayEraseCharacters = t.eraseCharacters.present && covered >= shortestEraseWorthIt;
        bool mayEraseLine = t.eraseLine.present() && covered >= t.eraseLine.length && c + run == screenColumns;
        bool mayErase = blank && t.eraseKeepsColour && (mayEraseCharacters || mayEraseLine);
        if (!mayRepeat && !mayErase) {
            writeCell(r, c);
            return changed[r].next(c + 1);
        }
        int after = changed[r].next(c + run);
        auto onTo = [&](int from) { return after < screenColumns ? moveLength(r, from, after) : 0; };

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

int cursorAddress(const Capabilities& terminal, int row, int column, char* out) {
    if (!terminal.cursorAddress.present) return 0;
    return putNumbered(out, terminal.cursorAddress, row, column);
}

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
    int blankEnd = encoder.blankEnd();
    for (int r = 0; r < screenRows; ++r)
        if (encoder.changed[r].any()) encoder.encodeRow(r);
    if (blankEnd >= 0) encoder.eraseBelowFrom(blankEnd);
    encoder.placeCursor(row - 1, column - 1);
    state = encoder.state;
    return encoder.length;
}

}  // namespace screenEncoding
