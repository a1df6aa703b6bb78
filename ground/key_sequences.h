// The PC scan codes of keys with modifiers, and of the escape sequences
// terminals send for keys that curses does not decode itself. A PC
// delivers each such key as 0 followed by its scan code.
#pragma once

namespace keySequences {

// The keys that carry a modifier; f1 + n is function key n + 1.
enum Key {
    up, down, left, right, home, end, pageUp, pageDown, insert, del, tab,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

// Modifier bits, as xterm counts them in its parameter (parameter - 1).
constexpr int shift = 1, alt = 2, control = 4;

// The scan code of key with the modifiers, or -1 when a PC has none.
// Alt wins over Ctrl and Ctrl over Shift; Shift with a cursor key, Home,
// End, PgUp, PgDn, Ins or Del gives the plain key's code.
int scanCode(Key key, int modifiers);

// The scan code of Alt with a typed character (letters, digits, minus,
// equals, Backspace 8 or 127, Enter 13 or 10, Esc 27), or -1.
int altScanCode(int character);

// The scan code of an escape sequence, given without its ESC: "[1;5D"
// (Ctrl-Left), "[15;2~" (Shift-F5), "OQ" (F2), "[Z" (Shift-Tab); -1 for a
// sequence that names no key a PC has.
int scanCodeOfSequence(const char* body, int length);

}  // namespace keySequences
