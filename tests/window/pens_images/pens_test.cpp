// The pens of the window's screen: the screen's own pens and their colour
// texts, the named colours and the preference colours, obtained and given
// back in pairs.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "window/common/window_test_env.h"
#include "platform/graphics/colormap.h"
#include "prefs/prefs_record.h"
#include "support/pens.h"
#include "window/pens.h"
#include "window/window_services.h"

namespace {

// One row of the named-pen table. The pen is held by address, so a row reads whatever ObtainPens
// or ReleasePens last stored in the global.
struct NamedPen {
    const char* name;
    LONG* pen;
    const char* hex;
};

// The macro turns each table entry into its identifier as text, the address of its global and its
// colour. An entry added to ORV_NAMED_PENS is therefore checked without a change here.
std::vector<NamedPen> NamedPens() {
    return {
#define ORV_NAMED_PEN_ROW(pen, hex) {#pen, &pen, hex},
        ORV_NAMED_PENS(ORV_NAMED_PEN_ROW)
#undef ORV_NAMED_PEN_ROW
    };
}

// Points into p itself, so SetUp can write through the result and later reads see what ObtainPens
// stored. The pointers are good only as long as p lives.
std::vector<LONG*> PreferencePens(PrefsRecord& p) {
    return {&p.ImageBackgroundPen, &p.ImageDetailsTextPen, &p.DevicesPen,       &p.AssignsPen,
            &p.DrawersPen,         &p.FilesPen,            &p.LinksPen,         &p.NavBackground1Pen,
            &p.NavBackground2Pen,  &p.Background1Pen,      &p.Background2Pen};
}

class Pens : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        record_ = PrefsRecord{};
        for (auto [text, hex] : std::vector<std::pair<char*, const char*>>{
                 {record_.ImageBackgroundColor, "102030"}, {record_.ImageDetailsTextColor, "000000"},
                 {record_.DevicesColor, "AA0000"},         {record_.AssignsColor, "00AA00"},
                 {record_.DrawersColor, "0000AA"},         {record_.FilesColor, "123456"},
                 {record_.LinksColor, "654321"},           {record_.NavBackground1Color, "CFCFCF"},
                 {record_.NavBackground2Color, "C0C0C0"},  {record_.Background1Color, "CFCFCE"},
                 {record_.Background2Color, "C0C0C1"}})
            std::strcpy(text, hex);
        // A value-initialised record holds 0, which is a valid pen number, so each pen starts at
        // -1, the mark for "no pen held".
        for (LONG* pen : PreferencePens(record_)) *pen = -1;
        Prefs = &record_;
    }
    void TearDown() override {
        // The release comes first because the preference pens are in record_, which is reached
        // through Prefs. Tests that have already released are unaffected, since a second release
        // gives nothing back.
        ReleasePens(screen_);
        Prefs = nullptr;
        WindowTest::TearDown();
    }
    std::string Hex(LONG pen) {
        char buf[10] = "";
        Vek_PenToHex(screen_, pen, buf, sizeof(buf));
        return buf;
    }
    // A snapshot of all 256 pens of the colour map. Two snapshots compare equal only if each pen
    // has the same number of holders, so one lost or doubled release shows up.
    std::map<LONG, LONG> UseCounts() {
        std::map<LONG, LONG> counts;
        for (LONG pen = 0; pen < 256; ++pen) counts[pen] = graphics::PenUseCount(screen_->ViewPort.ColorMap, pen);
        return counts;
    }

    PrefsRecord record_{};
};

TEST_F(Pens, ScreenPensAreCopiedFromTheDrawInfoWithTheirColours) {
    ObtainPens(screen_);
    intuition::DrawInfo* dri = intuition::GetScreenDrawInfo(screen_);
    ASSERT_NE(dri, nullptr);
    struct {
        LONG pen;
        const char* colour;
        UWORD index;
    } rows[] = {
#define ORV_SCREEN_PEN_ROW(pen, colour, index) {pen, colour, index},
        ORV_SCREEN_PENS(ORV_SCREEN_PEN_ROW)
#undef ORV_SCREEN_PEN_ROW
    };
    for (const auto& row : rows) {
        // The index column says which DrawInfo pen the global must equal, and the next check reads
        // that pen's colour back from the screen.
        EXPECT_EQ(row.pen, LONG(dri->dri_Pens[row.index])) << row.index;
        EXPECT_EQ(row.colour, Hex(row.pen)) << row.index;
        EXPECT_EQ(std::strlen(row.colour), 6u);
    }
    intuition::FreeScreenDrawInfo(screen_, dri);
}

TEST_F(Pens, NamedAndPreferenceColoursBecomePensOfThatColour) {
    ObtainPens(screen_);
    for (const NamedPen& named : NamedPens()) {
        ASSERT_GE(*named.pen, 0) << named.name;
        EXPECT_EQ(Hex(*named.pen), named.hex) << named.name;
    }
    // Pins the size of the table, so adding or removing a named pen means changing this number
    // too.
    EXPECT_EQ(NamedPens().size(), 38u);
    EXPECT_EQ(Hex(record_.ImageBackgroundPen), "102030");
    EXPECT_EQ(Hex(record_.FilesPen), "123456");
    EXPECT_EQ(Hex(record_.Background2Pen), "C0C0C1");
}

TEST_F(Pens, EveryObtainedPenIsGivenBackOnce) {
    const auto before = UseCounts();
    ObtainPens(screen_);
    EXPECT_NE(UseCounts(), before);
    // A colour of two pens is held twice (pens of the screen's own scheme are not counted).
    std::strcpy(record_.FilesColor, "CC0000");
    // The pens obtained with the old FilesColor go back before the new text is used, as obtaining
    // again stores new pen numbers over the old ones.
    ReleasePens(screen_);
    ObtainPens(screen_);
    ASSERT_EQ(record_.FilesPen, RollyoRedPen);
    // CC0000 is also the colour of RollyoRedPen, so both globals hold the same pen number and its
    // count rises by two: once for the named pen, once for FilesPen.
    EXPECT_EQ(graphics::PenUseCount(screen_->ViewPort.ColorMap, RollyoRedPen), before.at(RollyoRedPen) + 2);

    ReleasePens(screen_);
    EXPECT_EQ(UseCounts(), before);
    for (const NamedPen& named : NamedPens()) EXPECT_EQ(*named.pen, -1) << named.name;
    for (LONG* pen : PreferencePens(record_)) EXPECT_EQ(*pen, -1);
    // A second release gives nothing back.
    ReleasePens(screen_);
    EXPECT_EQ(UseCounts(), before);
}

// The three bad texts are six letters that are no hex digits, a text of five digits and one whose
// first digit is G. AssignsColor stays 00AA00 and must still get its pen, so one bad text does not
// stop the others.
TEST_F(Pens, TransparentAndMalformedColoursGetNoPen) {
    std::strcpy(record_.ImageBackgroundColor, "zzzzzz");
    std::strcpy(record_.DevicesColor, "AA000");
    std::strcpy(record_.LinksColor, "GG0000");
    const auto before = UseCounts();
    ObtainPens(screen_);
    EXPECT_EQ(record_.ImageBackgroundPen, -1);
    EXPECT_EQ(record_.DevicesPen, -1);
    EXPECT_EQ(record_.LinksPen, -1);
    EXPECT_GE(record_.AssignsPen, 0);
    ReleasePens(screen_);
    EXPECT_EQ(UseCounts(), before);
}

TEST_F(Pens, NoScreenDoesNothing) {
    const auto before = UseCounts();
    ObtainPens(nullptr);
    EXPECT_EQ(BlackPen, -1);
    EXPECT_EQ(record_.FilesPen, -1);
    EXPECT_EQ(UseCounts(), before);
    ObtainPens(screen_);
    // Releasing without a screen leaves the pens held; TearDown then gives them back with the real
    // screen.
    ReleasePens(nullptr);
    EXPECT_GE(BlackPen, 0);
}

}  // namespace
