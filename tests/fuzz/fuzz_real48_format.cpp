// Six-byte reals from arbitrary bytes: they encode back to the same bytes,
// and formatReal writes the requested decimals and width with a value that
// is the stored value rounded.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ground/number_text.h"
#include "ground/real48.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    Real48 r;
    std::memcpy(r.bytes, data, 6);
    int width = data[6] % 30;
    int decimals = data[7] % 12;
    long double value = real48::toLongDouble(r);
    if (r.bytes[0] == 0) {
        if (value != 0 || !real48::isZero(r)) std::abort();
    } else {
        Real48 back = real48::fromLongDouble(value);
        if (std::memcmp(back.bytes, r.bytes, 6) != 0) std::abort();
    }
    NumberText text = formatReal(r, width, decimals);
    std::string s(reinterpret_cast<const char*>(text.bytes), static_cast<std::size_t>(text.length));
    if (static_cast<int>(s.size()) < width) std::abort();
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) std::abort();
    if (first > 0 && static_cast<int>(s.size()) != width) std::abort();  // padding only up to the width
    std::string body = s.substr(first);
    std::size_t point = body.find('.');
    if (decimals == 0 ? point != std::string::npos : (point == std::string::npos || body.size() - point - 1 != static_cast<std::size_t>(decimals)))
        std::abort();
    if (real48::isNegative(r) != (body[0] == '-')) std::abort();
    // The text is the value rounded to the decimals, from at most 11
    // significant digits: within half a unit of the last decimal, or of the
    // eleventh digit.
    long double shown = std::strtold(body.c_str(), nullptr);
    long double tolerance = 0.5L * std::pow(10.0L, -decimals) + std::fabs(value) * 1e-10L;
    if (std::fabs(shown - value) > tolerance * 1.000001L) std::abort();
    return 0;
}
