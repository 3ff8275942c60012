// The Columns page's edits of a column set: ticks, moves, the Up and Down
// states and the sort column OK keeps off a hidden column.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "prefswindow/column_set_editor.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using Column = std::tuple<ULONG, ULONG, ULONG>;  // id, shown, width

// Edits a set of six column records in place and compares the whole set afterwards, so a change to
// the wrong row shows as well. Ticks and moves address a column by its row, while the sort column
// is an id; the two agree only until something is moved. Row 0 is fixed, and the column with id 1
// is the one that must stay visible.
class ColumnSetEditor : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked before the lists are used.
        if (HasFatalFailure()) return;
        set_ = ShowComputerColumnsList;
        // Icon, Name, Free, Total, Type, Usage; Type hidden.
        for (ULONG id = 0; id < 6; ++id) {
            auto* record = static_cast<ColumnInfoNode*>(Vek_CreateGenericListNode(sizeof(ColumnInfoNode), ""));
            ASSERT_NE(record, nullptr);
            record->ci_ID = id;
            record->ci_Shown = id == 4 ? 0 : 1;
            // Each width is derived from the id, so a record that lost its width in a move is
            // noticed.
            record->ci_Width = 100 + id;
            Vek_AddGenericListNode(set_, record, GL_ADD_TAIL);
        }
    }
    // Returns copies, so a snapshot taken before an edit stays as it was.
    std::vector<Column> Columns() {
        std::vector<Column> c;
        for (LONG i = 0; i < Vek_GenericListCount(set_); ++i) {
            const auto* r = static_cast<ColumnInfoNode*>(Vek_GetGenericListNode(set_, i));
            c.emplace_back(r->ci_ID, r->ci_Shown, r->ci_Width);
        }
        return c;
    }
    GenericList* set_ = nullptr;
};

TEST_F(ColumnSetEditor, TicksReachTheRecordButNameAndTheIconColumnStay) {
    EXPECT_TRUE(TickColumnRow(set_, 2, false));
    EXPECT_TRUE(TickColumnRow(set_, 4, true));
    // The call reports success although the column stays shown; false is kept for rows that cannot
    // be ticked at all.
    EXPECT_TRUE(TickColumnRow(set_, 1, false)) << "Name is ticked again";
    EXPECT_FALSE(TickColumnRow(set_, 0, false)) << "the icon column's row is read-only";
    EXPECT_FALSE(TickColumnRow(set_, 6, false));
    EXPECT_FALSE(TickColumnRow(set_, -1, false));
    EXPECT_EQ(Columns(), (std::vector<Column>{{0, 1, 100}, {1, 1, 101}, {2, 0, 102}, {3, 1, 103}, {4, 1, 104},
                                              {5, 1, 105}}));
}

TEST_F(ColumnSetEditor, AMovedColumnTakesItsWidthAndFlagAndNeverPassesTheIconColumn) {
    // By id the order becomes 0 1 2 4 3 5, then 0 1 2 4 5 3 and finally 0 2 1 4 5 3.
    EXPECT_TRUE(MoveColumn(set_, 4, -1));
    EXPECT_EQ(Columns()[3], (Column{4, 0, 104}));
    EXPECT_EQ(Columns()[4], (Column{3, 1, 103}));
    EXPECT_TRUE(MoveColumn(set_, 4, 1));
    EXPECT_EQ(Columns()[5], (Column{3, 1, 103}));
    EXPECT_TRUE(MoveColumn(set_, 1, 1)) << "the first movable row goes down";
    EXPECT_EQ(Columns()[1], (Column{2, 1, 102}));
    EXPECT_EQ(Columns()[2], (Column{1, 1, 101}));
    const std::vector<Column> before = Columns();
    EXPECT_FALSE(MoveColumn(set_, 1, -1)) << "nothing moves above the icon column";
    EXPECT_FALSE(MoveColumn(set_, 0, 1));
    EXPECT_FALSE(MoveColumn(set_, 5, 1));
    EXPECT_FALSE(MoveColumn(set_, -1, 1));
    EXPECT_EQ(Columns(), before);
}

// True means that the direction is barred. Row 1 of 6 cannot go up, row 5 cannot go down, and row
// 1 of 2 can do neither, as the icon column is above it.
TEST(ColumnButtons, UpAndDownByTheSelectedRow) {
    const std::tuple<LONG, LONG, UpDownState> cases[] = {
        {-1, 6, {true, true}}, {0, 6, {true, true}},   {1, 6, {true, false}}, {3, 6, {false, false}},
        {5, 6, {false, true}}, {6, 6, {true, true}},   {1, 2, {true, true}},
    };
    for (const auto& [selected, count, state] : cases)
        EXPECT_EQ(ColumnButtons(selected, count), state) << selected << " of " << count;
}

// Only a column that is present and hidden is replaced, by id 1. An unknown id or a null set
// returns the sort column unchanged.
TEST_F(ColumnSetEditor, TheSortColumnLeavesAHiddenColumnForName) {
    EXPECT_EQ(SortColumnAfterEdit(set_, 4), 1) << "Type is hidden";
    EXPECT_EQ(SortColumnAfterEdit(set_, 3), 3);
    EXPECT_EQ(SortColumnAfterEdit(set_, 17), 17) << "a column the set does not have is left";
    EXPECT_EQ(SortColumnAfterEdit(nullptr, 3), 3);
}

}  // namespace
