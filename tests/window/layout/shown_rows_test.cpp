// Every way the shown rows are built again from their records (the drawers
// order, a view style, a sort) leaves them attached to the open list, at the
// top row and with the selection they had, and the menu marks follow.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/shown_rows.h"
#include "listing/sort_requests.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "prefs/prefs_record.h"
#include "window/layout/window_fixture.h"
#include "window/menu_strip.h"
#include "window/view_styles.h"
#include "window/window_services.h"

namespace {

// Rebuilds the list of shown rows in several ways and checks that the user's place in it survives.
// SetUp adds this many files to the fixture drawer, enough for the list to be scrolled, then opens
// the window, creates the menu strip and shows the drawer. The tests change Prefs->DrawersOrder or
// ChooserSelected, call the matching function and compare lblist2, the top row, the selection and
// the menu marks. Rows are compared by the names in their records, which do not depend on the row
// nodes.
constexpr int kFiles = 60;

std::set<std::string> SelectedNames() {
    std::set<std::string> out;
    // The list ends in a tail node without a record. Its ln_Succ is null, so testing the successor
    // stops the loop before RowRecord is asked about it.
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        IPTR selected = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
        if (selected) out.insert(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
    }
    return out;
}

// Where the drawer "Letters" stands among the rows.
int DrawerRow() {
    int k = 0;
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ, ++k)
        if (std::string(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name) == "Letters") return k;
    return -1;
}

bool Checked(ULONG id) {
    auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
    IPTR selected = 0;
    if (item) intuition::GetAttr(gadgets::MA_Selected, item, &selected);
    return selected != 0;
}

class ShownRowsRebuild : public WindowMachineTest {
  protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // Numbers from 100 to 159 all have three digits, so sorting by name gives the order in
        // which the files were made. They must exist before the drawer is read.
        for (int i = 0; i < kFiles; ++i) std::ofstream(machine.Host("Fix/file" + std::to_string(100 + i))) << i;
        ASSERT_TRUE(machine.Open());
        ASSERT_TRUE(CreateMainMenuStrip());
        PopulateContent2("Fix", FIXTURE_DRAWER);
        ASSERT_EQ(TotalNodes, kFiles + 4);
    }
    void TearDown() override {
        FreeMainMenuStrip();
        WindowMachineTest::TearDown();
    }
};

TEST_F(ShownRowsRebuild, RowsComeBackAttachedAtTheirTopRowWithTheirSelection) {
    struct Case {
        const char* what;
        std::function<void()> rebuild;
    };
    // The cases run in this order on one window and build on each other: the inverted sort needs
    // the sort by size just before it.
    const Case cases[] = {
        {"drawers last", [] { Prefs->DrawersOrder = 2; DrawersOrder(); }},
        {"drawers mixed", [] { Prefs->DrawersOrder = 1; DrawersOrder(); }},
        {"drawers first", [] { Prefs->DrawersOrder = 0; DrawersOrder(); }},
        {"another view style", [] { ChooserSelected = VIEWSTYLE_LIST; ChangeViewStyle(); }},
        {"a sort by size", [] { SortBy(2); }},
        {"the same sort inverted", [] { SortBy(SORT_CURRENT_COLUMN); }},
        {"a plain rebuild", [] { RebuildShownRows(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec::Node* row = lblist2->lh_Head;
        // Marks rows 0, 2 and 4. Selections kept from earlier cases stay, so the total can grow
        // past three, and the checks compare with the set of names and not with a fixed number.
        for (int k = 0; k < 3; ++k, row = row->ln_Succ->ln_Succ)
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        const std::set<std::string> selected = SelectedNames();
        SetContentListAttrs(gadgets::LISTBROWSER_Top, 9, utility::TAG_END);
        ASSERT_EQ(ShownTopRow(), 9u);

        c.rebuild();
        WindowMachine::Settle();
        EXPECT_TRUE(ContentListShows(lblist2)) << "the rows are attached again";
        EXPECT_EQ(TotalNodes, kFiles + 4);
        EXPECT_EQ(ShownTopRow(), 9u);
        EXPECT_EQ(SelectedNames(), selected);
        EXPECT_EQ(NumSelected, LONG(selected.size())) << "the kept selection is counted";
        // The menu items 111 to 113 stand for the orders 0 to 2, and only the one equal to the
        // preference may be marked.
        for (ULONG order = 0; order < 3; ++order) EXPECT_EQ(Checked(111 + order), LONG(order) == Prefs->DrawersOrder);
    }
}

TEST_F(ShownRowsRebuild, TheOrderPutsTheDrawerFirstAmongTheFilesOrLast) {
    const int among = kFiles;  // after file100..file159, before notes.txt
    // With 64 rows the drawer is at row 63 when drawers come last, at row 60 when mixed by name,
    // and at row 0 when first.
    for (auto [order, row] : {std::pair{2, kFiles + 3}, std::pair{1, among}, std::pair{0, 0}}) {
        Prefs->DrawersOrder = order;
        DrawersOrder();
        EXPECT_EQ(DrawerRow(), row) << "order " << order;
    }
}

}  // namespace
