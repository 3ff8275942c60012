// MD5 message digest (RFC 1321), fed in pieces.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek {

struct MD5Context {
    uint32_t state[4];
    uint64_t bytes;          // fed so far
    unsigned char buffer[64];  // an unfinished block
};

void MD5Init(MD5Context* ctx);
void MD5Update(MD5Context* ctx, const void* data, size_t length);
void MD5Final(unsigned char digest[16], MD5Context* ctx);

}  // namespace vek
