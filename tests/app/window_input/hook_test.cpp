// The window's IDCMP hook on a real window: picks of the hidden choosers,
// the wheel routed by the pane under the pointer, and disks coming and going.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_node.h"
#include "platform/devices/input.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/current_tab.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "doubles/doubles.h"
#include "input_fixture.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/scroller.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/intuitext.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "preview/filmstrip_list.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout_change.h"
#include "window/view_styles.h"
#include "window/window_services.h"

namespace {

// Drives the window with chooser picks, wheel steps and disk messages, then checks what they leave
// behind: preferences, the current path and tab, the rows lists stand at, and calls recorded by
// the doubles. Chooser tests go through a helper that first says who opened the chooser. Wheel
// tests aim at the middle of a pane's box, so GetScrollableGadgetCoords has to run after a layout
// change and before the step. Lists filled for scrolling belong to the fixture, which takes them
// off their gadgets and frees them while the window still exists.
class Hook : public WindowInputTest {
  protected:
    // The hidden chooser's pick as the chooser reports it.
    static void ChooserPick(LONG slot, LONG pick, bool openedByProgram = true) {
        // Set anew for each pick, as a handled pick clears the flag and the next one would then be
        // ignored.
        ActualChooser = openedByProgram ? TRUE : FALSE;
        QueueChooserPick(slot, pick);
    }
    // A wheel step (negative up) with the pointer at the box's middle.
    static void WheelOver(const HitBox& box, WORD step) {
        // Integer division keeps the point inside any box that has a size: Left 10 and Width 101
        // give x = 60. A box of no width would give its left edge, so callers assert the width
        // first.
        QueueWheelStep(box.Left + box.Width / 2, box.Top + box.Height / 2, step);
    }
    // Rows enough for any list to scroll, put on the list in the slot.
    static void FillList(LONG slot) {
        // On the heap because the gadget goes on using the list after this returns; filled_
        // remembers it for TearDown.
        auto* rows = new exec::List;
        exec::NewList(rows);
        for (int i = 0; i < 200; ++i)
            exec::AddTail(rows, gadgets::AllocListBrowserNode(1, gadgets::LBNCA_Text, "row", utility::TAG_END));
        // The list is attached once all 200 rows are on it, so the gadget takes them in one
        // change.
        SetGadgetAttr(slot, gadgets::LISTBROWSER_Labels, IPTR(rows));
        filled_.push_back({slot, rows});
    }
    static IPTR TopRow(LONG slot) { return GetWindowGadgetAttr(slot, gadgets::LISTBROWSER_Top, 0); }
    // The value is an IPTR so that list pointers and plain numbers such as a row or a page go
    // through the same call.
    static void SetGadgetAttr(LONG slot, ULONG attr, IPTR value) {
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[slot]), MainIntuitionWindow(), nullptr,
                                  attr, value, utility::TAG_END);
    }
    // Choosing the page is not enough: the layout has to be worked out again before that page's
    // list has a place, and settle before its box is read.
    static void ShowPreviewPageOf(LONG page) {
        SetGadgetAttr(OID_PREVIEWPAGES, gadgets::PAGE_Current, page);
        gadgets::RethinkLayout(reinterpret_cast<intuition::Gadget*>(Objects[OID_PREVIEW]), MainIntuitionWindow(),
                               nullptr, TRUE);
        Settle();
    }
    void TearDown() override {
        // Each list is taken off its gadget before its rows are freed, or the gadget would hold
        // freed nodes. FreeListBrowserList takes the rows and delete the list head. The base
        // TearDown comes last because the gadgets are needed here.
        for (auto& [slot, rows] : filled_) {
            SetGadgetAttr(slot, gadgets::LISTBROWSER_Labels, 0);
            gadgets::FreeListBrowserList(rows);
            delete rows;
        }
        filled_.clear();
        WindowInputTest::TearDown();
    }
    // Static because FillList is; it therefore outlives a test, and TearDown has to empty it or
    // the next test would free the same lists again.
    static inline std::vector<std::pair<LONG, exec::List*>> filled_;

    static void SetPicture(LONG index) {
        intuition::SetAttrs(Objects[OID_PICTUREFLOW], tandrel::TANDREL_Current, index, utility::TAG_END);
    }
};

TEST_F(Hook, ChooserPicksRunTheirOperations) {
    ChooserPick(OID_VIEWSTYLE_POPUP, VIEWSTYLE_TILES);
    EXPECT_EQ(*StoredViewStyle(LBL_CONTENT), VIEWSTYLE_TILES);
    // One opening is good for one pick: the flag is down again once the pick was handled.
    EXPECT_FALSE(ActualChooser);

    // The first and last of the bars and of the panes.
    const struct {
        LONG pick;
        BOOL* shown;
    } layouts[] = {{LAYOUT_BOOKMARKSBAR, &Prefs->BookmarksBar},
                   {LAYOUT_USERBUTTONSBAR, &Prefs->UserButtonsBar},
                   {LAYOUT_NAVIGATION, &Prefs->NavigationPane},
                   {LAYOUT_STATUSBAR, &Prefs->StatusBar}};
    for (const auto& l : layouts) {
        // Compared with the value before, since a pick toggles the part and the table holds for
        // either starting state.
        const BOOL before = *l.shown;
        ChooserPick(OID_LAYOUT_POPUP, l.pick);
        EXPECT_NE(*l.shown, before) << l.pick;
    }

    struct Case {
        LONG slot, pick;
        const char* operation;
    };
    for (const Case& c : {Case{OID_ARCHIVE_POPUP, 0, "OpenArchive"}, Case{OID_ARCHIVE_POPUP, 11, "TestArchive"},
                          Case{OID_ARCHIVE_POPUP, 7, "ArchiveThisItem"}}) {
        // Forgets the calls of the pick before, so the count of 1 belongs to this pick alone.
        doubles::Reset();
        ChooserPick(c.slot, c.pick);
        EXPECT_EQ(doubles::CallCount(c.operation), 1) << c.operation;
    }
    for (LONG nothing : {5, 12, -1}) {  // a separator, and picks past either end
        doubles::Reset();
        ChooserPick(OID_ARCHIVE_POPUP, nothing);
        // The whole sequence is checked, not one operation's count, so a pick wrongly mapped to
        // some other recorded operation fails too.
        EXPECT_TRUE(doubles::Sequence().empty()) << nothing;
    }
}

// The script chooser: past its first entry and separator come the scripts,
// each run with rx; a separator or a pick past the last runs nothing.
TEST_F(Hook, AScriptPickedInTheChooserRunsWithRx) {
    const std::string commands = Host("commands"), record = Host("rx-record");
    std::filesystem::create_directories(commands);
    std::ofstream(commands + "/rx") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record << "'\n";
    std::filesystem::permissions(commands + "/rx", std::filesystem::perms::owner_all);
    setenv("ORVANE_COMMANDS", commands.c_str(), 1);
    // Picks are numbered by place in the list, so a script already there would shift the numbers
    // used below.
    ASSERT_EQ(Vek_GenericListCount(ARexxList), 0) << "the fixture has no scripts of its own";
    std::filesystem::create_directories(Host("data/Scripts"));
    for (const char* name : {"one.rexx", "two.rexx"}) {
        std::ofstream(Host(std::string("data/Scripts/") + name)) << "say 'hi'\n";
        auto* script = static_cast<struct ARexxNode*>(Vek_CreateGenericListNode(sizeof(struct ARexxNode), ""));
        BoundedCopy(script->an_Name, name, sizeof script->an_Name);
        BoundedCopy(script->an_Path, (std::string("data:Scripts/") + name).c_str(), sizeof script->an_Path);
        // Added at the tail, the scripts keep their order in the chooser: entry 0, separator 1,
        // one.rexx 2, two.rexx 3, and 4 is past the last.
        Vek_AddGenericListNode(ARexxList, script, GL_ADD_TAIL);
    }
    // The picks that must run nothing come first, so a run of theirs would have been started
    // before the one waited for below.
    for (LONG pick : {1, 4, 3}) ChooserPick(OID_SCRIPT_POPUP, pick);
    std::vector<std::string> run;
    // The record may be written after the pick returns, so it is read every 10 ms until it has a
    // line. After 30 seconds the loop gives up and the empty result fails the comparison instead
    // of hanging the test.
    for (const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         run.empty() && std::chrono::steady_clock::now() < guard;) {
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) run.push_back(line);
        if (run.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(run, std::vector<std::string>{Host("data/Scripts/two.rexx")}) << "rx gets the script's host path";
    // The environment and the script list outlast this test, so both are put back for the tests
    // after it.
    unsetenv("ORVANE_COMMANDS");
    while (GenericNode* script = Vek_LastGenericListNode(ARexxList)) Vek_DeleteGenericListNode(ARexxList, script);
}

TEST_F(Hook, APickOfAChooserTheProgramDidNotOpenIsIgnored) {
    ChooserPick(OID_VIEWSTYLE_POPUP, VIEWSTYLE_TILES, false);
    // Relies on the drawer starting in a style other than tiles.
    EXPECT_NE(*StoredViewStyle(LBL_CONTENT), VIEWSTYLE_TILES);
}

TEST_F(Hook, HistoryPicksGoBackAndTheCurrentEntryChangesNothing) {
    // Going to the parent makes a second history entry. The newest comes first: 0 is "data:" and 1
    // is "data:Fix".
    Key(Qt::Key_Backspace);
    ASSERT_STREQ(CurrentPath, "data:");
    ChooserPick(OID_HISTORY_POPUP, 0);  // the entry shown
    EXPECT_STREQ(CurrentPath, "data:");
    ChooserPick(OID_HISTORY_POPUP, 1);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(HistorySelected, 1);
}

TEST_F(Hook, CtrlAndTheWheelSwitchTabsAnywhere) {
    struct TabsNode* first = TabsNode;
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(TabsNode, first);
    // Ctrl came with the wheel's message and is up again when it is read.
    QueueWheelStep(1, 1, -1, devices::IEQUALIFIER_CONTROL);
    // Ctrl+T left the new tab shown, and a step up brings back the first. The qualifier travels
    // with the wheel message, so no key has to be held.
    EXPECT_EQ(TabsNode, first);
}

TEST_F(Hook, TheWheelOverTheContentMovesTheFilmstripWithinItsPictures) {
    GetScrollableGadgetCoords();
    ASSERT_GT(ConGad.Width, 0);
    // Three pictures the gadget holds (they need not load).
    exec::List pictures;
    exec::NewList(&pictures);
    // The nodes and their list live on the stack, so the gadget has to let go of them before the
    // test ends.
    tandrel::TandrelNode nodes[3] = {};
    for (auto& n : nodes) exec::AddTail(&pictures, reinterpret_cast<exec::Node*>(&n.tn_Node));
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], tandrel::TANDREL_Nodes, &pictures, utility::TAG_END);
    intuition::SetAttrs(Objects[OID_FILMSTRIPSCROLLER], gadgets::SCROLLER_Total, 3, gadgets::SCROLLER_Visible, 1,
                        utility::TAG_END);
    // The count sets the limit for the wheel: with 3 pictures the offset runs from 0 to 2.
    FilmstripTotalNodes = 3;
    SetPicture(0);
    WheelOver(ConGad, -1);  // up at the first picture
    EXPECT_EQ(FilmstripOffset, 0);
    WheelOver(ConGad, 1);
    EXPECT_EQ(FilmstripOffset, 1);
    WheelOver(ConGad, 1);
    WheelOver(ConGad, 1);  // down at the last picture
    // Offsets so far: 0 held at the start, then 1, then 2, and the last step down is held at 2.
    EXPECT_EQ(FilmstripOffset, 2);
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], tandrel::TANDREL_Nodes, nullptr, utility::TAG_END);
    FilmstripTotalNodes = 0;
}

// Each list scrolls by the wheel over it alone; the preview's lists share
// one place, where the list of the page shown scrolls.
TEST_F(Hook, TheWheelScrollsTheListUnderThePointer) {
    // The pick toggles the pane, so it is made only when the pane is off.
    if (!Prefs->NavigationPane) ChooserPick(OID_LAYOUT_POPUP, LAYOUT_NAVIGATION);
    if (!Prefs->PreviewPane) Key(Qt::Key_F6);
    ASSERT_TRUE(Prefs->NavigationPane && Prefs->PreviewPane);
    struct Case {
        LONG page, slot;
        const HitBox* box;
    };
    const Case cases[] = {{PREVIEWPAGE_NONE, OID_NAVIGATION, &NavGad},
                          {PREVIEWPAGE_COMPUTER, OID_PRE_COMPUTER_LIST, &PreComputerGad},
                          {PREVIEWPAGE_DEVICE, OID_PRE_DEVICE_LIST, &PreDeviceGad},
                          {PREVIEWPAGE_ASSIGN, OID_PRE_ASSIGN_LIST, &PreAssignGad},
                          {PREVIEWPAGE_DRAWERFILE, OID_PRE_DRAWERFILE_LIST, &PreDrawerFileGad}};
    // All lists get rows before any is tried: an empty list could not scroll, and its staying at 0
    // would prove nothing.
    for (const Case& c : cases) FillList(c.slot);
    for (const Case& c : cases) {
        ShowPreviewPageOf(c.page);
        // The case before left its own list at row 1, so every list goes back to the top.
        for (const Case& other : cases) SetGadgetAttr(other.slot, gadgets::LISTBROWSER_Top, 0);
        GetScrollableGadgetCoords();
        ASSERT_GT(c.box->Width, 0) << c.slot;
        // Two steps down and one up take the top row 0, 1, 2, 1, which shows both directions and
        // one row a step.
        WheelOver(*c.box, 1);
        WheelOver(*c.box, 1);
        WheelOver(*c.box, -1);
        for (const Case& other : cases) EXPECT_EQ(TopRow(other.slot), other.slot == c.slot ? 1u : 0u) << c.slot;
    }
}

// Alt turns the wheel sideways, by a step or with Shift by a page: the
// rows stay where they are, and so does the filmstrip over the content.
TEST_F(Hook, AltTurnsTheWheelSidewaysLeavingTheRowsAndThePicture) {
    if (!Prefs->NavigationPane) ChooserPick(OID_LAYOUT_POPUP, LAYOUT_NAVIGATION);
    ASSERT_TRUE(Prefs->NavigationPane);
    FillList(OID_NAVIGATION);
    SetGadgetAttr(OID_NAVIGATION, gadgets::LISTBROWSER_Top, 0);
    GetScrollableGadgetCoords();
    ASSERT_GT(NavGad.Width, 0);
    // Left Alt alone is the step, right Alt with Shift the page. The cast is needed because
    // combining two UWORD values gives an int.
    for (UWORD qualifier : {devices::IEQUALIFIER_LALT, UWORD(devices::IEQUALIFIER_RALT | devices::IEQUALIFIER_LSHIFT)}) {
        QueueWheelStep(NavGad.Left + NavGad.Width / 2, NavGad.Top + NavGad.Height / 2, 1, qualifier);
        EXPECT_EQ(TopRow(OID_NAVIGATION), 0u) << qualifier;
    }
    // Also shows that this list could have scrolled, so the zeros above come from Alt.
    QueueWheelStep(NavGad.Left + NavGad.Width / 2, NavGad.Top + NavGad.Height / 2, 1, devices::IEQUALIFIER_LSHIFT);
    EXPECT_EQ(TopRow(OID_NAVIGATION), 1u);  // Shift alone keeps the wheel's line

    // Over the content the filmstrip stays on its picture.
    exec::List pictures;
    exec::NewList(&pictures);
    // Two pictures, so that a step down from the first would have somewhere to go if Alt were
    // ignored.
    tandrel::TandrelNode nodes[2] = {};
    for (auto& n : nodes) exec::AddTail(&pictures, reinterpret_cast<exec::Node*>(&n.tn_Node));
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], tandrel::TANDREL_Nodes, &pictures, utility::TAG_END);
    FilmstripTotalNodes = 2;
    SetPicture(0);
    FilmstripOffset = 0;
    QueueWheelStep(ConGad.Left + ConGad.Width / 2, ConGad.Top + ConGad.Height / 2, 1, devices::IEQUALIFIER_RALT);
    EXPECT_EQ(FilmstripOffset, 0);
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], tandrel::TANDREL_Nodes, nullptr, utility::TAG_END);
    FilmstripTotalNodes = 0;
}

// A toolbar too long for the window scrolls by the wheel over it, not by
// the wheel over the content below it.
TEST_F(Hook, TheWheelScrollsAToolbarTooLongForTheWindow) {
    RestoreDefaultToolbar();
    ChooserPick(OID_LAYOUT_POPUP, LAYOUT_TOOLBAR);  // off, then on with all its buttons
    ChooserPick(OID_LAYOUT_POPUP, LAYOUT_TOOLBAR);
    ASSERT_TRUE(Prefs->Toolbar);
    // Narrow enough that the buttons do not all fit. The boxes are read again afterwards because
    // sizing the window moves the gadgets.
    intuition::ChangeWindowBox(MainIntuitionWindow(), 0, 0, 320, 420);
    Settle();
    GetScrollableGadgetCoords();
    const auto barAttr = [](ULONG attr) { return GetWindowGadgetAttr(OID_TB_BUTTONS, attr, 0); };
    ASSERT_GT(barAttr(gadgets::SPEEDBAR_Total), barAttr(gadgets::SPEEDBAR_Visible));
    ASSERT_EQ(barAttr(gadgets::SPEEDBAR_Top), 0u);
    WheelOver(TBGad, 1);
    WheelOver(TBGad, 1);
    EXPECT_EQ(barAttr(gadgets::SPEEDBAR_Top), 2u);
    // With buttons hidden to the left, the gadget for going left has to be usable.
    EXPECT_FALSE(GetWindowGadgetAttr(OID_TB_LEFT, intuition::GA_Disabled, TRUE));
    WheelOver(TBGad, -1);
    EXPECT_EQ(barAttr(gadgets::SPEEDBAR_Top), 1u);
    // Tried from 1, where a step up that wrongly reached the toolbar would show as 0.
    WheelOver(ConGad, -1);
    EXPECT_EQ(barAttr(gadgets::SPEEDBAR_Top), 1u);
}

TEST_F(Hook, ADiskInsertedShowsItsVolumeInTheComputerList) {
    // Two parents up: from "data:Fix" to "data:", then to the Computer list.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    const size_t before = Rows().size();
    // The mounts change before the message is sent, so the new volume is there to be found when
    // the window reads them.
    WriteMounts(true);
    intuition::BroadcastIdcmp(intuition::IDCMP_DISKINSERTED, 0);
    Pump();
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_EQ(Rows().size(), before + 1);
}

TEST_F(Hook, ADiskRemovedClosesTheTabsOnItsVolume) {
    WriteMounts(true);
    intuition::BroadcastIdcmp(intuition::IDCMP_DISKINSERTED, 0);
    Pump();
    const LONG tabs = Tabs();
    Key(Qt::Key_T, Qt::ControlModifier);
    TypeInPathField("extra:Photos");
    ASSERT_STREQ(CurrentPath, "extra:Photos");
    // Back to the first tab, so the tab that has to close is not the one shown.
    Key(Qt::Key_1, Qt::ControlModifier);
    ASSERT_STREQ(CurrentPath, "data:Fix");
    ASSERT_EQ(Tabs(), tabs + 1);
    WriteMounts(false);
    intuition::BroadcastIdcmp(intuition::IDCMP_DISKREMOVED, 0);
    Pump();
    // Only the tab on the removed volume goes; the count is back to its start and the shown drawer
    // is untouched.
    EXPECT_EQ(Tabs(), tabs);
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

}  // namespace
