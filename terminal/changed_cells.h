// Which cells of a row differ from what the terminal shows: only those go
// out. A row is compared four cells to a word; inline, as the encoder
// looks up the next changed cell for every run it writes.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "console/console_cells.h"

namespace screenEncoding {

// Which cells of a row changed, one bit per column (columns 0-63 in the
// first word, 64-79 in the second): the changed cells are found, counted
// and skipped a word at a time.
class RowChanges {
public:
    // Four changes from column c on (c a multiple of four), bit 0 first.
    void addFour(int c, std::uint64_t four) { word[c / 64] |= four << (c % 64); }
    void setAll() {
        word[0] = ~std::uint64_t{0};
        word[1] = (std::uint64_t{1} << (console::screenColumns - 64)) - 1;
    }
    void clear(int c) { word[c / 64] &= ~(std::uint64_t{1} << (c % 64)); }
    bool any() const { return (word[0] | word[1]) != 0; }
    // The first unchanged column from the changed column c on.
    int endOfStretch(int c) const {
        if (c < 64) {
            int end = c + std::countr_one(word[0] >> c);
            if (end < 64) return end;
            c = 64;
        }
        return c + std::countr_one(word[1] >> (c - 64));
    }

    // The first changed column from `from` on; screenColumns when there is
    // none.
    int next(int from) const {
        if (from < 64) {
            if (std::uint64_t bits = word[0] >> from) return from + std::countr_zero(bits);
            from = 64;
        }
        if (from >= console::screenColumns) return console::screenColumns;
        std::uint64_t bits = word[1] >> (from - 64);
        return bits ? from + std::countr_zero(bits) : console::screenColumns;
    }
    // The last changed column before `to`; -1 when there is none.
    int lastBefore(int to) const {
        if (to > 64)
            if (std::uint64_t bits = word[1] & below(to - 64)) return 127 - std::countl_zero(bits);
        if (std::uint64_t bits = word[0] & (to >= 64 ? ~std::uint64_t{0} : below(to))) return 63 - std::countl_zero(bits);
        return -1;
    }
    // The changed columns from `from` to the end of the row.
    int countFrom(int from) const {
        if (from >= 64) return std::popcount(word[1] >> (from - 64));
        return std::popcount(word[0] >> from) + std::popcount(word[1]);
    }
    void clearFrom(int from) {
        if (from >= 64) {
            word[1] &= below(from - 64);
        } else {
            word[0] &= below(from);
            word[1] = 0;
        }
    }

private:
    std::uint64_t word[2] = {0, 0};

    // The bits below bit n (n from 0 to 63).
    static std::uint64_t below(int n) { return (std::uint64_t{1} << n) - 1; }
};

// One bit (bit 0 for the first cell) for each of the four cells of the
// difference of two words of cells that is not zero.
inline std::uint64_t differingCells(std::uint64_t difference) {
    static_assert(sizeof(console::Cell) == 2);
    constexpr std::uint64_t low15 = 0x7FFF7FFF7FFF7FFF;
    // The top bit of each 16-bit cell: set where any of its bits is.
    std::uint64_t top = (((difference & low15) + low15) | difference) & ~low15;
    // The four top bits gathered into bits 45 to 48 by one multiplication
    // (the other products fall on other bits): cell i's by 2^(45 - 15i).
    constexpr std::uint64_t gather = (std::uint64_t{1} << 45) | (std::uint64_t{1} << 30) | (std::uint64_t{1} << 15) | 1;
    std::uint64_t four = (((top >> 15) * gather) >> 45) & 0xF;
    if constexpr (std::endian::native == std::endian::big)
        four = (four & 1) << 3 | (four & 2) << 1 | (four & 4) >> 1 | (four & 8) >> 3;
    return four;
}

// The cells of a row that differ from before to after.
inline RowChanges differences(const console::Cell* before, const console::Cell* after) {
    static_assert(console::screenColumns % 4 == 0 && console::screenColumns <= 128);
    RowChanges changes;
    for (int c = 0; c < console::screenColumns; c += 4) {
        std::uint64_t a, b;
        std::memcpy(&a, before + c, sizeof a);
        std::memcpy(&b, after + c, sizeof b);
        if (a != b) changes.addFour(c, differingCells(a ^ b));
    }
    return changes;
}

}  // namespace screenEncoding
