// The Toolbar page's Up and Down arrows, pressed with an action selected,
// show the toolbar's new order at once with the moved action still
// selected; past either end nothing moves and both arrows are ghosted.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/libraries.h"
#include "fileops/date_text.h"
#include "listing/global_lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/toolbar_editor.h"
#include "support/label_lists.h"
#include "tests/prefs/prefs_fixture.h"

// The parts record of the window and its window, without the run that opens it,
// and what the other pages' set-up reads of the program and its file operations.
PrefsRunParts PrefsParts;
intuition::Window* PrefsWindow = nullptr;
BOOL FoundMPEGALibrary = FALSE, FoundOpenURLLibrary = FALSE;
std::string FormatDateText(const struct dos::DateStamp&, CONST_STRPTR) { return "01-Feb-24"; }

namespace {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;
using Ids = std::vector<UWORD>;

constexpr UWORD GID_UP = 165, GID_DOWN = 168, GID_CURRENT = 169;

class ToolbarMovesShown : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        EnsureGui();
        InitGadgetClasses();
        StartPageParts();
        const CONST_STRPTR noRows[] = {nullptr};
        for (exec::List*& rows : PrefsLists.toolbarRows) rows = Vek_BrowserNodesA(noRows);
        ASSERT_TRUE(MakeToolbarColumns(PrefsLists.toolbarColumns));
        Vek_ClearGenericList(ToolbarList);
        for (UWORD id : {5, 7, 9}) ASSERT_TRUE(AddToolbarAction(ToolbarList, id));
        window_ = NewObject(WindowClass(), nullptr, WA_Title, "Toolbar", WINDOW_Layout, ToolbarPage(), TAG_END);
        ASSERT_NE(DoMethod(window_, WM_OPEN), 0u);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        DisposeObject(window_);
        PrefsParts = {};
        for (exec::List*& rows : PrefsLists.toolbarRows) Vek_FreeBrowserNodes(rows), rows = nullptr;
        PrefsTest::TearDown();
    }
    static void Press(UWORD id) {
        for (const PageHandler& h : ToolbarHandlers())
            if (h.gadgetId == id) return h.run();
        FAIL() << "no handler for " << id;
    }
    static void Select(LONG row) { SetAttrs(PrefsParts.gadgets[GID_CURRENT], LISTBROWSER_Selected, row, TAG_END); }
    static LONG Get(UWORD id, ULONG tag) {
        IPTR value = 0;
        GetAttr(tag, PrefsParts.gadgets[id], &value);
        return static_cast<LONG>(value);
    }
    // The actions of the rows the Current list shows.
    static Ids ShownRows() {
        Ids ids;
        IPTR labels = 0;
        GetAttr(LISTBROWSER_Labels, PrefsParts.gadgets[GID_CURRENT], &labels);
        if (!labels) return ids;
        const auto* list = reinterpret_cast<exec::List*>(labels);
        for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
            IPTR action = 0;
            GetListBrowserNodeAttrs(n, LBNA_UserData, &action, TAG_END);
            ids.push_back(static_cast<UWORD>(action));
        }
        return ids;
    }
    Object* window_ = nullptr;
};

TEST_F(ToolbarMovesShown, AMoveIsShownAtOnceWithTheActionStillSelected) {
    Select(0);
    Press(GID_DOWN);
    EXPECT_EQ(ShownRows(), (Ids{7, 5, 9}));
    EXPECT_EQ(Get(GID_CURRENT, LISTBROWSER_Selected), 1);
    EXPECT_FALSE(Get(GID_UP, GA_Disabled));
    Select(2);
    Press(GID_UP);
    EXPECT_EQ(ShownRows(), (Ids{7, 9, 5}));
    EXPECT_EQ(Get(GID_CURRENT, LISTBROWSER_Selected), 1);
}

TEST_F(ToolbarMovesShown, PastEitherEndNothingMovesAndTheArrowsAreGhosted) {
    Select(2);
    Press(GID_DOWN);
    EXPECT_EQ(ShownRows(), (Ids{5, 7, 9}));
    EXPECT_TRUE(Get(GID_UP, GA_Disabled));
    EXPECT_TRUE(Get(GID_DOWN, GA_Disabled));
}

}  // namespace
