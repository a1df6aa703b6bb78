// Number text: integer and fixed-point formatting, integer parsing and the
// number token of typed amounts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ground/number_text.h"

namespace {

std::string str(Text t) { return std::string(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length)); }
Text txt(const std::string& s) { return Text{reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size())}; }
Real48 real(long double v) { return real48::fromLongDouble(v); }

TEST(ParseInteger, SignedDecimalAndDollarHexAreReadAndTheFirstWrongCharacterIsNamed) {
    struct Case {
        const char* text;
        int value;
        int errorPosition;
    } cases[] = {
        {"12", 12, 0},   {" 12", 12, 0},       {"-5", -5, 0},        {"+7", 7, 0},
        {"$1F", 31, 0},  {"$ff", 255, 0},      {"12 ", 0, 3},        {"1.5", 0, 2},
        {"", 0, 1},      {"   ", 0, 4},        {"+", 0, 2},          {"2147483648", 0, 10},
        {"2147483647", 2147483647, 0},         {"65537", 65537, 0},  {"$", 0, 2},
        {"$FFFFFFFF", -1, 0},                  {"$123456789", 0, 10}, {"12a", 0, 3},
        {"- 5", 0, 2},   {"0", 0, 0},
    };
    for (const Case& c : cases) {
        ParsedInteger p = parseInteger(txt(c.text));
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(p.errorPosition, c.errorPosition) << '"' << c.text << '"';
    }
}

TEST(FormatInteger, RightAlignsAndNeverCuts) {
    EXPECT_EQ(str(formatInteger(5, 4)), "   5");
    EXPECT_EQ(str(formatInteger(-12, 2)), "-12");
    EXPECT_EQ(str(formatInteger(0, 0)), "0");
    EXPECT_EQ(str(formatInteger(-2147483647 - 1, 0)), "-2147483648");
    EXPECT_EQ(str(formatInteger(65535, 9)), "    65535");
}

// A line of fixed capacity keeps what it has room for: the blanks before
// a number first, then its digits; nothing for a negative count.
TEST(TextBuffer, ALineKeepsWhatItHasRoomFor) {
    TextBuffer<6> line;
    line.append(txt("abc"));
    appendInteger(line, -42, 5);
    EXPECT_EQ(str(line), "abc  -");
    appendInteger(line, 7, 3);
    line.append(txt("x"));
    line.appendRepeated(' ', 2);
    EXPECT_EQ(str(line), "abc  -");

    TextBuffer<6> room;
    room.appendRepeated(' ', -3);
    room.append(txt(""));
    EXPECT_EQ(room.length, 0);
    room.appendRepeated('=', 4);
    room.append(txt("xyz"));
    EXPECT_EQ(str(room), "====xy");

    TextBuffer<6> number;
    appendReal(number, real(12.5L), 8, 1);
    EXPECT_EQ(str(number), "    12");
}

TEST(FormatReal, RoundsFromTwelveDigitsIntoItsField) {
    struct Case {
        long double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.42L, 6, 2, "  0.42"},       {0, 0, 2, "0.00"},          {0.125L, 0, 2, "0.13"},
        {1234.5L, 8, 2, " 1234.50"},   {123456.78L, 8, 2, "123456.78"}, {-0.001L, 0, 2, "-0.00"},
        {7.5L, 5, 1, "  7.5"},         {0.005L, 0, 2, "0.01"},     {9.999L, 0, 2, "10.00"},
        {0.3L, 0, 2, "0.30"},          {1250, 8, 2, " 1250.00"},   {1.0L, 5, 1, "  1.0"},
        {-3, 0, 0, "-3"},              {24.98L, 6, 2, " 24.98"},   {99.96L, 0, 1, "100.0"}, {99.95L, 0, 1, "99.9"},
        {123456789012345.0L, 0, 2, "123456789010000.00"},
        {0.0004L, 0, 2, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(formatReal(real(c.value), c.width, c.decimals)), c.text) << static_cast<double>(c.value);
}

// Values whose whole part or ten times whose fraction fills 64 bits, and
// those just beyond, where the digits are worked out the long way.
TEST(FormatReal, ValuesAtTheEdgesOfSixtyFourBitsGetEveryDigitRight) {
    struct Case {
        Real48 value;
        int decimals;
        const char* text;
    } cases[] = {
        {{{192, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}, 2, "18446744074000000000.00"},  // 2^64 - 2^24
        {{{193, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}, 2, "36893488147000000000.00"},
        {{{108, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 11, "-0.00000095367"},  // -(2^-20 - 2^-60)
        {{{107, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 11, "-0.00000047684"},
        {{{108, 0x01, 0x00, 0x00, 0x00, 0x00}}, 11, "0.00000047684"},  // 2^-21 + 2^-60
        {{{107, 0x01, 0x00, 0x00, 0x00, 0x00}}, 11, "0.00000023842"},
        {real(0.1L), 11, "0.10000000000"},
        {real(999999999999.5L), 1, "1000000000000.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(str(formatReal(c.value, 0, c.decimals)), c.text) << c.text;
}

TEST(FormatReal, ZeroExponentMeansZeroWhateverTheOtherBytes) {
    Real48 r{{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}};
    EXPECT_EQ(str(formatReal(r, 6, 2)), "  0.00");
}

TEST(NumberToken, PointAndExponentFormsAreTakenWithinRangeAndAllElseIsRefused) {
    struct Case {
        const char* token;
        bool ok;
        long double value;
    } cases[] = {
        {"0.42", true, 0.42L}, {"7", true, 7},     {"-3", true, -3},    {".5", true, 0.5L},
        {"5.", true, 5},       {"1e2", true, 100}, {"2.5E-1", true, 0.25L}, {"+1", true, 1},
        {"0,42", false, 0},    {"DM", false, 0},   {"1e", false, 0},    {"e5", false, 0},
        {"1e64", false, 0},    {"1e63", false, 0}, {"1.2.3", false, 0}, {"-", false, 0},
        {"1e-63", true, 1e-63L}, {"1e38", true, 1e38L}, {"2e38", false, 0},
    };
    for (const Case& c : cases) {
        ReadNumber r = parseNumberToken(txt(c.token));
        EXPECT_EQ(r.ok, c.ok) << c.token;
        if (r.ok) {
            EXPECT_EQ(std::memcmp(r.value.bytes, real(c.value).bytes, 6), 0) << c.token;
        } else {
            EXPECT_TRUE(real48::isZero(r.value)) << c.token;
        }
    }
}

TEST(NumberToken, OnlyTheFirst64CharactersCount) {
    std::string token = "0.5" + std::string(61, '0') + "x";  // the x is the 65th character
    ReadNumber r = parseNumberToken(txt(token));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(std::memcmp(r.value.bytes, real(0.5L).bytes, 6), 0);
    std::string longZeros = "0." + std::string(61, '0') + "1" + "junk";
    EXPECT_TRUE(parseNumberToken(txt(longZeros)).ok);
}

}  // namespace
