// The bytes of the description's sequences with their numbers put in, and
// what they come to before they are written: the cursor moves, the colour
// changes and the encoder's repeats and erases all go out through these,
// and weigh one against another by these lengths.
#pragma once
#include <cstring>

#include "terminal/terminal_capabilities.h"

namespace screenEncoding {

// The length of a way there is not: longer than any sequence.
constexpr int never = 1 << 20;

inline int putSequence(char* out, const terminalCapabilities::Sequence& s) {
    // Most sequences are short: they go as one copy of eight bytes, of
    // which their length count.
    constexpr std::size_t shortSequence = 8;
    if (s.length <= static_cast<int>(shortSequence)) std::memcpy(out, s.bytes, shortSequence);
    else std::memcpy(out, s.bytes, static_cast<std::size_t>(s.length));
    return s.length;
}

// The decimal digits of n into out; their count.
int putNumber(char* out, int n);

// A sequence with its one number.
int putOneNumber(char* out, const terminalCapabilities::NumberedSequence& s, int number);

inline int digitCount(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }
inline int numberLength(int n) { return n < 0 ? 1 + digitCount(-n) : digitCount(n); }

// The length of what putOneNumber writes.
inline int oneNumberLength(const terminalCapabilities::NumberedSequence& s, int number) {
    return s.before.length + numberLength(number + s.offset[0]) + s.after.length;
}

}  // namespace screenEncoding
