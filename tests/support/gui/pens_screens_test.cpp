// Colour texts to pens and back, shades and tints, the public screen lock,
// the GUI font and the visitor check before an own screen closes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "gui_env.h"
#include "platform/graphics/colormap.h"
#include "platform/intuition/screen.h"
#include "support/pens.h"
#include "support/screens.h"

using namespace intuition;

namespace {

// Checks colour pens and the handling of public screens. The pen tests lock the default public
// screen, obtain pens from hex texts and turn them back into text, so that each result is compared
// as a colour and not as a pen number. The screen tests set the global screen name, lock through
// the helper and look at the globals it fills in. They also open a screen of their own to try a
// named lock and the visitor check.
class Pens : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = LockPubScreen(nullptr);
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override { UnlockPubScreen(nullptr, screen_); }

    std::string Hex(LONG pen) {
        char buf[10] = "";
        Vek_PenToHex(screen_, pen, buf, sizeof(buf));
        return buf;
    }
    void Release(LONG pen) {
        // A negative number means that no pen was obtained, so there is nothing to give back.
        if (pen >= 0) graphics::ReleasePen(screen_->ViewPort.ColorMap, pen);
    }

    Screen* screen_ = nullptr;
};

TEST_F(Pens, HexTextsBecomeThePenOfThatColour) {
    LONG green = Vek_ObtainPenFromHex(screen_, "00FF00");
    ASSERT_GE(green, 0);
    EXPECT_EQ(Hex(green), "00FF00");
    LONG lower = Vek_ObtainPenFromHex(screen_, "00ff00");
    // The case of the digits does not matter, and an equal colour shares the pen. Each obtain
    // still needs its own release, hence three releases for two pens.
    EXPECT_EQ(lower, green);
    LONG odd = Vek_ObtainPenFromHex(screen_, "12ab9C");
    EXPECT_EQ(Hex(odd), "12AB9C");
    Release(green);
    Release(lower);
    Release(odd);
}

TEST_F(Pens, TextsThatAreNotAColourGiveNoPen) {
    // Exactly six hex digits count. The list has too few, none, too many, wrong letters, a blank
    // inside, and a sign that a plain strtoul would accept.
    for (const char* text : {"0F0", "", "00FF000", "ZZZZZZ", "12 456", "-12345"})
        EXPECT_EQ(Vek_ObtainPenFromHex(screen_, text), -1) << text;
    EXPECT_EQ(Vek_ObtainPenFromHex(screen_, nullptr), -1);
    EXPECT_EQ(Vek_ObtainPenFromHex(nullptr, "00FF00"), -1);
    EXPECT_EQ(Vek_ObtainShadePen(nullptr, "00FF00", 50), -1);
    EXPECT_EQ(Vek_ObtainTintPen(screen_, "FFF", 50), -1);
}

TEST_F(Pens, PenToHexTakesTheTopBitsAndFitsTheBuffer) {
    graphics::ColorMap* cm = screen_->ViewPort.ColorMap;
    // Each part is 32 bits wide and its top 8 bits are shown: 0x12345678 gives 12, 0xABCDEF01
    // gives AB. 0x00FFFFFF gives 00, which shows that the value is cut and not rounded up.
    LONG pen = graphics::ObtainPen(cm, -1, 0x12345678, 0xABCDEF01, 0x00FFFFFF, 0);
    ASSERT_GE(pen, 0);
    EXPECT_EQ(Hex(pen), "12AB00");
    // Room for three digits and the terminator, so the text is shortened to "12A".
    char small[4] = "";
    Vek_PenToHex(screen_, pen, small, sizeof(small));
    EXPECT_STREQ(small, "12A");
    graphics::ReleasePen(cm, pen);
}

TEST_F(Pens, ShadesAndTintsAskForTheChangedColour) {
    // The factor is a percentage. A shade scales each part: FF8000 at 50 becomes 804000. A tint
    // moves each part that far towards full: at 35, 00 becomes 59, and 80 goes from 0.502 to 0.676
    // of the range, which is AD. White has no way left to go and stays FFFFFF.
    struct Case {
        bool tint;
        const char* colour;
        float factor;
        const char* asked;
    } cases[] = {
        {false, "FF8000", 50.0f, "804000"}, {false, "FF8000", 100.0f, "FF8000"}, {false, "FF8000", 0.0f, "000000"},
        {true, "000080", 35.0f, "5959AD"},  {true, "000080", 0.0f, "000080"},    {true, "000080", 100.0f, "FFFFFF"},
        {true, "FFFFFF", 35.0f, "FFFFFF"},
    };
    for (const Case& c : cases) {
        LONG pen = c.tint ? Vek_ObtainTintPen(screen_, c.colour, c.factor)
                          : Vek_ObtainShadePen(screen_, c.colour, c.factor);
        ASSERT_GE(pen, 0) << c.colour;
        EXPECT_EQ(Hex(pen), c.asked) << (c.tint ? "tint " : "shade ") << c.colour << " " << c.factor;
        Release(pen);
    }
}

class PubScreens : public ::testing::Test {
protected:
    void TearDown() override {
        // The lock goes first, since a public screen cannot close while it is locked. The name is
        // a global and is emptied so that the next test starts from the default screen.
        Vek_ReleasePubScreen();
        DefaultPubScreenID[0] = '\0';
        if (own_) CloseScreen(own_);
    }
    Screen* OpenOwn(const char* name) {
        own_ = OpenScreenTags(nullptr, SA_PubName, name, SA_Title, name, utility::TAG_END);
        // A new public screen starts out private. Clearing its status lets others lock it by name.
        if (own_) PubScreenStatus(own_, 0);
        return own_;
    }
    static UWORD Flags(Screen* s) {
        UWORD flags = 0xFFFF;
        exec::List* list = LockPubScreenList();
        // An exec list ends at a tail node without a successor, so the loop stops there and does
        // not read it as a screen. The list stays locked during the walk.
        for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ) {
            auto* psn = reinterpret_cast<PubScreenNode*>(n);
            if (psn->psn_Screen == s) flags = psn->psn_Flags;
        }
        UnlockPubScreenList();
        return flags;
    }
    Screen* own_ = nullptr;
};

TEST_F(PubScreens, TheDefaultScreenIsTheDesktop) {
    DefaultPubScreenID[0] = '\0';
    // Set to the opposite of the expected result, so that the check sees the helper write it. The
    // named-screen test does the same with TRUE.
    OnWB = FALSE;
    ASSERT_TRUE(Vek_LockPubScreen());
    ASSERT_NE(DefaultPubScreen, nullptr);
    EXPECT_TRUE(OnWB);
    EXPECT_EQ(TopEdge, UBYTE(DefaultPubScreen->BarHeight));
    Vek_ReleasePubScreen();
    EXPECT_EQ(DefaultPubScreen, nullptr);
    Vek_ReleasePubScreen();  // twice is harmless
}

TEST_F(PubScreens, ANamedScreenIsLockedByItsName) {
    Screen* own = OpenOwn("SUPPORTTEST.1");
    ASSERT_NE(own, nullptr);
    std::strcpy(DefaultPubScreenID, "SUPPORTTEST.1");
    OnWB = TRUE;
    ASSERT_TRUE(Vek_LockPubScreen());
    EXPECT_EQ(DefaultPubScreen, own);
    EXPECT_FALSE(OnWB);
    Vek_ReleasePubScreen();

    std::strcpy(DefaultPubScreenID, "NOSUCHSCREEN");
    EXPECT_FALSE(Vek_LockPubScreen());
    EXPECT_EQ(DefaultPubScreen, nullptr);
}

TEST_F(PubScreens, TheSystemFontIsTheScreensGuiFont) {
    Screen* wb = LockPubScreen(nullptr);
    // Cleared first, so a font left over from an earlier call cannot satisfy the checks.
    Vek_SystemFont = nullptr;
    EXPECT_TRUE(Vek_GetSystemFont(wb));
    ASSERT_NE(Vek_SystemFont, nullptr);
    EXPECT_NE(Vek_SystemFont->ta_Name, nullptr);
    EXPECT_GT(Vek_SystemFont->ta_YSize, 0);
    EXPECT_FALSE(Vek_GetSystemFont(nullptr));
    UnlockPubScreen(nullptr, wb);
}

TEST_F(PubScreens, VisitorsKeepAScreenOpenElseItTurnsPrivate) {
    Screen* own = OpenOwn("SUPPORTTEST.2");
    ASSERT_NE(own, nullptr);
    Screen* visitor = LockPubScreen("SUPPORTTEST.2");
    ASSERT_EQ(visitor, own);
    // While a visitor holds a lock, the answer is true and the screen stays public.
    EXPECT_TRUE(Vek_CheckForVisitors(own));
    EXPECT_EQ(Flags(own) & PSNF_PRIVATE, 0);
    UnlockPubScreen(nullptr, visitor);

    // With the visitor gone the answer is false, and the same call turns the screen private, so
    // that nobody can lock it between the check and the closing.
    EXPECT_FALSE(Vek_CheckForVisitors(own));
    EXPECT_NE(Flags(own) & PSNF_PRIVATE, 0);
    EXPECT_EQ(LockPubScreen("SUPPORTTEST.2"), nullptr);  // no new visitor can come
    EXPECT_FALSE(Vek_CheckForVisitors(nullptr));
}

}  // namespace
