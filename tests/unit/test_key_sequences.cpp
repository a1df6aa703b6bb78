// The scan codes of keys with modifiers and of the escape sequences
// terminals send for them, and the keys decoded from what a keyboard
// sends, with the key strings of each terminal description the tests use.
#include <curses.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/backend.h"
#include "terminal/key_sequences.h"

// From terminfo's term.h, whose capability macros (tab, bell ...) meet the
// names here.
extern "C" {
struct term;
extern struct term* cur_term;
int setupterm(const char*, int, int*);
int del_curterm(struct term*);
extern const char* const strnames[];
}

namespace {

using namespace keySequences;

constexpr int extendedKey = backend::extendedKey;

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

TEST(KeySequences, AltGivesTheScanCodeOfThePcKeyAndNoneForOtherCharacters) {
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

const char* describedString(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// The table of the terminal type's description, as the program fills it.
KeyTable tableOf(const char* type) {
    KeyTable table;
    int status = 0;
    if (setupterm(type, 1, &status) != OK) {
        ADD_FAILURE() << "no description of " << type;
        return table;
    }
    describeKeys(table, describedString, strnames);
    del_curterm(cur_term);
    return table;
}

// Every key decoded from bytes, all at once.
std::vector<int> keysOf(const KeyTable& table, const std::string& bytes) {
    std::vector<int> keys;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    int left = static_cast<int>(bytes.size());
    while (left > 0) {
        int used = 0;
        int key = decodeKey(table, p, left, true, used);
        keys.push_back(key);
        if (used <= 0) break;
        p += used;
        left -= used;
    }
    return keys;
}

// What the terminal sends for each key the description names is the key
// curses would have reported, on every terminal type the tests use.
TEST(KeySequences, TheDescriptionsKeyStringsGiveTheirKeys) {
    struct Case {
        const char* capability;
        int event;
    } cases[] = {
        {"kcuu1", extendedKey | 72}, {"kcud1", extendedKey | 80},  {"kcub1", extendedKey | 75},
        {"kcuf1", extendedKey | 77}, {"khome", extendedKey | 71},  {"kend", extendedKey | 79},
        {"kpp", extendedKey | 73},   {"knp", extendedKey | 81},    {"kich1", extendedKey | 82},
        {"kdch1", extendedKey | 83}, {"kf1", extendedKey | 59},    {"kf5", extendedKey | 63},
        {"kf10", extendedKey | 68},  {"kf11", extendedKey | 133},  {"kf12", extendedKey | 134},
        {"kf13", extendedKey | 84},  {"kf29", extendedKey | 98},   {"kf49", extendedKey | 104},
        {"kcbt", extendedKey | 15},  {"kLFT5", extendedKey | 115}, {"kRIT5", extendedKey | 116},
        {"kUP3", extendedKey | 152}, {"kPRV5", extendedKey | 132}, {"kDC3", extendedKey | 163},
        {"kLFT", extendedKey | 75},  {"kri", extendedKey | 72},    {"kbs", 8},
        {"kent", 13},                {"ka1", -1},                  {"kb2", -1},
    };
    for (const char* type : {"xterm-256color", "screen-256color", "screen", "tmux-256color", "linux", "vt100"}) {
        KeyTable table = tableOf(type);
        ASSERT_GT(table.count, 0) << type;
        int status = 0;
        ASSERT_EQ(setupterm(type, 1, &status), OK);
        int checked = 0;
        for (const Case& c : cases) {
            const char* sequence = describedString(c.capability);
            if (!sequence || !*sequence) continue;
            ++checked;
            EXPECT_EQ(keysOf(table, sequence), std::vector<int>{c.event}) << type << " " << c.capability;
            // Cut anywhere, the key waits for the rest.
            for (std::size_t cut = 1; cut < std::strlen(sequence); ++cut) {
                int used = -1;
                EXPECT_EQ(decodeKey(table, reinterpret_cast<const unsigned char*>(sequence),
                                    static_cast<int>(cut), false, used),
                          incomplete)
                    << type << " " << c.capability << " cut at " << cut;
            }
        }
        del_curterm(cur_term);
        EXPECT_GE(checked, 8) << type;  // vt100 names the fewest keys
    }
}

// The sequences of keys the description does not name, typed text and the
// keys with a meaning of their own.
TEST(KeySequences, BytesFromTheKeyboardGiveKeyEvents) {
    KeyTable xterm = tableOf("xterm-256color");
    KeyTable none;
    struct Case {
        const char* what;
        const KeyTable& table;
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"text and umlauts", none, "a\xc3\xa4\xc3\x9f" "1", {'a', 132, 225, '1'}},
        {"a character without a CP437 code", none, "\xe2\x82\xac.", {-1, '.'}},
        {"a stray continuation byte", none, "\x80x", {-1, 'x'}},
        {"Enter as CR or LF, Backspace as DEL", none, "\r\n\x7f\b", {13, 13, 8, 8}},
        {"the break key", none, "x\x1c", {'x', backend::breakKey}},
        {"a lone Esc", none, "\x1b", {27}},
        {"Alt with letters and Enter", none, "\x1bq\x1bM\x1b\r", {extendedKey | 16, extendedKey | 50, extendedKey | 28}},
        {"Alt with a character without a scan code", none, "\x1b.\x1b\xc3\xa4x", {-1, -1, 'x'}},
        {"cursor keys in normal mode", xterm, "\x1b[A\x1b[1;5D", {extendedKey | 72, extendedKey | 115}},
        {"Shift-F5 and Shift-Tab", none, "\x1b[15;2~\x1b[Z", {extendedKey | 88, extendedKey | 15}},
        {"Alt with a described key", xterm, "\x1b\x1bOA\x1b\x1b[2~", {extendedKey | 152, extendedKey | 162}},
        {"an unknown sequence takes its bytes", none, "\x1b[200~x", {-1, 'x'}},
        {"a sequence cut off for good", none, "\x1b[1;5", {-1}},
        {"NUL", none, std::string(1, '\0') + "y", {-1, 'y'}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.table, c.bytes), c.keys) << c.what;
}

TEST(KeySequences, AKeyCutOffBetweenReadsWaitsForItsRest) {
    KeyTable none;
    int used = -1;
    for (const char* start : {"\x1b", "\x1b[", "\x1b[1;5", "\xc3", "\xe2\x82", "\x1bO"}) {
        EXPECT_EQ(decodeKey(none, reinterpret_cast<const unsigned char*>(start), static_cast<int>(std::strlen(start)),
                            false, used),
                  incomplete)
            << start;
        EXPECT_EQ(used, 0);
    }
}

}  // namespace
