// The six-byte real of memory and the data files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "ground/real48.h"
#include "ground/runtime_error.h"

namespace {

using Bytes = std::array<unsigned char, 6>;

Bytes bytesOf(const Real48& r) {
    Bytes b;
    std::memcpy(b.data(), r.bytes, 6);
    return b;
}

TEST(Real48, EachValueIsStoredInItsSixBytesAndReadsBackToThem) {
    struct Case {
        long double value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0, 0, 0, 0, 0}},
        {1, {0x81, 0, 0, 0, 0, 0}},
        {3, {0x82, 0, 0, 0, 0, 0x40}},
        {35, {0x86, 0, 0, 0, 0, 0x0C}},
        {46, {0x86, 0, 0, 0, 0, 0x38}},
        {0.42L, {0x7F, 0xA4, 0x70, 0x3D, 0x0A, 0x57}},
        {0.3L, {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {0.8L, {0x80, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {0.5L, {0x80, 0, 0, 0, 0, 0}},
        {-1, {0x81, 0, 0, 0, 0, 0x80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesOf(real48::fromLongDouble(c.value)), c.bytes) << static_cast<double>(c.value);
        Real48 stored{{c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], c.bytes[4], c.bytes[5]}};
        EXPECT_EQ(bytesOf(real48::fromLongDouble(real48::toLongDouble(stored))), c.bytes);
    }
    // The nearest six-byte value to 0.42 reads back a little above it.
    EXPECT_NEAR(static_cast<double>(real48::toLongDouble(real48::fromLongDouble(0.42L))), 0.42000000000007, 1e-14);
}

TEST(Real48, ArithmeticIsNarrowedToSixBytes) {
    Real48 a = real48::fromLongDouble(0.3L);
    Real48 product = real48::multiply(real48::fromInteger(2), a);
    EXPECT_EQ(real48::toLongDouble(product), 2 * real48::toLongDouble(a));
    Real48 sum = real48::add(real48::fromInteger(1), real48::fromLongDouble(1e-20L));
    EXPECT_EQ(bytesOf(sum), bytesOf(real48::fromInteger(1)));
    EXPECT_EQ(real48::compare(real48::fromInteger(5), real48::fromLongDouble(4.99L)), 1);
    EXPECT_EQ(real48::compare(real48::fromInteger(5), real48::fromInteger(5)), 0);
    EXPECT_TRUE(real48::isZero(real48::fromLongDouble(1e-40L)));  // below the range: zero
}

TEST(Real48, ResultBeyondTheRangeIsARuntimeError) {
    Real48 big = real48::fromLongDouble(1e38L);
    try {
        real48::multiply(big, real48::fromInteger(10));
        FAIL() << "no overflow reported";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 205);
        EXPECT_STREQ(e.message, "Runtime error 205 at real arithmetic");
    }
}

}  // namespace
