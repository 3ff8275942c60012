// Switching panes while the window is open: the slots follow the
// preferences, the content rows, their selection and top row survive, the
// Layout popup marks what is on, and a failed rebuild leaves the window as
// it was and not blocked.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "window/gadget_ids.h"
#include "window/layout_change.h"
#include "window/show_location.h"
#include "window/window_services.h"
#include "window/layout/window_fixture.h"

namespace {

LONG BlockCount() {
    IPTR count = 0;
    intuition::GetAttr(intuition::WINDOW_UserData, Objects[OID_WINDOW], &count);
    return LONG(count);
}

std::vector<exec::Node*> Rows() {
    std::vector<exec::Node*> out;
    for (exec::Node* n = lblist2->lh_Head; n->ln_Succ; n = n->ln_Succ) out.push_back(n);
    return out;
}

bool Selected(exec::Node* row) {
    IPTR selected = 0;
    gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
    return selected != 0;
}

exec::List* AttachedRows() {
    IPTR rows = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Labels, Objects[OID_CONTENT], &rows);
    return reinterpret_cast<exec::List*>(rows);
}

// The Layout popup's entries: "*" before the marked ones.
std::vector<std::string> LayoutPopup() {
    std::vector<std::string> out;
    for (exec::Node* n = LayoutChooserList->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR text = 0, image = 0;
        gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Text, &text, gadgets::CNA_Image, &image, utility::TAG_END);
        out.push_back(std::string(image ? "*" : "") + reinterpret_cast<const char*>(text));
    }
    return out;
}

class LayoutChangeTest : public WindowMachineTest {
  protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Prefs->NavigationPane = Prefs->DetailsPane = Prefs->ThumbnailPane = Prefs->StatusBar = TRUE;
        Prefs->PreviewPane = FALSE;
        ASSERT_TRUE(machine.Open());
        PopulateContent2("Fix", FIXTURE_DRAWER);
        ASSERT_EQ(Rows().size(), 4u);
        gadgets::SetListBrowserNodeAttrs(Rows()[2], gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    }
    BOOL Switch(LONG element) {
        ChooserSelected = element;
        return ChangeLayout();
    }
};

TEST_F(LayoutChangeTest, EachElementRebuildsItsPaneAndKeepsRowsSelectionAndBlock) {
    struct Step {
        LONG element;
        LONG slot;      // the slot the element brings or takes away
        bool present;   // after the switch
    };
    const Step steps[] = {
        {LAYOUT_NAVIGATION, OID_NAVIGATION, false}, {LAYOUT_NAVIGATION, OID_NAVIGATION, true},
        {LAYOUT_PREVIEW_ABOVE, OID_PREVIEW, true},  {LAYOUT_DETAILS, OID_DETAILS, false},
        {LAYOUT_DETAILS, OID_DETAILS, true},        {LAYOUT_THUMBNAIL, OID_THUMBNAILPANE, false},
        {LAYOUT_THUMBNAIL, OID_THUMBNAILPANE, true}, {LAYOUT_STATUSBAR, OID_STATUSBAR, false},
        {LAYOUT_STATUSBAR, OID_STATUSBAR, true},    {LAYOUT_PREVIEW_ABOVE, OID_PREVIEW, false},
    };
    const std::vector<exec::Node*> rows = Rows();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.element);
        doubles::Reset();
        ASSERT_TRUE(Switch(s.element));
        machine.Settle();
        EXPECT_GE(doubles::CallCount("SetPreviewPaneNone"), 1) << "the preview's sound or picture outlived its pane";
        EXPECT_EQ(Objects[s.slot] != nullptr, s.present);
        EXPECT_EQ(machine.UnshownGadgets(), "");
        EXPECT_EQ(BlockCount(), 0);
        EXPECT_EQ(AttachedRows(), lblist2);
        EXPECT_EQ(Rows(), rows) << "the rows are put back, not rebuilt";
        EXPECT_TRUE(Selected(rows[2]));
        EXPECT_FALSE(Selected(rows[1]));
        ASSERT_NE(Objects[OID_PANEGROUP], nullptr);
        EXPECT_NE(gadgets::FindLayoutChild(Objects[OID_PANEHOLDER], Objects[OID_PANEGROUP]), nullptr);
    }
    EXPECT_EQ(gadgets::LayoutChildCount(Objects[OID_STATUSROW]), 1u);
}

// A pane switched back on shows its contents again: the navigation pane its
// rows, the details pane the picture of the list shown (none for a drawer).
TEST_F(LayoutChangeTest, APaneSwitchedBackOnShowsItsContentsAgain) {
    ASSERT_TRUE(Switch(LAYOUT_NAVIGATION));
    ASSERT_TRUE(Switch(LAYOUT_NAVIGATION));
    IPTR navigationRows = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Labels, Objects[OID_NAVIGATION], &navigationRows);
    ASSERT_NE(navigationRows, 0u);
    EXPECT_EQ(reinterpret_cast<exec::List*>(navigationRows), lblist1);
    EXPECT_FALSE(exec::IsListEmpty(lblist1));

    const struct {
        LONG kind;
        const char* thumbnail;
    } kinds[] = {{LBL_FAVORITES, "PROGDIR:Images/Img_Favorites.png"}, {LBL_CONTENT, ""}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        LBLocation = k.kind;
        ASSERT_TRUE(Switch(LAYOUT_DETAILS));
        doubles::LastArguments()["SetThumbnailImage"] = "(kept)";
        ASSERT_TRUE(Switch(LAYOUT_DETAILS));
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], k.thumbnail);
    }
}

TEST_F(LayoutChangeTest, PreviewElementsMoveOrHideThePreview) {
    struct Case {
        BOOL pane;
        LONG style;
        LONG element;
        BOOL wantPane;
        LONG wantStyle;
    };
    const Case cases[] = {
        {FALSE, 0, LAYOUT_PREVIEW_ABOVE, TRUE, 0},  {FALSE, 1, LAYOUT_PREVIEW_ABOVE, TRUE, 0},
        {FALSE, 0, LAYOUT_PREVIEW_BESIDE, TRUE, 1}, {TRUE, 0, LAYOUT_PREVIEW_ABOVE, FALSE, 0},
        {TRUE, 0, LAYOUT_PREVIEW_BESIDE, TRUE, 1},  {TRUE, 1, LAYOUT_PREVIEW_BESIDE, FALSE, 1},
        {TRUE, 1, LAYOUT_PREVIEW_ABOVE, TRUE, 0},   {TRUE, 7, LAYOUT_PREVIEW_ABOVE, TRUE, 7},
    };
    for (const Case& c : cases) {
        Prefs->PreviewPane = c.pane;
        Prefs->PreviewStyle = c.style;
        ASSERT_TRUE(Switch(c.element));
        EXPECT_EQ(Prefs->PreviewPane, c.wantPane) << c.pane << " " << c.style << " " << c.element;
        EXPECT_EQ(Prefs->PreviewStyle, c.wantStyle) << c.pane << " " << c.style << " " << c.element;
        EXPECT_EQ(Objects[OID_PREVIEW] != nullptr, c.wantPane != 0);
    }
}

LONG WidthOf(LONG slot) { return reinterpret_cast<const intuition::Gadget*>(Objects[slot])->Width; }

// The Preferences window moves the preview beside the content: the window
// still shows it above until it is built again, and the content's width
// there (the whole right-hand side) is no share of the place beside.
TEST_F(LayoutChangeTest, PreviewBesideTakesItsWeightedShareAfterTheStyleChangesUnderTheWindow) {
    ASSERT_TRUE(Switch(LAYOUT_PREVIEW_ABOVE));
    machine.Settle();
    Prefs->ContentWidth = 25;
    Prefs->PreviewStyle = 1;
    Prefs->ContentWidth = GetContentSize();  // as the collection before the rebuild stores it
    EXPECT_EQ(Prefs->ContentWidth, 25);
    machine.Close();
    ASSERT_TRUE(machine.Open());
    const LONG content = WidthOf(OID_CONTENT), preview = WidthOf(OID_PREVIEW), both = WidthOf(OID_NAVRIGHTGROUP);
    EXPECT_GT(preview, content) << "weights " << Prefs->ContentWidth << " and "
                                << 97 - Prefs->NavigationWidth - Prefs->ContentWidth;
    EXPECT_NEAR(content * 100 / both, 25, 3);
    EXPECT_NEAR(preview * 100 / both, 97 - Prefs->NavigationWidth - 25, 4);
}

// A share the user dragged comes back when the window is built again, restart
// after restart, with the sizes read back each time as the program stores them.
TEST_F(LayoutChangeTest, ContentShareBesideThePreviewSurvivesRebuilds) {
    Prefs->PreviewPane = TRUE;
    Prefs->PreviewStyle = 1;
    for (LONG share : {20, 40, 55}) {
        SCOPED_TRACE(share);
        Prefs->ContentWidth = share;
        for (int restart = 0; restart < 3; ++restart) {
            machine.Close();
            ASSERT_TRUE(machine.Open());
            Prefs->NavigationWidth = GetNavigationWidth();
            Prefs->ContentWidth = GetContentSize();
        }
        EXPECT_NEAR(Prefs->ContentWidth, share, 2);
    }
}

// The shares read back as the preferences collection stores them keep the
// user's weights however the window was resized since it was built, cycle
// after cycle of a rebuild at the stored size and a resize.
TEST_F(LayoutChangeTest, SharesSurviveRebuildsAndResizesOfTheWindow) {
    for (LONG style : {0, 1}) {
        SCOPED_TRACE(style);
        ShowPreviewWithKnownShares(style);
        for (int cycle = 0; cycle < 6; ++cycle) {
            machine.Close();
            ASSERT_TRUE(machine.Open());
            machine.Settle();
            const bool wide = cycle % 2 == 0;
            intuition::ChangeWindowBox(MainWindowWindow(), 0, 0, wide ? 1270 : 500, wide ? 790 : 420);
            machine.Settle();
            Prefs->NavigationWidth = GetNavigationWidth();
            (style == 0 ? Prefs->ContentHeight : Prefs->ContentWidth) = GetContentSize();
            Prefs->ThumbnailPreviewWidth = GetThumbnailWidth();
            Prefs->DetailsHeight = GetDetailsHeight();
        }
        EXPECT_EQ(Prefs->NavigationWidth, 28);
        EXPECT_EQ(style == 0 ? Prefs->ContentHeight : Prefs->ContentWidth, 40);
        EXPECT_EQ(Prefs->ThumbnailPreviewWidth, 20);
        EXPECT_EQ(Prefs->DetailsHeight, 20);
    }
}

QImage Drawn(LONG slot) { return intuition::ObjectView(Objects[slot])->widget()->grab().toImage(); }

// A tab switch back to the Computer list puts its details texts back: the
// device-usage gauge shares a line with them and must come back as well.
TEST_F(LayoutChangeTest, ComputerGaugeComesBackWithTheDetailsOfASwitchedTab) {
    constexpr LONG GAUGE_COLUMN_SLOT = OID_DETAILS + 4;
    LBLocation = LBL_COMPUTER;
    SetDetailsGadBufferAll();
    SetFuelGaugeImage(-1);
    machine.Settle();
    const QImage without = Drawn(GAUGE_COLUMN_SLOT);
    SetFuelGaugeImage(100);
    machine.Settle();
    const QImage with = Drawn(GAUGE_COLUMN_SLOT);
    ASSERT_NE(with, without) << "the gauge is drawn";
    DetailsPaneSwitchedTabs();
    machine.Settle();
    EXPECT_EQ(Drawn(GAUGE_COLUMN_SLOT), with);
    LBLocation = LBL_CONTENT;  // the rows are still the drawer's
}

TEST_F(LayoutChangeTest, ReadingSizesMarksThePopupAndLeavesThePanes) {
    Prefs->PreviewPane = FALSE;
    Prefs->NavigationWidth = 60;  // what the window shows differs from the saved weight
    intuition::Object* group = Objects[OID_PANEGROUP];
    doubles::Reset();
    ASSERT_TRUE(Switch(LAYOUT_READ_SIZES));
    EXPECT_EQ(Objects[OID_PANEGROUP], group);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 0) << "reading the sizes stopped the preview";
    EXPECT_GT(Prefs->NavigationWidth, 0);
    EXPECT_LT(Prefs->NavigationWidth, 60) << "the weight is read back from the window";
    EXPECT_EQ(BlockCount(), 1) << "the caller takes the block down";
    intuition::SetAttrs(Objects[OID_WINDOW], intuition::WINDOW_UserData, 0, utility::TAG_END);
    EXPECT_EQ(LayoutPopup(), (std::vector<std::string>{"Bookmarks", "*Toolbar", "User buttons", "*Navigation",
                                                       "Preview horizontal", "Preview vertical", "*Details",
                                                       "*Thumbnail", "*Status bar"}));
}

TEST_F(LayoutChangeTest, FailedRebuildKeepsThePreviousLayoutAndPreferencesUnblocked) {
    static int builds = 0;
    builds = 0;
    BOOL (*real)() = BuildPaneGroup;
    static BOOL (*realBuild)() = nullptr;
    realBuild = real;
    BuildPaneGroup = []() -> BOOL { return ++builds == 1 ? FALSE : realBuild(); };
    intuition::QueueScriptedNumber(0);
    const BOOL failed = Switch(LAYOUT_NAVIGATION);
    BuildPaneGroup = real;

    EXPECT_FALSE(failed);
    EXPECT_TRUE(Prefs->NavigationPane) << "the preference is back";
    EXPECT_NE(Objects[OID_NAVIGATION], nullptr);
    EXPECT_NE(gadgets::FindLayoutChild(Objects[OID_PANEHOLDER], Objects[OID_PANEGROUP]), nullptr);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(AttachedRows(), lblist2);
    EXPECT_TRUE(Selected(Rows()[2]));
    const auto requests = intuition::RecordedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().body, "Could not create gadgets.");
    EXPECT_EQ(requests.back().buttons, (std::vector<std::string>{"Continue"}));
}

}  // namespace

namespace {

// The Layout popup marks exactly what is shown: each bar and pane, and the
// preview above or beside.
TEST_F(LayoutChangeTest, TheLayoutPopupMarksExactlyWhatIsShown) {
    BOOL PrefsRecord::*const switches[] = {&PrefsRecord::BookmarksBar,   &PrefsRecord::Toolbar,
                                           &PrefsRecord::UserButtonsBar, &PrefsRecord::NavigationPane,
                                           &PrefsRecord::PreviewPane,    &PrefsRecord::DetailsPane,
                                           &PrefsRecord::ThumbnailPane,  &PrefsRecord::StatusBar};
    const char* const names[] = {"Bookmarks", "Toolbar", "User buttons", "Navigation", "Preview horizontal",
                                 "Preview vertical", "Details", "Thumbnail", "Status bar"};
    const struct {
        BOOL PrefsRecord::*on;
        LONG previewStyle;
        size_t marked;
    } rows[] = {
        {&PrefsRecord::BookmarksBar, 0, 0},   {&PrefsRecord::Toolbar, 0, 1},      {&PrefsRecord::UserButtonsBar, 0, 2},
        {&PrefsRecord::NavigationPane, 0, 3}, {&PrefsRecord::PreviewPane, 0, 4},  {&PrefsRecord::PreviewPane, 1, 5},
        {&PrefsRecord::DetailsPane, 0, 6},    {&PrefsRecord::ThumbnailPane, 0, 7}, {&PrefsRecord::StatusBar, 0, 8},
    };
    for (const auto& row : rows) {
        for (auto s : switches) Prefs->*s = FALSE;
        Prefs->*row.on = TRUE;
        Prefs->PreviewStyle = row.previewStyle;
        UpdateGadgets_Layout();
        std::vector<std::string> expected(std::begin(names), std::end(names));
        expected[row.marked] = "*" + expected[row.marked];
        EXPECT_EQ(LayoutPopup(), expected) << row.marked;
    }
}

}  // namespace
