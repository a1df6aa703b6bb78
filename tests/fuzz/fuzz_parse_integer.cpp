// parseInteger against an independent reading of the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ground/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 40) return 0;
    Text text{data, static_cast<int>(size)};
    ParsedInteger parsed = parseInteger(text);
    if (parsed.errorPosition != 0) {
        if (parsed.value != 0 || parsed.errorPosition < 1 || parsed.errorPosition > static_cast<int>(size) + 1)
            std::abort();
        return 0;
    }
    // Accepted: blanks, an optional sign, then decimal digits or $ and hex
    // digits, and nothing else.
    std::size_t i = 0;
    while (i < size && data[i] == ' ') ++i;
    bool negative = false;
    if (i < size && (data[i] == '+' || data[i] == '-')) negative = data[i++] == '-';
    bool hex = i < size && data[i] == '$';
    if (hex) ++i;
    std::string digits(reinterpret_cast<const char*>(data + i), size - i);
    if (digits.empty()) std::abort();
    for (char c : digits)
        if (hex ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c))) std::abort();
    unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (hex ? magnitude > 0xFFFFFFFFull : magnitude > 2147483647ull) {
        // strtoull saturates on very long texts; only a long run of leading
        // zeros may make such a text acceptable.
        if (digits.find_first_not_of('0') != std::string::npos &&
            digits.size() - digits.find_first_not_of('0') <= (hex ? 8u : 10u))
            std::abort();
    }
    std::uint32_t expected = static_cast<std::uint32_t>(magnitude);
    if (negative) expected = 0u - expected;
    if (static_cast<std::uint32_t>(parsed.value) != expected) std::abort();
    // A decimal value written by formatInteger reads back as itself.
    NumberText written = formatInteger(parsed.value, 0);
    if (!hex && parseInteger(written).value != parsed.value && parsed.value != INT32_MIN) std::abort();
    return 0;
}
