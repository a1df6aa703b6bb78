// Conversions between numbers and text used by every screen, report and
// input field.
#pragma once
#include <cstdint>

#include "ground/cp437.h"
#include "ground/real48.h"
#include "ground/text_buffer.h"

// Long enough for any number the program writes, with its field width.
using NumberText = TextBuffer<300>;

// Decimal digits, "-" for negative values, blanks on the left up to width.
NumberText formatInteger(std::int32_t value, int width);
// Fixed-point form with the given decimals (0 to 11), rounded from the
// value's first 12 significant digits; blanks on the left up to width.
NumberText formatReal(const Real48& value, int width, int decimals);

// The same texts written at to, as much of them as fits into room
// characters; they return how many they wrote.
int writeInteger(unsigned char* to, int room, std::int32_t value, int width);
int writeReal(unsigned char* to, int room, const Real48& value, int width, int decimals);
// The same texts put behind the text of a buffer, as far as it holds them,
// for a line of several numbers.
template <int N>
void appendInteger(TextBuffer<N>& line, std::int32_t value, int width) {
    line.length += writeInteger(line.bytes + line.length, N - line.length, value, width);
}
template <int N>
void appendReal(TextBuffer<N>& line, const Real48& value, int width, int decimals) {
    line.length += writeReal(line.bytes + line.length, N - line.length, value, width, decimals);
}

struct ParsedInteger {
    std::int32_t value;
    int errorPosition;  // 0 on success, else the 1-based failing position
};
ParsedInteger parseInteger(Text text);

struct ReadNumber {
    Real48 value;
    bool ok;
};
// The number token of an input line: sign, digits, point, digits,
// exponent. Only the first 64 characters of a token count.
ReadNumber parseNumberToken(Text token);
// Reads one number from the keyboard: lines are read until one holds a
// token; the rest of that line is dropped (console/number_entry.cpp).
ReadNumber readNumber();
