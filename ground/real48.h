// Real48: the six-byte real number of memory and both data files.
// Byte 0 is the exponent (bias 129, 0 means zero); bytes 1-5 hold the
// 39-bit fraction, least significant byte first, and bit 7 of byte 5 is
// the sign. Every calculation is done in long double (64-bit mantissa) and
// its result narrowed to the nearest six-byte value, so each stored value
// is exactly what the six bytes say.
#pragma once
#include <cstdint>

struct Real48 {
    unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
};

namespace real48 {

// The magnitude as the six bytes hold it: significand * 2^exponent, the
// significand of 40 bits with the hidden leading one; zero gives 0 and 0.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};
BinaryParts binaryParts(const Real48& r);

// The exact value of the six bytes.
long double toLongDouble(const Real48& r);
// The six-byte value nearest to v (ties to even). A magnitude too large
// for six bytes ends the program with the floating-point overflow error;
// one too small becomes zero.
Real48 fromLongDouble(long double v);
// As fromLongDouble, but reports overflow instead of ending the program.
bool tryFromLongDouble(long double v, Real48& out);

Real48 fromInteger(std::int32_t v);
Real48 add(const Real48& a, const Real48& b);
Real48 multiply(const Real48& a, const Real48& b);
// -1, 0 or 1.
int compare(const Real48& a, const Real48& b);

bool isZero(const Real48& r);
bool isNegative(const Real48& r);

}  // namespace real48
