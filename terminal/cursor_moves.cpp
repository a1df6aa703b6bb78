/*
 * Writes the bytes of moves whose way the inline planners have already chosen. Each function
 * returns how many bytes it put at out, so the next piece can be appended there.
 */
#include "terminal/cursor_moves.h"

namespace screenEncoding {

using terminalCapabilities::Capabilities;
using terminalCapabilities::NumberedSequence;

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
    // The way on from column 0 is worked out again, since Way records only that the line's start
    // comes first. fromLineStart never returns this way itself, so the call nests just once.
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

int putNumbered(char* out, const NumberedSequence& s, int row, int column) {
    // Each offset stays with its own number when the order is swapped: row 4, column 9 with
    // offsets of 1 give 5 then 10, or 10 then 5.
    int first = s.columnFirst ? column + s.offset[1] : row + s.offset[0];
    int second = s.columnFirst ? row + s.offset[0] : column + s.offset[1];
    int n = putSequence(out, s.before);
    n += putNumber(out + n, first);
    n += putSequence(out + n, s.between);
    n += putNumber(out + n, second);
    n += putSequence(out + n, s.after);
    return n;
}

}  // namespace screenEncoding
