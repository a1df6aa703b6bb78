// The choice of colour sequences for terminals of 16, 8 and no colours.
#include <gtest/gtest.h>

#include "terminal/terminal_capabilities.h"

namespace terminalCapabilities {

void PrintTo(const ColourChange& c, std::ostream* os) {
    *os << "{normal " << c.normal << ", bold " << c.bold << ", reverse " << c.reverse << ", fg " << c.foreground
        << ", bg " << c.background << "}";
}

}  // namespace terminalCapabilities

namespace {

using namespace terminalCapabilities;

constexpr int yellowOnBlue = 14 | 1 << 4, blackOnGrey = 0 | 7 << 4, redOnCyan = 4 | 3 << 4,
              whiteOnRed = 15 | 4 << 4, brownOnBlue = 6 | 1 << 4;

TEST(TerminalCapabilities, AColourChangeSetsOnlyWhatDiffersAsTheTerminalCanShowIt) {
    Capabilities sixteen, eight, none;
    sixteen.colourCount = 16;
    sixteen.brightColours = true;
    eight.colourCount = 8;
    struct Case {
        const char* what;
        const Capabilities& terminal;
        int shown, wanted;
        ColourChange change;
    } cases[] = {
        {"16: unknown state sets both", sixteen, -1, yellowOnBlue, {false, false, false, 11, 4}},
        {"16: only the background changes", sixteen, yellowOnBlue, 14 | 4 << 4, {false, false, false, -1, 1}},
        {"16: nothing changes", sixteen, redOnCyan, redOnCyan, {}},
        {"8: a bright foreground is bold", eight, -1, yellowOnBlue, {true, true, false, 3, 4}},
        {"8: bright to dark goes back to normal", eight, yellowOnBlue, redOnCyan, {true, false, false, 1, 6}},
        {"8: dark to dark changes colours only", eight, redOnCyan, blackOnGrey, {false, false, false, 0, 7}},
        {"8: bright to bright keeps bold", eight, yellowOnBlue, whiteOnRed, {false, false, false, 7, 1}},
        {"8: bold brown is yellow's base", eight, brownOnBlue, yellowOnBlue, {true, true, false, 3, 4}},
        {"none: input areas in reverse", none, -1, blackOnGrey, {true, false, true, -1, -1}},
        {"none: leaving an input area", none, blackOnGrey, yellowOnBlue, {true, false, false, -1, -1}},
        {"none: no change between plain colours", none, yellowOnBlue, redOnCyan, {}},
        {"none: unknown state, plain colours", none, -1, redOnCyan, {true, false, false, -1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(colourChange(c.terminal, c.shown, c.wanted), c.change) << c.what;
}

TEST(TerminalCapabilities, PcColoursSwapRedAndBlue) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColourNumber(pc), expected[pc]) << pc;
}

}  // namespace
