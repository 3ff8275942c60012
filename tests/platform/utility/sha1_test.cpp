/*
 * Checks the SHA-1 digest through its Init, Update and Final calls. Known texts are fed in pieces
 * of various sizes, since the digest must depend on the bytes and not on how they were split. A
 * second test covers calls on a record that was never started and a restart halfway through.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/utility/sha1.h"

using namespace utility;

namespace {

// A digest is 20 bytes; each becomes two capital hex digits, and the third char of buf holds the
// terminating null.
std::string Hex(const UBYTE* code) {
    std::string s;
    char buf[3];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", code[i]);
        s += buf;
    }
    return s;
}

}  // namespace

TEST(Sha1, TestVectorsFedInPieces) {
    struct Case {
        std::string data;
        size_t piece;
        const char* digest;
    };
    const std::string million(1000000, 'a');
    const Case cases[] = {
        {"", 1, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", 1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 7, "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {million, 2048, "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    };
    for (const Case& c : cases) {
        MessageDigest_SHA sha;
        MessageDigest_SHA_Init(&sha);
        // The empty text skips this loop, so Final directly follows Init. The million bytes make
        // 488 full pieces of 2048 and a last one of 576.
        for (size_t at = 0; at < c.data.size(); at += c.piece) {
            const size_t n = std::min(c.piece, c.data.size() - at);
            MessageDigest_SHA_Update(&sha, c.data.data() + at, static_cast<ULONG>(n));
        }
        MessageDigest_SHA_Final(&sha);
        EXPECT_EQ(Hex(sha.mdsha_Code), c.digest);
        EXPECT_EQ(sha.mdsha_Context, nullptr);
    }
}

TEST(Sha1, RestartAndUnstartedRecords) {
    MessageDigest_SHA sha;
    MessageDigest_SHA_Update(&sha, "x", 1);  // not started: nothing happens
    MessageDigest_SHA_Final(&sha);
    MessageDigest_SHA_Init(&sha);
    MessageDigest_SHA_Update(&sha, "junk", 4);
    MessageDigest_SHA_Init(&sha);  // restarts, freeing the unfinished state
    MessageDigest_SHA_Update(&sha, "abc", 3);
    MessageDigest_SHA_Final(&sha);
    // Matching the plain "abc" digest proves that nothing of "junk" survived the second Init.
    EXPECT_EQ(Hex(sha.mdsha_Code), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}
