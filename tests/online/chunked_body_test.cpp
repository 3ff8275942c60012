// The chunked coding of an answer body, fed whole and a byte at a time: a
// body whose framing is broken is refused, never taken as a shorter one.
#include <gtest/gtest.h>

#include "online/chunked_body.h"

namespace {

struct Fed {
    bool ok;
    bool done;
    std::string body;
};

Fed FeedWhole(const std::string& coded) {
    online::ChunkedBody chunks;
    Fed fed{};
    fed.ok = chunks.Feed(coded.data(), coded.size(), fed.body);
    fed.done = chunks.Done();
    return fed;
}

Fed FeedByBytes(const std::string& coded) {
    online::ChunkedBody chunks;
    Fed fed{true, false, {}};
    for (char c : coded) fed.ok = chunks.Feed(&c, 1, fed.body) && fed.ok;
    fed.done = chunks.Done();
    return fed;
}

TEST(ChunkedBody, FramingIsFollowedExactlyAndABrokenOneRefused) {
    const struct {
        const char* name;
        std::string coded;
        bool ok, done;
        std::string body;
    } cases[] = {
        {"two chunks", "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true, true, "abcde"},
        {"bare newlines", "3\nabc\n0\n\n", true, true, "abc"},
        {"trailer lines", "1\r\nz\r\n0\r\nA: b\r\nC: d\r\n\r\n", true, true, "z"},
        {"trailer not ended", "1\r\nz\r\n0\r\nA: b\r\n", true, false, "z"},
        {"blank size line", "3\r\nabc\r\n\r\n3\r\ndef\r\n0\r\n\r\n", false, false, "abc"},
        {"data longer than its size", "3\r\nabcd\r\n0\r\n\r\n", false, false, "abc"},
        {"no hex digit", "x\r\nabc\r\n0\r\n\r\n", false, false, ""},
        // Sizes with the letter digits, in either case, and one of two digits.
        {"hex letters", "a\r\n0123456789\r\nF\r\nfifteen bytes!!\r\nA\r\nABCDEFGHIJ\r\nf\r\n" +
                            std::string(15, 'f') + "\r\n1b\r\n" + std::string(27, 'z') + "\r\n0\r\n\r\n",
         true, true,
         "0123456789fifteen bytes!!ABCDEFGHIJ" + std::string(15, 'f') + std::string(27, 'z')},
        {"a letter past f", "g\r\nabc\r\n0\r\n\r\n", false, false, ""},
        // A size extension is passed over; a size line or trailer line past
        // 256 bytes, or a size of more than 16 digits, breaks the framing.
        {"size extension", "3;name=value\r\nabc\r\n0\r\n\r\n", true, true, "abc"},
        {"size line of 256 bytes", "3;" + std::string(252, 'x') + "\r\nabc\r\n0\r\n\r\n", true, true, "abc"},
        {"size line of 257 bytes", "3;" + std::string(253, 'x') + "\r\nabc\r\n0\r\n\r\n", false, false, ""},
        {"sixteen digits", "0000000000000003\r\nabc\r\n0\r\n\r\n", true, true, "abc"},
        {"seventeen digits", "00000000000000003\r\nabc\r\n0\r\n\r\n", false, false, ""},
        {"trailer line of 256 bytes", "1\r\nz\r\n0\r\n" + std::string(256, 't') + "\r\n\r\n", true, true, "z"},
        {"trailer line of 257 bytes", "1\r\nz\r\n0\r\n" + std::string(257, 't') + "\r\n\r\n", false, false, "z"},
    };
    for (const auto& c : cases) {
        for (const Fed& fed : {FeedWhole(c.coded), FeedByBytes(c.coded)}) {
            EXPECT_EQ(fed.ok, c.ok) << c.name;
            EXPECT_EQ(fed.done, c.done) << c.name;
            EXPECT_EQ(fed.body, c.body) << c.name;
        }
    }
}

}  // namespace
