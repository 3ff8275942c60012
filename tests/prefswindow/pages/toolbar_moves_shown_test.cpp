// The Toolbar page as a user works it: Up and Down, pressed with an action
// selected, show the toolbar's new order at once with the moved action
// still selected, and past either end nothing moves and both arrows are
// ghosted; an action picked in Available offers Add, which puts it last on
// the toolbar and off Available, and Remove takes it off again.
#include <gtest/gtest.h>

#include <vector>

#include "listing/global_lists.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/glyph.h"
#include "platform/gadgets/listbrowser.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/toolbar_editor.h"
#include "support/label_lists.h"
#include "tests/prefswindow/pages/page_fixture.h"
#include "window/window_services.h"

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
    EXPECT_EQ(Get(GID_CURRENT, gadgets::LISTBROWSER_Selected), 2) << "the action stays selected";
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

// Each row shows its action's picture beside its name: the separator its
// own, the actions up to 11 from slot 6 on and the later ones one slot
// further.
TEST_F(ToolbarMovesShown, EachRowShowsItsActionsPicture) {
    std::vector<intuition::Object*> pictures;
    for (LONG slot = 6; slot <= 32; ++slot) {
        ImgObjects[slot] = intuition::NewObject(gadgets::GlyphClass(), nullptr, gadgets::GLYPH_Glyph,
                                                gadgets::GLYPH_CHECKMARK, utility::TAG_END);
        pictures.push_back(ImgObjects[slot]);
    }
    Vek_ClearGenericList(ToolbarList);
    for (UWORD id : {0, 11, 12, 24}) ASSERT_TRUE(AddToolbarAction(ToolbarList, id));
    Select(GID_CURRENT, 0);
    Press(GID_DOWN);  // the rows made again, now with the pictures
    std::vector<IPTR> shown;
    IPTR labels = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Labels, PrefsParts.gadgets[GID_CURRENT], &labels);
    ASSERT_NE(labels, 0u);
    for (exec::Node* n = reinterpret_cast<exec::List*>(labels)->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR picture = 0;
        gadgets::GetListBrowserNodeAttrs(n, gadgets::LBNA_Column, 0, gadgets::LBNCA_Image, &picture,
                                         utility::TAG_END);
        shown.push_back(picture);
    }
    std::vector<IPTR> expected;
    for (LONG slot : {17, 32, 19, 31}) expected.push_back(reinterpret_cast<IPTR>(ImgObjects[slot]));
    EXPECT_EQ(shown, expected);
    // The rows let go of the pictures before the pictures go.
    for (UWORD list : {GID_AVAILABLE, GID_CURRENT}) Set(list, gadgets::LISTBROWSER_Labels, 0);
    for (exec::List* rows : PrefsLists.toolbarRows) gadgets::FreeListBrowserList(rows);
    for (LONG slot = 6; slot <= 32; ++slot) ImgObjects[slot] = nullptr;
    for (intuition::Object* picture : pictures) intuition::DisposeObject(picture);
}

}  // namespace
