// Reading UTF-8, one character at a time: the same step for the program's
// texts, turned into CP437 at compile time, and for the companion's files,
// read at run time.
#pragma once
#include <cstddef>

namespace utf8 {

// What a broken sequence reads as: no code point is this large.
inline constexpr char32_t broken = 0xFFFFFFFF;

// The character of well-formed UTF-8 (no overlong form, no surrogate,
// nothing beyond U+10FFFF) that begins at bytes[at], at moved behind it.
// At a broken sequence (a byte that begins none, a missing or wrong
// continuation byte) it is broken, and at moves on by one byte only: what
// follows the lead byte may be a character of its own.
constexpr char32_t decode(const char* bytes, std::size_t size, std::size_t& at) {
    auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(at);
    char32_t c;
    int more;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        more = 0;
        least = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        more = 1;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        more = 2;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        more = 3;
        least = 0x10000;
    } else {
        ++at;
        return broken;
    }
    std::size_t next = at + 1;
    for (int k = 0; k < more; ++k, ++next) {
        if (next >= size || (byte(next) & 0xC0) != 0x80) {
            ++at;
            return broken;
        }
        c = (c << 6) | (byte(next) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return broken;
    }
    at = next;
    return c;
}

}  // namespace utf8
