/*
 * Computes an MD5 digest of data that may arrive in pieces of any length. MD5Init sets the state,
 * MD5Update hashes whole 64-byte blocks and buffers the rest, and MD5Final pads, adds the length
 * and writes 16 bytes. The context's byte count modulo 64 is also the fill of its buffer, so the
 * two must change together. MD5Final clears the context, which needs MD5Init before it is used
 * again.
 */
#include "support/md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/byte_order.h"

namespace vek {

namespace {

// Writes the low byte first on either byte order: 0x67452301 becomes 01 23 45 67. memcpy lets p
// have any alignment.
inline void StoreLE32(unsigned char* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(p, &v, sizeof v);
}

// The round functions in forms with short dependency chains: G adds its two
// halves separately, and F and I need one operation on the chained value.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

// One step of a round. Callers rotate the roles of the four variables from step to step instead of
// moving their values. It expands to several statements, so it cannot be the body of an unbraced
// if.
#define STEP(f, a, b, c, d, x, t, s)          \
    a += f(b, c, d) + (x) + (t);              \
    a = std::rotl(a, s) + (b);

// The two halves never share a set bit, since one needs d set and the other needs it clear, so
// adding them equals joining them with OR. The half with b comes last because b is the result of
// the step just before.
#define STEPG(a, b, c, d, x, t, s)            \
    a += (x) + (t) + ((c) & ~(d));            \
    a += (b) & (d);                           \
    a = std::rotl(a, s) + (b);

// Processes whole 64-byte blocks.
void Transform(uint32_t state[4], const unsigned char* p, size_t blocks) {
    // The state is worked on in locals and written back after the last block. With 0 blocks it
    // stays as it was and p is not read.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks; --blocks, p += 64) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i) x[i] = LoadLE32(p + 4 * i);
        const uint32_t aa = a, bb = b, cc = c, dd = d;

        // Four rounds of sixteen steps, each round using every word once. The word index starts at
        // 0, 1, 5 and 0 and advances by 1, 5, 3 and 7, modulo 16.
        STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7)
        STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12)
        STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17)
        STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22)
        STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7)
        STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12)
        STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17)
        STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22)
        STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7)
        STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12)
        STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17)
        STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22)
        STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7)
        STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12)
        STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17)
        STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22)

        STEPG(a, b, c, d, x[1], 0xf61e2562, 5)
        STEPG(d, a, b, c, x[6], 0xc040b340, 9)
        STEPG(c, d, a, b, x[11], 0x265e5a51, 14)
        STEPG(b, c, d, a, x[0], 0xe9b6c7aa, 20)
        STEPG(a, b, c, d, x[5], 0xd62f105d, 5)
        STEPG(d, a, b, c, x[10], 0x02441453, 9)
        STEPG(c, d, a, b, x[15], 0xd8a1e681, 14)
        STEPG(b, c, d, a, x[4], 0xe7d3fbc8, 20)
        STEPG(a, b, c, d, x[9], 0x21e1cde6, 5)
        STEPG(d, a, b, c, x[14], 0xc33707d6, 9)
        STEPG(c, d, a, b, x[3], 0xf4d50d87, 14)
        STEPG(b, c, d, a, x[8], 0x455a14ed, 20)
        STEPG(a, b, c, d, x[13], 0xa9e3e905, 5)
        STEPG(d, a, b, c, x[2], 0xfcefa3f8, 9)
        STEPG(c, d, a, b, x[7], 0x676f02d9, 14)
        STEPG(b, c, d, a, x[12], 0x8d2a4c8a, 20)

        STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4)
        STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11)
        STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16)
        STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23)
        STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4)
        STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11)
        STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16)
        STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23)
        STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4)
        STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11)
        STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16)
        STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23)
        STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4)
        STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11)
        STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16)
        STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23)

        STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6)
        STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10)
        STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15)
        STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21)
        STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6)
        STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10)
        STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15)
        STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21)
        STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6)
        STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
        STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15)
        STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21)
        STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6)
        STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10)
        STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
        STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21)

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

#undef STEP
#undef STEPG
#undef MD5_F
#undef MD5_H
#undef MD5_I

}  // namespace

void MD5Init(MD5Context* ctx) {
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
    // A count of 0 marks the buffer as empty, so its bytes need no clearing.
    ctx->bytes = 0;
}

void MD5Update(MD5Context* ctx, const void* data, size_t length) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t used = ctx->bytes % 64;
    ctx->bytes += length;
    if (used) {
        // Tops up a partly filled block first: with 60 bytes held and 10 new ones, 4 complete the
        // block and 6 are left over.
        size_t take = std::min(length, 64 - used);
        std::memcpy(ctx->buffer + used, p, take);
        p += take;
        length -= take;
        // Stops while the block is still short, as Transform would otherwise hash stale bytes at
        // its end.
        if (used + take < 64) return;
        Transform(ctx->state, ctx->buffer, 1);
    }
    // Whole blocks are hashed straight from the caller's data; only the remainder, at most 63
    // bytes, is copied.
    Transform(ctx->state, p, length / 64);
    p += length / 64 * 64;
    std::memcpy(ctx->buffer, p, length % 64);
}

void MD5Final(unsigned char digest[16], MD5Context* ctx) {
    // Taken before the padding, because MD5Update adds the padding bytes to the count as well.
    const uint64_t bits = ctx->bytes * 8;
    static const unsigned char pad[64] = {0x80};
    const size_t used = ctx->bytes % 64;
    // Pads up to byte 56 of a block, leaving 8 for the length. With 3 bytes held that takes 53;
    // with 60 held it takes 60, 4 to fill this block and 56 in the next. At least one byte is
    // added, so the 0x80 marker is there.
    MD5Update(ctx, pad, used < 56 ? 56 - used : 120 - used);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (8 * i));
    // These 8 bytes complete the block, so this call runs the last Transform and the state is
    // final.
    MD5Update(ctx, length, sizeof length);
    for (int i = 0; i < 4; ++i) StoreLE32(digest + 4 * i, ctx->state[i]);
    std::memset(ctx, 0, sizeof *ctx);
}

}  // namespace vek
