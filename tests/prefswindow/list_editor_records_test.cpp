// The records behind the Locations and start-up tabs editors: what Add,
// Up/Down, Delete and the drawer field do to the lists, and the rows shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/tabs_node.h"
#include "platform/gadgets/listbrowser.h"
#include "prefswindow/list_editor_records.h"
#include "support/catalog.h"
#include "support/memory.h"
#include "window/window_services.h"

namespace {

// Holds the two lists the editors work with: list_ keeps the records, and rows_ receives the
// listbrowser rows built from them by LocationRows or StartupTabRows.
class ListEditorRecords : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        list_ = Vek_CreateGenericList();
        ASSERT_NE(list_, nullptr);
        // An Exec list header must be initialised before use. Doing it here lets TearDown free
        // rows_ even after a test that built no rows.
        exec::NewList(&rows_);
    }
    // Undoes SetUp in reverse: rows first, then the record list, and the memory system last
    // because the lists are still being released before it.
    void TearDown() override {
        gadgets::FreeListBrowserList(&rows_);
        Vek_DeleteGenericList(list_);
        Vek_MemoryCleanup();
    }
    // The texts of each row, columns joined by "|".
    std::vector<std::string> Rows(UWORD columns) {
        std::vector<std::string> shown;
        // An Exec list ends at a node whose ln_Succ is null. That node is part of the header and
        // not a row, so the loop stops before reading it.
        for (exec::Node* row = rows_.lh_Head; row->ln_Succ; row = row->ln_Succ) {
            std::string line;
            for (UWORD c = 0; c < columns; ++c) {
                CONST_STRPTR text = nullptr;
                gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Column, c, gadgets::LBNCA_Text, &text,
                                                 utility::TAG_END);
                line += (c ? "|" : "") + std::string(text ? text : "");
            }
            shown.push_back(line);
        }
        return shown;
    }
    // Gives each record as its kind and path, such as "13 Work:A", so that a move which took along
    // only one of the two would show.
    std::vector<std::string> Tabs() {
        std::vector<std::string> tabs;
        for (LONG i = 0; i < Vek_GenericListCount(list_); ++i) {
            auto* tab = static_cast<TabsNode*>(Vek_GetGenericListNode(list_, i));
            tabs.push_back(std::to_string(tab->LBLocation) + " " + tab->CurrentPath);
        }
        return tabs;
    }
    // Adds a tab in the two steps of the Add menu: the menu row is turned into a kind and path,
    // and that pick is then stored as a record. The drawer matters for row 0, the custom drawer.
    void AddTab(LONG row, CONST_STRPTR drawer = "") {
        StartupTabPick pick{};
        ASSERT_TRUE(StartupTabFor(row, drawer, &pick)) << row;
        ASSERT_NE(AddStartupTabRecord(list_, pick), nullptr);
    }

    GenericList* list_ = nullptr;
    exec::List rows_;
};

TEST_F(ListEditorRecords, AddingALocationGivesNewLocationInDetails) {
    LocationsNode* added = AddLocationRecord(list_);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Vek_GenericListCount(list_), 1);
    EXPECT_STREQ(added->ln_Path, "New location");
    EXPECT_EQ(added->ln_ViewStyle, 1);
    ASSERT_TRUE(LocationRows(list_, &rows_));
    // The first column is the name of the view style, message 158 for style 1, and the second is
    // the path.
    EXPECT_EQ(Rows(2), (std::vector<std::string>{std::string(Vek_LocaleString(158)) + "|New location"}));
}

TEST_F(ListEditorRecords, TheDrawerLosesOneTrailingSlashOnly) {
    LocationsNode* location = AddLocationRecord(list_);
    ASSERT_NE(location, nullptr);
    // One slash is taken off and no more, so "Work:a//" keeps its first slash. A volume's colon
    // stays, and "/" alone becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Work:Music/", "Work:Music"}, {"DH0:", "DH0:"}, {"Work:a//", "Work:a/"}, {"", ""}, {"/", ""}};
    for (const auto& [typed, stored] : cases) {
        SetLocationDrawer(location, typed);
        EXPECT_STREQ(location->ln_Path, stored) << typed;
    }
    // A text longer than the record is cut, never written past it.
    const std::string longText(5000, 'x');
    SetLocationDrawer(location, longText.c_str());
    // One byte of the field is kept for the closing zero, so the longest stored path is one
    // shorter than the field.
    EXPECT_EQ(std::string(location->ln_Path).size(), sizeof location->ln_Path - 1);
}

TEST_F(ListEditorRecords, EveryViewStyleHasItsNameAndOthersNone) {
    // The position is the style number. Style 5 has message 1126, out of sequence with its
    // neighbours, so the message cannot be worked out by adding the style to 157.
    const LONG messages[] = {157, 158, 159, 160, 161, 1126, 162, 163};
    for (LONG style = 0; style < 8; ++style)
        EXPECT_STREQ(LocationViewStyleName(style), Vek_LocaleString(messages[style])) << style;
    // A style outside 0 to 7 gives an empty text and not null, so a record loaded with such a
    // style can still be shown as a row.
    for (LONG style : {-1L, 8L, 99L}) EXPECT_STREQ(LocationViewStyleName(style), "") << style;
    // Loaded records with style 7 and 12: "Icons", and an empty name.
    for (LONG style : {7L, 12L}) {
        LocationsNode* location = AddLocationRecord(list_);
        ASSERT_NE(location, nullptr);
        location->ln_ViewStyle = style;
    }
    ASSERT_TRUE(LocationRows(list_, &rows_));
    EXPECT_EQ(Rows(2), (std::vector<std::string>{std::string(Vek_LocaleString(163)) + "|New location",
                                                  "|New location"}));
}

TEST_F(ListEditorRecords, TheAddMenuRowsGiveKindAndPath) {
    struct Case {
        LONG row;
        bool made;
        LONG kind;
        std::string path;
    };
    // Rows 1 and 12 make no tab, nor does -1. Rows 9 and 11 give kinds 8 and 9 with a fixed path
    // that tells the full list from the recent one, while rows 2 and 7 take their path from the
    // catalog. The drawer is used by row 0 and ignored by the other rows.
    const Case cases[] = {
        {0, true, 13, "Work:Projects"},   {1, false, 0, ""},    {2, true, 2, Vek_LocaleString(235)},
        {7, true, 7, Vek_LocaleString(241)}, {9, true, 8, "OS4Depot Full"}, {11, true, 9, "Aminet Full"},
        {12, false, 0, ""},               {-1, false, 0, ""},
    };
    for (const Case& k : cases) {
        StartupTabPick pick{};
        ASSERT_EQ(StartupTabFor(k.row, "Work:Projects", &pick), k.made ? TRUE : FALSE) << k.row;
        if (!k.made) continue;
        EXPECT_EQ(pick.kind, k.kind) << k.row;
        EXPECT_EQ(std::string(pick.path), k.path) << k.row;
    }
}

TEST_F(ListEditorRecords, UpAndDownSwapNeighboursAndStopAtTheEnds) {
    AddTab(0, "Work:A");
    AddTab(5);
    AddTab(0, "Work:C");
    const std::string computer = std::string("5 ") + Vek_LocaleString(238);
    EXPECT_FALSE(MoveStartupTab(list_, 0, -1));
    EXPECT_FALSE(MoveStartupTab(list_, 2, 1));
    // Row 1 plus 2 would be row 3, outside the three rows 0 to 2.
    EXPECT_FALSE(MoveStartupTab(list_, 1, 2));
    // The three refused moves must have left the order as it was.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"13 Work:A", computer, "13 Work:C"}));
    EXPECT_TRUE(MoveStartupTab(list_, 1, -1));
    EXPECT_EQ(Tabs(), (std::vector<std::string>{computer, "13 Work:A", "13 Work:C"}));
    EXPECT_TRUE(MoveStartupTab(list_, 1, 1));
    EXPECT_EQ(Tabs(), (std::vector<std::string>{computer, "13 Work:C", "13 Work:A"}));
    ASSERT_TRUE(StartupTabRows(list_, &rows_));
    // The rows show the path alone; the kind stays in the record.
    EXPECT_EQ(Rows(1), (std::vector<std::string>{Vek_LocaleString(238), "Work:C", "Work:A"}));
}

TEST_F(ListEditorRecords, DeleteRemovesOnlyAnExistingRecord) {
    AddTab(0, "Work:A");
    AddTab(0, "Work:A");  // the same tab twice is allowed
    EXPECT_FALSE(DeleteRecordAt(list_, -1));
    // Two records occupy rows 0 and 1, so row 2 is the first one past the end.
    EXPECT_FALSE(DeleteRecordAt(list_, 2));
    EXPECT_TRUE(DeleteRecordAt(list_, 0));
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"13 Work:A"}));
    EXPECT_TRUE(DeleteRecordAt(list_, 0));
    // An empty list still counts as built: the call succeeds and leaves no rows, including those
    // of an earlier build.
    ASSERT_TRUE(StartupTabRows(list_, &rows_));
    EXPECT_TRUE(Rows(1).empty());
    EXPECT_FALSE(DeleteRecordAt(nullptr, 0));
}

}  // namespace
