// SHA-256 digests of byte strings, from nettle. Hashing allocates
// nothing, so the program may hash while it runs.
#pragma once
#include <cstddef>

namespace sha256 {

constexpr int digestSize = 32;

struct Digest {
    unsigned char bytes[digestSize] = {};
    bool operator==(const Digest&) const = default;
};

Digest of(const unsigned char* data, std::size_t size);

}  // namespace sha256
