// The window's build read back: which slots of Objects each layout makes,
// each gadget's id, the window box fitted to the screen, and the bars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/texteditor.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/screen.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "window/bar_groups.h"
#include "window/gadget_ids.h"
#include "window/main_layout.h"
#include "window/window_services.h"
#include "window/layout/window_fixture.h"

namespace {

// The slots that hold layouts, pages or the window: they have no id.
const std::set<LONG> kWithoutId = {0,  1,  3,  4,  5,  10, 17, 18, 19, 24, 25, 26, 27, 32, 43, 44, 45, 48,
                                   50, 53, 54, 55, 57, 60, 64, 67, 70, 74, 82, 85, 87, 89, 92, 95, 96, 101, 102};
const std::set<LONG> kNeverFilled = {9, 23, 31, 47};

std::set<LONG> Range(LONG first, LONG last) {
    std::set<LONG> out;
    for (LONG i = first; i <= last; ++i) out.insert(i);
    return out;
}

std::set<LONG> MadeSlots() {
    std::set<LONG> out;
    for (LONG slot = 0; slot < OBJECTS_COUNT; ++slot)
        if (Objects[slot]) out.insert(slot);
    return out;
}

struct LayoutCase {
    const char* name;
    BOOL bookmarks, toolbar, userButtons, navigation, preview, thumbnail, details, status;
    LONG previewStyle;
    BOOL imageDetails, mp3, exif;
    std::set<LONG> expected;
};

std::set<LONG> Without(std::set<LONG> all, std::initializer_list<LONG> gone) {
    for (LONG slot : gone) all.erase(slot);
    return all;
}

std::vector<LayoutCase> Cases() {
    std::set<LONG> every = Range(0, 104);
    for (LONG slot : kNeverFilled) every.erase(slot);
    std::set<LONG> bare = {0, 1, 2, 3, 43, 44, 45, 48, 49, 50, 51, 52, 101};
    for (LONG slot : Range(11, 16)) bare.insert(slot);
    for (LONG slot : Range(33, 42)) bare.insert(slot);
    return {
        {"everything", 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, every},
        {"nothing optional", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, bare},
        {"preview beside, no lists or labels, details without thumbnail", 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0,
         Without(every, {4, 5, 6, 7, 8, 10, 25, 26, 27, 28, 29, 30, 32, 84, 88, 91, 93, 96, 97})},
    };
}

class MainLayoutTest : public WindowMachineTest {};

TEST_F(MainLayoutTest, EachLayoutMakesItsSlotsAndShowsThemWithTheirSlotsAsIds) {
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Prefs->BookmarksBar = c.bookmarks;
        Prefs->Toolbar = c.toolbar;
        Prefs->UserButtonsBar = c.userButtons;
        Prefs->NavigationPane = c.navigation;
        Prefs->PreviewPane = c.preview;
        Prefs->ThumbnailPane = c.thumbnail;
        Prefs->DetailsPane = c.details;
        Prefs->StatusBar = c.status;
        Prefs->PreviewStyle = c.previewStyle;
        Prefs->ShowImageDetails = c.imageDetails;
        Prefs->ShowMP3Data = c.mp3;
        Prefs->ShowEXIFData = c.exif;
        ASSERT_TRUE(machine.Open());
        EXPECT_EQ(MadeSlots(), c.expected);
        for (LONG slot : MadeSlots()) {
            if (kWithoutId.count(slot)) continue;
            EXPECT_EQ(reinterpret_cast<intuition::Gadget*>(Objects[slot])->GadgetID, slot) << "slot " << slot;
        }
        EXPECT_EQ(machine.UnshownGadgets(), "");
        machine.Close();
    }
}

TEST_F(MainLayoutTest, BarsColumnHoldsOnlyTheBarsThatExistInTheirOrder) {
    struct Case {
        BOOL bookmarks, toolbar, userButtons;
        std::vector<LONG> bars;  // top to bottom
    };
    const Case cases[] = {
        {TRUE, FALSE, TRUE, {OID_BKM_BAR, OID_UB_BAR}},
        {TRUE, TRUE, TRUE, {OID_BKM_BAR, OID_TB_BAR, OID_UB_BAR}},
        {FALSE, TRUE, TRUE, {OID_TB_BAR, OID_UB_BAR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars.size());
        Prefs->BookmarksBar = c.bookmarks;
        Prefs->Toolbar = c.toolbar;
        Prefs->UserButtonsBar = c.userButtons;
        ASSERT_TRUE(machine.Open());
        ASSERT_EQ(gadgets::LayoutChildCount(Objects[OID_BARS]), c.bars.size());
        for (size_t i = 0; i < c.bars.size(); ++i)
            EXPECT_EQ(gadgets::LayoutChildAt(Objects[OID_BARS], i)->object, Objects[c.bars[i]]) << i;
        EXPECT_EQ(gadgets::LayoutChildCount(Objects[OID_STATUSROW]), 1u);
        machine.Close();
    }
}

// A sound's preview shows the time played, the bar and the length in one
// row, in that order.
TEST_F(MainLayoutTest, TheSoundPreviewShowsItsTimesBesideTheBar) {
    Prefs->PreviewPane = TRUE;
    ASSERT_TRUE(machine.Open());
    intuition::SetAttrs(Objects[OID_PREVIEWPAGES], gadgets::PAGE_Current, 6, utility::TAG_END);
    machine.Settle();
    std::vector<const intuition::Gadget*> row;
    for (LONG slot : {OID_PRE_SOUND_TIME, OID_PRE_SOUND_PROGRESS, OID_PRE_SOUND_LENGTH})
        row.push_back(reinterpret_cast<const intuition::Gadget*>(Objects[slot]));
    for (size_t i = 0; i < row.size(); ++i) EXPECT_GT(row[i]->Width, 0) << i;
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_LE(row[i - 1]->LeftEdge + row[i - 1]->Width, row[i]->LeftEdge) << i;
        EXPECT_LT(row[i - 1]->TopEdge, row[i]->TopEdge + row[i]->Height) << "on one line " << i;
        EXPECT_LT(row[i]->TopEdge, row[i - 1]->TopEdge + row[i - 1]->Height) << "on one line " << i;
    }
    machine.Close();
}

TEST_F(MainLayoutTest, PaneWeightsFollowThePreferences) {
    Prefs->NavigationPane = TRUE;
    Prefs->NavigationWidth = 30;
    Prefs->DetailsPane = TRUE;
    Prefs->DetailsHeight = 20;
    ASSERT_TRUE(machine.Open());
    const gadgets::LayoutChild* nav = gadgets::LayoutChildAt(Objects[OID_NAVRIGHTGROUP], 0);
    const gadgets::LayoutChild* right = gadgets::LayoutChildAt(Objects[OID_NAVRIGHTGROUP], 1);
    ASSERT_TRUE(nav && right);
    EXPECT_EQ(nav->object, Objects[OID_NAVIGATION]);
    EXPECT_EQ(nav->weightedWidth, 30);
    EXPECT_TRUE(nav->weightBarAfter);
    EXPECT_EQ(right->weightedWidth, 95 - 30);
    const gadgets::LayoutChild* upper = gadgets::LayoutChildAt(Objects[OID_PANEGROUP], 0);
    const gadgets::LayoutChild* details = gadgets::LayoutChildAt(Objects[OID_PANEGROUP], 1);
    ASSERT_TRUE(upper && details);
    EXPECT_EQ(upper->weightedHeight, 97 - 20);
    EXPECT_EQ(details->object, Objects[OID_DETAILS]);
    EXPECT_EQ(details->weightedHeight, 20);
    EXPECT_EQ(details->maxHeight, 150);
}

TEST_F(MainLayoutTest, FieldsTakeTheirLongestTexts) {
    ASSERT_TRUE(machine.Open());
    IPTR path = 0, search = 0;
    intuition::GetAttr(gadgets::STRINGA_MaxChars, Objects[OID_PATH], &path);
    intuition::GetAttr(gadgets::STRINGA_MaxChars, Objects[OID_SEARCH], &search);
    EXPECT_EQ(path, 1024u);
    EXPECT_EQ(search, 120u);
}

TEST_F(MainLayoutTest, SavedWindowBoxIsFittedToTheScreen) {
    struct Case {
        LONG x, y, w, h;
        LONG wantX, wantY, wantW, wantH;
    };
    const Case cases[] = {
        {300, 40, 2000, 500, 0, 40, 1024, 500},   // too wide: full width at the left edge
        {50, 300, 700, 900, 50, 20, 700, 748},    // too high: below the title bar
        {50, 30, 700, 500, 50, 30, 700, 500},     // fits: unchanged
        {0, 20, 1024, 748, 0, 20, 1024, 748},     // exactly the screen: unchanged
        {50, 100, 700, 749, 50, 20, 700, 748},    // one pixel more than fits below the title bar
        {50, 0, 700, 760, 50, 20, 700, 748},      // shorter than the screen, taller than the room
        {50, 0, 700, 768, 50, 20, 700, 748},      // exactly the screen's height
        {10, 10, 1024, 748, 0, 10, 1024, 748},    // saved maximised, framed: back at the left edge
        {-4, -4, 1024, 740, 0, 0, 1024, 740},     // saved maximised past the top left corner
        {600, 500, 700, 400, 324, 368, 700, 400}, // saved on a larger screen: moved in whole
        {70000, -5000, 300, 200, 724, 0, 300, 200},
    };
    for (const Case& c : cases) {
        Prefs->WindowX = c.x;
        Prefs->WindowY = c.y;
        Prefs->WindowWidth = c.w;
        Prefs->WindowHeight = c.h;
        FitWindowBoxToScreen(1024, 768, 20);
        EXPECT_EQ((std::vector<LONG>{Prefs->WindowX, Prefs->WindowY, Prefs->WindowWidth, Prefs->WindowHeight}),
                  (std::vector<LONG>{c.wantX, c.wantY, c.wantW, c.wantH}));
    }
}

// A box saved on a larger screen is brought onto the screen the window
// opens on before the window is made.
TEST_F(MainLayoutTest, TheWindowOpensFittedToItsScreen) {
    intuition::Screen* screen = intuition::LockPubScreen(nullptr);
    ASSERT_NE(screen, nullptr);
    const LONG width = screen->Width, height = screen->Height;
    intuition::UnlockPubScreen(nullptr, screen);
    Prefs->WindowX = Prefs->WindowY = 0;
    Prefs->WindowWidth = width + 500;
    Prefs->WindowHeight = height + 500;
    ASSERT_TRUE(machine.Open());
    EXPECT_EQ(Prefs->WindowWidth, width);
    EXPECT_LE(Prefs->WindowHeight, height);
    machine.Close();
}

// The numbers the speed-bar buttons report, in bar order.
std::vector<LONG> ButtonNumbers(exec::List* list) {
    std::vector<LONG> out;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR number = 0;
        gadgets::GetSpeedButtonNodeAttrs(n, gadgets::SBNA_Number, &number, utility::TAG_END);
        out.push_back(LONG(number));
    }
    return out;
}

template <typename Record>
Record* AddRecord(GenericList* list) {
    auto* r = static_cast<Record*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(Record), "")));
    Vek_AddGenericListNode(list, r, GL_ADD_TAIL);
    return r;
}

TEST_F(MainLayoutTest, BarButtonsAreNumberedAsTheBarsReportThem) {
    for (UWORD id : {0, 7, 0, 25, 24}) AddRecord<ToolbarNode>(ToolbarList)->tn_ID = id;
    auto* labelled = AddRecord<UserButtonsNode>(UserButtonsList);
    BoundedCopy(labelled->ub_Label, "Build", sizeof labelled->ub_Label);
    auto* pictured = AddRecord<UserButtonsNode>(UserButtonsList);
    BoundedCopy(pictured->ub_Label, "Shown as a picture", sizeof pictured->ub_Label);
    BoundedCopy(pictured->ub_ImagePath, "PROGDIR:Images/TBImages/copy", sizeof pictured->ub_ImagePath);
    Prefs->BookmarksBar = Prefs->Toolbar = Prefs->UserButtonsBar = TRUE;
    ASSERT_TRUE(machine.Open());

    // Separators count from 70 and never meet a command; id 25 has no button.
    EXPECT_EQ(ButtonNumbers(ToolbarSpeedBarList), (std::vector<LONG>{70, 7, 71, 24}));
    EXPECT_EQ(ButtonNumbers(UserButtonsSpeedBarList), (std::vector<LONG>{0, 1}));
    EXPECT_TRUE(exec::IsListEmpty(BookmarksSpeedBarList));  // no bookmarks: an empty bar with its arrows
    for (LONG slot : {OID_BKM_LEFT, OID_BKM_BUTTONS, OID_BKM_RIGHT}) EXPECT_NE(Objects[slot], nullptr);

    exec::Node* second = UserButtonsSpeedBarList->lh_TailPred;
    IPTR image = 0, text = 0;
    gadgets::GetSpeedButtonNodeAttrs(second, gadgets::SBNA_Image, &image, gadgets::SBNA_Text, &text,
                                     utility::TAG_END);
    EXPECT_EQ(image, reinterpret_cast<IPTR>(pictured->ub_Image));
    EXPECT_NE(image, 0u) << "a button with an image path shows its picture";
    EXPECT_EQ(text, 0u);

    IPTR disabled = 0;
    intuition::GetAttr(intuition::GA_Disabled, Objects[OID_TB_LEFT], &disabled);
    EXPECT_TRUE(disabled) << "the arrows start disabled";
    machine.Close();
    // The bars' buttons outlive the window; the next build lets them go.
    EXPECT_EQ(ButtonNumbers(ToolbarSpeedBarList).size(), 4u);
    FreeUserButtonsImages();
}

}  // namespace

namespace {

// The six hidden choosers go with the window, every one of them, and their
// entries stay for the next window.
TEST_F(MainLayoutTest, TheHiddenChoosersAllGoAndTheirEntriesStay) {
    ASSERT_TRUE(machine.Open());
    for (LONG slot = OID_HISTORY_POPUP; slot <= OID_LAYOUT_POPUP; ++slot) ASSERT_NE(Objects[slot], nullptr) << slot;
    const auto entries = [] {
        ULONG n = 0;
        for (exec::Node* e = exec::GetHead(ArchiveChooserList); e; e = exec::GetSucc(e)) ++n;
        return n;
    };
    const ULONG archiveEntries = entries();
    DisposeHiddenChoosers();
    for (LONG slot = OID_HISTORY_POPUP; slot <= OID_LAYOUT_POPUP; ++slot) EXPECT_EQ(Objects[slot], nullptr) << slot;
    EXPECT_EQ(entries(), archiveEntries);
    EXPECT_GT(archiveEntries, 0u);
}

}  // namespace

namespace {

// The sound page's controls come up as the user left them: the volume at
// its level on a scale of 64, mute and loop pressed or not, play up; each
// button names what it does.
TEST_F(MainLayoutTest, TheSoundControlsStartAsTheUserLeftThem) {
    Prefs->PreviewPane = TRUE;
    const LONG volume = SoundVolume;
    const BOOL mute = SoundMute, loop = SoundLoop;
    const auto attr = [](LONG slot, utility::Tag tag) {
        IPTR v = 0;
        intuition::GetAttr(tag, Objects[slot], &v);
        return v;
    };
    for (const BOOL on : {TRUE, FALSE}) {
        SCOPED_TRACE(on);
        SoundVolume = on ? 40 : 7;
        SoundMute = on;
        SoundLoop = !on;
        ASSERT_TRUE(machine.Open());
        EXPECT_EQ(attr(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Level), IPTR(SoundVolume));
        EXPECT_EQ(attr(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Min), 0u);
        EXPECT_EQ(attr(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Max), 64u);
        EXPECT_EQ(attr(OID_PRE_SOUND_MUTE, intuition::GA_Selected) != 0, bool(on));
        EXPECT_EQ(attr(OID_PRE_SOUND_LOOP, intuition::GA_Selected) != 0, !on);
        EXPECT_EQ(attr(OID_PRE_SOUND_PLAY, intuition::GA_Selected), 0u);
        const struct {
            LONG slot;
            const char* hint;
        } hints[] = {{OID_PRE_SOUND_MUTE, "Mute off"},
                     {OID_PRE_SOUND_LOOP, "Loop"},
                     {OID_PRE_SOUND_PLAY, "Play"},
                     {OID_PRE_PLAY_BUTTON, "Play"}};
        for (const auto& h : hints) {
            const IPTR text = attr(h.slot, intuition::GA_HintInfo);
            EXPECT_STREQ(text ? reinterpret_cast<const char*>(text) : "", h.hint) << h.slot;
        }
        machine.Close();
    }
    SoundVolume = volume;
    SoundMute = mute;
    SoundLoop = loop;
}

}  // namespace

namespace {

// A text is shown read-only with the tab width the user prefers.
TEST_F(MainLayoutTest, TheTextPreviewIsReadOnlyWithThePreferredTabs) {
    Prefs->PreviewPane = TRUE;
    for (LONG tabs : {3, 8}) {
        Prefs->TextTabSize = tabs;
        ASSERT_TRUE(machine.Open());
        IPTR size = 0, readOnly = 0;
        intuition::GetAttr(gadgets::GA_TEXTEDITOR_TabSize, Objects[OID_PRE_TEXT_EDITOR], &size);
        intuition::GetAttr(gadgets::GA_TEXTEDITOR_ReadOnly, Objects[OID_PRE_TEXT_EDITOR], &readOnly);
        EXPECT_EQ(size, IPTR(tabs));
        EXPECT_TRUE(readOnly);
        machine.Close();
    }
}

}  // namespace

namespace {

const intuition::Gadget* Box(LONG slot) { return reinterpret_cast<const intuition::Gadget*>(Objects[slot]); }

// The details pane reads left to right: the thumbnail, then its three
// columns of three lines; the status bar's first text is on the left, the
// second, the wider, is set to the right.
TEST_F(MainLayoutTest, DetailsColumnsAndStatusTextsStandInReadingOrder) {
    Prefs->DetailsPane = Prefs->StatusBar = Prefs->ThumbnailPane = TRUE;
    ASSERT_TRUE(machine.Open());
    machine.Settle();
    const LONG row[] = {OID_THUMBNAIL, OID_DETAILS1, OID_DETAILS2, OID_DETAILS3};
    for (size_t i = 1; i < std::size(row); ++i)
        EXPECT_LE(Box(row[i - 1])->LeftEdge + Box(row[i - 1])->Width, Box(row[i])->LeftEdge) << i;
    for (LONG slot : {OID_DETAILS1, OID_DETAILS2, OID_DETAILS3}) {
        IPTR lines = 0;
        intuition::GetAttr(INFODATA_Lines, Objects[slot], &lines);
        EXPECT_EQ(lines, 3u) << slot;
    }
    EXPECT_LE(Box(OID_STATUS1)->LeftEdge + Box(OID_STATUS1)->Width, Box(OID_STATUS2)->LeftEdge);
    EXPECT_GT(Box(OID_STATUS2)->Width, Box(OID_STATUS1)->Width);
    const auto align = [](LONG slot) {
        return infodata::FirstLine(infodata::DataOf(InfoDataClass, Objects[slot]))->valueAlign;
    };
    EXPECT_EQ(align(OID_STATUS1), 0);
    EXPECT_EQ(align(OID_STATUS2), 2);
    machine.Close();
}

}  // namespace

namespace {

// The navigation bar reads Back to Layout, left to right, each button
// named by its hint; the path field takes five times the search field's
// share of the room left.
TEST_F(MainLayoutTest, TheNavigationBarReadsInItsOrderWithItsHints) {
    ASSERT_TRUE(machine.Open());
    machine.Settle();
    const struct {
        LONG slot;
        const char* hint;  // nullptr: a field
    } bar[] = {{OID_BACK, "Back"},       {OID_FORWARD, "Forward"}, {OID_HISTORY, "History"},
               {OID_PARENT, "Parent"},   {OID_RELOAD, "Reload"},   {OID_PATH, nullptr},
               {OID_SEARCH, nullptr},    {OID_ADVANCEDSEARCH, "Advanced search"},
               {OID_VIEWSTYLE, "View style"}, {OID_LAYOUT, "Layout"}};
    for (size_t i = 0; i < std::size(bar); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LE(Box(bar[i - 1].slot)->LeftEdge + Box(bar[i - 1].slot)->Width, Box(bar[i].slot)->LeftEdge);
        }
        if (!bar[i].hint) continue;
        IPTR hint = 0;
        intuition::GetAttr(intuition::GA_HintInfo, Objects[bar[i].slot], &hint);
        EXPECT_STREQ(hint ? reinterpret_cast<const char*>(hint) : "", bar[i].hint);
    }
    const double ratio = double(Box(OID_PATH)->Width) / Box(OID_SEARCH)->Width;
    EXPECT_GT(ratio, 3.0);
    EXPECT_LT(ratio, 7.0);
    machine.Close();
}

// Top to bottom: the tabs, the bars, the navigation bar, the panes and
// the status bar.
TEST_F(MainLayoutTest, TheWindowReadsTopToBottom) {
    Prefs->Toolbar = Prefs->StatusBar = TRUE;
    ASSERT_TRUE(machine.Open());
    machine.Settle();
    const LONG column[] = {OID_TABS, OID_TB_BAR, OID_PATH, OID_PANEGROUP, OID_STATUSBAR};
    for (size_t i = 1; i < std::size(column); ++i)
        EXPECT_LE(Box(column[i - 1])->TopEdge + Box(column[i - 1])->Height, Box(column[i])->TopEdge) << i;
    machine.Close();
}

}  // namespace
