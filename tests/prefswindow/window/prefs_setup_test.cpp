// What the Preferences window is made with: a category row for each page
// in page order, the size texts of the icon and thumbnail sliders, and the
// date examples of the date formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gadgets/chooser.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/slider.h"
#include "prefs/prefs_record.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/user_button_editor.h"
#include "support/catalog.h"
#include "support/strings.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

// The helpers read the lists and hooks straight from PrefsLists, which the fixture's set-up has
// filled before a test begins, so most tests here need no open window. Both sides of a comparison
// become std::string, since comparing the raw pointers would tell where a text lies and not what
// it says.
class PrefsSetup : public PrefsWindowTest {
protected:
    // Calls the hook's entry directly, with a null object and a tag list that holds nothing but
    // the level, so a size hook has to find its answer from SLIDER_Level alone. The answer is made
    // into a std::string, so the hook must return a text even for a level out of range: "" and not
    // null.
    static std::string HookText(utility::Hook& hook, LONG level) {
        const utility::TagItem tags[] = {{gadgets::SLIDER_Level, static_cast<IPTR>(level)}, {utility::TAG_END, 0}};
        return reinterpret_cast<CONST_STRPTR>(hook.h_Entry(&hook, nullptr, const_cast<utility::TagItem*>(tags)));
    }
    // The text of each row of a chooser's or radio buttons' labels; "-" for a
    // separator.
    static std::vector<std::string> LabelTexts(exec::List* list, bool chooser) {
        std::vector<std::string> texts;
        // A null list gives no rows, which differs from the expected texts of a choice and so
        // fails the test instead of crashing it.
        if (!list) return texts;
        // The tail of an exec list is the node without a successor and holds no row; an empty list
        // ends the loop at once.
        for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
            // Both start at zero on each row, so an attribute the node does not set reads as
            // absent and not as that of the row before.
            IPTR text = 0, separator = 0;
            if (chooser) {
                gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Text, &text, gadgets::CNA_Separator, &separator,
                                             utility::TAG_END);
            } else {
                // Radio buttons are asked for the label alone; separator stays 0 for them, so "-"
                // can come from a chooser only as a separator.
                const utility::TagItem tags[] = {{gadgets::RBNA_Label, reinterpret_cast<IPTR>(&text)},
                                                 {utility::TAG_END, 0}};
                gadgets::GetRadioButtonNodeAttrsA(n, tags);
            }
            // The separator is tested first, so such a row gives "-" whatever text it has; a row
            // with neither gives "", which keeps its place in the order.
            texts.emplace_back(separator ? "-" : text ? reinterpret_cast<const char*>(text) : "");
        }
        return texts;
    }
    // The tags' messages must stand in the catalog one after another in the order of kCommandTags:
    // tag 0 takes kFirstCommandTagMessage, tag 3 the message three further on.
    static std::vector<std::string> CommandTagTexts() {
        std::vector<std::string> texts;
        for (size_t i = 0; i < kCommandTags.size(); ++i)
            texts.emplace_back(Vek_LocaleString(kFirstCommandTagMessage + static_cast<LONG>(i)));
        return texts;
    }
    // The expected side of LabelTexts: a negative number stands for a separator, so {813, -1, 235}
    // gives the text of 813, "-" and the text of 235.
    static std::vector<std::string> Texts(std::initializer_list<LONG> messages) {
        std::vector<std::string> texts;
        for (LONG m : messages) texts.emplace_back(m < 0 ? "-" : Vek_LocaleString(m));
        return texts;
    }
};

TEST_F(PrefsSetup, TheSlidersShowTheirSizesAndNothingOutOfRange) {
    // The levels lie at and just past the ends of both sliders. Level 3 is the last with a tile
    // size, so 4 gives "" there but still "192x108 (16:9)" for the thumbnails, whose last level is
    // 7; -1 and 8 are outside both.
    const struct {
        LONG level;
        const char *tiles, *thumbnail;
    } cases[] = {{-1, "", ""},           {0, "32x32", "64x36 (16:9)"}, {3, "256x256", "128x128"},
                 {4, "", "192x108 (16:9)"}, {7, "", "256x256"},      {8, "", ""}};
    for (const auto& c : cases) {
        EXPECT_STREQ(TilesSizeText(c.level), c.tiles) << c.level;
        EXPECT_STREQ(ThumbnailSizeText(c.level), c.thumbnail) << c.level;
        // The same texts once more through the hooks, so that a hook that misreads its tags fails
        // even when the function behind it is right.
        EXPECT_EQ(HookText(PrefsLists.tilesSizeHook, c.level), c.tiles) << c.level;
        EXPECT_EQ(HookText(PrefsLists.thumbnailSizeHook, c.level), c.thumbnail) << c.level;
    }
}

TEST_F(PrefsSetup, TheDateExamplesNameTheirFormat) {
    // The date is the fixed answer of the fixture's FormatDateText, so the expected text does not
    // change with the day or the locale. The custom example has the date alone, with no format
    // name before it.
    EXPECT_EQ(std::string(PrefsLists.dateFormatDefault), std::string(Vek_LocaleString(175)) + " 01-Feb-24");
    EXPECT_EQ(std::string(PrefsLists.dateFormatLocale), std::string(Vek_LocaleString(176)) + " 01-Feb-24");
    EXPECT_STREQ(PrefsLists.dateFormatCustomExample, "01-Feb-24");
}

TEST_F(PrefsSetup, EveryPageHasItsCategoryRowInPageOrder) {
    // The rows are read in a step, while the window is open, and copied as strings, so they can be
    // compared after it has closed.
    std::vector<std::string> rows;
    EXPECT_EQ(Run(PAGE_OPERATION, {[&] { rows = ShownTexts(PGID_CATEGORIES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // Stops the test when the count is wrong, as the page numbers below index the rows without a
    // check.
    ASSERT_EQ(rows.size(), static_cast<size_t>(PAGE_COUNT));
    // A sample of pages with the message that names each one. The page number is used as the row
    // number, so a row out of its place fails here even when the count is right.
    const std::pair<LONG, LONG> some[] = {{PAGE_OPERATION, 791}, {PAGE_WINDOW, 1139}, {PAGE_APPEARANCE, 798},
                                          {PAGE_COLUMNS, 799},   {PAGE_UPDATE, 1442}, {PAGE_INSTALLED, 790}};
    for (const auto& [page, message] : some) EXPECT_EQ(rows[page], Vek_LocaleString(message)) << page;
}

TEST_F(PrefsSetup, EveryChoiceOffersItsTextsInOrder) {
    const PrefsSetUp& s = PrefsLists;
    // The chooser flag must match the kind of list, since it picks the call that reads the nodes.
    // The messages stand in the order shown to the user, which need not be that of their numbers:
    // the duplicate hashes run from 629 down to 625.
    const struct {
        const char* what;
        exec::List* list;
        bool chooser;
        std::vector<std::string> texts;
    } choices[] = {
        {"mouse button actions", s.buttonActions, true, Texts({852, 853, 854, 855, 856, 857})},
        {"menu image size", s.menuImageSize, false, Texts({1373, 1374})},
        {"toolbar image size", s.toolbarImageSize, false, Texts({1373, 1374})},
        {"volume labels", s.volumeLabelAs, false, Texts({1129, 1130, 1131, 1132})},
        {"device order", s.sortDevices, false, Texts({869, 870})},
        {"drawers order", s.drawersOrder, false, Texts({178, 179, 180})},
        {"filmstrip style", s.filmstripStyle, true, Texts({876, 877, 878})},
        {"filmstrip effect", s.filmstripEffect, true, Texts({880, 881})},
        {"filmstrip position", s.filmstripPosition, true, Texts({883, 884})},
        {"date formats", s.dateFormats, false,
         {s.dateFormatDefault, s.dateFormatLocale, Vek_LocaleString(1020)}},
        {"view style", s.viewStyle, true, Texts({157, 158, 159, 160})},
        {"view style content", s.viewStyleContent, true, Texts({157, 158, 159, 160, 161, 1126, 162})},
        {"datatype detection", s.determineDatatype, false, Texts({1008, 1009, 1010})},
        {"when scanning", s.whenScanning, false, Texts({1480, 1481})},
        {"default start location", s.defaultOpenAt, true,
         Texts({813, -1, 235, 236, 237, 238, 239, 241, 680, 681, 691, 692})},
        {"duplicate hash", s.duplicateHashType, true, Texts({629, 628, 627, 626, 625})},
        {"update frequency", s.updateFrequency, false, Texts({1446, 1447, 1448})},
        {"preview style", s.previewStyle, false, Texts({893, 894})},
        {"cover art name", s.coverArtName, false, Texts({1150, 1151})},
        {"colour schemes", s.colourSchemes, true, Texts({1016, 1017, 1018, 1019})},
        {"command tags", s.commandTags, true, CommandTagTexts()},
    };
    // Comparing whole vectors checks the number of rows, their order and their texts together, so
    // a row added to a list needs its message added above.
    for (const auto& c : choices) EXPECT_EQ(LabelTexts(c.list, c.chooser), c.texts) << c.what;
}

// A label column is as wide as its widest text, so no label is cut.
TEST_F(PrefsSetup, EachLabelColumnTakesItsWidestText) {
    const PrefsSetUp& s = PrefsLists;
    // Widths are in pixels, measured for the language in use. A message listed here must fit its
    // column, so a label added to a column belongs in its row too.
    const struct {
        const char* what;
        LONG width;
        std::initializer_list<LONG> messages;
    } columns[] = {
        {"categories", s.longestCat, {790, 791, 792, 1006, 1139, 1442, 1484}},
        {"mouse button labels", s.mouseButtonText, {848, 849, 850}},
        {"mouse button actions", s.mouseButtonString, {852, 853, 854, 855, 856, 857}},
        {"window box", s.windowPositionString, {834, 835, 836, 837}},
        {"iconify icon", s.iconifyIconString, {845, 846}},
        {"image sizes", s.imageSizesString, {872, 873}},
        {"filmstrip labels", s.filmstripText, {875, 879, 882}},
        {"filmstrip choices", s.filmstripString, {876, 877, 878, 880, 881, 883, 884}},
        {"view style labels", s.viewStyleText, {235, 236, 237, 238, 239, 241, 119, 160}},
        {"view style choices", s.viewStyleString, {157, 158, 159, 160, 161, 162, 1126}},
        {"width and height", s.widthHeightString, {836, 837}},
        {"FTP site labels", s.ftpSitesString, {1377, 1380, 1384}},
        {"user button labels", s.userButtonsString, {907, 908, 909, 910}},
    };
    // The column must be wider than the text, not just equal: a text of 40 pixels needs a width of
    // at least 41.
    for (const auto& c : columns)
        for (LONG m : c.messages)
            EXPECT_GT(c.width, Vek_StrLenPixels(Vek_LocaleString(m))) << c.what << " " << m;
}

}  // namespace
