// ShortString[N]: a length byte followed by N CP437 character bytes, the
// same layout in memory and in file records. Bytes behind the length carry
// no meaning and are kept as they stand, so a record read and written again
// keeps every byte.
#pragma once
#include <cstdint>
#include <cstring>

#include "ground/cp437.h"

template <int N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    static constexpr int capacity = N;

    unsigned char length = 0;
    unsigned char chars[N] = {};

    // Assignment keeps the first N characters; longer texts are cut.
    void assign(Text t) {
        int n = t.length < N ? t.length : N;
        // The empty text may come without bytes (a null pointer).
        if (n > 0) std::memmove(chars, t.bytes, static_cast<std::size_t>(n));
        length = static_cast<unsigned char>(n);
    }
    // Copies another short string as text (a stored length above this
    // capacity gives N characters).
    template <int M>
    void assign(const ShortString<M>& other) {
        int n = other.length;
        if (n > M) n = M;
        assign(Text{other.chars, n});
    }

    Text text() const {
        int n = length <= N ? length : N;
        return Text{chars, n};
    }
    int size() const { return length <= N ? length : N; }
    unsigned char at(int i) const { return chars[i]; }  // 0-based
};

template <int N, int M>
bool operator==(const ShortString<N>& a, const ShortString<M>& b) {
    return a.size() == b.size() && std::memcmp(a.chars, b.chars, static_cast<std::size_t>(a.size())) == 0;
}
