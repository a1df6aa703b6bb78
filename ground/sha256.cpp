#include "ground/sha256.h"

#include <nettle/sha2.h>

namespace sha256 {

// Nettle's context lives on the stack and its functions allocate nothing,
// so the program may hash while it runs.
Digest of(const unsigned char* data, std::size_t size) {
    Digest d;
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, size, data);
    sha256_digest(&context, digestSize, d.bytes);
    return d;
}

static_assert(sizeof(sha256_ctx) <= sizeof(unsigned char[128]) && alignof(sha256_ctx) <= 8,
              "nettle's context fits the room Hasher keeps for it");

Hasher::Hasher() { sha256_init(reinterpret_cast<sha256_ctx*>(context_)); }

void Hasher::add(const unsigned char* data, std::size_t size) {
    sha256_update(reinterpret_cast<sha256_ctx*>(context_), size, data);
}

Digest Hasher::digest() {
    Digest d;
    sha256_digest(reinterpret_cast<sha256_ctx*>(context_), digestSize, d.bytes);
    return d;
}

}  // namespace sha256
