#include "ground/hex_text.h"

namespace hexText {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

void write(const unsigned char* bytes, std::size_t size, char* out) {
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < size; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 0x0F];
    }
}

bool read(const char* text, std::size_t size, unsigned char* out) {
    for (std::size_t i = 0; i < size; ++i) {
        int high = digitValue(text[2 * i]), low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

}  // namespace hexText
