// The scan codes of keys with modifiers and of the escape sequences
// terminals send for them.
#include <gtest/gtest.h>

#include <cstring>

#include "ground/key_sequences.h"

namespace {

using namespace keySequences;

TEST(KeySequences, EscapeSequencesGiveThePcScanCodes) {
    struct Case {
        const char* body;
        int scan;
    } cases[] = {
        {"[A", 72},      {"OA", 72},      {"[1;2A", 72},   {"[1;5D", 115},  {"[1;5C", 116},  {"[1;3A", 152},
        {"[1;5H", 119},  {"[1;5F", 117},  {"[5;5~", 132},  {"[6;5~", 118},  {"[2;5~", 146},  {"[3;3~", 163},
        {"OP", 59},      {"OS", 62},      {"[1;2P", 84},   {"[1;5Q", 95},   {"[1;3S", 107},  {"O5P", 94},
        {"[15~", 63},    {"[15;2~", 88},  {"[21;5~", 103}, {"[23~", 133},   {"[24;2~", 136}, {"[23;5~", 137},
        {"[24;3~", 140}, {"[Z", 15},      {"[1;6D", 115},  {"[1;7A", 152},
        // Sequences that name no key a PC has, or are malformed.
        {"[", -1},       {"[9~", -1},     {"[1;5X", -1},   {"[2;5;1~", -1}, {"[200~", -1},   {"[3Z", -1},
        {"Ox", -1},      {"X5", -1},      {"[1;3Tab", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanCodeOfSequence(c.body, static_cast<int>(std::strlen(c.body))), c.scan) << c.body;
}

TEST(KeySequences, AltWithCharacters) {
    struct Case {
        int character, scan;
    } cases[] = {{'q', 16}, {'P', 25}, {'a', 30}, {'l', 38}, {'z', 44}, {'m', 50}, {'1', 120}, {'9', 128},
                 {'0', 129}, {'-', 130}, {'=', 131}, {127, 14}, {8, 14}, {13, 28}, {27, 1}, {'.', -1}, {0xE4, -1}};
    for (const Case& c : cases) EXPECT_EQ(altScanCode(c.character), c.scan) << c.character;
}

TEST(KeySequences, ShiftWithCursorKeysGivesThePlainCode) {
    for (Key k : {up, down, left, right, home, end, pageUp, pageDown, insert, del})
        EXPECT_EQ(scanCode(k, shift), scanCode(k, 0)) << k;
    EXPECT_EQ(scanCode(f12, 0), 134);
    EXPECT_EQ(scanCode(f11, shift), 135);
    EXPECT_EQ(scanCode(tab, control), 148);
    EXPECT_EQ(scanCode(tab, alt), -1);
}

}  // namespace
