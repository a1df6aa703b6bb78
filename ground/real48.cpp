/*
 * Widens six stored bytes to long double and narrows results back, with arithmetic and comparison
 * built on those two steps. Narrowing runs through tryFromLongDouble, which settles rounding,
 * underflow and overflow; fromLongDouble turns its refusal into a runtime error. The functions
 * share no state, so they can be called in any order.
 */
#include "ground/real48.h"

#include <cmath>

#include "ground/runtime_error.h"

namespace real48 {

namespace {
constexpr std::uint64_t fractionBits = 39;
constexpr std::uint64_t hidden = std::uint64_t{1} << fractionBits;
}  // namespace

bool isZero(const Real48& r) { return r.bytes[0] == 0; }
bool isNegative(const Real48& r) { return r.bytes[0] != 0 && (r.bytes[5] & 0x80) != 0; }

BinaryParts binaryParts(const Real48& r) {
    // The other five bytes are ignored when the exponent byte is 0. As an example, 10 is 1.25 *
    // 2^3: byte 0 is 132, byte 5 is 0x20, and the exponent returned is -36.
    if (r.bytes[0] == 0) return {0, 0};
    std::uint64_t f = 0;
    for (int i = 5; i >= 1; --i) f = (f << 8) | r.bytes[i];
    f &= hidden - 1;  // without the sign bit
    // 1.f scaled by 2^39, so the exponent is the byte's less the bias and 39.
    return {hidden | f, r.bytes[0] - 129 - static_cast<int>(fractionBits)};
}

long double toLongDouble(const Real48& r) {
    if (isZero(r)) return 0.0L;
    BinaryParts parts = binaryParts(r);
    long double v = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
    return isNegative(r) ? -v : v;
}

bool tryFromLongDouble(long double v, Real48& out) {
    out = Real48{};
    // NaN is refused like an overflow; either zero gives six zero bytes, so a minus sign is lost.
    if (v == 0.0L || std::isnan(v)) return !std::isnan(v);
    if (std::isinf(v)) return false;
    bool negative = v < 0;
    int e2 = 0;
    long double m = std::frexp(negative ? -v : v, &e2);  // m in [0.5, 1)
    // value = (2m) * 2^(e2-1); 2m in [1, 2) carries the hidden bit.
    long double scaled = std::ldexp(m * 2.0L - 1.0L, static_cast<int>(fractionBits));
    std::uint64_t f = static_cast<std::uint64_t>(std::nearbyint(scaled));
    int exponent = e2 - 1 + 129;
    // Rounding can carry out of the fraction: 2 - 2^-41 scales to 2^39 - 0.25, rounds to 2^39 and
    // is stored as 2.0. The range checks must follow, since this step can lift 255 to 256.
    if (f == hidden) {
        f = 0;
        ++exponent;
    }
    if (exponent > 255) return false;
    if (exponent < 1) return true;  // below the smallest six-byte value: zero
    out.bytes[0] = static_cast<unsigned char>(exponent);
    for (int i = 1; i <= 5; ++i) {
        out.bytes[i] = static_cast<unsigned char>(f & 0xFF);
        f >>= 8;
    }
    // The fraction is below 2^39, so this bit is still clear.
    if (negative) out.bytes[5] |= 0x80;
    return true;
}

Real48 fromLongDouble(long double v) {
    Real48 r;
    if (!tryFromLongDouble(v, r)) runtimeError(errorNumber::floatingPointOverflow, "real arithmetic");
    return r;
}

Real48 fromInteger(std::int32_t v) { return fromLongDouble(static_cast<long double>(v)); }

Real48 add(const Real48& a, const Real48& b) {
    return fromLongDouble(toLongDouble(a) + toLongDouble(b));
}

Real48 multiply(const Real48& a, const Real48& b) {
    return fromLongDouble(toLongDouble(a) * toLongDouble(b));
}

int compare(const Real48& a, const Real48& b) {
    long double x = toLongDouble(a), y = toLongDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace real48
