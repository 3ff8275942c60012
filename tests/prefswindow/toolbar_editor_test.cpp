// The Toolbar page's edits of the toolbar list: the available order, adding,
// removing and moving entries, unknown actions and the arrow buttons.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "listing/global_lists.h"
#include "prefswindow/toolbar_editor.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using Ids = std::vector<UWORD>;

// Works on the global ToolbarList. An entry is an action id, with 0 for a separator; Current gives
// the entries by row, and Available what could still be added.
class ToolbarEditor : public PrefsTest {
protected:
    void Set(const Ids& ids) {
        Vek_ClearGenericList(ToolbarList);
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // after it would run on a shorter list.
        for (UWORD id : ids) ASSERT_TRUE(AddToolbarAction(ToolbarList, id));
    }
    Ids Current() { return CurrentToolbarActions(ToolbarList); }
    Ids Available() { return AvailableToolbarActions(ToolbarList); }
};

// Builds the expected available list: the separator 0 first, then the ids 1 to 24 in ascending
// order without those named.
Ids Without(std::initializer_list<UWORD> missing) {
    Ids ids{0};
    for (UWORD id = 1; id <= 24; ++id)
        if (std::find(missing.begin(), missing.end(), id) == missing.end()) ids.push_back(id);
    return ids;
}

TEST_F(ToolbarEditor, AvailableIsTheSeparatorThenTheMissingActionsAscending) {
    Set({});
    EXPECT_EQ(Available(), Without({}));
    // The toolbar already has two separators, yet 0 is still offered: only real actions are
    // limited to one use.
    Set({9, 0, 3, 0, 24});
    EXPECT_EQ(Available(), Without({3, 9, 24}));
    // Removed in any order, an action comes back at the place of its id.
    ASSERT_TRUE(RemoveToolbarEntry(ToolbarList, 4));
    // The first removal took 24 from row 4, and this one takes 9 from row 0, which leaves 0, 3, 0.
    // Working from the higher row down keeps the lower row numbers valid.
    ASSERT_TRUE(RemoveToolbarEntry(ToolbarList, 0));
    EXPECT_EQ(Available(), Without({3}));
    EXPECT_EQ(Current(), (Ids{0, 3, 0}));
    Ids all;
    for (UWORD id = 1; id <= 24; ++id) all.push_back(id);
    Set(all);
    EXPECT_EQ(Available(), Ids{0}) << "a full toolbar leaves only the separator";
}

TEST_F(ToolbarEditor, SeparatorsAreAddedMovedAndRemovedOneByOne) {
    Set({5});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddToolbarAction(ToolbarList, 0));
    EXPECT_EQ(Current(), (Ids{5, 0, 0, 0}));
    // The second argument is the row and the third the direction, -1 for up and 1 for down. Here 5
    // goes from row 1 to row 0's place by changing with the separator.
    EXPECT_TRUE(MoveToolbarEntry(ToolbarList, 1, -1));
    EXPECT_EQ(Current(), (Ids{0, 5, 0, 0}));
    EXPECT_TRUE(MoveToolbarEntry(ToolbarList, 1, 1));
    EXPECT_EQ(Current(), (Ids{0, 0, 5, 0}));
    // A move past either end, or with no row selected, is refused and leaves the order alone.
    EXPECT_FALSE(MoveToolbarEntry(ToolbarList, 0, -1));
    EXPECT_FALSE(MoveToolbarEntry(ToolbarList, 3, 1));
    EXPECT_FALSE(MoveToolbarEntry(ToolbarList, -1, 1));
    EXPECT_TRUE(RemoveToolbarEntry(ToolbarList, 3));
    // The same row a second time: three entries are left, so row 3 no longer exists.
    EXPECT_FALSE(RemoveToolbarEntry(ToolbarList, 3));
    EXPECT_EQ(Current(), (Ids{0, 0, 5}));
    EXPECT_EQ(Available().front(), 0);
}

TEST_F(ToolbarEditor, UnknownActionsAreDroppedSoRowsAndRecordsStayTogether) {
    // The ids 77, 25 and 300 lie beyond the last action, 24. They stand between known ones, so
    // dropping them shifts the rows behind.
    Set({1, 77, 2, 25, 24, 300});
    DropUnknownToolbarActions(ToolbarList);
    EXPECT_EQ(Current(), (Ids{1, 2, 24})) << "the last action stays";
    // The records themselves must be gone, not just hidden from Current; otherwise row 1 below
    // would remove the wrong one.
    EXPECT_EQ(Vek_GenericListCount(ToolbarList), 3);
    EXPECT_TRUE(RemoveToolbarEntry(ToolbarList, 1));
    EXPECT_EQ(Current(), (Ids{1, 24})) << "row 1 was the record of action 2";
}

TEST(ToolbarButtons, StatesAfterAClickInTheCurrentList) {
    using S = ToolbarButtonStates;  // up, remove, add, down disabled
    // Each case is the row selected in the available list, the row in the current list and the
    // number of current entries, with -1 for no selection. Add depends on the first alone. Remove
    // and the arrows need a current row: row 0 ghosts Up, row 4 of 5 ghosts Down, and a single
    // entry ghosts both.
    const std::tuple<LONG, LONG, LONG, S> cases[] = {
        {-1, -1, 0, {true, true, true, true}},  {3, -1, 5, {true, true, false, true}},
        {-1, 0, 1, {true, false, true, true}},  {-1, 0, 5, {true, false, true, false}},
        {-1, 4, 5, {false, false, true, true}}, {2, 2, 5, {false, false, false, false}},
    };
    for (const auto& [available, current, count, states] : cases)
        EXPECT_EQ(ToolbarButtonsAfterClick(available, current, count), states) << available << " " << current;
}

}  // namespace
