// The colours the Preferences window changes at once: the swatch table, the
// four schemes and the step that exchanges a colour's pen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "prefswindow/colour_keys.h"

namespace {

// Follows a colour change through the preferences record: the hex text is stored, a pen is
// obtained for it and the pen held before is released. The fixture's pen source counts up from 10
// and logs both directions, so a test can tell exactly which pens were exchanged. A scheme is
// nothing more than this step repeated for its nine swatches. A pen of -1 means that none is held.
class ColourKeys_ : public testing::Test {
protected:
    void SetUp() override {
        // Any other starting value would count as a held pen and be released at the first change,
        // which would upset the release log.
        for (const ColourKey& key : ColourKeys()) (*prefs_).*key.pen = -1;  // as before any pen was obtained
    }
    // Pens are handed out one after the other; releases are recorded.
    PenSource pens_{[this](CONST_STRPTR hex) {
                        obtained_.push_back(hex);
                        return next_++;
                    },
                    [this](LONG pen) { released_.push_back(pen); }};
    std::unique_ptr<PrefsRecord> prefs_ = std::make_unique<PrefsRecord>();
    // Declared after pens_, whose functions touch this and the logs only when called, by which
    // time the whole fixture is built.
    LONG next_ = 10;
    std::vector<std::string> obtained_;
    std::vector<LONG> released_;

    // Colour i belongs to swatch i, so the two tables must keep the same order. A failed assertion
    // here leaves only this helper, not the calling test.
    void Apply(LONG scheme) {
        const auto colours = SchemeColours(scheme);
        ASSERT_TRUE(colours);
        for (size_t i = 0; i < kSchemeColourCount; ++i)
            SetColourKey(*prefs_, *ColourKeyOfSwatch(SchemeSwatches()[i]), (*colours)[i], pens_);
    }
    // The order matters to the tests that pick single entries: 2 is the drawers' colour, 6 and 8
    // are the second background colours.
    std::vector<std::string> SchemeKeys() const {
        const PrefsRecord& p = *prefs_;
        return {p.DevicesColor,        p.AssignsColor,        p.DrawersColor,     p.FilesColor,      p.LinksColor,
                p.NavBackground1Color, p.NavBackground2Color, p.Background1Color, p.Background2Color};
    }
};

// A swatch id outside the table yields null, so callers must check before they dereference the
// key.
TEST_F(ColourKeys_, OnlyTheImageBackgroundOffersTransparent) {
    EXPECT_EQ(ColourKeys().size(), 11u);
    for (const ColourKey& key : ColourKeys()) EXPECT_EQ(key.transparentOffered, key.swatchId == 140) << key.swatchId;
    EXPECT_EQ(ColourKeyOfSwatch(141), nullptr);
    EXPECT_EQ(ColourKeyOfSwatch(194), nullptr) << "the scheme drop-down is no swatch";
}

TEST_F(ColourKeys_, SchemesSetTheirNineColoursAndNothingElse) {
    // Two settings outside the nine colours, looked at again after all four schemes have been
    // applied.
    prefs_->DevicesBold = 1;
    std::strcpy(prefs_->ImageDetailsTextColor, "123456");
    Apply(3);
    EXPECT_EQ(SchemeKeys(), (std::vector<std::string>{"FF8802", "FFFFFF", "FF8802", "FFFFFF", "FFFFFF", "1954AE",
                                                      "1954AE", "1954AE", "1954AE"}));
    Apply(0);
    EXPECT_EQ(SchemeKeys(), (std::vector<std::string>{"000000", "000000", "000000", "000000", "000000", "CFCFCF",
                                                      "C0C0C0", "CFCFCF", "C0C0C0"}));
    Apply(1);
    EXPECT_EQ(SchemeKeys()[2], "FFFFFF");
    EXPECT_EQ(SchemeKeys()[6], "BCBCBC");
    Apply(2);
    EXPECT_EQ(SchemeKeys()[1], "5B80B0");
    EXPECT_EQ(SchemeKeys()[8], "AAAAAA");
    EXPECT_EQ(prefs_->DevicesBold, 1);
    EXPECT_STREQ(prefs_->ImageDetailsTextColor, "123456");
    // Schemes run from 0 to 3; any other number gives an empty result instead of a default scheme.
    EXPECT_FALSE(SchemeColours(4));
    EXPECT_FALSE(SchemeColours(-1));
}

// The pen goes from -1 to 10 to 11, and only 10 is released. Equal text is no shortcut.
TEST_F(ColourKeys_, TheSameColourAgainStillExchangesThePen) {
    const ColourKey& devices = *ColourKeyOfSwatch(195);
    EXPECT_EQ(SetColourKey(*prefs_, devices, "00ff00", pens_), 10);
    EXPECT_EQ(SetColourKey(*prefs_, devices, "00ff00", pens_), 11);
    EXPECT_EQ(released_, std::vector<LONG>{10}) << "the first pen was -1: nothing to release";
    EXPECT_EQ(prefs_->DevicesPen, 11);
    EXPECT_EQ(obtained_, (std::vector<std::string>{"00ff00", "00ff00"}));
}

// Pen 10 is released once, on going transparent; the pen is then -1, so the next colour obtains 11
// and releases nothing.
TEST_F(ColourKeys_, TransparentDropsThePenAndAColourBringsOneBack) {
    const ColourKey& background = *ColourKeyOfSwatch(140);
    SetColourKey(*prefs_, background, "abcdef", pens_);
    SetColourTransparent(*prefs_, background, pens_);
    EXPECT_STREQ(prefs_->ImageBackgroundColor, "ZZZZZZ");
    EXPECT_EQ(prefs_->ImageBackgroundPen, -1);
    EXPECT_EQ(released_, std::vector<LONG>{10});
    EXPECT_EQ(SetColourKey(*prefs_, background, "102030", pens_), 11);
    EXPECT_EQ(released_.size(), 1u) << "no pen to release after transparent";
}

TEST_F(ColourKeys_, ALongTextIsCutToNineCharactersAndAFailedPenIsKept) {
    // Only obtaining is replaced. The text must be stored even though no pen could be had, and the
    // -1 is kept as the pen.
    pens_.obtain = [](CONST_STRPTR) { return -1; };
    SetColourKey(*prefs_, *ColourKeyOfSwatch(210), "0123456789abc", pens_);
    EXPECT_STREQ(prefs_->FilesColor, "012345678");
    EXPECT_EQ(prefs_->FilesPen, -1);
}

}  // namespace
