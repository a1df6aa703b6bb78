// The PC scan codes of keys with modifiers, and of the escape sequences
// terminals send for keys; the key events in the bytes a keyboard sends,
// decoded with the key strings of the terminal's description first. A PC
// delivers each key without a character as 0 followed by its scan code.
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

// The key strings of a terminal description, each with the key event it
// stands for (as backend::nextKey returns them; -1 for a key the program
// takes no notice of). Filled once when the program takes the terminal
// over; fixed room, as everything the program keeps.
struct DescribedKey {
    char bytes[15];
    unsigned char length;
    short event;
};
struct KeyTable {
    DescribedKey keys[400];
    int count = 0;
    // The bytes a key string begins with: any other byte (a letter, a
    // blank) is no described key, and the table is not looked through.
    bool beginsKey[256] = {};
};

// Fills table from the description: string(name) gives the key string of
// a capability (kcuu1, kf5, kLFT5 ...) or nullptr. The key strings named
// in otherNames (nullptr at the end; names not beginning with "k" are
// passed over) are keys the program ignores, which still take their bytes.
void describeKeys(KeyTable& table, const char* (*string)(const char* name), const char* const* otherNames);

// decodeKey: the event of the key at the start of bytes, -1 for bytes that
// name no key the program knows, or incomplete when bytes end inside a key
// that more bytes may complete (an escape sequence, a UTF-8 character).
// With final set, nothing more is waited for: a lone ESC is the Esc key.
// used is set to the number of bytes taken.
constexpr int incomplete = -2;
int decodeKey(const KeyTable& table, const unsigned char* bytes, int length, bool final, int& used);

}  // namespace keySequences
