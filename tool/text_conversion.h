// Between the program's CP437 texts and the UTF-8 of the companion's files
// and messages, and six-byte reals as decimal text.
#pragma once
#include <string>
#include <string_view>

#include "ground/cp437.h"
#include "ground/real48.h"

namespace tool {

// CP437 bytes as UTF-8, each through the program's own table (the glyphs
// the screen shows, so code 0 becomes a blank and 1 to 31 pictograms).
std::string utf8Of(Text text);
std::string utf8Of(unsigned char code);

// UTF-8 as CP437 bytes. Every character must have a code of 32 or more:
// the editor takes no control characters (nor DEL), and a character without a code
// cannot be typed at all. On failure cause says why, in German.
bool cp437Of(std::string_view utf8, std::string& bytes, std::string& cause);

// UTF-8 as CP437 for what is only shown (a PDF page): also the pictograms
// of the codes below 32 count as glyphs, and a character without any code
// becomes "?".
std::string cp437Shown(std::string_view utf8);

// True when the bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// Windows-1252 (what a German spreadsheet saves as plain CSV; Latin-1 is
// the same in its printable part) as UTF-8. The five codes that have no
// character there become the control characters of their number, which
// no field takes.
std::string utf8OfWindows1252(std::string_view bytes);

// Whether the bytes begin with a byte-order mark of UTF-16 (FF FE
// little-endian, FE FF big-endian): what spreadsheets save as "Unicode
// text".
bool hasUtf16Mark(std::string_view bytes);

// UTF-16 behind its byte-order mark as UTF-8, the mark dropped and each
// surrogate pair one character. False for an odd number of bytes or a
// surrogate without its partner, with faultAt the offset of the first
// byte that does not fit (0 for the first of the file) and cause in
// German, naming the surrogate.
bool utf8OfUtf16(std::string_view bytes, std::string& utf8, std::size_t& faultAt, std::string& cause);

// A name or text echoed in a message, its control characters (a line
// break, an escape) written as \n, \r, \t or \xHH, so that no name can
// begin a message line of its own or move the cursor.
std::string shownText(std::string_view text);

inline Text textOf(const std::string& bytes) {
    return Text{reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())};
}

// A count with its noun: "1 Reisetag", "3 Reisetage" (one and many given).
std::string countText(long long count, const char* one, const char* many);

// A six-byte real as formatReal writes it without width, with decimalMark
// in place of the point.
std::string decimalText(const Real48& value, int decimals, char decimalMark = '.');
// The same with the most decimals formatReal gives and no trailing zeros:
// the stored value to about 12 significant digits.
std::string fullDecimalText(const Real48& value);

}  // namespace tool
