// The number token of typed amounts: accepted tokens have the documented
// form and give the six-byte value nearest to their decimal value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "ground/number_text.h"
#include "ground/real48.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 80) return 0;
    ReadNumber read = parseNumberToken(Text{data, static_cast<int>(size)});
    std::string token(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    static const std::regex form("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]*)([eE][+-]?[0-9]+)?");
    bool wellFormed = std::regex_match(token, form);
    if (!wellFormed) {
        if (read.ok || !real48::isZero(read.value)) std::abort();
        return 0;
    }
    std::smatch m;
    std::regex_match(token, m, form);
    long double expected = std::strtold(token == "." || token == "+." || token == "-." ? "0" : token.c_str(), nullptr);
    long exponent = 0;
    if (m[2].matched) {
        std::string e = m[2].str().substr(1);
        bool negative = e[0] == '-';
        for (char c : e)
            if (c >= '0' && c <= '9' && exponent < 100000) exponent = exponent * 10 + (c - '0');
        if (negative) exponent = -exponent;
    }
    bool exponentInRange = exponent >= -63 && exponent <= 63;
    if (!exponentInRange) {
        if (read.ok) std::abort();
        return 0;
    }
    if (std::fabs(expected) > 1.7e38L) {
        if (read.ok) std::abort();
        return 0;
    }
    if (!read.ok) {
        // Only a value just below the six-byte maximum may round over it.
        if (std::fabs(expected) < 1.6e38L) std::abort();
        return 0;
    }
    long double got = real48::toLongDouble(read.value);
    if (std::fabs(expected) < 3e-39L) return 0;  // the edge of the range
    if (std::fabs(got - expected) > std::fabs(expected) * 1e-12L) std::abort();
    return 0;
}
