// A text of fixed capacity built at run time (number text, typed lines).
#pragma once
#include "ground/cp437.h"

template <int N>
struct TextBuffer {
    unsigned char bytes[N] = {};
    int length = 0;

    void append(unsigned char c) {
        if (length < N) bytes[length++] = c;
    }
    void append(Text t) {
        for (int i = 0; i < t.length; ++i) append(t.bytes[i]);
    }
    Text text() const { return Text{bytes, length}; }
    operator Text() const { return text(); }
};
