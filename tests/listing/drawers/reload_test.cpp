// The reload of what the content pane shows.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "common/drawer_events.h"
#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "browse/browse_services.h"
#include "listing/column_sets.h"
#include "listing/drawer_reading.h"
#include "listing/kept_entries.h"
#include "listing/list_refresh.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

using Reload = DrawerTest;

// Each list the navigation pane shows is read again by choosing it there;
// the Computer list reads the devices first. Result, repository and
// archive lists are left as they are: nothing reads a drawer for them.
TEST_F(Reload, ReloadOfSpecialListsRunsTheNavigationHandler) {
    const struct {
        LONG kind;
        const char* chosen;  // nullptr: nothing is chosen
    } cases[] = {
        {LBL_BOOKMARKS, "Bookmarks"}, {LBL_FAVORITES, "Favorites"}, {LBL_WORKBENCH, "Workbench"},
        {LBL_ASSIGNS, "Assigns"},     {LBL_FTPSITES, "FTPSites"},   {LBL_COMPUTER, "Computer"},
        {LBL_OS4DEPOT, nullptr},      {LBL_AMINET, nullptr},        {LBL_SEARCH, nullptr},
        {LBL_DUPLICATES, nullptr},    {LBL_ARCHIVE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        doubles::Reset();
        Vek_ClearGenericList(MasterDevicesList);
        LBLocation = c.kind;
        EXPECT_TRUE(ReloadDrawer());
        EXPECT_EQ(doubles::CallCount("HandleNavigationListBrowser"), c.chosen ? 1 : 0);
        if (c.chosen) {
            EXPECT_EQ(doubles::LastArguments()["HandleNavigationListBrowser"], c.chosen);
        }
        EXPECT_EQ(Vek_GenericListCount(MasterDevicesList) > 0, c.kind == LBL_COMPUTER) << "the devices read anew";
        EXPECT_EQ(DoReload, 1) << "no scan ran to clear it";
        EXPECT_EQ(LBLocation, c.kind);
        DoReload = 0;
    }
    LBLocation = LBL_CONTENT;
}

TEST_F(Reload, ReloadOfADrawerKeepsTheTopRow) {
    for (const char* name : {"a", "b", "c", "d", "e"}) WriteFile(std::string("Fix/") + name);
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Top, 2, utility::TAG_END);
    WriteFile("Fix/f");
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(LBTop, 2u);
    EXPECT_EQ(DoReload, 0);
    EXPECT_EQ(Records().size(), 6u);
    EXPECT_EQ(doubles::CallCount("DetailsPane2"), 1);
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_EQ(LBTop, 0u) << "a plain scan starts at the top";
}

// A drawer removed since it was read cannot be read again: the rows stay,
// and so does the path as the program shows and answers it.
TEST_F(Reload, AReloadOfADrawerGoneSinceLeavesItsPathAsItWas) {
    MakeDrawer("Gone");
    WriteFile("Gone/a");
    ASSERT_TRUE(Scan("data:Gone"));
    BoundedCopy(CurrentPath, "data:Gone", sizeof CurrentPath);
    std::filesystem::remove_all(Host("Gone"));
    intuition::QueueScriptedNumber(0);  // "Drawer does not exist."
    EXPECT_TRUE(ReloadDrawer());
    EXPECT_STREQ(CurrentPath, "data:Gone");
    EXPECT_EQ(Records().size(), 1u);
}

namespace {

// What makes the program's watcher read a drawer again.
constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

std::vector<std::string> SelectedRowNames(const std::vector<exec::Node*>& rows) {
    std::vector<std::string> names;
    for (exec::Node* row : rows) {
        IPTR selected = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
        if (selected) names.push_back(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Reading the version strings of a drawer's programs is no change to the
// drawer: a reload must not make the drawer's watcher read it again.
TEST_F(Reload, AReloadChangesNothingAWatcherOfTheDrawerSees) {
    const std::string hunk("\0\0\x03\xf3", 4);
    for (const char* name : {"tool1", "tool2", "tool3"})
        WriteFile(std::string("Fix/") + name, hunk + std::string(64, '\x01') + "$VER: tool 1.5 (1.1.2026)");
    Prefs->DetermineDatatype = 0;
    ColInfo_GetVersion = TRUE;
    ASSERT_TRUE(Scan("data:Fix"));
    orv_test::DrawerEvents watcher(Host("Fix"), kChanges);
    ASSERT_TRUE(watcher.Ready());
    ASSERT_TRUE(ReloadDrawer());
    ColInfo_GetVersion = FALSE;
    ASSERT_NE(Record("tool2"), nullptr);
    EXPECT_STREQ(Record("tool2")->cn_VersionText, "1.5") << "the versions were read";
    for (const auto& e : watcher.Seen()) ADD_FAILURE() << "a change seen: " << e.name << " " << e.mask;
}

// A reload caused by another program's change keeps what the user selected
// and the entry last clicked, found by their paths; a gone entry is no
// longer current.
TEST_F(Reload, AReloadKeepsTheSelectionAndTheCurrentEntry) {
    for (const char* name : {"a", "b", "c", "d"}) WriteFile(std::string("Fix/") + name);
    ASSERT_TRUE(Scan("data:Fix"));
    for (exec::Node* row : Rows()) {
        const std::string name = reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name;
        if (name == "b" || name == "d")
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    }
    ContentNode = Record("c");
    for (const char* name : {"0", "aa", "bb", "e"}) WriteFile(std::string("Fix/") + name);
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(SelectedRowNames(Rows()), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(NumSelected, 2);
    EXPECT_EQ(doubles::CallCount("DetailsPane3"), 1) << "the texts tell of the kept selection";
    EXPECT_EQ(doubles::CallCount("DetailsPane2"), 0);
    ASSERT_NE(ContentNode, nullptr);
    EXPECT_STREQ(ContentNode->cn_Name, "c");

    std::filesystem::remove(Host("Fix/c"));
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(ContentNode, nullptr) << "the current entry has gone";
    EXPECT_EQ(SelectedRowNames(Rows()), (std::vector<std::string>{"b", "d"}));
}

// A re-read keeps a large selection by the paths of its rows: the rows' records
// are told from stale ones at once, not by a walk of the drawer per row (3.7 s
// for all of 20,000 entries in the program).
TEST_F(Reload, AReloadKeepsALargeSelectionWithoutAWalkPerRow) {
    constexpr int kFiles = 20000;
    std::filesystem::create_directories(Host("Many"));
    for (int i = 0; i < kFiles; ++i) std::ofstream(Host("Many/f" + std::to_string(100000 + i)));
    ASSERT_TRUE(Scan("data:Many"));
    for (exec::Node* row : Rows()) gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    timespec before{}, after{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    const KeptEntries kept = KeepShownEntries();
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double ms = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_EQ(kept.selected.size(), size_t(kFiles));
    EXPECT_LT(ms, 1000.0) << "CPU time of keeping the selection";  // about 60 ms
}

// After a disk change, whose handler leaves the device update keeping the
// navigation rows, a reload of the Computer list shows each row once.
TEST_F(Reload, AComputerReloadAfterADiskChangeShowsTheNavigationRowsOnce) {
    const auto rows = [] {
        LONG n = 0;
        for (exec::Node* r = lblist1->lh_Head; r->ln_Succ; r = r->ln_Succ) ++n;
        return n;
    };
    Prefs->NavigationPane = TRUE;
    LBLocation = LBL_COMPUTER;
    ASSERT_TRUE(ReloadDrawer());
    const LONG shown = rows();
    ASSERT_GT(shown, 0);
    DoFreeNav = 0;
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(rows(), shown);
    DoFreeNav = 1;
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(rows(), shown);
    FreeNavigationList();
    LBLocation = LBL_CONTENT;
}
