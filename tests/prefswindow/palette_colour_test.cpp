// The colour requester's arithmetic: colour texts read in either case and
// written in lower case, the brightness knob, scaling by the brightness, and
// the swatch table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "prefswindow/palette_colour.h"

namespace {

TEST(PaletteColour, TextsReadEitherCaseAndStopAtTheFirstNonDigit) {
    // One text, the components it must give, and the text written back from them.
    struct Case {
        const char* text;
        Rgb8 colour;
        const char* written;
    };
    // Each pair of digits is read by itself, and a non-digit ends only its own pair: "1G" gives 1,
    // not 16, and "G0" gives 0, yet the pairs after them still count. In "abc" the second pair has
    // one digit, giving 12, and the third has none, giving 0.
    const Case cases[] = {
        {"00FF80", {0, 255, 128}, "00ff80"}, {"ff0000", {255, 0, 0}, "ff0000"}, {"F9f7eD", {249, 247, 237}, "f9f7ed"},
        {"1G2h3i", {1, 2, 3}, "010203"},     {"G0a0b0", {0, 160, 176}, "00a0b0"}, {"zzzzzz", {0, 0, 0}, "000000"},
        {"abc", {171, 12, 0}, "ab0c00"},
    };
    for (const Case& c : cases) {
        const Rgb8 colour = ColourOfText(c.text);
        EXPECT_EQ(colour.r, c.colour.r) << c.text;
        EXPECT_EQ(colour.g, c.colour.g) << c.text;
        EXPECT_EQ(colour.b, c.colour.b) << c.text;
        char written[10];
        ColourText(colour, written, sizeof written);
        EXPECT_STREQ(written, c.written) << c.text;
    }
    EXPECT_TRUE(IsTransparentText("ZZZZZZ"));
    EXPECT_TRUE(IsTransparentText("zZzZzZ"));
    // The text must be exactly six letters Z in either case; five are not enough.
    EXPECT_FALSE(IsTransparentText("ZZZZZ"));
    EXPECT_FALSE(IsTransparentText("000000"));
}

// A byte fills all four bytes of the fraction, so 0xFF reaches the full 0xFFFFFFFF, which a plain
// shift would miss. The way back takes the top byte, so the round trip loses nothing.
TEST(PaletteColour, FractionsRepeatTheByteAndGiveItBack) {
    EXPECT_EQ(ColourFraction(0x80), 0x80808080u);
    EXPECT_EQ(ColourFraction(0xFF), 0xFFFFFFFFu);
    EXPECT_EQ(ColourFraction(0), 0u);
    EXPECT_EQ(ComponentOf(0xBF000000u), 0xBF);
    EXPECT_EQ(ComponentOf(ColourFraction(0x36)), 0x36);
}

TEST(PaletteColour, TheKnobStandsAtOneHundredLessTheBrightness) {
    // The level is the byte times 100 over 255, truncated, and the knob is 100 less that. 200
    // gives 78 and so 22; 128 gives 50, while 127 gives 49 and so 51; 1 gives 0 and so 100.
    const std::pair<LONG, LONG> topByteToKnob[] = {{255, 0}, {254, 1}, {200, 22}, {128, 50},
                                                    {127, 51}, {1, 100},  {0, 100}};
    for (const auto& [topByte, knob] : topByteToKnob)
        EXPECT_EQ(BrightnessKnob(BrightnessLevelOf(topByte)), knob) << topByte;
    EXPECT_EQ(BrightnessLevelOf(0x80), 50) << "808080 sets level 50";
}

TEST(PaletteColour, BrightnessScalesTheBaseColourTruncating) {
    // Base ff8000 with the knob at 25: level 75 gives bf6000.
    const LONG level = BrightnessKnob(25);
    const Rgb8 scaled{ScaledComponent(0xFF, level), ScaledComponent(0x80, level), ScaledComponent(0x00, level)};
    char text[10];
    ColourText(scaled, text, sizeof text);
    EXPECT_STREQ(text, "bf6000");
    EXPECT_EQ(ScaledComponent(0xFF, BrightnessKnob(100)), 0) << "the knob at 100 gives black";
    EXPECT_EQ(ScaledComponent(0xFF, BrightnessKnob(0)), 0xFF) << "the knob at 0 gives the base colour";
    EXPECT_EQ(ScaledComponent(0x81, 50), 0x40) << "halved, truncated";
}

TEST(PaletteColour, SwatchesCoverIdsThreeToFortySevenOnce) {
    std::set<UWORD> ids;
    // One set takes the ids of both tables, so an id used twice is caught even across them. With
    // 45 distinct ids, a lowest of 3 and a highest of 47, there is no room for a gap.
    for (auto table : {SystemSwatches(), NamedSwatches()})
        for (const PaletteSwatch& s : table) EXPECT_TRUE(ids.insert(s.id).second) << s.id;
    EXPECT_EQ(ids.size(), 45u);
    EXPECT_EQ(*ids.begin(), 3);
    EXPECT_EQ(*ids.rbegin(), 47);
    EXPECT_EQ(SystemSwatches().size(), 7u);
    const std::pair<UWORD, std::string> picks[] = {
        {28, "f9f7ed"}, {31, "c3d9ff"}, {27, "ffffff"}, {13, "ffffff"}, {47, "d01f3c"}, {10, "000000"}};
    for (const auto& [id, written] : picks) {
        const PaletteSwatch* s = PaletteSwatchOf(id);
        ASSERT_NE(s, nullptr) << id;
        char text[10];
        // Reading the table's text and writing it again brings it to lower case, so the check does
        // not depend on how the table spells it.
        ColourText(ColourOfText(s->colour), text, sizeof text);
        EXPECT_EQ(text, written) << id;
    }
    EXPECT_EQ(PaletteSwatchOf(2), nullptr) << "Transparent is no colour";
    EXPECT_EQ(PaletteSwatchOf(48), nullptr);
}

}  // namespace
