// The Locations page's drawers with a view style of their own and the Tabs
// page's start-up tabs, edited in the open window as a user edits them: a
// clicked row fills the controls and every edit reaches its record at once,
// a click off the rows empties the controls and leaves the records as they
// are, Add puts a new one last and selects it, Delete takes the selected one
// off, and the separator of the Add menu adds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/tabs_node.h"
#include "listing/global_lists.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/scripted.h"
#include "prefswindow/bookmark_editors.h"
#include "prefswindow/list_editor_records.h"
#include "prefswindow/list_editors.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"
#include "window/window_services.h"

namespace {

using Texts = std::vector<std::string>;
using gadgets::LISTBROWSER_Selected;
using intuition::GA_Disabled;

// Drives both editors in one open window and compares the rows shown, the state of the controls
// and the records behind them. Run carries out the steps in order, so a step that copies rows or
// flags into locals stands right after the click it is about. The runs end with Cancel, which does
// not undo these edits: records are still checked afterwards. Drawer requesters take their answers
// from a queue that is filled before Run. The three rows named here belong to the Add menu of the
// Tabs page.
constexpr LONG kTabSeparatorRow = 1, kTabBookmarksRow = 2, kTabComputerRow = 5;

// Each test starts with two locations, Work:A and Work:B, and no start-up tabs. The helpers set a
// control's value and then click it, in that order, so the window finds the new value when it
// handles the click.
class ListEditors : public PrefsWindowWithRequesters {
protected:
    void SetUp() override {
        PrefsWindowWithRequesters::SetUp();
        Vek_ClearGenericList(LocationsList);
        Vek_ClearGenericList(StartupTabsList);
        for (const char* path : {"Work:A", "Work:B"}) {
            LocationsNode* location = AddLocationRecord(LocationsList);
            ASSERT_NE(location, nullptr);
            SetLocationDrawer(location, path);
        }
    }
    static void ClickRow(UWORD list, LONG row) {
        Set(list, LISTBROWSER_Selected, static_cast<IPTR>(row));
        Click(list);
    }
    static void Type(UWORD id, const char* text) {
        // The text goes over as a plain pointer, so it must live until the click has been handled;
        // the string literals passed in these tests do.
        Set(id, gadgets::STRINGA_TextVal, reinterpret_cast<IPTR>(text));
        Click(id);
    }
    static void Choose(UWORD id, LONG row) {
        Set(id, gadgets::CHOOSER_Selected, static_cast<IPTR>(row));
        Click(id);
    }
    static bool Off(UWORD id) { return Get(id, GA_Disabled) != 0; }
    // Read as signed, so that no selection comes out as -1.
    static LONG Selected(UWORD list) { return static_cast<LONG>(static_cast<SIPTR>(Get(list, LISTBROWSER_Selected))); }
    static LocationsNode* Location(LONG row) {
        return static_cast<LocationsNode*>(Vek_GetGenericListNode(LocationsList, row));
    }
    static Texts Drawers() { return ShownTexts(PGID_LOCATIONS_LIST, 1); }
    static Texts Tabs() { return ShownTexts(PGID_STARTUP_TABS_LIST); }
    static Step Cancel() {
        return [] { Click(PGID_CANCEL); };
    }
};

TEST_F(ListEditors, AClickedLocationIsEditedInPlace) {
    // Starts as "?", so an empty text later on must really have been read from the control.
    std::string shown, afterDeselect = "?";
    bool editable = false, offAfterDeselect = false;
    Texts rows;
    // Row 1 is selected, so both edits go to the record of Work:B with no OK between them. The
    // click on row -1 then empties the controls.
    EXPECT_EQ(Run(PAGE_LOCATIONS, {[] { ClickRow(PGID_LOCATIONS_LIST, 1); },
                                   [&] {
                                       shown = Text(PGID_LOCATION_DRAWER);
                                       editable = !Off(PGID_LOCATION_DRAWER) && !Off(PGID_LOCATION_DELETE);
                                   },
                                   [] { Type(PGID_LOCATION_DRAWER, "Work:Renamed/"); },
                                   [] { Choose(PGID_LOCATION_VIEW_STYLE, 2); }, [&] { rows = Drawers(); },
                                   [] { ClickRow(PGID_LOCATIONS_LIST, -1); },
                                   [&] {
                                       afterDeselect = Text(PGID_LOCATION_DRAWER);
                                       offAfterDeselect = Off(PGID_LOCATION_DRAWER) && Off(PGID_LOCATION_DELETE);
                                   },
                                   Cancel()}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(shown, "Work:B");
    EXPECT_TRUE(editable);
    EXPECT_EQ(rows, (Texts{"Work:A", "Work:Renamed"})) << "the trailing slash dropped";
    // These are read after the click off the rows: emptying the drawer control must not empty the
    // drawer of a record, neither the edited one nor its neighbour.
    EXPECT_STREQ(Location(0)->ln_Path, "Work:A");
    EXPECT_STREQ(Location(1)->ln_Path, "Work:Renamed");
    EXPECT_EQ(Location(1)->ln_ViewStyle, 2);
    EXPECT_EQ(afterDeselect, "");
    EXPECT_TRUE(offAfterDeselect);
}

TEST_F(ListEditors, AddSelectsTheNewLocationAndDeleteTakesTheSelectedOneOff) {
    Texts added, left;
    LONG selected = -1;
    std::string shown;
    bool offAfterDelete = false;
    // The new location is row 2, after A and B. Row 0 is clicked before Delete, so Delete has to
    // follow the present selection and not the row that Add selected.
    EXPECT_EQ(Run(PAGE_LOCATIONS, {[] { Click(PGID_LOCATION_ADD); },
                                   [&] {
                                       added = Drawers();
                                       selected = Selected(PGID_LOCATIONS_LIST);
                                       shown = Text(PGID_LOCATION_DRAWER);
                                   },
                                   [] { ClickRow(PGID_LOCATIONS_LIST, 0); }, [] { Click(PGID_LOCATION_DELETE); },
                                   [&] {
                                       left = Drawers();
                                       offAfterDelete = Off(PGID_LOCATION_DRAWER) && Off(PGID_LOCATION_DELETE);
                                   },
                                   Cancel()}),
              PREFS_RESULT_CANCEL);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(selected, 2);
    // The drawer a new location starts with is not fixed here; it only has to be the same in the
    // control and in the list.
    EXPECT_EQ(shown, added[2]);
    EXPECT_EQ(left, (Texts{"Work:B", added[2]}));
    EXPECT_TRUE(offAfterDelete);
}

TEST_F(ListEditors, StartUpTabsAreAddedMovedAndDeleted) {
    Texts added, moved, left;
    LONG selectedAfterAdd = -1, selectedAfterMove = -1;
    bool downOffAtEnd = false, upOffAtTop = false, offAfterDelete = false;
    // Computer is row 0 and Bookmarks row 1, as the separator chosen between them adds none. Up
    // moves the selected Bookmarks to row 0, and Delete takes it off there, which leaves Computer.
    EXPECT_EQ(Run(PAGE_TABS, {[] { Choose(PGID_STARTUP_TAB_ADD, kTabComputerRow); },
                              [] { Choose(PGID_STARTUP_TAB_ADD, kTabSeparatorRow); },
                              [] { Choose(PGID_STARTUP_TAB_ADD, kTabBookmarksRow); },
                              [&] {
                                  added = Tabs();
                                  selectedAfterAdd = Selected(PGID_STARTUP_TABS_LIST);
                                  // Both halves count: the last row shuts Down, and Up stays open
                                  // because there is a row above.
                                  downOffAtEnd = Off(PGID_STARTUP_TAB_DOWN) && !Off(PGID_STARTUP_TAB_UP);
                              },
                              [] { Click(PGID_STARTUP_TAB_UP); },
                              [&] {
                                  moved = Tabs();
                                  selectedAfterMove = Selected(PGID_STARTUP_TABS_LIST);
                                  upOffAtTop = Off(PGID_STARTUP_TAB_UP) && !Off(PGID_STARTUP_TAB_DOWN);
                              },
                              [] { Click(PGID_STARTUP_TAB_DELETE); },
                              [&] {
                                  left = Tabs();
                                  offAfterDelete = Off(PGID_STARTUP_TAB_DELETE) && Off(PGID_STARTUP_TAB_UP);
                              },
                              Cancel()}),
              PREFS_RESULT_CANCEL);
    // The catalog numbers run with the rows of the Add menu, 233 above them: row 5 has text 238
    // and row 2 has text 235.
    const std::string computer = Vek_LocaleString(238), bookmarks = Vek_LocaleString(235);
    EXPECT_EQ(added, (Texts{computer, bookmarks})) << "the separator adds nothing";
    EXPECT_EQ(selectedAfterAdd, 1);
    EXPECT_TRUE(downOffAtEnd);
    EXPECT_EQ(moved, (Texts{bookmarks, computer}));
    EXPECT_EQ(selectedAfterMove, 0);
    EXPECT_TRUE(upOffAtTop);
    EXPECT_EQ(left, (Texts{computer}));
    EXPECT_TRUE(offAfterDelete);
    ASSERT_EQ(Vek_GenericListCount(StartupTabsList), 1);
    // The record's location is the number of the Add row it came from, kTabComputerRow.
    EXPECT_EQ(static_cast<TabsNode*>(Vek_GetGenericListNode(StartupTabsList, 0))->LBLocation, 5);
}

// The drawer button acts only on a selected location; a drawer chosen in
// its requester, or for a new tab's "Drawer..." row, is taken, and a
// cancelled requester takes nothing.
TEST_F(ListEditors, APickedDrawerIsTakenForALocationOrANewTabAndCancelTakesNothing) {
    using intuition::QueueScriptedAnswer;
    using intuition::ScriptedAnswer;
    // The answers are taken in this order: two for the location, then two for the new tab. If the
    // button asked without a selection, it would use up the first one and shift all the rest.
    QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
    QueueScriptedAnswer(ScriptedAnswer{.text = "Work:Picked/"});
    QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
    QueueScriptedAnswer(ScriptedAnswer{.text = "Work:Projects"});
    size_t askedWithoutSelection = 99;
    Texts afterCancel, picked, tabsAfterCancel, tabs;
    std::string shown;
    // The Tabs page's Add menu is used here although the window opens at the Locations page; its
    // gadgets can be driven all the same.
    EXPECT_EQ(Run(PAGE_LOCATIONS, {[] { Click(PGID_LOCATION_REQUESTER); },
                                   [&] { askedWithoutSelection = intuition::RecordedRequests().size(); },
                                   [] { ClickRow(PGID_LOCATIONS_LIST, 0); }, [] { Click(PGID_LOCATION_REQUESTER); },
                                   [&] { afterCancel = Drawers(); }, [] { Click(PGID_LOCATION_REQUESTER); },
                                   [&] {
                                       picked = Drawers();
                                       shown = Text(PGID_LOCATION_DRAWER);
                                   },
                                   [] { Choose(PGID_STARTUP_TAB_ADD, 0); }, [&] { tabsAfterCancel = Tabs(); },
                                   [] { Choose(PGID_STARTUP_TAB_ADD, 0); }, [&] { tabs = Tabs(); }, Cancel()}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(askedWithoutSelection, 0u);
    EXPECT_EQ(afterCancel, (Texts{"Work:A", "Work:B"}));
    // A picked drawer loses its trailing slash as a typed one does, and goes to the selected row
    // only.
    EXPECT_EQ(picked, (Texts{"Work:Picked", "Work:B"}));
    EXPECT_EQ(shown, "Work:Picked");
    EXPECT_STREQ(Location(0)->ln_Path, "Work:Picked");
    EXPECT_EQ(tabsAfterCancel, Texts{});
    EXPECT_EQ(tabs, Texts{"Work:Projects"});
    // Four requests for four answers: each answer was used once, and the click without a selection
    // asked nothing.
    EXPECT_EQ(intuition::RecordedRequests().size(), 4u);
}

// The buttons open ghosted; a clicked tab frees the arrows that can move it,
// and Down moves it one place, still selected.
TEST_F(ListEditors, TheArrowsFollowTheClickedTabAndDownMovesIt) {
    bool ghostedAtOpen = false, bothFreeInTheMiddle = false, downOffAtEnd = false;
    Texts moved;
    LONG selectedAfterMove = -1;
    // Three tabs are needed for a row with one on either side. Adding leaves the last one
    // selected, so row 1 is clicked to free both arrows; Down then swaps it with row 2.
    EXPECT_EQ(Run(PAGE_TABS, {[&] {
                                  ghostedAtOpen = Off(PGID_STARTUP_TAB_UP) && Off(PGID_STARTUP_TAB_DOWN) &&
                                                  Off(PGID_STARTUP_TAB_DELETE) && Off(PGID_LOCATION_DELETE) &&
                                                  Off(PGID_LOCATION_DRAWER) && Off(PGID_LOCATION_REQUESTER) &&
                                                  Off(PGID_LOCATION_VIEW_STYLE);
                              },
                              [] { Choose(PGID_STARTUP_TAB_ADD, kTabComputerRow); },
                              [] { Choose(PGID_STARTUP_TAB_ADD, kTabBookmarksRow); },
                              [] { Choose(PGID_STARTUP_TAB_ADD, kTabComputerRow + 1); },
                              [] { ClickRow(PGID_STARTUP_TABS_LIST, 1); },
                              [&] {
                                  bothFreeInTheMiddle = !Off(PGID_STARTUP_TAB_UP) && !Off(PGID_STARTUP_TAB_DOWN) &&
                                                        !Off(PGID_STARTUP_TAB_DELETE);
                              },
                              [] { Click(PGID_STARTUP_TAB_DOWN); },
                              [&] {
                                  moved = Tabs();
                                  selectedAfterMove = Selected(PGID_STARTUP_TABS_LIST);
                                  downOffAtEnd = Off(PGID_STARTUP_TAB_DOWN) && !Off(PGID_STARTUP_TAB_UP);
                              },
                              Cancel()}),
              PREFS_RESULT_CANCEL);
    EXPECT_TRUE(ghostedAtOpen);
    EXPECT_TRUE(bothFreeInTheMiddle);
    // kTabComputerRow + 1 is row 6, whose text is 6 + 233 = 239.
    const std::string computer = Vek_LocaleString(238), bookmarks = Vek_LocaleString(235),
                      next = Vek_LocaleString(239);
    EXPECT_EQ(moved, (Texts{computer, next, bookmarks}));
    // The selection goes with the tab, from row 1 to row 2, and does not stay at the old place.
    EXPECT_EQ(selectedAfterMove, 2);
    EXPECT_TRUE(downOffAtEnd);
}

// When the window is taken down its lists let go of the rows before the
// rows are freed, so no list is left showing freed rows; filled again they
// show the records.
TEST_F(ListEditors, ReleasedEditorsLeaveNoListShowingTheirRows) {
    // These lists belong to two sets of editors, so both release functions must run before all
    // four can be empty.
    const UWORD lists[] = {PGID_LOCATIONS_LIST, PGID_STARTUP_TABS_LIST, PGID_BOOKMARKS_LIST, PGID_FAVORITES_LIST};
    std::vector<IPTR> released;
    Texts again;
    EXPECT_EQ(Run(PAGE_LOCATIONS, {[&] {
                                       // Released, looked at and filled again within one step, so
                                       // the later Cancel finds the lists filled as usual.
                                       ReleaseListEditors();
                                       ReleaseBookmarkEditors();
                                       // A list with no rows attached gives 0 for its labels.
                                       for (UWORD id : lists) released.push_back(Get(id, gadgets::LISTBROWSER_Labels));
                                       EXPECT_TRUE(FillListEditors());
                                       EXPECT_TRUE(FillBookmarkEditors());
                                       again = Drawers();
                                   },
                                   Cancel()}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(released, (std::vector<IPTR>{0, 0, 0, 0}));
    // Releasing takes away the rows and not the records, so the same drawers come back.
    EXPECT_EQ(again, (Texts{"Work:A", "Work:B"}));
}

}  // namespace
