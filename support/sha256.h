// SHA-256 message digest (FIPS 180-2), fed in pieces. Uses the processor's
// SHA instructions where it has them; the portable path gives the same digest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek {

struct SHA256Context {
    uint32_t state[8];
    uint64_t bytes;            // fed so far
    unsigned char buffer[64];  // an unfinished block
};

void sha256_starts(SHA256Context* ctx);
void sha256_update(SHA256Context* ctx, const void* data, size_t length);
void sha256_finish(SHA256Context* ctx, unsigned char digest[32]);

}  // namespace vek
