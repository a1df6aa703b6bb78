// UTF-8 as CP437 for what is only shown: every broken sequence costs one
// "?" and nothing of what follows it. (Octal escapes: a hex escape would
// swallow the letter behind it.)
#include <gtest/gtest.h>

#include <string>

#include "tool/text_conversion.h"

namespace {

TEST(ShownText, ABrokenSequenceLosesOnlyItsLeadByte) {
    const struct {
        std::string utf8, shown;
    } cases[] = {
        {"K\303\266ln", "K\224ln"},
        {"A\303B", "A?B"},                 // a lead byte without its second byte
        {"\342\202A", "??A"},              // a cut three-byte sequence: its second byte stands alone then
        {"\300\257x", "??x"},              // an overlong form
        {"\200A", "?A"},                   // a continuation byte without a lead
        {"Bonn\303", "Bonn?"},             // cut at the end
        {"\303\303\244", "?\204"},         // the byte after the broken lead begins a character
        {"5 \342\202\254", "5 ?"},         // a character without a code
        {"1 \342\206\222 2", "1 \032 2"},  // the arrow's pictogram
    };
    for (const auto& c : cases) EXPECT_EQ(tool::cp437Shown(c.utf8), c.shown) << c.utf8;
}

}  // namespace
