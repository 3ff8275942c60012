// The toolbar: the default order, a user's order with separators, what each
// button runs, the bars switched off and on, and the scroll arrows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "platform/gadgets/chooser.h"
#include "window/bar_groups.h"
#include "window/enable_state.h"
#include "window/image_table.h"
#include "window/gadget_ids.h"
#include "window/layout/window_fixture.h"
#include "window/record_walk.h"
#include "window/window_services.h"

namespace {

// Drives the three button bars of the window through their records, their gadgets and the calls
// their buttons make. A test fills ToolbarList, MasterBookmarksList or UserButtonsList and sets
// Prefs before machine.Open(), since the buttons are built from the records when the window opens;
// the helpers then read the button nodes and gadgets back. Commands run through HandleToolbars
// against recording doubles. ChooserSelected, LBLocation, NumSelected, Qualifier and ClipExists
// are globals that the tested functions take as input, so several tests put them back at the end.
std::vector<UWORD> ToolbarIds() {
    std::vector<UWORD> ids;
    ForEachRecord<ToolbarNode>(ToolbarList, [&](ToolbarNode* t) { ids.push_back(t->tn_ID); });
    return ids;
}

// Replaces the whole order; the callers do this while the window is closed, so that the next
// opening builds the bar from it. An id of 0 stands for a separator and may occur more than once.
void SetToolbar(std::initializer_list<UWORD> ids) {
    Vek_ClearGenericList(ToolbarList);
    for (UWORD id : ids) {
        auto* t = static_cast<ToolbarNode*>(Vek_CreateGenericListNode(sizeof(ToolbarNode), ""));
        t->tn_ID = id;
        Vek_AddGenericListNode(ToolbarList, t, GL_ADD_TAIL);
    }
}

// The numbers the toolbar's buttons report, left to right.
std::vector<UWORD> ButtonNumbers() {
    std::vector<UWORD> numbers;
    for (exec::Node* n = exec::GetHead(ToolbarSpeedBarList); n; n = exec::GetSucc(n)) {
        IPTR number = 0;
        gadgets::GetSpeedButtonNodeAttrs(n, gadgets::SBNA_Number, &number, utility::TAG_END);
        numbers.push_back(UWORD(number));
    }
    return numbers;
}

// Looks the button up through its record. The result is also false when the id is not on the bar
// or its record has no button, so a false answer alone does not show that the button exists.
bool ButtonDisabled(UWORD id) {
    IPTR v = 0;
    ForEachRecord<ToolbarNode>(ToolbarList, [&](ToolbarNode* t) {
        if (t->tn_ID == id && t->tn_Button) gadgets::GetSpeedButtonNodeAttrs(t->tn_Button, gadgets::SBNA_Disabled, &v, utility::TAG_END);
    });
    return v != 0;
}

bool ArchiveEntryDisabled(ULONG place) {
    exec::Node* node = exec::GetHead(ArchiveChooserList);
    // Places count from 0. A place past the end leaves node null, and the answer is then false.
    for (ULONG n = 0; node && n < place; ++n) node = exec::GetSucc(node);
    IPTR v = 0;
    if (node) gadgets::GetChooserNodeAttrs(node, gadgets::CNA_Disabled, &v, utility::TAG_END);
    return v != 0;
}

bool GadgetDisabled(LONG slot) {
    IPTR v = 0;
    intuition::GetAttr(intuition::GA_Disabled, Objects[slot], &v);
    return v != 0;
}

class Toolbar : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Prefs->Toolbar = TRUE;
        // Starts with an empty bar, so each test chooses its own order, either with SetToolbar or
        // with RestoreDefaultToolbar.
        Vek_ClearGenericList(ToolbarList);
        doubles::Reset();
    }
};

TEST_F(Toolbar, FirstRunOrderHasTheTwentyFourButtonsAndNineSeparators) {
    RestoreDefaultToolbar();
    const std::vector<UWORD> expected = {1,  2,  3,  4,  5,  0,  6,  7, 8, 0,  9,  0,  10, 11, 12, 13, 0,
                                         14, 0,  15, 0,  16, 17, 18, 19, 20, 0, 21, 0, 22, 0, 23, 24};
    EXPECT_EQ(ToolbarIds(), expected);
}

// Separators are numbered from 70 in bar order, unknown ids get no button,
// and every record knows its button.
TEST_F(Toolbar, AUsersOrderWithSeparators) {
    SetToolbar({9, 0, 1, 0, 30, 25, 24, 0});
    ASSERT_TRUE(machine.Open());
    // Eight records give six buttons: 30 and 25 are dropped, and the three zeros become 70, 71 and
    // 72. The real commands keep their ids as numbers.
    EXPECT_EQ(ButtonNumbers(), (std::vector<UWORD>{9, 70, 1, 71, 24, 72}));
    // A separator has a button node too, so a null pointer is expected for the ids above 24 and
    // for no others.
    ForEachRecord<ToolbarNode>(ToolbarList,
                               [](ToolbarNode* t) { EXPECT_EQ(t->tn_Button == nullptr, t->tn_ID > 24) << t->tn_ID; });
}

TEST_F(Toolbar, EachButtonRunsItsOperation) {
    // A null in arguments leaves them unchecked, while an empty string is compared like any other.
    // The kind matters where one button serves several lists: 21 runs OS4DepotDownload in one and
    // AminetDownload in the others tried here.
    struct {
        UWORD id;
        UWORD qualifier;
        LONG kind;
        const char* call;
        const char* arguments;
    } const cases[] = {
        {1, 0, LBL_CONTENT, "SelectAll", nullptr},       {2, 0, LBL_CONTENT, "SelectNone", nullptr},
        {3, 0, LBL_CONTENT, "ToggleSelection", nullptr}, {5, 0, LBL_CONTENT, "Pattern", "|0"},
        {6, 0, LBL_CONTENT, "CCP_Cut", "1|0"},           {7, 0, LBL_CONTENT, "CCP_Copy", "1|0"},
        {8, 0, LBL_CONTENT, "CCP_Paste", nullptr},       {9, 0, LBL_CONTENT, "DeleteFiles", "1"},
        {9, 0x01, LBL_CONTENT, "DeleteFiles", "0"},      {9, 0x02, LBL_CONTENT, "DeleteFiles", "0"},
        {10, 0, LBL_CONTENT, "NewDrawer", "|0"},         {11, 0, LBL_CONTENT, "RenameFiles", "|"},
        {12, 0, LBL_CONTENT, "ProtectFiles", nullptr},   {13, 0, LBL_CONTENT, "Filenote", nullptr},
        {15, 0, LBL_CONTENT, "EditFile", nullptr},       {16, 0, LBL_CONTENT, "GetDrawerSize", nullptr},
        {17, 0, LBL_CONTENT, "AddIcon", nullptr},        {18, 0, LBL_CONTENT, "RemoveIcon", nullptr},
        {19, 0, LBL_CONTENT, "GetVersion", ""},          {20, 0, LBL_COMPUTER, "PreviewComputer", nullptr},
        {21, 0, LBL_OS4DEPOT, "OS4DepotDownload", nullptr}, {21, 0, LBL_AMINET, "AminetDownload", nullptr},
        {21, 0, LBL_CONTENT, "AminetDownload", nullptr},
    };
    // Some buttons change the window's panes: they need the window.
    ASSERT_TRUE(machine.Open());
    for (const auto& c : cases) {
        doubles::Reset();
        LBLocation = c.kind;
        // The qualifier reaches the operation through this global and not as an argument. For id 9
        // it turns the argument of DeleteFiles from 1 into 0 when either 0x01 or 0x02 is set.
        Qualifier = c.qualifier;
        HandleToolbars(c.id);
        EXPECT_GE(doubles::CallCount(c.call), 1) << c.id;
        if (c.arguments) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.arguments) << c.id;
        }
    }
    Qualifier = 0;
    LBLocation = LBL_CONTENT;
    // 0 is a separator's id, 25 the first number past the commands and 70 the number of the first
    // separator button. None of them may start anything.
    for (UWORD id : {0, 25, 70}) {
        doubles::Reset();
        HandleToolbars(id);
        EXPECT_TRUE(doubles::Sequence().empty()) << id;
    }
    for (UWORD id : {4, 14, 22}) {
        // Cleared before each id, so that a flag left by the one before cannot make the check
        // pass.
        ActualChooser = FALSE;
        HandleToolbars(id);
        EXPECT_TRUE(ActualChooser) << id;
    }
    ActualChooser = FALSE;
}

TEST_F(Toolbar, BarsSwitchedOffAndOnAndRebuilt) {
    RestoreDefaultToolbar();
    Prefs->BookmarksBar = TRUE;
    ASSERT_TRUE(machine.Open());
    // The value picks the bar to switch: 0 the bookmarks, 1 the toolbar, 2 the user buttons. Each
    // ChangeToolbars call with it flips that bar, so the second call below brings the toolbar
    // back.
    ChooserSelected = 1;
    ASSERT_TRUE(ChangeToolbars());
    EXPECT_FALSE(Prefs->Toolbar);
    EXPECT_EQ(Objects[OID_TB_BAR], nullptr);
    EXPECT_EQ(Objects[OID_TB_BUTTONS], nullptr);
    EXPECT_NE(Objects[OID_BKM_BAR], nullptr);
    // The button nodes go away with the bar, so the records must not keep pointers to them.
    ForEachRecord<ToolbarNode>(ToolbarList, [](ToolbarNode* t) { EXPECT_EQ(t->tn_Button, nullptr); });
    ASSERT_TRUE(ChangeToolbars());
    EXPECT_TRUE(Prefs->Toolbar);
    ASSERT_NE(Objects[OID_TB_BUTTONS], nullptr);
    // The default order has 24 commands and 9 separators, and each of them becomes a button.
    EXPECT_EQ(ButtonNumbers().size(), 33u);
    // Any other value rebuilds the shown bars and switches nothing.
    ChooserSelected = 9;
    // A mark on the bar before, since a rebuilt bar may get the same address.
    constexpr IPTR kMark = 0x5EED;
    intuition::SetAttrs(Objects[OID_TB_BUTTONS], intuition::GA_UserData, kMark, utility::TAG_END);
    ASSERT_TRUE(ChangeToolbars());
    EXPECT_TRUE(Prefs->Toolbar);
    EXPECT_TRUE(Prefs->BookmarksBar);
    EXPECT_FALSE(Prefs->UserButtonsBar);
    ASSERT_NE(Objects[OID_TB_BUTTONS], nullptr);
    IPTR mark = 0;
    intuition::GetAttr(intuition::GA_UserData, Objects[OID_TB_BUTTONS], &mark);
    EXPECT_NE(mark, kMark) << "the bar is built anew";
    // One call for each of the three ChangeToolbars calls above; the doubles are not reset in
    // between.
    EXPECT_EQ(doubles::CallCount("SetHistoryGadgetsState"), 3);
}

// A bar switched on or off keeps the shares of the panes the window shows
// (those the user dragged), whichever side the preview is on.
TEST_F(Toolbar, SwitchingABarKeepsThePaneSharesShown) {
    RestoreDefaultToolbar();
    for (LONG style : {0, 1}) {
        SCOPED_TRACE(style);
        ShowPreviewWithKnownShares(style);
        ASSERT_TRUE(machine.Open());
        machine.Settle();
        // The preview style decides which preference holds the content's share: the height for
        // style 0, the width for style 1. References let the checks below serve both cases.
        LONG& shown = style == 0 ? Prefs->ContentHeight : Prefs->ContentWidth;
        LONG& other = style == 0 ? Prefs->ContentWidth : Prefs->ContentHeight;
        // Overwrites the stored shares while the window is open. If 28, 40 and 20 come back after
        // the switch, they were read from the panes on screen and not from Prefs.
        Prefs->NavigationWidth = Prefs->DetailsHeight = shown = 10;
        other = 77;
        ChooserSelected = 0;
        ASSERT_TRUE(ChangeToolbars());
        EXPECT_EQ(Prefs->NavigationWidth, 28);
        EXPECT_EQ(shown, 40);
        EXPECT_EQ(other, 77) << "the share of the other side is kept for it";
        EXPECT_EQ(Prefs->DetailsHeight, 20);
        machine.Close();
    }
}

// A bar switched back on takes its own place among the others, not the end.
TEST_F(Toolbar, ABarSwitchedOnAgainKeepsItsPlaceAmongAllThree) {
    RestoreDefaultToolbar();
    Prefs->BookmarksBar = Prefs->Toolbar = Prefs->UserButtonsBar = TRUE;
    ASSERT_TRUE(machine.Open());
    for (LONG chooser : {0, 1, 2}) {
        SCOPED_TRACE(chooser);
        ChooserSelected = chooser;
        ASSERT_TRUE(ChangeToolbars());
        // The first call takes the chosen bar out and leaves two; the second puts it back. With
        // chooser 0 or 1 the returning bar must go before the ones still there, so merely
        // appending it would fail the order check.
        EXPECT_EQ(gadgets::LayoutChildCount(Objects[OID_BARS]), 2u);
        ASSERT_TRUE(ChangeToolbars());
        ASSERT_EQ(gadgets::LayoutChildCount(Objects[OID_BARS]), 3u);
        const LONG order[] = {OID_BKM_BAR, OID_TB_BAR, OID_UB_BAR};
        for (ULONG i = 0; i < 3; ++i)
            EXPECT_EQ(gadgets::LayoutChildAt(Objects[OID_BARS], i)->object, Objects[order[i]]) << i;
    }
}

// A toolbar wider than the window scrolls: the left arrow is off at the
// start, the right one at the end; all buttons in view turn both off.
TEST_F(Toolbar, ArrowsFollowTheScrollPosition) {
    RestoreDefaultToolbar();
    // Too narrow for the 33 buttons of the default order, so there is something to scroll.
    Prefs->WindowWidth = 320;
    ASSERT_TRUE(machine.Open());
    UpdateAllSpeedBars();
    // These two are preconditions for the scrolling below: if the right arrow were already off,
    // the loops would prove nothing.
    ASSERT_TRUE(GadgetDisabled(OID_TB_LEFT));
    ASSERT_FALSE(GadgetDisabled(OID_TB_RIGHT));
    ScrollSpeedBar_Toolbar(1);
    EXPECT_FALSE(GadgetDisabled(OID_TB_LEFT));
    // An argument of 1 moves towards the end and 0 towards the start. The limit of 40 steps lets
    // the loop finish even if the arrow never changes; the check after it then fails.
    for (int step = 0; step < 40 && !GadgetDisabled(OID_TB_RIGHT); ++step) ScrollSpeedBar_Toolbar(1);
    EXPECT_TRUE(GadgetDisabled(OID_TB_RIGHT));
    EXPECT_FALSE(GadgetDisabled(OID_TB_LEFT));
    for (int step = 0; step < 40 && !GadgetDisabled(OID_TB_LEFT); ++step) ScrollSpeedBar_Toolbar(0);
    EXPECT_TRUE(GadgetDisabled(OID_TB_LEFT));
    EXPECT_FALSE(GadgetDisabled(OID_TB_RIGHT));
    machine.Close();

    SetToolbar({1, 0, 2});
    Prefs->WindowWidth = 900;
    ASSERT_TRUE(machine.Open());
    // Switches the arrow on by hand, so that finding it off afterwards shows that
    // UpdateAllSpeedBars did the work.
    intuition::SetAttrs(Objects[OID_TB_LEFT], intuition::GA_Disabled, FALSE, utility::TAG_END);
    UpdateAllSpeedBars();
    EXPECT_TRUE(GadgetDisabled(OID_TB_LEFT));
    EXPECT_TRUE(GadgetDisabled(OID_TB_RIGHT));
}

// Cut (6), Paste (8) and New drawer (10) and the archive popup's entries
// follow the list shown, the selection and the clipboard; states computed
// for an earlier build of the window are dropped.
TEST_F(Toolbar, ButtonsAndTheArchivePopupFollowTheListAndTheSelection) {
    RestoreDefaultToolbar();
    ASSERT_TRUE(machine.Open());
    const struct {
        const char* name;
        LONG kind;
        LONG selected;
        BOOL clip;
        bool cut, paste, newDrawer, extractHere, add;  // disabled
    } cases[] = {
        {"a drawer", LBL_CONTENT, 0, FALSE, true, true, false, false, false},
        {"a drawer with a selection", LBL_CONTENT, 2, TRUE, false, false, false, false, false},
        {"an archive with a selection", LBL_ARCHIVE, 1, TRUE, true, true, true, false, true},
        {"an archive", LBL_ARCHIVE, 0, FALSE, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        // SetToolbarState has no parameters and works from these three globals. A selection turns
        // Cut on in a drawer but not in an archive, where it turns on the extract entry instead.
        LBLocation = c.kind;
        NumSelected = c.selected;
        ClipExists = c.clip;
        SetToolbarState();
        EXPECT_EQ(ButtonDisabled(6), c.cut) << c.name;
        EXPECT_EQ(ButtonDisabled(8), c.paste) << c.name;
        EXPECT_EQ(ButtonDisabled(10), c.newDrawer) << c.name;
        EXPECT_EQ(ArchiveEntryDisabled(ACP_EXTRACT_HERE), c.extractHere) << c.name;
        EXPECT_EQ(ArchiveEntryDisabled(ACP_ADD), c.add) << c.name;
    }
    // The last case left an archive without a selection, so Cut and Add are off now. The copy is
    // changed to a drawer with one selected row, for which both would be on.
    EnableInputs drawer = TakeEnableInputs();
    drawer.listKind = LBL_CONTENT;
    drawer.numSelected = 1;
    // One less than the current build number marks the state as belonging to an earlier window, so
    // nothing may change. The same state with the current number is applied just below.
    ApplyToolbarEnableState(ToolbarEnableStateFor(drawer), WindowBuildGeneration() - 1);
    EXPECT_TRUE(ButtonDisabled(6));
    EXPECT_TRUE(ArchiveEntryDisabled(ACP_ADD));
    ApplyToolbarEnableState(ToolbarEnableStateFor(drawer), WindowBuildGeneration());
    EXPECT_FALSE(ButtonDisabled(6));
    EXPECT_FALSE(ArchiveEntryDisabled(ACP_ADD));
    LBLocation = LBL_CONTENT;
    NumSelected = 0;
    ClipExists = FALSE;
}

// Each fill that reads the shown rows sets the buttons by their selection,
// not by the count left from before (a tab switched away from, the click
// before): a button that acts on the selection is off without one.
TEST_F(Toolbar, EachFillSetsTheButtonsByTheSelectionOfTheShownRows) {
    RestoreDefaultToolbar();
    ASSERT_TRUE(machine.Open());
    PopulateContent2("Fix", FIXTURE_DRAWER);
    // The same row node is used in all the passes, so this test relies on the fills reading the
    // rows without building them again.
    exec::Node* row = exec::GetHead(lblist2);
    ASSERT_NE(row, nullptr);
    const struct {
        const char* name;
        void (*fill)();
        LONG kind;
        bool (*actionOff)();  // a button or entry that needs a selection
    } fills[] = {
        {"a tab switched to", DetailsPaneSwitchedTabs, LBL_CONTENT, [] { return ButtonDisabled(6); }},
        {"a click in a drawer", DetailsPane3, LBL_CONTENT, [] { return ButtonDisabled(6); }},
        {"a selection changed by a key", DetailsPane4, LBL_CONTENT, [] { return ButtonDisabled(6); }},
        {"a click in an archive", DetailsPane5, LBL_ARCHIVE, [] { return ArchiveEntryDisabled(ACP_EXTRACT_HERE); }},
        {"search results shown", DetailsPaneSearch, LBL_SEARCH, [] { return ButtonDisabled(6); }},
        {"favorites after a delete", DetailsPane2, LBL_FAVORITES, [] { return ButtonDisabled(11); }},
    };
    const struct {
        LONG countBefore;
        // Count and row contradict each other on purpose: 3 with no row selected, then 0 with one
        // selected. A fill that trusted the old count would set the button the wrong way round in
        // both.
        BOOL rowSelected;
    } selections[] = {{3, FALSE}, {0, TRUE}};
    for (const auto& f : fills) {
        for (const auto& s : selections) {
            SCOPED_TRACE(testing::Message() << f.name << ", row selected " << s.rowSelected);
            LBLocation = f.kind;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, s.rowSelected, utility::TAG_END);
            // Must come after the row is marked and right before the fill, since it is the
            // outdated count that the fill has to replace.
            NumSelected = s.countBefore;
            f.fill();
            EXPECT_EQ(f.actionOff(), !s.rowSelected);
        }
    }
    LBLocation = LBL_CONTENT;
    NumSelected = 0;
}

}  // namespace

namespace {

// Holds the attributes as the button node reports them. The zero defaults make an attribute that
// was not delivered read as 0, and Text and Hint turn a null pointer into an empty string.
struct ShownButton {
    IPTR image = 0, text = 0, hint = 0, highlight = 0, userData = 0;
    std::string Text() const { return text ? reinterpret_cast<const char*>(text) : ""; }
    std::string Hint() const { return hint ? reinterpret_cast<const char*>(hint) : ""; }
};

std::vector<ShownButton> ShownButtons(exec::List* bar) {
    std::vector<ShownButton> out;
    for (exec::Node* n = exec::GetHead(bar); n; n = exec::GetSucc(n)) {
        ShownButton b;
        gadgets::GetSpeedButtonNodeAttrs(n, gadgets::SBNA_Image, &b.image, gadgets::SBNA_Text, &b.text,
                                         gadgets::SBNA_Hint, &b.hint, gadgets::SBNA_Highlight, &b.highlight,
                                         gadgets::SBNA_UserData, &b.userData, utility::TAG_END);
        out.push_back(b);
    }
    return out;
}

// The pointer over a toolbar button names its command; each shows a picture
// of its own and reports its command.
TEST_F(Toolbar, EachButtonShowsItsOwnPictureAndNamesItsCommand) {
    const char* const hints[] = {"Select all",      "Select none",  "Toggle selection", "Select by type",
                                 "Pattern",         "Cut",          "Copy",             "Paste",
                                 "Delete",          "New drawer",   "Rename",           "Protect",
                                 "Filenote",        "Archive",      "Edit file",        "Get drawer size",
                                 "Add icon",        "Remove icon",  "Get version",      "Information",
                                 "Download",        "Execute ARexx script", "Leave out", "Put away"};
    // Without separators, the button at place i belongs to command i + 1, which the checks on
    // hints and user data depend on.
    SetToolbar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    ASSERT_TRUE(machine.Open());
    const std::vector<ShownButton> buttons = ShownButtons(ToolbarSpeedBarList);
    ASSERT_EQ(buttons.size(), 24u);
    std::set<IPTR> pictures;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(buttons[i].Hint(), hints[i]);
        EXPECT_NE(buttons[i].image, 0u);
        EXPECT_EQ(buttons[i].highlight, gadgets::SBH_IMAGE);
        EXPECT_EQ(buttons[i].userData, i + 1);
        // A set keeps equal pointers once, so two commands sharing an image would leave fewer than
        // 24 entries.
        pictures.insert(buttons[i].image);
    }
    EXPECT_EQ(pictures.size(), 24u) << "every command has its own picture";
    const ToolbarCommand* pattern = FindToolbarCommand(5);
    ASSERT_NE(pattern, nullptr);
    // Command 5 sits at place 4. Its button must use the very image object that the command table
    // names, not a copy.
    EXPECT_EQ(buttons[4].image, reinterpret_cast<IPTR>(ImgObjects[pattern->imageSlot]));
    for (LONG unknown : {0, 25, -1}) EXPECT_EQ(FindToolbarCommand(unknown), nullptr) << unknown;
}

// A bookmark's button shows its name and hints its drawer; a user button
// without a picture shows its label over a filled background.
TEST_F(Toolbar, BookmarkAndUserButtonsShowTheirNamesAndHints) {
    for (const auto& [name, path] : {std::pair<const char*, const char*>{"Work", "data:Fix"}, {"Music", "data:Tunes"}}) {
        auto* b = static_cast<struct BookmarksNode*>(
            static_cast<void*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), "")));
        std::strcpy(b->bn_Name, name);
        std::strcpy(b->bn_Path, path);
        Vek_AddGenericListNode(MasterBookmarksList, b, GL_ADD_TAIL);
    }
    auto* user = static_cast<UserButtonsNode*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(UserButtonsNode), "")));
    std::strcpy(user->ub_Label, "Build");
    std::strcpy(user->ub_Hint, "Runs the build");
    user->ub_ID = 7;
    Vek_AddGenericListNode(UserButtonsList, user, GL_ADD_TAIL);
    Prefs->BookmarksBar = Prefs->UserButtonsBar = TRUE;
    ASSERT_TRUE(machine.Open());

    const std::vector<ShownButton> marks = ShownButtons(BookmarksSpeedBarList);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Text(), "Work");
    EXPECT_EQ(marks[0].Hint(), "data:Fix");
    EXPECT_EQ(marks[1].Text(), "Music");
    EXPECT_EQ(marks[1].Hint(), "data:Tunes");
    // A bookmark button carries its place on the bar, counted from 0, while the user button below
    // carries the ub_ID of its record.
    EXPECT_EQ(marks[0].userData, 0u);
    EXPECT_EQ(marks[1].userData, 1u);

    const std::vector<ShownButton> users = ShownButtons(UserButtonsSpeedBarList);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].Text(), "Build");
    EXPECT_EQ(users[0].Hint(), "Runs the build");
    EXPECT_EQ(users[0].highlight, gadgets::SBH_BACKFILL);
    EXPECT_EQ(users[0].userData, 7u);
    EXPECT_EQ(users[0].image, 0u);
    // The window is closed first because its buttons still use the images that the next call
    // frees.
    machine.Close();
    FreeUserButtonsImages();
}

}  // namespace

namespace {

// The bookmarks and user-buttons bars scroll by their own arrows just as
// the toolbar does, each leaving the others where they are.
TEST_F(Toolbar, EachBarsArrowsFollowItsOwnScrollPosition) {
    RestoreDefaultToolbar();
    // Thirty entries make the bookmarks and user buttons wider than the 320 wide window, just as
    // the default order does for the toolbar.
    for (int i = 0; i < 30; ++i) {
        const std::string name = "Bookmark " + std::to_string(i);
        auto* b = static_cast<struct BookmarksNode*>(
            static_cast<void*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), "")));
        std::strcpy(b->bn_Name, name.c_str());
        Vek_AddGenericListNode(MasterBookmarksList, b, GL_ADD_TAIL);
        auto* u = static_cast<UserButtonsNode*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(UserButtonsNode), "")));
        std::strcpy(u->ub_Label, ("Button " + std::to_string(i)).c_str());
        Vek_AddGenericListNode(UserButtonsList, u, GL_ADD_TAIL);
    }
    Prefs->BookmarksBar = Prefs->UserButtonsBar = TRUE;
    Prefs->WindowWidth = 320;
    ASSERT_TRUE(machine.Open());
    UpdateAllSpeedBars();
    const struct {
        const char* name;
        void (*scroll)(LONG);
        LONG left, right;
    } bars[] = {
        {"bookmarks", ScrollSpeedBar_Bookmarks, OID_BKM_LEFT, OID_BKM_RIGHT},
        {"toolbar", ScrollSpeedBar_Toolbar, OID_TB_LEFT, OID_TB_RIGHT},
        {"user buttons", ScrollSpeedBar_UserButtons, OID_UB_LEFT, OID_UB_RIGHT},
    };
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.name);
        // Also checks the passes before: had scrolling another bar moved this one, its left arrow
        // would be on already.
        ASSERT_TRUE(GadgetDisabled(bar.left));
        ASSERT_FALSE(GadgetDisabled(bar.right));
        bar.scroll(1);
        EXPECT_FALSE(GadgetDisabled(bar.left));
        for (const auto& other : bars) {
            // Compares addresses, which works because both loops take the entries of the same
            // array by reference.
            if (&other == &bar) continue;
            // Holds for bars already tried as well, because each pass ends by scrolling its bar
            // back to the start.
            EXPECT_TRUE(GadgetDisabled(other.left)) << other.name;
        }
        // Sixty steps are more than any of the three bars has buttons, so the limit cuts the loop
        // short only when the arrow does not follow.
        for (int step = 0; step < 60 && !GadgetDisabled(bar.right); ++step) bar.scroll(1);
        EXPECT_TRUE(GadgetDisabled(bar.right));
        for (int step = 0; step < 60 && !GadgetDisabled(bar.left); ++step) bar.scroll(0);
        EXPECT_TRUE(GadgetDisabled(bar.left));
        EXPECT_FALSE(GadgetDisabled(bar.right));
    }
    machine.Close();
    FreeUserButtonsImages();
}

}  // namespace

namespace {

// A user button whose picture cannot be read keeps its place on the bar
// with a blank one picture wide; a readable picture comes at its own size.
TEST_F(Toolbar, AUserButtonWhosePictureCannotBeReadKeepsItsPlace) {
    // The first path names a picture that can be read and the second one that is missing; both
    // records are otherwise the same.
    for (const char* picture : {"PROGDIR:Images/TBImages/copy", "PROGDIR:Images/TBImages/gone"}) {
        auto* u = static_cast<UserButtonsNode*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(UserButtonsNode), "")));
        std::strcpy(u->ub_Label, "Shown as a picture");
        std::strcpy(u->ub_ImagePath, picture);
        Vek_AddGenericListNode(UserButtonsList, u, GL_ADD_TAIL);
    }
    Prefs->UserButtonsBar = TRUE;
    ASSERT_TRUE(machine.Open());
    const std::vector<ShownButton> users = ShownButtons(UserButtonsSpeedBarList);
    ASSERT_EQ(users.size(), 2u);
    const auto size = [](IPTR image) {
        const auto* im = reinterpret_cast<const intuition::Image*>(image);
        return std::pair<LONG, LONG>{im->Width, im->Height};
    };
    // The size lambda reads through the pointer, so a null image has to end the test here.
    ASSERT_NE(users[0].image, 0u);
    ASSERT_NE(users[1].image, 0u);
    EXPECT_EQ(size(users[0].image), (std::pair<LONG, LONG>{24, 24}));
    // The blank is as wide as the readable picture but one row high, so the button keeps its width
    // on the bar. The label is not shown in its place, as the empty text below confirms.
    EXPECT_EQ(size(users[1].image), (std::pair<LONG, LONG>{24, 1}));
    EXPECT_EQ(users[1].Text(), "");
    machine.Close();
    FreeUserButtonsImages();
    // The records outlive the images, so their pointers must be null after the images are freed;
    // otherwise a later build of the bar could use a freed image.
    ForEachRecord<UserButtonsNode>(UserButtonsList, [](UserButtonsNode* b) { EXPECT_EQ(b->ub_Image, nullptr); });
}

}  // namespace
