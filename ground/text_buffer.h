// A text of fixed capacity built at run time (number text, typed lines).
#pragma once
#include <cstring>

#include "ground/cp437.h"

template <int N>
struct TextBuffer {
    unsigned char bytes[N] = {};
    int length = 0;

    void append(unsigned char c) {
        if (length < N) bytes[length++] = c;
    }
    // As much of t as there is room for, in one copy (a line is built of
    // a few texts and runs of blanks, again for every line shown).
    void append(Text t) {
        int n = fitting(t.length);
        if (n <= 0) return;
        std::memmove(bytes + length, t.bytes, static_cast<std::size_t>(n));
        length += n;
    }
    // count times c, as many as there is room for.
    void appendRepeated(unsigned char c, int count) {
        int n = fitting(count);
        if (n <= 0) return;
        std::memset(bytes + length, c, static_cast<std::size_t>(n));
        length += n;
    }
    Text text() const { return Text{bytes, length}; }
    // Of count bytes, those there is room for.
    int fitting(int count) const { return count < N - length ? count : N - length; }
    operator Text() const { return text(); }
};
