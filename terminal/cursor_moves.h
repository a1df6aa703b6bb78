// Where the cursor goes next and by which sequence: relatively (up, down,
// across, back to the line's start) where that is shorter than the cursor
// address, home where that is. The encoder plans a move before nearly
// every run it writes and weighs the moves after a run again and again,
// so the choice and the lengths are inline here and compiled with it:
// planMove called in a file of its own cost the encoder 2 % more
// instructions on the logbook's pages (callgrind). Only the bytes of the
// move chosen are put together in cursor_moves.cpp.
#pragma once
#include <algorithm>

#include "terminal/sequence_bytes.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_state.h"

namespace screenEncoding {

// The ways across a row and up or down, in the order they are tried: of
// two as short, the first is taken.
enum class Way { stay, right1, right, left1, left, column, fromLineStart, down1, up1, down, up, row };

// A cursor move along one direction: its length first, its bytes only
// when chosen.
struct Move {
    int length = never;
    Way way = Way::stay;
};

inline void keepShorter(Move& best, Way way, int length) {
    if (length < best.length) best = {length, way};
}

// The move from the start of a row to column to (to > 0), after a
// carriage return.
inline Move fromLineStart(const terminalCapabilities::Capabilities& t, int to) {
    Move best;
    if (to == 1 && t.right1.present()) keepShorter(best, Way::right1, t.right1.length);
    if (t.right.present) keepShorter(best, Way::right, oneNumberLength(t.right, to));
    if (t.column.present) keepShorter(best, Way::column, oneNumberLength(t.column, to));
    return best;
}

// The shortest move of the cursor across a row, from column to column.
inline Move across(const terminalCapabilities::Capabilities& t, int from, int to) {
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

inline Move upOrDown(const terminalCapabilities::Capabilities& t, int from, int to) {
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
int putMove(char* out, const terminalCapabilities::Capabilities& t, Way way, int from, int to);

// The cursor address with its two numbers: row and column, in the order
// the description puts them.
int putNumbered(char* out, const terminalCapabilities::NumberedSequence& s, int row, int column);

inline int cursorAddressLength(const terminalCapabilities::Capabilities& t, int row, int column) {
    const terminalCapabilities::NumberedSequence& s = t.cursorAddress;
    return s.before.length + s.between.length + s.after.length + numberLength(row + s.offset[0]) +
           numberLength(column + s.offset[1]);
}

// The length of the cursor address of (row, column), or of home where
// that is shorter.
inline int addressLength(const terminalCapabilities::Capabilities& t, int row, int column) {
    int address = t.cursorAddress.present ? cursorAddressLength(t, row, column) : never;
    bool home = row == 0 && column == 0 && t.home.present() && t.home.length < address;
    return home ? t.home.length : address;
}

// The shortest move of the cursor from where the state has it: its
// length, and when out is given its bytes there.
inline int planMove(const terminalCapabilities::Capabilities& t, const TerminalState& from, int row, int column,
                    char* out) {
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

// The lengths of the moves along a row as planMove reckons them, for the
// encoder to weigh them again and again: the bytes of each move besides
// its numbers worked out once.
class MoveLengths {
public:
    explicit MoveLengths(const terminalCapabilities::Capabilities& t)
        : addressFixed(t.cursorAddress.before.length + t.cursorAddress.between.length + t.cursorAddress.after.length),
          right(t.right.before.length + t.right.after.length), toColumn(t.column.before.length + t.column.after.length) {
        // Each number has a digit at least.
        if (t.cursorAddress.present) shortestRightward = addressFixed + 2;
        if (t.right1.present()) shortestRightward = std::min(shortestRightward, t.right1.length);
        if (t.right.present) shortestRightward = std::min(shortestRightward, right + 1);
        if (t.column.present) shortestRightward = std::min(shortestRightward, toColumn + 1);
    }

    // The shortest move to the right there is.
    int shortestRightward = never;

    // What planMove takes from fromColumn to column of one row: for the
    // moves to the right, which the writer weighs again and again, the
    // same reckoning as across and addressLength, written out here.
    int length(const terminalCapabilities::Capabilities& t, int row, int fromColumn, int column) const {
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

private:
    // The bytes of the cursor address, the move right and the column
    // address besides their numbers.
    int addressFixed, right, toColumn;
};

}  // namespace screenEncoding
