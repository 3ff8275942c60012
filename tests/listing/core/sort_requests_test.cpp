// Sort requests: which settings a column click or a menu item changes, the
// order that follows, the selection kept, the marker.
#include <gtest/gtest.h>

#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/content_rows.h"
#include "listing/list_release.h"
#include "listing/selection.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/sort_requests.h"
#include "listing/sorting.h"
#include "listing_fixture.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

namespace {

// Requests run against real lists and column infos: SetUp selects the details view with column 1
// current, so a later SortBy(1) counts as a repeat click and SortBy(2) as a new column.
class ListingSortBy : public ListingTest {
  protected:
    void SetUp() override {
        ListingTest::SetUp();
        ASSERT_TRUE(SetUpGenericLists());
        RestoreDefaultColumnInfos();
        Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
        Prefs->ContentDetailsCISortColumn = 1;
        Prefs->AssignsViewStyle = VIEWSTYLE_DETAILS;
        ASSERT_TRUE(CreateColumnInfoAll());
    }
    // Content goes first and the generic lists that hold the records go last, the reverse of the
    // order in which SetUp built them.
    void TearDown() override {
        FreeContentList(FALSE);
        FreeColumnInfoAll();
        FreeGenericLists();
        ListingTest::TearDown();
    }
    std::vector<std::string> SelectedRowNames() {
        std::vector<std::string> out;
        // The walk ends at the list's tail node, the one whose ln_Succ is null, so that node is
        // never asked for attributes. Names come out in display order, which lets the tests check
        // selection and order together.
        for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
            IPTR selected = 0;
            gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
            if (selected) out.push_back(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
        }
        return out;
    }
};

TEST_F(ListingSortBy, SelectedFilesStaySelectedAfterAColumnClick) {
    // The size is the character code of the name, 97 for "a" up to 100 for "d", so sorting by size
    // must give the same order as sorting by name.
    for (const char* name : {"c", "a", "d", "b"}) AddContent(name, ET_FILE, std::string(name)[0]);
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        // All but "d" are selected, so after an inversion the selected rows are no longer at the
        // same positions; a selection kept by row index instead of by record would show up.
        r->cn_Selected = r->cn_Name[0] != 'd';
    }
    SortContentList(0);
    BuildContentList();
    HighlightContentListItems(lblist2);
    ASSERT_EQ(SelectedRowNames(), (std::vector<std::string>{"a", "b", "c"}));

    SortBy(2);  // Size: a new column, same direction
    EXPECT_EQ(Prefs->ContentDetailsCISortColumn, 2);
    EXPECT_EQ(Prefs->ContentSortDirection, 0);
    EXPECT_EQ(ContentNames(), "a,b,c,d");
    EXPECT_EQ(SelectedRowNames(), (std::vector<std::string>{"a", "b", "c"}));

    SortBy(2);  // the same column again inverts
    EXPECT_EQ(Prefs->ContentSortDirection, 1);
    EXPECT_EQ(SortDirection, 1);
    EXPECT_EQ(ContentNames(), "d,c,b,a");
    EXPECT_EQ(SelectedRowNames(), (std::vector<std::string>{"c", "b", "a"}));

    SortBy(SORT_CURRENT_COLUMN);  // the menu inverts and keeps the column
    EXPECT_EQ(Prefs->ContentSortDirection, 0);
    EXPECT_EQ(Prefs->ContentDetailsCISortColumn, 2);
    // Each of the three requests set the sort direction exactly once, including the first, which
    // changed only the column.
    EXPECT_EQ(doubles::CallCount("SetSortByDirection"), 3);
}

// Drawers stay first whichever way a click on the shown column turns the order.
TEST_F(ListingSortBy, DrawersStayFirstWhenAColumnClickInverts) {
    AddContent("b", ET_FILE);
    AddContent("D", ET_DRAWER);
    AddContent("a", ET_FILE);
    AddContent("c", ET_SOFTLINK_DRAWER);
    Prefs->DrawersOrder = 0;
    // Column 1 is already current from SetUp, so even the first click inverts, taking the
    // direction from 0 to 1.
    SortBy(1);
    EXPECT_EQ(Prefs->ContentSortDirection, 1);
    EXPECT_EQ(ContentNames(), "D,c,b,a");
    SortBy(1);
    EXPECT_EQ(Prefs->ContentSortDirection, 0);
    EXPECT_EQ(ContentNames(), "c,D,a,b");
}

TEST_F(ListingSortBy, AssignsInvertOnAnyColumnAndKeepSortingByName) {
    LBLocation = LBL_ASSIGNS;
    AddAssign("C:");
    AddAssign("LIBS:");
    AddAssign("FONTS:");
    // The column number plays no part here: 3 turns the direction to 1 and the different column 1
    // turns it back to 0, where the content list would have kept its direction on a change of
    // column.
    SortBy(3);
    EXPECT_EQ(Prefs->AssignsSortDirection, 1);
    EXPECT_EQ(AssignNames(), "LIBS:,FONTS:,C:");
    SortBy(1);
    EXPECT_EQ(Prefs->AssignsSortDirection, 0);
    EXPECT_EQ(AssignNames(), "C:,FONTS:,LIBS:");
}

// Search hits turn their order round at each click of any column.
TEST_F(ListingSortBy, SearchHitsInvertOnAnyColumn) {
    LBLocation = LBL_SEARCH;
    for (const char* name : {"b", "c", "a"}) AddContent(name);
    SortBy(3);
    EXPECT_EQ(Prefs->SearchSortDirection, 1);
    // The search list has its own preference, but the shared SortDirection has to follow it as
    // well.
    EXPECT_EQ(SortDirection, 1);
    EXPECT_EQ(ContentNames(), "c,b,a");
    SortBy(1);
    EXPECT_EQ(Prefs->SearchSortDirection, 0);
    EXPECT_EQ(ContentNames(), "a,b,c");
}

TEST_F(ListingSortBy, BookmarksFavoritesAndFTPSitesAreLeftAlone) {
    for (LONG kind : {LBL_BOOKMARKS, LBL_FAVORITES, LBL_FTPSITES}) {
        LBLocation = kind;
        SortBy(1);
    }
    // No request for these three kinds may reach the direction setter, and the content direction
    // must still hold its starting value after all of them.
    EXPECT_EQ(doubles::CallCount("SetSortByDirection"), 0);
    EXPECT_EQ(Prefs->ContentSortDirection, 0);
}

}  // namespace
