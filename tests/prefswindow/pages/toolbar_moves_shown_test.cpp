// The Toolbar page as a user works it: Up and Down, pressed with an action
// selected, show the toolbar's new order at once with the moved action
// still selected, and past either end nothing moves and both arrows are
// ghosted; an action picked in Available offers Add, which puts it last on
// the toolbar and off Available, and Remove takes it off again.
#include <gtest/gtest.h>

#include <vector>

#include "listing/global_lists.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/toolbar_editor.h"
#include "support/label_lists.h"
#include "tests/prefswindow/pages/page_fixture.h"

namespace {

using Ids = std::vector<IPTR>;

constexpr UWORD GID_AVAILABLE = 164, GID_UP = 165, GID_REMOVE = 166, GID_ADD = 167, GID_DOWN = 168,
                GID_CURRENT = 169;

class ToolbarMovesShown : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        const CONST_STRPTR noRows[] = {nullptr};
        for (exec::List*& rows : PrefsLists.toolbarRows) rows = Vek_BrowserNodesA(noRows);
        ASSERT_TRUE(MakeToolbarColumns(PrefsLists.toolbarColumns));
        Vek_ClearGenericList(ToolbarList);
        for (UWORD id : {5, 7, 9}) ASSERT_TRUE(AddToolbarAction(ToolbarList, id));
        Open(ToolbarPage(), ToolbarStates());
    }
    void TearDown() override {
        PageTest::TearDown();
        for (exec::List*& rows : PrefsLists.toolbarRows) Vek_FreeBrowserNodes(rows), rows = nullptr;
    }
    static void Press(UWORD id) { PageTest::Press(ToolbarHandlers(), id); }
    static Ids ShownRows() { return ShownData(GID_CURRENT); }
};

TEST_F(ToolbarMovesShown, AMoveIsShownAtOnceWithTheActionStillSelected) {
    Select(GID_CURRENT, 0);
    Press(GID_DOWN);
    EXPECT_EQ(ShownRows(), (Ids{7, 5, 9}));
    EXPECT_EQ(Get(GID_CURRENT, gadgets::LISTBROWSER_Selected), 1);
    EXPECT_FALSE(Disabled(GID_UP));
    Select(GID_CURRENT, 2);
    Press(GID_UP);
    EXPECT_EQ(ShownRows(), (Ids{7, 9, 5}));
    EXPECT_EQ(Get(GID_CURRENT, gadgets::LISTBROWSER_Selected), 1);
}

TEST_F(ToolbarMovesShown, PastEitherEndNothingMovesAndTheArrowsAreGhosted) {
    Select(GID_CURRENT, 2);
    Press(GID_DOWN);
    EXPECT_EQ(ShownRows(), (Ids{5, 7, 9}));
    EXPECT_TRUE(Disabled(GID_UP));
    EXPECT_TRUE(Disabled(GID_DOWN));
}

TEST_F(ToolbarMovesShown, AnAvailableActionIsAddedLastAndRemovedAgain) {
    const Ids available = ShownData(GID_AVAILABLE);
    ASSERT_GE(available.size(), 2u);
    // The first row, the separator, can be added as often as wanted.
    Select(GID_AVAILABLE, 0);
    Press(GID_AVAILABLE);
    EXPECT_FALSE(Disabled(GID_ADD));
    EXPECT_TRUE(Disabled(GID_REMOVE));
    Select(GID_AVAILABLE, 1);
    Press(GID_AVAILABLE);
    Press(GID_ADD);
    EXPECT_EQ(ShownRows(), (Ids{5, 7, 9, available[1]}));
    EXPECT_EQ(Get(GID_CURRENT, gadgets::LISTBROWSER_Selected), 3);
    EXPECT_EQ(ShownData(GID_AVAILABLE).size(), available.size() - 1);
    Press(GID_REMOVE);
    EXPECT_EQ(ShownRows(), (Ids{5, 7, 9}));
    EXPECT_EQ(ShownData(GID_AVAILABLE), available);
    for (UWORD id : {GID_UP, GID_DOWN, GID_ADD, GID_REMOVE}) EXPECT_TRUE(Disabled(id)) << id;
}

}  // namespace
