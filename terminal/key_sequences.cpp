#include "terminal/key_sequences.h"

#include <cstdio>
#include <cstring>

#include "console/backend.h"
#include "ground/cp437.h"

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
    if (modifiers & alt) return c.alternate;
    if (modifiers & control) return c.controlled;
    if (modifiers & shift) return c.shifted;
    return c.plain;
}

int altScanCode(int character) {
    static const char rows[][11] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int rowStart[] = {16, 30, 44};
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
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
            if (count == 0) count = 1;
            if (count > 2) return -1;
            int& p = parameters[count - 1];
            p = (p < 0 ? 0 : p) * 10 + (c - '0');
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
        parameters[1] = parameters[0];
        parameters[0] = 1;
    }
    int modifiers = parameters[1] > 1 ? parameters[1] - 1 : 0;
    int key;
    if (final == '~') {
        if (body[0] != '[') return -1;
        key = tildeKey(parameters[0]);
    } else if (final == 'Z' && body[0] == '[' && count == 0) {
        key = tab;
        modifiers = shift;
    } else {
        if (parameters[0] > 1) return -1;
        key = letterKey(final);
    }
    if (key < 0) return -1;
    return scanCode(static_cast<Key>(key), modifiers);
}

}  // namespace keySequences

namespace keySequences {

namespace {

constexpr int extended(int scan) { return scan < 0 ? -1 : (backend::extendedKey | scan); }

void addKey(KeyTable& table, const char* sequence, int event) {
    if (!sequence) return;
    std::size_t length = std::strlen(sequence);
    if (length == 0 || length > sizeof table.keys[0].bytes) return;
    if (table.count >= static_cast<int>(sizeof table.keys / sizeof table.keys[0])) return;
    // The first key string of a sequence counts, as in the description's
    // own order.
    for (int i = 0; i < table.count; ++i)
        if (table.keys[i].length == length && std::memcmp(table.keys[i].bytes, sequence, length) == 0) return;
    DescribedKey& key = table.keys[table.count++];
    table.beginsKey[static_cast<unsigned char>(sequence[0])] = true;
    std::memcpy(key.bytes, sequence, length);
    key.length = static_cast<unsigned char>(length);
    key.event = static_cast<short>(event);
}

// The described key at the start of bytes: its index, or -1; pending is
// set when bytes are the start of a longer key string.
int describedKeyAt(const KeyTable& table, const unsigned char* bytes, int length, bool& pending) {
    int best = -1;
    pending = false;
    if (!table.beginsKey[bytes[0]]) return best;
    for (int i = 0; i < table.count; ++i) {
        const DescribedKey& key = table.keys[i];
        if (key.bytes[0] != static_cast<char>(bytes[0])) continue;
        if (key.length > length) {
            if (std::memcmp(key.bytes, bytes, static_cast<std::size_t>(length)) == 0) pending = true;
        } else if (std::memcmp(key.bytes, bytes, key.length) == 0 && (best < 0 || key.length > table.keys[best].length)) {
            best = i;
        }
    }
    return best;
}

// One UTF-8 character: its code point, or -1 for a byte that starts none;
// incomplete when the bytes end inside it.
long utf8At(const unsigned char* bytes, int length, int& used) {
    unsigned char b = bytes[0];
    int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    used = 1;
    if (more < 0) return -1;
    long c = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
        if (k >= length) return incomplete;
        if ((bytes[k] & 0xC0) != 0x80) return -1;
        c = (c << 6) | (bytes[k] & 0x3F);
    }
    used = 1 + more;
    return c;
}

// What a single character stands for: Enter and Backspace in their other
// forms, the break key Ctrl-\, and the CP437 code of the rest.
int characterEvent(long c) {
    if (c == codepage::lineFeed) return codepage::carriageReturn;
    if (c == 127) return codepage::backspace;  // DEL, what most terminals send for Backspace
    if (c == 28) return backend::breakKey;     // Ctrl-\, the terminal's quit key
    if (c <= 0) return -1;
    return codepage::codeOf(static_cast<char32_t>(c));
}

// After an ESC that starts no described key: Alt with a described key or
// a character, or a control sequence the description does not name.
int afterEscape(const KeyTable& table, const unsigned char* bytes, int length, bool final, int& used) {
    used = 1;
    if (length < 2) return final ? codepage::escape : incomplete;
    bool pending;
    int described = describedKeyAt(table, bytes + 1, length - 1, pending);
    if (pending && !final) return incomplete;
    if (described >= 0) {
        // Alt with a cursor or function key (ESC, then the key).
        used = 1 + table.keys[described].length;
        int event = table.keys[described].event;
        for (int k = up; k <= f12; ++k)
            if (event >= 0 && event == extended(scanCode(static_cast<Key>(k), 0)))
                return extended(scanCode(static_cast<Key>(k), alt));
        return -1;
    }
    unsigned char introducer = bytes[1];
    if (introducer != '[' && introducer != 'O') {
        int characterBytes;
        long c = utf8At(bytes + 1, length - 1, characterBytes);
        if (c == incomplete) {
            if (!final) return incomplete;
            used = length;
            return -1;
        }
        used = 1 + characterBytes;
        return c < 0 ? -1 : extended(altScanCode(static_cast<int>(c)));
    }
    // A control sequence: parameters and intermediates, then a final byte.
    // After "O" the next letter ends it, after "[" any final byte does; "O"
    // may carry a modifier digit first.
    for (int i = 2; i < length; ++i) {
        unsigned char c = bytes[i];
        bool last = c >= 0x40 && c <= 0x7E;
        if (last || (introducer == 'O' && !(c >= '0' && c <= '9'))) {
            used = i + 1;
            const char* body = reinterpret_cast<const char*>(bytes + 1);
            return extended(scanCodeOfSequence(body, i < 17 ? i : 16));
        }
    }
    if (!final) return incomplete;
    used = length;
    return -1;
}

}  // namespace

void describeKeys(KeyTable& table, const char* (*string)(const char* name), const char* const* otherNames) {
    table = KeyTable{};
    static const struct {
        const char* name;
        Key key;
    } plain[] = {
        {"kcuu1", up},     {"kcud1", down},  {"kcub1", left}, {"kcuf1", right}, {"khome", home},
        {"kend", end},     {"kpp", pageUp},  {"knp", pageDown}, {"kich1", insert}, {"kdch1", del},
        // Shift with these gives the plain key's code.
        {"kLFT", left},    {"kRIT", right},  {"kHOM", home},  {"kEND", end},     {"kPRV", pageUp},
        {"kNXT", pageDown}, {"kIC", insert}, {"kDC", del},
    };
    for (const auto& k : plain) addKey(table, string(k.name), extended(scanCode(k.key, 0)));
    addKey(table, string("kri"), extended(scanCode(up, shift)));
    addKey(table, string("kind"), extended(scanCode(down, shift)));
    addKey(table, string("kcbt"), extended(scanCode(tab, shift)));
    addKey(table, string("kent"), codepage::carriageReturn);
    addKey(table, string("kbs"), codepage::backspace);
    // Function keys beyond F12 are F1-F12 with modifiers, as xterm counts
    // them: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl-Shift, 49-60 Alt.
    static const int modifiers[] = {0, shift, control, control | shift, alt, alt | shift};
    for (int n = 0; n < 63; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "kf%d", n + 1);
        addKey(table, string(name), extended(scanCode(static_cast<Key>(f1 + n % 12), modifiers[n / 12])));
    }
    // Keys with modifiers that the description names itself (kLFT5 is
    // Ctrl-Left): the key, then xterm's modifier parameter.
    static const struct {
        const char* name;
        Key key;
    } modified[] = {
        {"kUP", up}, {"kDN", down}, {"kLFT", left}, {"kRIT", right}, {"kHOM", home},
        {"kEND", end}, {"kPRV", pageUp}, {"kNXT", pageDown}, {"kIC", insert}, {"kDC", del},
    };
    for (const auto& k : modified)
        for (int digit = 2; digit <= 8; ++digit) {
            char name[8];
            std::snprintf(name, sizeof name, "%s%d", k.name, digit);
            addKey(table, string(name), extended(scanCode(k.key, digit - 1)));
        }
    for (const char* const* name = otherNames; name && *name; ++name)
        if ((*name)[0] == 'k') addKey(table, string(*name), -1);
}

int decodeKey(const KeyTable& table, const unsigned char* bytes, int length, bool final, int& used) {
    used = 0;
    if (length <= 0) return incomplete;
    bool pending;
    int described = describedKeyAt(table, bytes, length, pending);
    if (pending && !final) {
        used = 0;
        return incomplete;
    }
    if (described >= 0) {
        used = table.keys[described].length;
        return table.keys[described].event;
    }
    if (bytes[0] == codepage::escape) {
        int event = afterEscape(table, bytes, length, final, used);
        if (event == incomplete) used = 0;
        return event;
    }
    long c = utf8At(bytes, length, used);
    if (c == incomplete) {
        if (!final) {
            used = 0;
            return incomplete;
        }
        used = length;
        return -1;
    }
    return c < 0 ? -1 : characterEvent(c);
}

}  // namespace keySequences
