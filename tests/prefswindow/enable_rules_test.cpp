// The enable rules of the built pages, as the handlers and the starting
// states apply them.
#include <gtest/gtest.h>

#include "prefswindow/enable_rules.h"

namespace {

using G = GadgetChange;
// Fills the value place of a change that only locks or unlocks a control. The middle member is the
// disabled state, so {8, false, none} frees gadget 8 and leaves its value alone, while {46, true,
// 0} locks gadget 46 and sets it to 0.
constexpr auto none = std::nullopt;

TEST(EnableRules, OperationReachesIntoTheWindowPage) {
    // Commodity mode: hot key and recorder on, "Start iconified" unticked and locked.
    EXPECT_EQ(CommodityRule(true), (GadgetChanges{{8, false, none}, {9, false, none}, {46, true, 0}}));
    // Off: "Start iconified" is usable again but stays unticked.
    EXPECT_EQ(CommodityRule(false), (GadgetChanges{{8, true, none}, {9, true, none}, {46, false, none}}));
    // The stored setting is 0 here, yet gadget 50 is shown as 1 and locked while the first
    // argument holds.
    EXPECT_EQ(AmiDockRule(true, false), (GadgetChanges{{50, true, 1}}));
    // Unticked: AppDocky shows the stored setting, not what it showed before it was forced.
    EXPECT_EQ(AmiDockRule(false, false), (GadgetChanges{{50, false, 0}}));
    // The second argument must be the stored setting and not the control's present value. The
    // control may still show the forced 1, so reading it back would lose a stored 0.
    EXPECT_EQ(AmiDockRule(false, true), (GadgetChanges{{50, false, 1}}));
}

// GadgetChanges is compared in order, so these expectations fix the sequence of the changes as
// well as their contents. Gadget 44 comes last while the own screen is on and first while it is
// off.
TEST(EnableRules, TheWindowBoxFollowsOwnScreenAndSavePosition) {
    const GadgetChanges ownScreen{{37, true, none}, {39, true, none}, {41, true, none}, {43, true, none},
                                  {44, true, none}};
    // With the own screen on, the four box fields and gadget 44 are all locked, although the
    // second argument would free the box.
    EXPECT_EQ(OwnScreenRule(true, true), ownScreen);
    EXPECT_EQ(OwnScreenRule(false, true),
              (GadgetChanges{{44, false, none}, {37, false, none}, {39, false, none}, {41, false, none},
                             {43, false, none}}));
    // With the own screen off, gadget 44 is usable and the second argument alone decides the box:
    // false locks 37, 39, 41 and 43.
    EXPECT_EQ(OwnScreenRule(false, false),
              (GadgetChanges{{44, false, none}, {37, true, none}, {39, true, none}, {41, true, none},
                             {43, true, none}}));
    // The four changes match the number of box fields; the count is checked here, not the
    // contents.
    EXPECT_EQ(SavePositionRule(true).size(), 4u);
}

// The style rule takes the current effect too, because freeing the effect control must also bring
// the position control into line with the effect already chosen.
TEST(EnableRules, FilmstripEffectOnlyFor3DAndReflectionCentresThePosition) {
    struct Case {
        LONG style, effect;
        GadgetChanges changes;
    };
    // Style 2 first locks 81 and then adds what the effect asks for, so the list must be applied
    // from front to back. With effect 0 the last entry frees 81 again, with effect 1 it locks 81
    // at value 1, and effect 5 adds nothing, which leaves 81 locked. Style 3 changes nothing.
    const Case cases[] = {
        {0, 1, {{80, true, none}, {81, false, none}}},
        {1, 0, {{80, true, none}, {81, false, none}}},
        {2, 0, {{80, false, none}, {81, true, none}, {81, false, none}}},
        {2, 1, {{80, false, none}, {81, true, none}, {81, true, 1}}},
        {2, 5, {{80, false, none}, {81, true, none}}},
        {3, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilmstripStyleRule(c.style, c.effect), c.changes) << c.style << "/" << c.effect;
    EXPECT_EQ(FilmstripEffectRule(1), (GadgetChanges{{81, true, 1}}));
    EXPECT_TRUE(FilmstripEffectRule(7).empty());
}

TEST(EnableRules, SmallPagesEnableTheirDependentControls) {
    // Choice 2 is the one whose template is typed by the user, so it frees 85 to 87; choice 0
    // locks them.
    EXPECT_EQ(DateFormatRule(2), (GadgetChanges{{85, false, none}, {86, false, none}, {87, false, none}}));
    EXPECT_EQ(DateFormatRule(0), (GadgetChanges{{85, true, none}, {86, true, none}, {87, true, none}}));
    EXPECT_EQ(WHDLoadRule(false), (GadgetChanges{{118, true, none}, {119, true, none}}));
    EXPECT_EQ(DetermineDatatypeRule(0), (GadgetChanges{{151, false, none}}));
    EXPECT_EQ(DetermineDatatypeRule(2), (GadgetChanges{{151, true, none}}));
    // Row 0 is the custom drawer, which needs its path controls 156 and 157. A fixed location such
    // as row 5 locks them.
    EXPECT_EQ(DefaultOpenAtRule(0), (GadgetChanges{{156, false, none}, {157, false, none}}));
    EXPECT_EQ(DefaultOpenAtRule(5), (GadgetChanges{{156, true, none}, {157, true, none}}));
    // The frequency keeps its choice (no forced value) whichever way the check goes.
    EXPECT_EQ(UpdateCheckRule(true), (GadgetChanges{{355, false, none}}));
    EXPECT_EQ(UpdateCheckRule(false), (GadgetChanges{{355, true, none}}));
}

// Kinds 8 and 9 each cover two rows, and the stored path picks between them: kind 8 gives row 8 or
// 9, kind 9 gives row 10 or 11. An empty path falls to the recent row, as 9 with "" gives 10.
TEST(EnableRules, TheStoredStartLocationChoosesItsRow) {
    EXPECT_EQ(DefaultOpenAtRow(13, "DH0:Work"), 0);
    EXPECT_EQ(DefaultOpenAtRow(5, "Computer"), 5);
    EXPECT_EQ(DefaultOpenAtRow(8, "OS4Depot Full"), 9);
    EXPECT_EQ(DefaultOpenAtRow(8, "OS4Depot Recent"), 8);
    EXPECT_EQ(DefaultOpenAtRow(9, "Aminet Full"), 11);
    EXPECT_EQ(DefaultOpenAtRow(9, ""), 10);
}

TEST(EnableRules, PreviewFontsCoverArtAndImageColours) {
    // Only the proportional font follows "Use default font"; the monospaced one stays usable.
    EXPECT_EQ(UseDefaultFontRule(true), (GadgetChanges{{125, true, none}, {126, true, none}}));
    EXPECT_EQ(UseDefaultFontRule(false), (GadgetChanges{{125, false, none}, {126, false, none}}));
    EXPECT_EQ(KeepOriginalSizeRule(true), (GadgetChanges{{136, true, none}, {138, true, none}}));
    EXPECT_EQ(KeepOriginalSizeRule(false), (GadgetChanges{{136, false, none}, {138, false, none}}));
    // The swatches are locked while image details are off.
    EXPECT_EQ(ImageDetailsRule(false), (GadgetChanges{{140, true, none}, {142, true, none}}));
    EXPECT_EQ(ImageDetailsRule(true), (GadgetChanges{{140, false, none}, {142, false, none}}));
}

TEST(EnableRules, FtpSitesItemsFollowTheGroupAndUserSitesNeedFtpMount) {
    EXPECT_EQ(FtpSitesShownRule(true, true), (GadgetChanges{{313, false, none}, {314, false, none}, {315, false, none},
                                                            {316, false, none}, {317, false, none}}));
    // Gadget 317 needs both arguments. It stays locked when the group is shown but the second
    // argument is false, and also when the group is hidden and the second is true.
    EXPECT_EQ(FtpSitesShownRule(true, false).back(), (G{317, true, none}));
    EXPECT_EQ(FtpSitesShownRule(false, true), (GadgetChanges{{313, true, none}, {314, true, none}, {315, true, none},
                                                             {316, true, none}, {317, true, none}}));
}

}  // namespace
