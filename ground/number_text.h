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
// token; the rest of that line is dropped (ground/number_entry.cpp).
ReadNumber readNumber();
