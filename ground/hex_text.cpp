#include "ground/hex_text.h"

namespace hexText {

namespace {

// Each character's value as a digit, and 0x10 for one that is none (an
// uppercase digit too): a table, so that reading the hex of a journal
// (some 330 digits a line) takes no branch per digit.
struct DigitValues {
    unsigned char of[256];
    constexpr DigitValues() : of() {
        for (int c = 0; c < 256; ++c)
            of[c] = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0x10;
    }
};
constexpr DigitValues digitValues;

}  // namespace

void write(const unsigned char* bytes, std::size_t size, char* out) {
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < size; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 0x0F];
    }
}

bool read(const char* text, std::size_t size, unsigned char* out) {
    // Every pair is read, the bytes behind a wrong digit too: what out then
    // holds is of no use to a caller, who hears false.
    unsigned none = 0;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned high = digitValues.of[static_cast<unsigned char>(text[2 * i])],
                 low = digitValues.of[static_cast<unsigned char>(text[2 * i + 1])];
        none |= high | low;
        out[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return (none & 0x10) == 0;
}

}  // namespace hexText
