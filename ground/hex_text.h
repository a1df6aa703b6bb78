// Bytes as hexadecimal text, two lowercase digits per byte.
#pragma once
#include <cstddef>

namespace hexText {

// Writes 2 * size digits to out, without a terminating 0.
void write(const unsigned char* bytes, std::size_t size, char* out);
// Reads exactly 2 * size digits. Only lowercase digits count, so that a
// text reads back only when it is what write wrote; false otherwise.
bool read(const char* text, std::size_t size, unsigned char* out);

}  // namespace hexText
