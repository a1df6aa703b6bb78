// How far `korvane-tool print` got in a printer file: a small text file of
// its own beside it (LPT1.gedruckt for LPT1) holding the length of the part
// already handed on, always the end of a page, and a checksum of that part.
// A printer file that no longer begins with that part (deleted and begun
// anew, cut, or changed) has nothing handed on.
//
//     korvane-tool print
//     offset 31738
//     fnv1a64 8c1f0e5d2b3a4c69
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

struct PrintMark {
    std::size_t offset;      // bytes handed on from the start of the file
    std::uint64_t checksum;  // of those bytes
};

std::string markFileName(const std::string& printerFile);

// 64-bit FNV-1a: enough to notice a printer file begun anew; no seal.
std::uint64_t checksum(std::string_view bytes);

// The mark in the file, none when there is no such file; a damaged one is
// an error.
std::optional<PrintMark> readMark(const std::string& markFile);
// Replaces the mark file whole (a failure leaves the old one).
void writeMark(const std::string& markFile, const PrintMark& mark);

// Where the pages not yet handed on begin: at the mark when the file still
// begins with what it vouches for, else at 0.
std::size_t handedOnUpTo(const std::optional<PrintMark>& mark, std::string_view printerFile);

}  // namespace tool
