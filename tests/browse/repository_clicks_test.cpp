// A double-click in a repository index: a level opens below the one shown,
// in the path text, the browse path and the texts; a file row opens nothing.
#include <string>

#include "browse/content_events.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

// Double-clicks a hand-made index row through DoubleClickEntry and reads back the path globals,
// the detail texts and the argument the doubled browser was called with. DoubleClickLevel first
// sets the whole state such a click starts from: location, shown path, browse path, level, and the
// row's name and type. The row itself has to be made the current record by the test beforehand,
// through OS4DepotNode or AminetNode.
class RepositoryClicks : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();
        TotalNodes = 3;
        BoundedCopy(TotalBytesBuffer, "12 KB", sizeof TotalBytesBuffer);
        doubles::Reset();
    }
    void TearDown() override {
        // The tests point these globals at records on their own stack, which are gone by the time
        // TearDown runs, so they are cleared before the base class tears down.
        OS4DepotNode = nullptr;
        AminetNode = nullptr;
        BrowseTest::TearDown();
    }
    // Shows the index at a level (its browser leaves the browse path without
    // its trailing "/") and double-clicks the row of that name.
    template <typename Record>
    static void DoubleClickLevel(LONG kind, Record& row, CONST_STRPTR shown, CONST_STRPTR browsePath, ULONG level,
                                 CONST_STRPTR name, ULONG entryType) {
        LBLocation = kind;
        BoundedCopy(CurrentPath, shown, sizeof CurrentPath);
        char* path = kind == LBL_OS4DEPOT ? OS4DepotBrowsePath : AminetBrowsePath;
        // The bound is written out because path is a plain pointer here, and sizeof would give the
        // size of the pointer.
        BoundedCopy(path, browsePath, 1024);
        (kind == LBL_OS4DEPOT ? OS4DepotLevel : AminetLevel) = level;
        BoundedCopy(row.rn_Name, name, sizeof row.rn_Name);
        row.rn_EntryType = entryType;
        DoubleClickEntry(kind);
    }
};

TEST_F(RepositoryClicks, ALevelOpensBelowTheOneShown) {
    struct OS4DepotNode os4{};
    OS4DepotNode = &os4;
    DoubleClickLevel(LBL_OS4DEPOT, os4, "OS4Depot Full", "", 0, "game", 0);
    EXPECT_STREQ(CurrentPath, "OS4Depot Full/game");
    EXPECT_STREQ(OS4DepotBrowsePath, "game/");
    EXPECT_EQ(doubles::LastArguments()["OS4DepotBrowser"], "game/");
    // The 3 and the 12 KB are the TotalNodes and TotalBytesBuffer that SetUp filled in.
    EXPECT_STREQ(Details7Buffer, "3 items");
    EXPECT_STREQ(Details8Buffer, "12 KB");
    EXPECT_STREQ(StatusBarBuffer1, "0/3 Selected | 0 B / 12 KB");

    // "game" goes in without its slash and must come out as "game/board/", with one slash between
    // the levels and one at the end.
    DoubleClickLevel(LBL_OS4DEPOT, os4, "OS4Depot Full/game", "game", 1, "board", 0);
    EXPECT_STREQ(CurrentPath, "OS4Depot Full/game/board");
    EXPECT_STREQ(OS4DepotBrowsePath, "game/board/");
    EXPECT_EQ(doubles::LastArguments()["OS4DepotBrowser"], "game/board/");

    struct AminetNode aminet{};
    AminetNode = &aminet;
    DoubleClickLevel(LBL_AMINET, aminet, "Aminet Recent/mus", "mus", 1, "edit", 0);
    EXPECT_STREQ(CurrentPath, "Aminet Recent/mus/edit");
    EXPECT_STREQ(AminetBrowsePath, "mus/edit/");
    EXPECT_EQ(doubles::LastArguments()["AminetBrowser"], "mus/edit/");
    // Still the two OS4Depot clicks from above: the Aminet click went to its own browser.
    EXPECT_EQ(doubles::Calls()["OS4DepotBrowser"], 2);
}

TEST_F(RepositoryClicks, AFileRowOrNoRowOpensNothing) {
    struct AminetNode aminet{};
    AminetNode = &aminet;
    // Type 1 marks a file. The browse path must stay "mus", without even a trailing slash added.
    DoubleClickLevel(LBL_AMINET, aminet, "Aminet Full/mus", "mus", 1, "tune.lha", 1);
    EXPECT_STREQ(CurrentPath, "Aminet Full/mus");
    EXPECT_STREQ(AminetBrowsePath, "mus");
    // Without a current record the click has no row to take a name or type from.
    OS4DepotNode = nullptr;
    LBLocation = LBL_OS4DEPOT;
    DoubleClickEntry(LBL_OS4DEPOT);
    EXPECT_EQ(doubles::Calls()["AminetBrowser"], 0);
    EXPECT_EQ(doubles::Calls()["OS4DepotBrowser"], 0);
}

}  // namespace
