// The journal's lines read from a file piece by piece are the lines of the
// same bytes in memory: around the longest entry, around the reader's own
// window, for a line far longer than any entry, and at a cut end.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tool/journal/journal_lines.h"
#include "travel/journal_line.h"

namespace {

using tool::JournalLines;
constexpr std::size_t capacity = travel::journal::lineCapacity;

struct Seen {
    long long number, begin, end;
    std::string text;
    bool cut, tooLong;
    sha256::Digest digest;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> linesOf(JournalLines& lines) {
    std::vector<Seen> out;
    JournalLines::Line l;
    while (lines.next(l))
        out.push_back({l.number, l.begin, l.end, std::string(l.text), l.cut, l.tooLong, lines.digestOf(l)});
    return out;
}

TEST(JournalLines, AFileReadsAsTheSameBytesInMemory) {
    const std::string longest(capacity - 1, 'a'), over(capacity + 1, 'b'), huge(9 * capacity + 17, 'c');
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::size_t> lengths;  // of the texts, in order
    } cases[] = {
        {"nothing", "", {}},
        {"one line cut", "abc", {3}},
        {"empty lines", "\n\n\n", {0, 0, 0}},
        {"the longest line there can be, twice", longest + "\n" + longest + "\n", {capacity - 1, capacity - 1}},
        {"a line one byte longer than any entry", over + "\nx\n", {capacity, 1}},
        {"a line of nine windows and more, cut", "x\n" + huge, {1, capacity}},
        {"line ends across the window's end", std::string(5 * capacity, '\n') + "x", {}},
        {"long lines across the window's end",
         [&] {
             std::string ten;
             for (int i = 0; i < 10; ++i) ten += std::string(capacity - 1 - 977 * i, 'd') + "\n";
             return ten;
         }(),
         {}},
        {"a cut line one byte longer than any entry", over, {capacity}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalLines memory(c.bytes);
        std::vector<Seen> expected = linesOf(memory);
        int fd = ::memfd_create("journal", 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        JournalLines file(fd, static_cast<long long>(c.bytes.size()), "KORVA88.JRN");
        EXPECT_EQ(linesOf(file), expected);
        ::close(fd);

        ASSERT_GE(expected.size(), c.lengths.size());
        for (std::size_t i = 0; i < c.lengths.size(); ++i) EXPECT_EQ(expected[i].text.size(), c.lengths[i]) << i;
        // Every byte belongs to one line; a line longer than any entry is
        // hashed whole.
        long long at = 0;
        for (const Seen& s : expected) {
            EXPECT_EQ(s.begin, at);
            EXPECT_EQ(s.tooLong, s.end - s.begin > static_cast<long long>(capacity));
            std::string whole = c.bytes.substr(static_cast<std::size_t>(s.begin), static_cast<std::size_t>(s.end - s.begin));
            EXPECT_EQ(s.digest, sha256::of(reinterpret_cast<const unsigned char*>(whole.data()), whole.size()));
            at = s.end + (s.cut ? 0 : 1);
        }
        EXPECT_EQ(at, static_cast<long long>(c.bytes.size()));
        EXPECT_EQ(!expected.empty() && expected.back().cut, !c.bytes.empty() && c.bytes.back() != '\n');
    }
}

}  // namespace
