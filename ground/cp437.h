// CP437, the character set of the screen, the data files and the printer.
// Program texts are written as UTF-8 in the source and turned into CP437
// bytes at compile time by cp437("..."); a character without a CP437 code
// is a compile error.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ground/utf8.h"

namespace codepage {

// Unicode code point of every CP437 code, as shown on the terminal.
// Codes 1-31 and 127 are the PC's pictograms; 0 shows as a blank.
inline constexpr char32_t table[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The line glyphs the program draws by code: the rules of the reports and
// the double-line frame of the screen.
constexpr unsigned char singleRule = 196;        // ─
constexpr unsigned char doubleRule = 205;        // ═, also the frame's rows
constexpr unsigned char frameVertical = 186;     // ║
constexpr unsigned char frameTopLeft = 201;      // ╔
constexpr unsigned char frameTopRight = 187;     // ╗
constexpr unsigned char frameBottomLeft = 200;   // ╚
constexpr unsigned char frameBottomRight = 188;  // ╝
constexpr unsigned char frameLeftJoint = 204;    // ╠
constexpr unsigned char frameRightJoint = 185;   // ╣

static_assert(table[singleRule] == U'─' && table[doubleRule] == U'═' && table[frameVertical] == U'║');
static_assert(table[frameTopLeft] == U'╔' && table[frameTopRight] == U'╗');
static_assert(table[frameBottomLeft] == U'╚' && table[frameBottomRight] == U'╝');
static_assert(table[frameLeftJoint] == U'╠' && table[frameRightJoint] == U'╣');

// The control codes that the console and the printer act on, and the keys
// that arrive as them.
constexpr unsigned char bellCharacter = 7;  // not "bell": terminfo has a macro of that name
constexpr unsigned char backspace = 8;
constexpr unsigned char lineFeed = 10;
constexpr unsigned char formFeed = 12;
constexpr unsigned char carriageReturn = 13;  // also the Enter key
constexpr unsigned char escape = 27;

// a-z become A-Z; every other code stays, umlauts included, as a PC
// keyboard's answer keys and typed letters are compared.
constexpr int upperCase(int code) { return code >= 'a' && code <= 'z' ? code - 32 : code; }

// The CP437 code of a Unicode code point, or -1 when it has none.
// Plain ASCII (including the control codes) maps to itself.
constexpr int codeOf(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int i = 128; i < 256; ++i)
        if (table[i] == c) return i;
    return -1;
}

// A program text in CP437, made at compile time from a UTF-8 literal.
template <std::size_t N>
struct Literal {
    unsigned char bytes[N] = {};
    int length = 0;
};

template <std::size_t N>
consteval Literal<N> fromUtf8(const char (&utf8)[N]) {
    Literal<N> out;
    // N counts the closing zero too.
    for (std::size_t i = 0; i + 1 < N;) {
        char32_t c = utf8::decode(utf8, N - 1, i);
        if (c == utf8::broken) throw "invalid UTF-8 in a program text";
        int code = codeOf(c);
        if (code < 0) throw "a program text holds a character without a CP437 code";
        out.bytes[out.length++] = static_cast<unsigned char>(code);
    }
    return out;
}

// Appends the UTF-8 form of one CP437 code to out; returns the new end.
char* appendUtf8(char* out, unsigned char code);

}  // namespace codepage

// A view of CP437 bytes: what the console and the printer write.
struct Text {
    const unsigned char* bytes;
    int length;
};

template <std::size_t N>
constexpr Text text(const codepage::Literal<N>& literal) {
    return Text{literal.bytes, literal.length};
}

// cp437("Für : ") is the CP437 text of the literal, built at compile time.
#define cp437(utf8) (::text(::codepage::Compiled<::codepage::fromUtf8(utf8)>::value))

namespace codepage {
template <auto L>
struct Compiled {
    static constexpr auto value = L;
};
}  // namespace codepage
