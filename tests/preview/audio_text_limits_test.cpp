// Tag texts at the edges of their encodings: characters beyond the 16-bit
// range written as UTF-16 surrogate pairs, and the first character of each
// UTF-8 length, which is no overlong form.
#include <gtest/gtest.h>

#include "preview/audio_text.h"

namespace {

TEST(AudioTextLimits, SurrogatePairsBecomeOneCharacterAndLoneHalvesNothing) {
    const struct {
        std::string bytes;
        TagTextEncoding encoding;
        std::string text;
    } cases[] = {
        // U+1F3B5 (a musical note) and U+10000, the first character past 16 bits.
        {std::string("\xD8\x3C\xDF\xB5\0!", 6), TagTextEncoding::Utf16BigEndian, "\xF0\x9F\x8E\xB5!"},
        {std::string("\xFF\xFE\x00\xD8\x00\xDC", 6), TagTextEncoding::Utf16WithBom, "\xF0\x90\x80\x80"},
        {std::string("\xDB\xFF\xDF\xFF", 4), TagTextEncoding::Utf16BigEndian, "\xF4\x8F\xBF\xBF"},  // U+10FFFF
        {std::string("\xD8\x3C\0A", 4), TagTextEncoding::Utf16BigEndian, "A"},
        {std::string("\xDF\xB5\0A", 4), TagTextEncoding::Utf16BigEndian, "A"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeTagText(c.bytes, c.encoding), c.text) << c.text;
}

TEST(AudioTextLimits, TheLeastCharacterOfEachUtf8LengthIsKeptAndOverlongFormsAreNot) {
    const std::string least[] = {"\xC2\xA0", "\xE0\xA0\x80", "\xF0\x90\x80\x80"};  // U+00A0, U+0800, U+10000
    for (const std::string& text : least) {
        EXPECT_EQ(DecodeTagText(text, TagTextEncoding::Utf8), text);
        EXPECT_EQ(DecodeUnlabelledText("x" + text), "x" + text) << "valid UTF-8 stays UTF-8";
    }
    // "/" written in two and three bytes: refused, so the unlabelled text is read as ISO-8859-1.
    EXPECT_EQ(DecodeTagText("a\xC0\xAF" "b", TagTextEncoding::Utf8), "ab");
    EXPECT_EQ(DecodeTagText("a\xE0\x80\xAF" "b", TagTextEncoding::Utf8), "ab");
    EXPECT_EQ(DecodeUnlabelledText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
}

}  // namespace
