// The Columns page as a user works it: each set's columns shown in their
// order with their names and ticks, a tick taken into the set at once (Name
// ticked again), Up and Down moving the selected column with the selection,
// and both ghosted where nothing can move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "tests/prefswindow/pages/page_fixture.h"
#include "tests/prefswindow/screen_pens_of_test.h"

namespace {

using namespace gadgets;
using Ids = std::vector<IPTR>;
using Shown = std::vector<std::pair<IPTR, bool>>;  // column id, ticked

// One column editor of the page: its set and the gadget ids of its list and arrows. The set is
// held as the address of the global pointer, so a test reads whichever list that pointer names
// when it runs. nameOfColumn2 is the catalog number of the text expected for column id 2.
struct Editor {
    const char* name;
    GenericList** set;
    UWORD list, up, down;
    LONG nameOfColumn2;
};
// The order counts: the sort column test uses one index for this table and for its own array of
// sort fields.
const Editor kEditors[] = {
    {"Computer", &ShowComputerColumnsList, 231, 232, 233, 250},
    {"Archive", &ShowArchiveColumnsList, 235, 236, 237, 263},
    {"Details", &ShowDetailsColumnsList, 239, 240, 241, 254},
};

class ColumnsPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        const CONST_STRPTR noRows[] = {nullptr};
        for (exec::List*& rows : PrefsLists.columnRows) rows = Vek_BrowserNodesA(noRows);
        // Icon, Name, the third and the fourth column; the fourth hidden.
        for (const Editor& e : kEditors) {
            Vek_ClearGenericList(*e.set);
            for (ULONG id = 0; id < 4; ++id) {
                auto* record = static_cast<ColumnInfoNode*>(Vek_CreateGenericListNode(sizeof(ColumnInfoNode), ""));
                ASSERT_NE(record, nullptr);
                record->ci_ID = id;
                record->ci_Shown = id == 3 ? 0 : 1;
                record->ci_Width = 50;
                Vek_AddGenericListNode(*e.set, record, GL_ADD_TAIL);
            }
        }
        // The leading :: picks the page's builder, as the plain name means this fixture here. The
        // sets are filled first, so the page opens on the four known columns.
        Open(::ColumnsPage(), ColumnsStates());
    }
    // The window goes first, so no list gadget is left showing rows that are then freed.
    void TearDown() override {
        PageTest::TearDown();
        for (exec::List*& rows : PrefsLists.columnRows) Vek_FreeBrowserNodes(rows), rows = nullptr;
    }
    static void Press(UWORD id) { PageTest::Press(ColumnsHandlers(), id); }
    // Finds a row's node by counting from the head. The node without a successor is the list's end
    // mark and no row, so with four rows, row 4 gives null, as does a negative row.
    static exec::Node* Row(UWORD list, LONG row) {
        IPTR labels = 0;
        intuition::GetAttr(LISTBROWSER_Labels, PrefsParts.gadgets[list], &labels);
        auto* rows = reinterpret_cast<exec::List*>(labels);
        exec::Node* n = rows ? rows->lh_Head : nullptr;
        for (LONG i = 0; n && n->ln_Succ; n = n->ln_Succ, ++i)
            if (i == row) return n;
        return nullptr;
    }
    // What the page shows: ids come from the rows' user data and ticks from the row nodes, matched
    // by position.
    static Shown Rows(UWORD list) {
        Shown shown;
        const Ids ids = ShownData(list);
        for (size_t i = 0; i < ids.size(); ++i) {
            IPTR checked = 0;
            GetListBrowserNodeAttrs(Row(list, static_cast<LONG>(i)), LBNA_Checked, &checked, utility::TAG_END);
            shown.emplace_back(ids[i], checked != 0);
        }
        return shown;
    }
    // What the set holds, in the same form as Rows, so the two can be compared directly. Any
    // non-zero ci_Shown counts as ticked.
    static Shown Records(GenericList* set) {
        Shown records;
        for (LONG i = 0; i < Vek_GenericListCount(set); ++i) {
            const auto* r = static_cast<ColumnInfoNode*>(Vek_GetGenericListNode(set, i));
            records.emplace_back(r->ci_ID, r->ci_Shown != 0);
        }
        return records;
    }
    // The user clicks the tick of the row.
    static void Tick(UWORD list, LONG row, bool ticked) {
        // Tick and selection are both in place before the handler runs, since the handler is
        // called directly and gets no click to read them from.
        SetListBrowserNodeAttrs(Row(list, row), LBNA_Checked, ticked, utility::TAG_END);
        Select(list, row);
        Press(list);
    }
};

TEST_F(ColumnsPage, EachSetShowsItsColumnsInOrderWithNamesAndTicks) {
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Rows(e.list), (Shown{{0, true}, {1, true}, {2, true}, {3, false}}));
        const auto texts = ShownTexts(e.list);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[1], Vek_LocaleString(249));
        // Text 249 is shared by all three sets for column 1, while column 2 has a text of its own
        // in each.
        EXPECT_EQ(texts[2], Vek_LocaleString(e.nameOfColumn2));
        EXPECT_TRUE(Disabled(e.up));
        EXPECT_TRUE(Disabled(e.down));
    }
}

TEST_F(ColumnsPage, ATickReachesTheSetAtOnceAndNameStaysTicked) {
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.name);
        Tick(e.list, 3, true);
        Tick(e.list, 2, false);
        EXPECT_EQ(Records(*e.set), (Shown{{0, true}, {1, true}, {2, false}, {3, true}}));
        // Unticking Name must not last: the row and the record are both expected to hold true for
        // id 1 afterwards.
        Tick(e.list, 1, false);
        EXPECT_EQ(Rows(e.list), (Shown{{0, true}, {1, true}, {2, false}, {3, true}})) << "Name is ticked again";
        EXPECT_EQ(Records(*e.set), Rows(e.list));
        // The icon column's row offers neither arrow.
        Select(e.list, 0);
        Press(e.list);
        EXPECT_TRUE(Disabled(e.up));
        EXPECT_TRUE(Disabled(e.down));
    }
}

TEST_F(ColumnsPage, UpAndDownMoveTheSelectedColumnWithItsSelection) {
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.name);
        Select(e.list, 2);
        // Select only sets the attribute; the list's handler has to run before the arrows can
        // follow the new row.
        Press(e.list);
        EXPECT_FALSE(Disabled(e.up));
        EXPECT_FALSE(Disabled(e.down));
        Press(e.down);
        EXPECT_EQ(Records(*e.set), (Shown{{0, true}, {1, true}, {3, false}, {2, true}}));
        EXPECT_EQ(Rows(e.list), Records(*e.set));
        EXPECT_EQ(Get(e.list, LISTBROWSER_Selected), 3);
        EXPECT_FALSE(Disabled(e.up));
        EXPECT_TRUE(Disabled(e.down)) << "the last row";
        // From row 3, the first Up gives 0 1 2 3 and the second 0 2 1 3. The third would pass the
        // icon column and must change nothing.
        Press(e.up);
        Press(e.up);
        Press(e.up);
        EXPECT_EQ(Records(*e.set), (Shown{{0, true}, {2, true}, {1, true}, {3, false}})) << "never above the icon";
        EXPECT_EQ(Rows(e.list), Records(*e.set));
        // After the refused move both arrows are ghosted, even though columns 1 and 3 still lie
        // below column 2.
        EXPECT_TRUE(Disabled(e.up));
        EXPECT_TRUE(Disabled(e.down));
    }
}

// OK's step moves a view's sort column off a column its set hides, to Name,
// and leaves a shown one.
TEST_F(ColumnsPage, OkKeepsEachViewsSortColumnShown) {
    // In the order of kEditors, so that sorts[hidden] and kEditors[hidden] speak of the same set.
    LONG PrefsRecord::*const sorts[] = {&PrefsRecord::ComputerDetailsCISortColumn,
                                        &PrefsRecord::ArchiveDetailsCISortColumn,
                                        &PrefsRecord::ContentDetailsCISortColumn};
    for (size_t hidden = 0; hidden < std::size(sorts); ++hidden) {
        SCOPED_TRACE(kEditors[hidden].name);
        // SetUp hides column 3 and shows column 2 in each set. With hidden at 1, the sort columns
        // start as 2, 3, 2 and must end as 2, 1, 2, where 1 is Name.
        for (size_t v = 0; v < std::size(sorts); ++v) Prefs->*sorts[v] = v == hidden ? 3 : 2;
        KeepSortColumnsShown(*Prefs);
        for (size_t v = 0; v < std::size(sorts); ++v) EXPECT_EQ(Prefs->*sorts[v], v == hidden ? 1 : 2) << v;
    }
}

}  // namespace
