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

// The digest of bytes that come in pieces, for a text too long to hold.
class Hasher {
public:
    Hasher();
    void add(const unsigned char* data, std::size_t size);
    Digest digest();

private:
    // Room for nettle's context (sha256_ctx: 8 words of state, a counter,
    // a 64-byte block and its index), kept opaque so that no header of
    // nettle is needed here; sha256.cpp checks that it fits.
    alignas(8) unsigned char context_[128];
};

}  // namespace sha256
