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

}  // namespace sha256
