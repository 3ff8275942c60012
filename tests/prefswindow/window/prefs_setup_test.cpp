// What the Preferences window is made with: a category row for each page
// in page order, the size texts of the icon and thumbnail sliders, and the
// date examples of the date formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gadgets/slider.h"
#include "prefs/prefs_record.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

class PrefsSetup : public PrefsWindowTest {
protected:
    static std::string HookText(utility::Hook& hook, LONG level) {
        const utility::TagItem tags[] = {{gadgets::SLIDER_Level, static_cast<IPTR>(level)}, {utility::TAG_END, 0}};
        return reinterpret_cast<CONST_STRPTR>(hook.h_Entry(&hook, nullptr, const_cast<utility::TagItem*>(tags)));
    }
};

TEST_F(PrefsSetup, TheSlidersShowTheirSizesAndNothingOutOfRange) {
    const struct {
        LONG level;
        const char *tiles, *thumbnail;
    } cases[] = {{-1, "", ""},           {0, "32x32", "64x36 (16:9)"}, {3, "256x256", "128x128"},
                 {4, "", "192x108 (16:9)"}, {7, "", "256x256"},      {8, "", ""}};
    for (const auto& c : cases) {
        EXPECT_STREQ(TilesSizeText(c.level), c.tiles) << c.level;
        EXPECT_STREQ(ThumbnailSizeText(c.level), c.thumbnail) << c.level;
        EXPECT_EQ(HookText(PrefsLists.tilesSizeHook, c.level), c.tiles) << c.level;
        EXPECT_EQ(HookText(PrefsLists.thumbnailSizeHook, c.level), c.thumbnail) << c.level;
    }
}

TEST_F(PrefsSetup, TheDateExamplesNameTheirFormat) {
    EXPECT_EQ(std::string(PrefsLists.dateFormatDefault), std::string(Vek_LocaleString(175)) + " 01-Feb-24");
    EXPECT_EQ(std::string(PrefsLists.dateFormatLocale), std::string(Vek_LocaleString(176)) + " 01-Feb-24");
    EXPECT_STREQ(PrefsLists.dateFormatCustomExample, "01-Feb-24");
}

TEST_F(PrefsSetup, EveryPageHasItsCategoryRowInPageOrder) {
    std::vector<std::string> rows;
    EXPECT_EQ(Run(PAGE_OPERATION, {[&] { rows = ShownTexts(PGID_CATEGORIES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    ASSERT_EQ(rows.size(), static_cast<size_t>(PAGE_COUNT));
    const std::pair<LONG, LONG> some[] = {{PAGE_OPERATION, 791}, {PAGE_WINDOW, 1139}, {PAGE_APPEARANCE, 798},
                                          {PAGE_COLUMNS, 799},   {PAGE_UPDATE, 1442}, {PAGE_INSTALLED, 790}};
    for (const auto& [page, message] : some) EXPECT_EQ(rows[page], Vek_LocaleString(message)) << page;
}

}  // namespace
