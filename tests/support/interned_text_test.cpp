// The shared short texts of records (type groups, icon names).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/interned_text.h"

namespace {

TEST(InternedTextTest, KeepsOneCopyAndCutsAsTheFieldDid) {
    InternedText<8> zeroed;
    std::memset(static_cast<void*>(&zeroed), 0, sizeof zeroed);
    EXPECT_STREQ(zeroed, "");  // a zero-filled record reads ""
    InternedText<8> a, b;
    std::string scratch = "System";
    a = scratch.c_str();
    scratch = "changed";  // the source may go away
    b = "System";
    EXPECT_STREQ(a, "System");
    EXPECT_EQ(a.c_str(), b.c_str());
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"1234567", "1234567"},                // fits
        {"12345678", "1234567"},               // one too long
        {"12345\xC3\xA9x", "12345\xC3\xA9"},   // a whole character at the end stays
        {"123456\xC3\xA9", "123456"},          // a character that would be split goes
        {"", ""},
    };
    for (const auto& c : cases) {
        a = c.given;
        EXPECT_STREQ(a, c.kept) << c.given;
    }
    InternedText<8> copy = b;  // a copied record shares the text
    EXPECT_EQ(copy.c_str(), b.c_str());
}

}  // namespace
