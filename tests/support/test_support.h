// Small helpers that tests of every kind share: a UTF-8 text as the CP437
// bytes the program works with, and a whole file as bytes. Free of
// GoogleTest, so that the fuzz and benchmark builds, which link the
// scripted back end, need nothing more.
#pragma once
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ground/cp437.h"

// The length of the UTF-8 sequence that begins with this byte.
inline std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
}

// The CP437 codes of a UTF-8 text, one per character; plain ASCII, line
// ends and form feeds included, stays as it is. A character without a CP437
// code is a fault of the test and throws.
inline std::vector<unsigned char> cp437Bytes(const std::string& utf8) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = utf8Length(lead);
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        int code = codepage::codeOf(c);
        if (code < 0) throw std::invalid_argument("a character without a CP437 code in \"" + utf8 + "\"");
        out.push_back(static_cast<unsigned char>(code));
    }
    return out;
}

// Every byte of the file; none when it cannot be read.
inline std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
