#include "ground/sha256.h"

#include <openssl/sha.h>

namespace sha256 {

// The one-call EVP interface of OpenSSL 3 allocates its contexts on every
// call (and a reused EVP_MD_CTX still one provider context per digest);
// the plain SHA-256 functions work on a context on the stack and allocate
// nothing. OpenSSL 3 marks them deprecated; for that alone the warning is
// silenced here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
Digest of(const unsigned char* data, std::size_t size) {
    Digest d;
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, data, size);
    SHA256_Final(d.bytes, &context);
    return d;
}
#pragma GCC diagnostic pop

}  // namespace sha256
