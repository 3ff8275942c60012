/*
 * Computes SHA-256 over data that arrives in pieces of any length. sha256_starts must come first,
 * then any number of sha256_update calls, then sha256_finish, which wipes the context so that it
 * has to be started again before reuse. The context holds the running state, the count of bytes so
 * far and a buffer for a block not yet full. Full blocks go to the function chosen by
 * ActiveProcess, either a hardware one or ProcessPortable.
 */
#include "support/sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/sha256_blocks.h"

namespace vek {

namespace sha256_detail {

// One word for each of the 64 rounds, taken in order; a change to any of them gives wrong digests.
const uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

namespace {

// SHA-256 reads its words with the high byte first: the bytes 61 62 63 80 become 0x61626380 on any
// machine. The memcpy allows data at any alignment.
inline uint32_t LoadBE32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}

}  // namespace

// S0 and S1 serve the message words and end in a plain shift, which drops bits; S2 and S3 serve
// the rounds and only rotate.
#define S0(x) (std::rotr(x, 7) ^ std::rotr(x, 18) ^ ((x) >> 3))
#define S1(x) (std::rotr(x, 17) ^ std::rotr(x, 19) ^ ((x) >> 10))
#define S2(x) (std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22))
#define S3(x) (std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25))
// F0 sets a bit when at least two of the three have it. F1 takes the bit of y where x is 1 and
// that of z where x is 0.
#define F0(x, y, z) (((x) & (y)) | ((z) & ((x) | (y))))
#define F1(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// Message word t (16..63) from the ring of the last sixteen.
#define R(t) (W[(t) & 15] += S1(W[((t) - 2) & 15]) + W[((t) - 7) & 15] + S0(W[((t) - 15) & 15]))
// One round. It changes only d and h; the caller shifts the roles of the variables instead of
// moving their values. x must appear just once in the body, because R(t) passed as x updates the
// ring each time it is evaluated.
#define P(a, b, c, d, e, f, g, h, x, k)                 \
    {                                                   \
        const uint32_t t1 = (h) + S3(e) + F1(e, f, g) + (k) + (x); \
        const uint32_t t2 = S2(a) + F0(a, b, c);        \
        (d) += t1;                                      \
        (h) = t1 + t2;                                  \
    }
#define K kRoundConstants

// Takes whole blocks of 64 bytes only; with blocks at 0 the state is unchanged.
void ProcessPortable(uint32_t state[8], const unsigned char* data, size_t blocks) {
    for (; blocks; --blocks, data += 64) {
        uint32_t W[16];
        for (int i = 0; i < 16; ++i) W[i] = LoadBE32(data + 4 * i);
        uint32_t A = state[0], B = state[1], C = state[2], D = state[3];
        uint32_t E = state[4], F = state[5], G = state[6], H = state[7];

        // Each line passes the names one place further round, so the h just written is the a of
        // the next line. After eight rounds the names are back in place, and as 64 is a multiple
        // of eight, A to H match state[0] to state[7] at the end.
        P(A, B, C, D, E, F, G, H, W[0], K[0]);
        P(H, A, B, C, D, E, F, G, W[1], K[1]);
        P(G, H, A, B, C, D, E, F, W[2], K[2]);
        P(F, G, H, A, B, C, D, E, W[3], K[3]);
        P(E, F, G, H, A, B, C, D, W[4], K[4]);
        P(D, E, F, G, H, A, B, C, W[5], K[5]);
        P(C, D, E, F, G, H, A, B, W[6], K[6]);
        P(B, C, D, E, F, G, H, A, W[7], K[7]);
        P(A, B, C, D, E, F, G, H, W[8], K[8]);
        P(H, A, B, C, D, E, F, G, W[9], K[9]);
        P(G, H, A, B, C, D, E, F, W[10], K[10]);
        P(F, G, H, A, B, C, D, E, W[11], K[11]);
        P(E, F, G, H, A, B, C, D, W[12], K[12]);
        P(D, E, F, G, H, A, B, C, W[13], K[13]);
        P(C, D, E, F, G, H, A, B, W[14], K[14]);
        P(B, C, D, E, F, G, H, A, W[15], K[15]);
        // From here each word is made when it is needed. Slot t & 15 still holds word t - 16,
        // which the += adds in: R(16) is W[0] += S1(W[14]) + W[9] + S0(W[1]). The rounds must
        // therefore stay in order, as each overwrites a word that later ones no longer need.
        P(A, B, C, D, E, F, G, H, R(16), K[16]);
        P(H, A, B, C, D, E, F, G, R(17), K[17]);
        P(G, H, A, B, C, D, E, F, R(18), K[18]);
        P(F, G, H, A, B, C, D, E, R(19), K[19]);
        P(E, F, G, H, A, B, C, D, R(20), K[20]);
        P(D, E, F, G, H, A, B, C, R(21), K[21]);
        P(C, D, E, F, G, H, A, B, R(22), K[22]);
        P(B, C, D, E, F, G, H, A, R(23), K[23]);
        P(A, B, C, D, E, F, G, H, R(24), K[24]);
        P(H, A, B, C, D, E, F, G, R(25), K[25]);
        P(G, H, A, B, C, D, E, F, R(26), K[26]);
        P(F, G, H, A, B, C, D, E, R(27), K[27]);
        P(E, F, G, H, A, B, C, D, R(28), K[28]);
        P(D, E, F, G, H, A, B, C, R(29), K[29]);
        P(C, D, E, F, G, H, A, B, R(30), K[30]);
        P(B, C, D, E, F, G, H, A, R(31), K[31]);
        P(A, B, C, D, E, F, G, H, R(32), K[32]);
        P(H, A, B, C, D, E, F, G, R(33), K[33]);
        P(G, H, A, B, C, D, E, F, R(34), K[34]);
        P(F, G, H, A, B, C, D, E, R(35), K[35]);
        P(E, F, G, H, A, B, C, D, R(36), K[36]);
        P(D, E, F, G, H, A, B, C, R(37), K[37]);
        P(C, D, E, F, G, H, A, B, R(38), K[38]);
        P(B, C, D, E, F, G, H, A, R(39), K[39]);
        P(A, B, C, D, E, F, G, H, R(40), K[40]);
        P(H, A, B, C, D, E, F, G, R(41), K[41]);
        P(G, H, A, B, C, D, E, F, R(42), K[42]);
        P(F, G, H, A, B, C, D, E, R(43), K[43]);
        P(E, F, G, H, A, B, C, D, R(44), K[44]);
        P(D, E, F, G, H, A, B, C, R(45), K[45]);
        P(C, D, E, F, G, H, A, B, R(46), K[46]);
        P(B, C, D, E, F, G, H, A, R(47), K[47]);
        P(A, B, C, D, E, F, G, H, R(48), K[48]);
        P(H, A, B, C, D, E, F, G, R(49), K[49]);
        P(G, H, A, B, C, D, E, F, R(50), K[50]);
        P(F, G, H, A, B, C, D, E, R(51), K[51]);
        P(E, F, G, H, A, B, C, D, R(52), K[52]);
        P(D, E, F, G, H, A, B, C, R(53), K[53]);
        P(C, D, E, F, G, H, A, B, R(54), K[54]);
        P(B, C, D, E, F, G, H, A, R(55), K[55]);
        P(A, B, C, D, E, F, G, H, R(56), K[56]);
        P(H, A, B, C, D, E, F, G, R(57), K[57]);
        P(G, H, A, B, C, D, E, F, R(58), K[58]);
        P(F, G, H, A, B, C, D, E, R(59), K[59]);
        P(E, F, G, H, A, B, C, D, R(60), K[60]);
        P(D, E, F, G, H, A, B, C, R(61), K[61]);
        P(C, D, E, F, G, H, A, B, R(62), K[62]);
        P(B, C, D, E, F, G, H, A, R(63), K[63]);

        // The result is added to the state from before the block, modulo 2^32, which chains the
        // blocks together.
        state[0] += A;
        state[1] += B;
        state[2] += C;
        state[3] += D;
        state[4] += E;
        state[5] += F;
        state[6] += G;
        state[7] += H;
    }
}

#undef S0
#undef S1
#undef S2
#undef S3
#undef F0
#undef F1
#undef R
#undef P
#undef K

ProcessFn ActiveProcess() {
    // Chosen on the first call and kept for the life of the process; a null HardwareProcess()
    // means the portable code.
    static const ProcessFn chosen = HardwareProcess() ? HardwareProcess() : ProcessPortable;
    return chosen;
}

}  // namespace sha256_detail

void sha256_starts(SHA256Context* ctx) {
    static const uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::memcpy(ctx->state, kInitial, sizeof kInitial);
    // With the count at 0 the old contents of the buffer no longer matter, so they are not
    // cleared.
    ctx->bytes = 0;
}

void sha256_update(SHA256Context* ctx, const void* data, size_t length) {
    const auto process = sha256_detail::ActiveProcess();
    const auto* p = static_cast<const unsigned char*>(data);
    // Must be read before the count goes up, as it tells how much of the buffer is already filled.
    size_t used = ctx->bytes % 64;
    ctx->bytes += length;
    if (used) {
        // With 60 bytes waiting and 10 arriving, 4 complete the block and the other 6 are stored
        // at the end of the function.
        size_t take = std::min(length, 64 - used);
        std::memcpy(ctx->buffer + used, p, take);
        p += take;
        length -= take;
        // The block is still not full, and all input has been used; going on would hash an
        // incomplete block.
        if (used + take < 64) return;
        process(ctx->state, ctx->buffer, 1);
    }
    // Whole blocks are hashed straight from the caller's memory without passing through the
    // buffer.
    if (length >= 64) process(ctx->state, p, length / 64);
    p += length / 64 * 64;
    std::memcpy(ctx->buffer, p, length % 64);
}

void sha256_finish(SHA256Context* ctx, unsigned char digest[32]) {
    // Taken before the padding, because sha256_update counts the padding bytes as well.
    const uint64_t bits = ctx->bytes * 8;
    static const unsigned char pad[64] = {0x80};
    const size_t used = ctx->bytes % 64;
    // Fills up to 56 bytes in a block, leaving 8 for the length. A 3-byte message gets 53 bytes of
    // padding; with 60 bytes used there is no room left, so 60 more run on into a second block.
    // The padding is at least 1 byte, for the 0x80, and at most 64, the size of pad.
    sha256_update(ctx, pad, used < 56 ? 56 - used : 120 - used);
    unsigned char length[8];
    // High byte first: 3 bytes are 24 bits, so the last byte is 0x18 and the rest are 0.
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    // These 8 bytes complete the block, so the last hashing step happens inside this call and the
    // state is final after it.
    sha256_update(ctx, length, sizeof length);
    // Each state word is written with its high byte first, whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<unsigned char>(ctx->state[i] >> (24 - 8 * j));
    std::memset(ctx, 0, sizeof *ctx);
}

}  // namespace vek
