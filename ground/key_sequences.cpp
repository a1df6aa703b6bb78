/*
 * Turns keys with modifiers, and the escape sequences terminals send for them, into PC scan codes.
 * A sequence is split into numeric parameters and a final byte; the byte picks tildeKey or
 * letterKey, and the resulting key and modifier bits go through scanCode into one table. Alt with
 * a typed character takes a separate route through altScanCode. Throughout, -1 means that there is
 * no code, and no state is kept between calls.
 */
#include "ground/key_sequences.h"

namespace keySequences {

namespace {

struct Codes {
    short plain, shifted, controlled, alternate;
};

// Indexed by Key.
constexpr Codes codes[] = {
    {72, 72, 141, 152},   // up
    {80, 80, 145, 160},   // down
    {75, 75, 115, 155},   // left
    {77, 77, 116, 157},   // right
    {71, 71, 119, 151},   // home
    {79, 79, 117, 159},   // end
    {73, 73, 132, 153},   // page up
    {81, 81, 118, 161},   // page down
    {82, 82, 146, 162},   // insert
    {83, 83, 147, 163},   // delete
    {-1, 15, 148, -1},    // tab: plain Tab is the character 9
    {59, 84, 94, 104},    {60, 85, 95, 105},    {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},    {64, 89, 99, 109},    {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112},   {68, 93, 103, 113},   {133, 135, 137, 139}, {134, 136, 138, 140},
};

// The key a "~" sequence names by its first parameter.
int tildeKey(int number) {
    switch (number) {
        case 1: case 7: return home;
        case 2: return insert;
        case 3: return del;
        case 4: case 8: return end;
        case 5: return pageUp;
        case 6: return pageDown;
        // The numbers skip 16 and 22, so each run needs its own base: 15 gives f1 + 4 = f5, 17
        // gives f6, 24 gives f12. This relies on f1 to f12 being consecutive in Key.
        case 11: case 12: case 13: case 14: case 15: return f1 + (number - 11);
        case 17: case 18: case 19: case 20: case 21: return f6 + (number - 17);
        case 23: case 24: return f11 + (number - 23);
        default: return -1;
    }
}

// The key a final letter names (cursor keys, Home, End, F1-F4).
int letterKey(char c) {
    switch (c) {
        case 'A': return up;
        case 'B': return down;
        case 'C': return right;
        case 'D': return left;
        case 'H': return home;
        case 'F': return end;
        case 'P': case 'Q': case 'R': case 'S': return f1 + (c - 'P');
        default: return -1;
    }
}

}  // namespace

int scanCode(Key key, int modifiers) {
    const Codes& c = codes[key];
    // The first bit that matches decides, so Ctrl+Shift gives the Ctrl code. Bits other than these
    // three are ignored.
    if (modifiers & alt) return c.alternate;
    if (modifiers & control) return c.controlled;
    if (modifiers & shift) return c.shifted;
    return c.plain;
}

int altScanCode(int character) {
    static const char rows[][11] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int rowStart[] = {16, 30, 44};
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    // Codes run on along a keyboard row: 's' is at index 1 of the second row, so 30 + 1 = 31.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != '\0'; ++i)
            if (rows[r][i] == character) return rowStart[r] + i;
    if (character >= '1' && character <= '9') return 120 + (character - '1');
    switch (character) {
        case '0': return 129;
        case '-': return 130;
        case '=': return 131;
        case 8: case 127: return 14;
        case 13: case 10: return 28;
        case 27: return 1;
        default: return -1;
    }
}

int scanCodeOfSequence(const char* body, int length) {
    if (length < 2 || (body[0] != '[' && body[0] != 'O')) return -1;
    // Up to two numeric parameters separated by ";", then the final byte.
    int parameters[2] = {-1, -1};
    int count = 0;
    int i = 1;
    while (i < length - 1) {
        char c = body[i];
        if (c >= '0' && c <= '9') {
            // The first digit or ";" opens parameter 1. A parameter left empty stays -1, so "[;5D"
            // still reads as Ctrl-Left.
            if (count == 0) count = 1;
            if (count > 2) return -1;
            int& p = parameters[count - 1];
            p = (p < 0 ? 0 : p) * 10 + (c - '0');
            // Checked after each digit, so a long run of digits cannot overflow the int.
            if (p > 999) return -1;
        } else if (c == ';') {
            if (count == 0) count = 1;
            if (++count > 2) return -1;
        } else {
            return -1;
        }
        ++i;
    }
    char final = body[length - 1];
    // SS3 sequences carry at most the modifier ("O5P" in some terminals).
    if (body[0] == 'O') {
        if (count > 1) return -1;
        // In "O5P" the 5 moves to the modifier's place and the key number becomes 1, which the
        // letter branch accepts; the result is Ctrl-F1, 94.
        parameters[1] = parameters[0];
        parameters[0] = 1;
    }
    // A missing modifier (-1), 0 and 1 all mean none; 5 gives 4, the control bit.
    int modifiers = parameters[1] > 1 ? parameters[1] - 1 : 0;
    int key;
    if (final == '~') {
        if (body[0] != '[') return -1;
        key = tildeKey(parameters[0]);
    } else if (final == 'Z' && body[0] == '[' && count == 0) {
        key = tab;
        modifiers = shift;
    } else {
        // Before a letter the first parameter is only a placeholder: absent, 0 or 1 passes,
        // anything larger is refused.
        if (parameters[0] > 1) return -1;
        key = letterKey(final);
    }
    if (key < 0) return -1;
    return scanCode(static_cast<Key>(key), modifiers);
}

}  // namespace keySequences
