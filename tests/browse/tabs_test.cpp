// Tabs: the "+" tab, switching with each tab's own state, rescan marks, the
// tab commands and the tabs saved for a rebuilt window.
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/bookmark_records.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "browse_fixture.h"
#include "doubles/online_answers.h"
#include "online/ftp_sites_node.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "common/mounted_device.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/special_rows.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/clicktab.h"
#include "online/online_services.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

using Texts = std::vector<std::string>;

class Tabs : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_TRUE(SetUpTabs());
        SetWindowStrip();
        SetFirstTab();
        HandleNavigationListBrowser("Computer");
    }
    static void SetWindowStrip() {
        intuition::SetAttrs(Objects[OID_TABS], gadgets::CLICKTAB_Labels, tabslist, gadgets::CLICKTAB_Current,
                            FirstTabID, utility::TAG_END);
    }
    static LONG UserDataOf(exec::Node* node) {
        IPTR userData = 0;
        gadgets::GetClickTabNodeAttrs(node, gadgets::TNA_UserData, &userData, utility::TAG_END);
        return static_cast<LONG>(userData);
    }
    // The paths of the tabs in strip order ("+" for the plus tab), the current one marked with "*".
    static Texts Strip() {
        Texts strip;
        for (exec::Node* node = exec::GetHead(tabslist); node; node = exec::GetSucc(node)) {
            LONG userData = UserDataOf(node);
            struct TabsNode* record = FindTabsNode(userData);
            std::string text = userData == PLUS_TAB_USERDATA ? "+" : std::string(record->CurrentPath);
            if (record == TabsNode && userData != PLUS_TAB_USERDATA) text = "*" + text;
            strip.push_back(text);
        }
        return strip;
    }
    static void ShowDrawer(const char* path) {
        AddHistoryNode(path, path, LBL_CONTENT);
        SetCurrentPath(path);
        ASSERT_TRUE(ScanDrawer());
    }
    // Tabs on Home:Alpha, Home:Beta and Home:Gamma, the last one shown.
    static void ShowThreeDrawerTabs() {
        ShowDrawer("Home:Alpha");
        OpenNewTab(TRUE);
        ShowDrawer("Home:Beta");
        OpenNewTab(TRUE);
        ShowDrawer("Home:Gamma");
    }
    // The paths GetOpenTabs kept for the rebuild.
    static Texts SavedPaths() {
        Texts saved;
        for (LONG i = 0; i < Vek_GenericListCount(CommandLineTabsList); ++i)
            saved.push_back(static_cast<struct TabsNode*>(Vek_GetGenericListNode(CommandLineTabsList, i))->CurrentPath);
        return saved;
    }
    // A tab on a path that need not exist (it is never read here).
    static void BoundedCopyForTest(const char* path) {
        BoundedCopy(CurrentPath, path, sizeof CurrentPath);
        LBLocation = LBL_CONTENT;
    }
    // A click on the strip: the gadget's current node, then the switch.
    static void ClickTab(int index) {
        exec::Node* node = NodeAt(index);
        intuition::SetAttrs(Objects[OID_TABS], gadgets::CLICKTAB_CurrentNode, node, utility::TAG_END);
        currTab = node;
        SwitchTabs(node, FALSE);
    }
    // Every sort order and view style a tab keeps of its own, read and set by number.
    struct Setting {
        const char* name;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    static std::vector<Setting> SortAndViewSettings() {
        auto setting = []<typename T>(const char* name, T PrefsRecord::*member) {
            return Setting{name, [member](int v) { Prefs->*member = T(v); }, [member] { return int(Prefs->*member); }};
        };
        return {
            setting("WorkbenchSortDirection", &PrefsRecord::WorkbenchSortDirection),
            setting("ComputerSortDirection", &PrefsRecord::ComputerSortDirection),
            setting("AssignsSortDirection", &PrefsRecord::AssignsSortDirection),
            setting("FTPSitesSortDirection", &PrefsRecord::FTPSitesSortDirection),
            setting("SearchSortDirection", &PrefsRecord::SearchSortDirection),
            setting("ArchiveSortDirection", &PrefsRecord::ArchiveSortDirection),
            setting("ContentSortDirection", &PrefsRecord::ContentSortDirection),
            setting("ComputerDetailsCISortColumn", &PrefsRecord::ComputerDetailsCISortColumn),
            setting("FTPSitesDetailsCISortColumn", &PrefsRecord::FTPSitesDetailsCISortColumn),
            setting("ArchiveDetailsCISortColumn", &PrefsRecord::ArchiveDetailsCISortColumn),
            setting("ContentDetailsCISortColumn", &PrefsRecord::ContentDetailsCISortColumn),
            setting("BookmarksViewStyle", &PrefsRecord::BookmarksViewStyle),
            setting("FavoritesViewStyle", &PrefsRecord::FavoritesViewStyle),
            setting("WorkbenchViewStyle", &PrefsRecord::WorkbenchViewStyle),
            setting("ComputerViewStyle", &PrefsRecord::ComputerViewStyle),
            setting("AssignsViewStyle", &PrefsRecord::AssignsViewStyle),
            setting("FTPSitesViewStyle", &PrefsRecord::FTPSitesViewStyle),
            setting("ArchiveViewStyle", &PrefsRecord::ArchiveViewStyle),
            setting("ContentViewStyle", &PrefsRecord::ContentViewStyle),
        };
    }
    // Two tabs on the Assigns list, each given its own state by fill(tab).
    static void TwoAssignsTabs(const std::function<void(int)>& fill) {
        HandleNavigationListBrowser("Assigns");
        fill(0);
        OpenNewTab(FALSE);
        HandleNavigationListBrowser("Assigns");
        fill(1);
    }
    static exec::Node* NodeAt(int index) {
        exec::Node* node = exec::GetHead(tabslist);
        while (index-- > 0 && node) node = exec::GetSucc(node);
        return node;
    }
};


TEST_F(Tabs, TheWindowStartsWithOneTabAndThePlusTab) {
    EXPECT_EQ(Strip(), (Texts{"*Computer", "+"}));
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
}

TEST_F(Tabs, ThePlusTabBecomesATabOnTheDefaultLocationAndANewPlusFollows) {
    auto look = [](int index) {
        IPTR label = 0, close = 0;
        gadgets::GetClickTabNodeAttrs(NodeAt(index), gadgets::TNA_Text, &label, gadgets::TNA_CloseGadget, &close,
                                      utility::TAG_END);
        return "[" + std::string(reinterpret_cast<const char*>(label)) + (close ? "] with close" : "]");
    };
    EXPECT_EQ(look(1), "[+]");
    OpenNewTab(FALSE);
    EXPECT_EQ(look(1), "[ ] with close") << "labelled by its first path, like any new tab";
    EXPECT_EQ(look(2), "[+]");
    EXPECT_EQ(Strip(), (Texts{"Computer", "*Computer", "+"}));
    EXPECT_EQ(Vek_GenericListCount(HistoryList), 1);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
}

TEST_F(Tabs, EachTabKeepsItsLocationAndHistory) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Beta");
    ShowDrawer("Home:Gamma");
    ClickTab(0);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:Alpha", "Computer"}));
    ClickTab(1);
    EXPECT_STREQ(CurrentPath, "Home:Gamma");
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:Gamma", "Home:Beta", "Computer"}));
}

// Opening tabs changes no drawer: the next change someone else makes to the
// shown drawer is still noticed, and a pending change of the program's own is
// still ignored once.
TEST_F(Tabs, OpeningTheSelectedDrawersInTabsLeavesTheDrawerChangeFlagAsItWas) {
    std::filesystem::create_directories(tmp_ + "/root/home/Alpha/Inner");
    for (UWORD before : {0, 1}) {
        SCOPED_TRACE(before);
        ShowDrawer("Home:Alpha");
        auto* inner = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, 0));
        ASSERT_NE(inner, nullptr);
        ASSERT_STREQ(inner->cn_Name, "Inner");
        exec::Node* row = exec::GetHead(lblist2);
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        const size_t tabs = Strip().size();
        Changes = before;
        OpenMultipleNewTabs();
        EXPECT_EQ(Strip().size(), tabs + 1);
        EXPECT_EQ(Changes, before);
    }
}

// Workbench icons open in tabs labelled by their names: only the selected ones.
TEST_F(Tabs, SelectedWorkbenchIconsOpenInTabsByTheirNames) {
    HandleNavigationListBrowser("Workbench");
    ASSERT_EQ(LBLocation, LBL_WORKBENCH);
    for (const char* name : {"Alpha", "Beta"}) {
        struct ContentNode* icon = NewContentNode(name);
        ASSERT_NE(icon, nullptr);
        Vek_AddGenericListNode(ContentList, icon, GL_ADD_TAIL);
        SetContentPath(icon, ("Home:" + std::string(name)).c_str());
    }
    BuildWorkbenchList();
    auto* beta = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, 1));
    gadgets::SetListBrowserNodeAttrs(FindListNodeByRecord(beta, lblist2), gadgets::LBNA_Selected, TRUE,
                                     utility::TAG_END);
    const size_t tabs = Strip().size();
    doubles::Reset();
    OpenMultipleNewTabs();
    EXPECT_EQ(Strip().size(), tabs + 1);
    EXPECT_EQ(doubles::CallCount("PopulateWorkbench2"), 1);
    EXPECT_EQ(doubles::LastArguments()["PopulateWorkbench2"], "Beta|Home:Beta");
}

// A drawer's tab brought back counts its own selection again, not the one
// of the tab left.
TEST_F(Tabs, ATabBroughtBackCountsItsOwnSelection) {
    std::filesystem::create_directories(tmp_ + "/root/home/Alpha/Inner");
    ShowDrawer("Home:Alpha");
    gadgets::SetListBrowserNodeAttrs(exec::GetHead(lblist2), gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    NumConSel = NumSelected = 1;  // as the click on it left them
    OpenNewTab(FALSE);
    NumConSel = NumSelected = 0;  // nothing selected on the Computer list
    ClickTab(0);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(NumSelected, 1);
}

TEST_F(Tabs, AMarkedDrawerTabRereadsItsDrawerWhenSwitchedTo) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Alpha");
    SetRescanAllTabsByPath("Home:Alpha", TabsNode->TabID);
    EXPECT_FALSE(TabsNode->DoRescan);
    EXPECT_TRUE(FindTabsNode(UserDataOf(NodeAt(0)))->DoRescan);
    ClickTab(0);
    EXPECT_FALSE(TabsNode->DoRescan);
}

// The drawers a delete changed, however spelt: in another case, with a
// trailing "/", or by the device that holds the volume.
TEST_F(Tabs, TabsShowingAnyOfTheChangedDrawersAreMarked) {
    struct DevicesNode* disk = AddMountedDevice("DH7:", "Home:");
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Beta");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Gamma");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Alpha");
    SetRescanAllTabsByPaths({"home:alpha/", "DH7:Gamma", "Home:Delta"}, TabsNode->TabID);
    EXPECT_TRUE(FindTabsNode(UserDataOf(NodeAt(0)))->DoRescan);
    EXPECT_FALSE(FindTabsNode(UserDataOf(NodeAt(1)))->DoRescan);
    EXPECT_TRUE(FindTabsNode(UserDataOf(NodeAt(2)))->DoRescan);
    EXPECT_FALSE(TabsNode->DoRescan) << "the tab the delete ran in reads its list itself";
    Vek_DeleteGenericListNode(MasterDevicesList, disk);
}

// A parked tab is not watched: its drawer changed meanwhile, from outside or
// from another tab on the same drawer, is read again when it comes back.
TEST_F(Tabs, ADrawerChangedWhileItsTabWasParkedIsReadAgainOnTheSwitch) {
    namespace fs = std::filesystem;
    const std::string alpha = tmp_ + "/root/home/Alpha";
    fs::create_directories(alpha);
    fs::create_directories(tmp_ + "/root/home/Beta");
    std::ofstream(alpha + "/one") << "1";
    Prefs->MonitorDrawer = TRUE;
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Beta");
    const auto left = fs::last_write_time(alpha);
    std::ofstream(alpha + "/two") << "2";
    // The drawer's date as it was when the tab was left: the rows kept stay.
    fs::last_write_time(alpha, left);
    ClickTab(0);
    EXPECT_EQ(Vek_GenericListCount(ContentList), 1);
    ClickTab(1);
    // A later date, whatever the clock's grain.
    fs::last_write_time(alpha, left + std::chrono::seconds(2));
    ClickTab(0);
    EXPECT_EQ(Vek_GenericListCount(ContentList), 2);
}

TEST_F(Tabs, NextAndPreviousWrapAroundThePlusTab) {
    ShowThreeDrawerTabs();
    NextTab();
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0), IPTR(NodeAt(0)));
    PreviousTab();
    EXPECT_STREQ(CurrentPath, "Home:Gamma");
    EXPECT_EQ(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0), IPTR(NodeAt(2)))
        << "the strip shows the tab that is shown";
    PreviousTab();
    EXPECT_STREQ(CurrentPath, "Home:Beta");
    EXPECT_EQ(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0), IPTR(NodeAt(1)));
    // A number names its tab, the last one too; one out of range the first.
    const std::pair<LONG, const char*> numbers[] = {
        {3, "Home:Gamma"}, {0, "Home:Alpha"}, {2, "Home:Beta"}, {-1, "Home:Alpha"}, {4, "Home:Alpha"}};
    for (const auto& [number, path] : numbers) {
        SwitchToTabNumber(number);
        EXPECT_STREQ(CurrentPath, path) << number;
    }
    SwitchToTabNumber(2);
}

// Close all but this keeps the shown tab alone, with the "+" tab.
TEST_F(Tabs, ClosingAllButThisTabKeepsTheShownOne) {
    ShowThreeDrawerTabs();
    ClickTab(1);
    CloseAllButThisTab();
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "+"}));
    EXPECT_STREQ(CurrentPath, "Home:Beta");
    CloseAllButThisTab();  // alone already: nothing
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "+"}));
}

TEST_F(Tabs, ClosingATabMakesItsNeighbourCurrent) {
    ShowThreeDrawerTabs();
    ClickTab(0);
    CloseTab();
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "Home:Gamma", "+"}));
    ClickTab(1);
    CloseTab();
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "+"}));
    // The only tab: a resident copy closes its window, another quits.
    Prefs->UseCommodity = TRUE;
    doubles::Reset();
    CloseTab();
    EXPECT_EQ(doubles::CallCount("CloseMainWindow"), 1);
    EXPECT_FALSE(done);
    Prefs->UseCommodity = FALSE;
    CloseTab();
    EXPECT_TRUE(done);
    done = FALSE;
}

// The close gadget drawn on a tab closes that tab: the shown one stays shown
// and its drawer is not read again.
TEST_F(Tabs, AClosedTabThatIsNotShownGoesAloneAndTheShownOneStays) {
    ShowThreeDrawerTabs();
    ClickTab(1);
    const int scans = doubles::CallCount("SetCurrentPath");
    const Texts history = HistoryPaths();
    CloseStripTab(NodeAt(0));
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "Home:Gamma", "+"}));
    EXPECT_EQ(HistoryPaths(), history) << "the shown tab keeps its history";
    EXPECT_EQ(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0), IPTR(NodeAt(0)));
    CloseStripTab(NodeAt(2));  // the "+" tab has no close gadget: nothing
    CloseStripTab(NodeAt(1));
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "+"}));
    EXPECT_EQ(doubles::CallCount("SetCurrentPath"), scans) << "the shown drawer was not read again";
    EXPECT_FALSE(done);
    CloseStripTab(NodeAt(0));  // the shown and only tab: the copy quits
    EXPECT_TRUE(done);
    done = FALSE;
}

TEST_F(Tabs, ClosingByVolumeLeavesOtherVolumesWithSimilarNames) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(TRUE);
    AddHistoryNode("Work2", "Work2:", LBL_CONTENT);
    BoundedCopyForTest("Work2:Stuff");
    OpenNewTab(TRUE);
    BoundedCopyForTest("Work:Projects");
    ClickTab(0);
    CloseAllByVolumeName("Work:");
    EXPECT_EQ(Strip(), (Texts{"*Home:Alpha", "Work2:Stuff", "+"}));
}

TEST_F(Tabs, SavedTabsLeaveResultListsOutAndReturnToTheCurrentTab) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(TRUE);
    ShowDrawer("Home:Beta");
    GetOpenTabs();
    EXPECT_EQ(SavedPaths(), (Texts{"Home:Alpha", "Home:Beta"}));
    EXPECT_EQ(Offset, 2);
    // A result list or an archive is left out, and the window returns to tab 1.
    for (LONG kind : {LBL_SEARCH, LBL_DUPLICATES, LBL_ARCHIVE}) {
        SCOPED_TRACE(kind);
        LBLocation = kind;
        GetOpenTabs();
        EXPECT_EQ(Vek_GenericListCount(CommandLineTabsList), 1);
        EXPECT_EQ(Offset, 1);
    }
}

// A rebuilt window (each Preferences run) opens the tabs it saved and shows
// the one that was shown.
TEST_F(Tabs, ARebuiltWindowReopensItsTabsOnTheOneThatWasShown) {
    ShowThreeDrawerTabs();
    ClickTab(1);
    GetOpenTabs();
    FreeAllTabs(TRUE);
    ASSERT_TRUE(SetUpTabs());
    SetWindowStrip();
    SetFirstTab();
    ReopenTabs = TRUE;
    doubles::Reset();
    OpenFirstTabs();
    EXPECT_FALSE(ReopenTabs);
    EXPECT_EQ(doubles::CallCount("PopulateContent2"), 3);
    EXPECT_EQ(Vek_GenericListCount(CommandLineTabsList), 0);
    EXPECT_EQ(Strip().size(), 4u);
    EXPECT_EQ(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0), IPTR(NodeAt(1)));
}

// Tabs named at the start open in their order: a list by its key or title in
// any case ("" is the Computer list), anything else as a drawer.
TEST_F(Tabs, TabsNamedAtTheStartOpenListsByNameAndDrawersByPath) {
    for (const char* path : {"bookmarks", "Home:Alpha", "FTP SITES", "", "Aminet Full"}) {
        auto* record = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
        ASSERT_NE(record, nullptr);
        Vek_AddGenericListNode(CommandLineTabsList, record, GL_ADD_TAIL);
        BoundedCopy(record->CurrentPath, path, sizeof record->CurrentPath);
    }
    doubles::Reset();
    OpenFirstTabs();
    EXPECT_EQ(Vek_GenericListCount(CommandLineTabsList), 0);
    EXPECT_EQ(doubles::CallCount("PopulateContent2"), 1);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Alpha|Home:Alpha");
    const LONG kinds[] = {LBL_BOOKMARKS, LBL_CONTENT, LBL_FTPSITES, LBL_COMPUTER, LBL_AMINET};
    ASSERT_EQ(Strip().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        if (kinds[i] == LBL_CONTENT) continue;  // its reading is the window's
        ClickTab(i);
        EXPECT_EQ(LBLocation, kinds[i]) << i;
    }
}

// The window opens on the start location of the preferences: a list by its
// kind, a drawer read and recorded.
TEST_F(Tabs, TheWindowOpensOnTheStartLocation) {
    const std::pair<LONG, const char*> starts[] = {
        {LBL_CONTENT, "Home:Gamma"},     {LBL_ASSIGNS, ""},          {LBL_BOOKMARKS, ""},
        {LBL_FAVORITES, ""},             {LBL_WORKBENCH, ""},        {LBL_FTPSITES, ""},
        {LBL_OS4DEPOT, "OS4Depot Full"}, {LBL_AMINET, "Aminet Recent"}};
    for (const auto& [kind, path] : starts) {
        SCOPED_TRACE(kind);
        HandleNavigationListBrowser("Computer");
        Prefs->DefaultOpenAt = kind;
        BoundedCopy(Prefs->DefaultOpenAtPath, path, sizeof Prefs->DefaultOpenAtPath);
        WhichOS4Depot = WhichAminet = 7;
        doubles::Reset();
        OpenFirstTabs();
        EXPECT_EQ(LBLocation, kind);
        if (kind == LBL_CONTENT || kind == LBL_OS4DEPOT || kind == LBL_AMINET) {
            EXPECT_STREQ(CurrentPath, path);
        }
        if (kind == LBL_CONTENT) {
            EXPECT_EQ(HistoryPaths().front(), path);
            EXPECT_EQ(doubles::CallCount("DetailsPane2"), 1) << "the drawer's details are told";
        }
        if (kind == LBL_OS4DEPOT) {
            EXPECT_EQ(WhichOS4Depot, 1);
        }
        if (kind == LBL_AMINET) {
            EXPECT_EQ(WhichAminet, 0);
        }
    }
}

// The "+" tab is not saved as a tab, whatever start location its record
// holds: with a start drawer every rebuild (each Preferences run) added a tab.
TEST_F(Tabs, SavedTabsLeaveThePlusTabOutForEveryStartLocation) {
    for (LONG start : {LBL_COMPUTER, LBL_CONTENT}) {
        SCOPED_TRACE(start);
        Prefs->DefaultOpenAt = start;
        BoundedCopy(Prefs->DefaultOpenAtPath, "Home:Gamma", sizeof Prefs->DefaultOpenAtPath);
        ShowDrawer("Home:Alpha");
        OpenNewTab(TRUE);  // the new "+" tab's record takes the start location
        ShowDrawer("Home:Beta");
        GetOpenTabs();
        EXPECT_EQ(SavedPaths(), (Texts{"Home:Alpha", "Home:Beta"}));
        EXPECT_EQ(Offset, 2);
        CloseTab();
    }
}

// A window whose only tab is an archive reopens on the Computer list, not on
// the archive's path read as a drawer.
TEST_F(Tabs, AnArchiveAsTheOnlyTabReopensOnTheComputerList) {
    ShowDrawer("Home:Alpha");
    LBLocation = LBL_ARCHIVE;
    GetOpenTabs();
    ASSERT_EQ(Vek_GenericListCount(CommandLineTabsList), 1);
    EXPECT_STREQ(static_cast<struct TabsNode*>(Vek_GetGenericListNode(CommandLineTabsList, 0))->CurrentPath,
                 "Computer");
    EXPECT_EQ(Offset, 1);
}

}  // namespace

namespace {

// The tabs the preferences list open the window, in their order, the first
// one shown.
class StartupTabs : public Tabs {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        const std::pair<LONG, const char*> tabs[] = {
            {LBL_CONTENT, "Home:Beta"}, {LBL_COMPUTER, "Computer"}, {LBL_CONTENT, "Home:Alpha"}};
        for (const auto& [kind, path] : tabs) {
            auto* record =
                static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
            ASSERT_NE(record, nullptr);
            Vek_AddGenericListNode(StartupTabsList, record, GL_ADD_TAIL);
            record->LBLocation = kind;
            BoundedCopy(record->CurrentPath, path, sizeof record->CurrentPath);
        }
        ASSERT_TRUE(SetUpTabs());
        SetWindowStrip();
        SetFirstTab();
    }
};

TEST_F(StartupTabs, TheWindowOpensWithThePreferredTabsInTheirOrder) {
    EXPECT_EQ(Strip(), (Texts{"*Home:Beta", "Computer", "Home:Alpha", "+"}));
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, "Home:Beta");
    ClickTab(1);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    ClickTab(2);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
}

// A tab not yet shown and marked meanwhile is read on its first switch; the
// mark is spent, so the next switch shows its kept rows without reading.
TEST_F(StartupTabs, AMarkedTabReadOnItsFirstSwitchIsKeptAfter) {
    const std::string alpha = tmp_ + "/root/home/Alpha";
    std::ofstream(alpha + "/one") << "1";
    Prefs->MonitorDrawer = FALSE;
    SetRescanAllTabsByPath("Home:Alpha", TabsNode->TabID);
    ClickTab(2);
    ASSERT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(Vek_GenericListCount(ContentList), 1);
    std::ofstream(alpha + "/two") << "2";
    ClickTab(0);
    ClickTab(2);
    EXPECT_EQ(Vek_GenericListCount(ContentList), 1) << "the kept rows came back, not a new read";
}

// A changed device list reaches the tabs that show it, parked or not, and
// only those.
TEST_F(Tabs, TabsOnTheComputerListAreMarkedWhenTheDevicesChange) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ASSERT_EQ(Strip(), (Texts{"Home:Alpha", "*Computer", "+"}));
    ClickTab(0);
    SetRescanAllTabsComputer();
    EXPECT_FALSE(FindTabsNode(UserDataOf(NodeAt(0)))->DoRescan);
    EXPECT_TRUE(FindTabsNode(UserDataOf(NodeAt(1)))->DoRescan);
}

// The volume that went was the one shown: the tab turns to the computer
// list instead of a drawer that is no longer there.
TEST_F(Tabs, TheShownTabOnAVolumeThatWentTurnsToTheComputerList) {
    ShowDrawer("Home:Alpha");
    OpenNewTab(TRUE);
    BoundedCopyForTest("Work2:Stuff");
    ClickTab(0);
    CloseAllByVolumeName("Home:");
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_STREQ(CurrentPath, "Computer");
    EXPECT_EQ(Strip().size(), 3u) << "the tab stays, and so does the one on another volume";
}

// A result list opened in its own tab blanks that tab for results; the
// next new tab is blanked for its own location, not for results again.
TEST_F(Tabs, OnlyTheTabOpenedForResultsIsBlankedForResults) {
    SBLLocation = LBL_SEARCH;
    OpenNewTab(TRUE);
    EXPECT_EQ(doubles::LastArguments()["SetBlankListContentListBrowser"], std::to_string(LBL_SEARCH));
    ShowDrawer("Home:Alpha");
    LBLocation = LBL_CONTENT;
    OpenNewTab(TRUE);
    EXPECT_EQ(doubles::LastArguments()["SetBlankListContentListBrowser"], std::to_string(LBLocation));
    EXPECT_NE(LBLocation, LBL_SEARCH);
}

// A list's view style changed for all tabs: every other tab showing that
// list takes the new style and reads its list again; tabs on other lists
// are left alone.
TEST_F(Tabs, AViewStyleChangedForAllTabsReachesTheTabsShowingThatList) {
    using TabRecord = struct TabsNode;
    struct Case {
        const char* key;
        LONG kind;
        LONG PrefsRecord::*preference;
        LONG TabRecord::*kept;
    } cases[] = {
        {"Bookmarks", LBL_BOOKMARKS, &PrefsRecord::BookmarksViewStyle, &TabRecord::BookmarksViewStyle},
        {"Favorites", LBL_FAVORITES, &PrefsRecord::FavoritesViewStyle, &TabRecord::FavoritesViewStyle},
        {"Workbench", LBL_WORKBENCH, &PrefsRecord::WorkbenchViewStyle, &TabRecord::WorkbenchViewStyle},
        {"Computer", LBL_COMPUTER, &PrefsRecord::ComputerViewStyle, &TabRecord::ComputerViewStyle},
        {"Assigns", LBL_ASSIGNS, &PrefsRecord::AssignsViewStyle, &TabRecord::AssignsViewStyle},
        {"FTPSites", LBL_FTPSITES, &PrefsRecord::FTPSitesViewStyle, &TabRecord::FTPSitesViewStyle},
        {"Home:Beta", LBL_CONTENT, &PrefsRecord::ContentViewStyle, &TabRecord::ContentViewStyle},
    };
    ShowDrawer("Home:Alpha");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int tab = 0; tab < 2; ++tab) {
            OpenNewTab(TRUE);
            if (c.kind == LBL_CONTENT) {
                ShowDrawer(c.key);
                LBLocation = LBL_CONTENT;
            } else {
                HandleNavigationListBrowser(c.key);
            }
            ASSERT_EQ(LBLocation, c.kind);
        }
        const LONG style = Prefs->*c.preference == VIEWSTYLE_TILES ? VIEWSTYLE_LIST : VIEWSTYLE_TILES;
        Prefs->*c.preference = style;
        SetRescanAllTabsByLocation(c.kind);
        int listTabs = 0;
        for (LONG i = 0; i < Vek_GenericListCount(TabsList); ++i) {
            auto* record = static_cast<TabRecord*>(Vek_GetGenericListNode(TabsList, i));
            if (record->TabUserData == PLUS_TAB_USERDATA) continue;
            const bool onList = record->LBLocation == c.kind;
            listTabs += onList;
            EXPECT_EQ(record->DoRescan != FALSE, onList) << record->CurrentPath;
            if (onList) {
                EXPECT_EQ(record->*c.kept, style) << record->CurrentPath;
            }
            record->DoRescan = FALSE;
        }
        EXPECT_EQ(listTabs, c.kind == LBL_CONTENT ? 3 : 2) << "the first tab shows a drawer";
    }
}

// A change every list may show (a preference of all lists) marks the tabs
// on the lists that show it: drawers and the lists the program builds
// itself, not the assigns or the FTP sites.
TEST_F(Tabs, AChangeOfAllListsMarksTheTabsOfTheListsItShows) {
    const std::pair<const char*, bool> lists[] = {{"Bookmarks", true}, {"Favorites", true}, {"Workbench", true},
                                                  {"Computer", true},  {"Assigns", false},  {"FTPSites", false}};
    ShowDrawer("Home:Alpha");
    for (const auto& [key, marked] : lists) {
        OpenNewTab(TRUE);
        HandleNavigationListBrowser(key);
    }
    SetRescanAllTabs();
    EXPECT_TRUE(FindTabsNode(UserDataOf(NodeAt(0)))->DoRescan) << "Home:Alpha";
    int index = 1;
    for (const auto& [key, marked] : lists)
        EXPECT_EQ(FindTabsNode(UserDataOf(NodeAt(index++)))->DoRescan != FALSE, marked) << key;
}

// Going through the marked tabs clears their marks and leaves the tab that
// was shown current.
TEST_F(Tabs, ReadingTheMarkedTabsAgainReturnsToTheShownTab) {
    namespace fs = std::filesystem;
    const std::string alpha = tmp_ + "/root/home/Alpha";
    fs::create_directories(alpha);
    fs::create_directories(tmp_ + "/root/home/Beta");
    ShowDrawer("Home:Alpha");
    OpenNewTab(TRUE);
    ShowDrawer("Home:Beta");
    OpenNewTab(TRUE);
    ShowDrawer("Home:Alpha");
    SetRescanAllTabsByPath("Home:Alpha", TabsNode->TabID);
    ClickTab(1);
    ASSERT_STREQ(CurrentPath, "Home:Beta");
    RescanAllTabs();
    EXPECT_EQ(Strip(), (Texts{"Home:Alpha", "*Home:Beta", "Home:Alpha", "+"}));
    EXPECT_STREQ(CurrentPath, "Home:Beta");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(FindTabsNode(UserDataOf(NodeAt(i)))->DoRescan) << i;
}

// A clone shows the same place in a new tab: a drawer by its path, a list
// by its name, a repository index by its title, an archive from its top;
// results cannot be cloned and say so.
TEST_F(Tabs, ACloneShowsTheSamePlaceInANewTab) {
    ShowDrawer("Home:Alpha");
    LBLocation = LBL_CONTENT;
    size_t tabs = Strip().size();
    doubles::Reset();
    CloneTab();
    EXPECT_EQ(Strip().size(), tabs + 1);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Alpha|Home:Alpha");
    struct Case {
        const char* key;
        LONG kind;
    } lists[] = {{"Assigns", LBL_ASSIGNS}, {"Favorites", LBL_FAVORITES}, {"OS4DepotFull", LBL_OS4DEPOT},
                 {"AminetRecent", LBL_AMINET}};
    for (const Case& c : lists) {
        SCOPED_TRACE(c.key);
        HandleNavigationListBrowser(c.key);
        const UWORD which = c.kind == LBL_OS4DEPOT ? WhichOS4Depot : WhichAminet;
        tabs = Strip().size();
        CloneTab();
        EXPECT_EQ(Strip().size(), tabs + 1) << "one new tab";
        EXPECT_EQ(LBLocation, c.kind);
        EXPECT_EQ(HistoryPaths().front(), c.key);
        if (c.kind == LBL_OS4DEPOT || c.kind == LBL_AMINET) {
            EXPECT_EQ(c.kind == LBL_OS4DEPOT ? WhichOS4Depot : WhichAminet, which);
        }
    }
    HandleNavigationListBrowser("Computer");
    FreeContentList(TRUE);
    LBLocation = LBL_ARCHIVE;
    BoundedCopy(ArchiveCompletePath, "Home:Alpha/t.lha", sizeof ArchiveCompletePath);
    tabs = Strip().size();
    doubles::Reset();
    CloneTab();
    EXPECT_EQ(Strip().size(), tabs + 1);
    EXPECT_EQ(doubles::LastArguments()["ArchiveListFiles"], "Home:Alpha/t.lha");
    ArchiveCompletePath[0] = '\0';
    for (LONG results : {LBL_SEARCH, LBL_DUPLICATES}) {
        LBLocation = results;
        tabs = Strip().size();
        intuition::QueueScriptedNumber(1);
        CloneTab();
        EXPECT_EQ(Strip().size(), tabs) << results;
    }
    EXPECT_EQ(RequesterBodies(), (Texts{"Can not clone this tab.", "Can not clone this tab."}));
    LBLocation = LBL_CONTENT;
}

// The selected entries of a list open in tabs of their own: drawers of the
// bookmarks and favorites (not their lists), drives with a disk, plain
// assigns.
TEST_F(Tabs, TheSelectedEntriesOfAListOpenInTabsOfTheirOwn) {
    auto selectRecords = [](std::initializer_list<LONG> indices) {
        for (LONG index : indices) {
            GenericNode* record = static_cast<GenericNode*>(Vek_GetGenericListNode(ContentList, index));
            ASSERT_NE(record, nullptr) << index;
            exec::Node* row = FindListNodeByRecord(record, lblist2);
            ASSERT_NE(row, nullptr) << index;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        }
        SelectContentListItems(lblist2);
    };
    struct Entry {
        const char* name;
        ULONG kind;
        const char* path;
    } entries[] = {{"Alpha", LBL_CONTENT, "Home:Alpha"}, {"Assigns", LBL_ASSIGNS, ""}, {"Beta", LBL_CONTENT, "Home:Beta"},
                   {"Gamma", LBL_CONTENT, "Home:Gamma"}};
    for (const Entry& e : entries) {
        auto* bookmark =
            static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
        auto* favorite =
            static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
        ASSERT_TRUE(bookmark && favorite);
        bookmark->bn_Kind = favorite->fn_Kind = e.kind;
        BoundedCopy(bookmark->bn_Name, e.name, sizeof bookmark->bn_Name);
        BoundedCopy(favorite->fn_Name, e.name, sizeof favorite->fn_Name);
        BoundedCopy(bookmark->bn_Path, e.path, sizeof bookmark->bn_Path);
        BoundedCopy(favorite->fn_Path, e.path, sizeof favorite->fn_Path);
        Vek_AddGenericListNode(MasterBookmarksList, bookmark, GL_ADD_TAIL);
        Vek_AddGenericListNode(MasterFavoritesList, favorite, GL_ADD_TAIL);
    }
    for (const char* list : {"Bookmarks", "Favorites"}) {
        SCOPED_TRACE(list);
        HandleNavigationListBrowser(list);
        selectRecords({0, 1, 2});
        const size_t tabs = Strip().size();
        doubles::Reset();
        OpenMultipleNewTabs();
        EXPECT_EQ(Strip().size(), tabs + 2);
        EXPECT_EQ(doubles::CallCount("PopulateContent2"), 2);
        EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Beta|Home:Beta");
        ClickTab(0);
    }
}

// Drives with a disk, assigns, FTP sites and the drawers and archives of a
// drawer open in tabs of their own when selected; an empty drive, a site
// whose user names another place and a plain file open none.
TEST_F(Tabs, SelectedDrivesAssignsSitesAndDrawersOpenInTabsOfTheirOwn) {
    std::filesystem::create_directories(tmp_ + "/root/home/Alpha/Sub");
    std::ofstream(tmp_ + "/root/home/Alpha/a.lha") << "archive";
    std::ofstream(tmp_ + "/root/home/Alpha/b.txt") << "text";
    AddMountedDevice("DF0:", "Empty:")->dn_HasMedia = 0;
    AddMountedDevice("DH7:", "Home:")->dn_DeviceKind = 15;
    AddMountedDevice("RAM:", "RAM:");
    for (const char* user : {"joe", "a/b", "ann"}) {
        auto* site = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
        ASSERT_NE(site, nullptr);
        BoundedCopy(site->fs_Name, (std::string("Site-") + user).c_str(), sizeof site->fs_Name);
        BoundedCopy(site->fs_Key, (std::string("[FTP]Site-") + user).c_str(), sizeof site->fs_Key);
        BoundedCopy(site->fs_Host, "ftp.example.org", sizeof site->fs_Host);
        BoundedCopy(site->fs_User, user, sizeof site->fs_User);
        site->fs_Port = 21;
        Vek_AddGenericListNode(FTPSitesList, site, GL_ADD_TAIL);
    }
    ASSERT_TRUE(dos::AssignLock("Docs", dos::Lock("Home:Alpha", dos::SHARED_LOCK)));
    // Selects the rows of the records whose names are given (by the name each kind shows).
    auto select = [](std::initializer_list<const char*> names) {
        for (LONG i = 0; auto* record = static_cast<GenericNode*>(Vek_GetGenericListNode(ContentList, i)); ++i) {
            std::string name;
            switch (LBLocation) {
                case LBL_COMPUTER: name = static_cast<struct DevicesNode*>(record)->dn_Device; break;
                case LBL_ASSIGNS: name = static_cast<struct AssignsNode*>(record)->an_Name; break;
                case LBL_FTPSITES: name = static_cast<struct FTPSitesNode*>(record)->fs_Name; break;
                default: name = static_cast<struct ContentNode*>(record)->cn_Name; break;
            }
            bool chosen = false;
            for (const char* n : names) chosen = chosen || name == n;
            exec::Node* row = FindListNodeByRecord(record, lblist2);
            ASSERT_NE(row, nullptr) << name;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, IPTR(chosen), utility::TAG_END);
        }
    };
    struct Case {
        const char* place;  // a list's key, else a drawer
        std::initializer_list<const char*> selected;
        const char* call;
        int calls;
        const char* arguments;
    } cases[] = {
        {"Computer", {"DF0:", "DH7:"}, "PopulateComputer2", 1, "Home:|Home:|15"},
        {"Assigns", {"Docs:"}, "PopulateAssigns2", 1, "Docs:|Docs:"},
        {"FTPSites", {"Site-joe", "Site-a/b"}, "PopulateContent2", 1, "ftp.example.org|FTPMount:joe@ftp.example.org,21"},
        {"Home:Alpha", {"Sub", "b.txt"}, "PopulateContent2", 1, "Sub|Home:Alpha/Sub"},
        {"Home:Alpha", {"a.lha"}, "ArchiveListFiles", 1, "Home:Alpha/a.lha"},
    };
    OnlineDoubleAnswers.knownArchive = FALSE;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + *c.selected.begin());
        ClickTab(0);
        if (std::string(c.place).find(':') == std::string::npos) {
            HandleNavigationListBrowser(c.place);
        } else {
            ShowDrawer(c.place);
            LBLocation = LBL_CONTENT;
        }
        if (LBLocation == LBL_FTPSITES) {
            // The sites' copies the list shows, which the stand-in of the online part does not make.
            for (LONG i = 0; auto* site = static_cast<struct FTPSitesNode*>(Vek_GetGenericListNode(FTPSitesList, i)); ++i) {
                auto* copy = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
                ASSERT_NE(copy, nullptr);
                BoundedCopy(copy->fs_Name, site->fs_Name, sizeof copy->fs_Name);
                BoundedCopy(copy->fs_Host, site->fs_Host, sizeof copy->fs_Host);
                BoundedCopy(copy->fs_User, site->fs_User, sizeof copy->fs_User);
                copy->fs_Port = site->fs_Port;
                Vek_AddGenericListNode(ContentList, copy, GL_ADD_TAIL);
            }
            FoundFTPMount = TRUE;
            BuildFTPSitesList();
            FoundFTPMount = FALSE;
        }
        select(c.selected);
        OnlineDoubleAnswers.knownArchive = std::string(*c.selected.begin()) == "a.lha";
        FTPMountSiteName[0] = '\0';
        const size_t tabs = Strip().size();
        doubles::Reset();
        OpenMultipleNewTabs();
        EXPECT_EQ(doubles::CallCount(c.call), c.calls);
        EXPECT_EQ(doubles::LastArguments()[c.call], c.arguments);
        if (std::string(c.call) != "ArchiveListFiles") {
            EXPECT_EQ(Strip().size(), tabs + 1);
        }
        if (std::string(c.place) == "FTPSites") {
            EXPECT_STREQ(FTPMountSiteName, "Site-joe");
        }
    }
    OnlineDoubleAnswers.knownArchive = FALSE;
    dos::AssignLock("Docs", ZERO);
}

// A switch shows the arriving tab's place in the path field, whether its
// rows were kept (a drawer, a list) or read again.
TEST_F(Tabs, ASwitchShowsTheArrivingTabsPlaceInThePathField) {
    for (const char* drawer : {"Alpha", "Beta"}) std::ofstream(tmp_ + "/root/home/" + drawer + "/f.txt") << "f";
    ShowDrawer("Home:Alpha");
    OpenNewTab(FALSE);
    ShowDrawer("Home:Beta");
    OpenNewTab(FALSE);
    HandleNavigationListBrowser("Assigns");
    const char* const places[] = {"Home:Alpha", "Home:Beta", "Assigns", "Home:Alpha", "Assigns", "Home:Beta"};
    const int tabs[] = {0, 1, 2, 0, 2, 1};
    for (size_t i = 0; i < std::size(tabs); ++i) {
        SCOPED_TRACE(places[i]);
        doubles::LastArguments()["SetCurrentPath"] = "left over";
        ClickTab(tabs[i]);
        EXPECT_STREQ(CurrentPath, places[i]);
        EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], places[i]);
    }
}

// Each tab keeps its own texts, sort and view settings, current entry and
// archive: a switch puts back those of the tab arriving.
TEST_F(Tabs, EachTabKeepsItsTextsSettingsAndCurrentEntry) {
    struct Own {
        const char* details1;
        const char* status1;
        const char* status2;
        LONG sortDirection;
        LONG viewStyle;
        const char* archive;
    } own[] = {{"first", "1/3 Selected", "first file", 1, VIEWSTYLE_LIST, "Home:a.lha"},
               {"second", "0/9 Selected", "", 0, VIEWSTYLE_TILES, "Home:b.lha"}};
    struct AssignsNode* current[2] = {};
    auto fill = [&](int tab) {
        const Own& o = own[tab];
        BoundedCopy(Details1Buffer, o.details1, sizeof Details1Buffer);
        BoundedCopy(StatusBarBuffer1, o.status1, sizeof StatusBarBuffer1);
        BoundedCopy(StatusBarBuffer2, o.status2, sizeof StatusBarBuffer2);
        Prefs->AssignsSortDirection = o.sortDirection;
        Prefs->AssignsViewStyle = o.viewStyle;
        BoundedCopy(ArchiveCompletePath, o.archive, sizeof ArchiveCompletePath);
        current[tab] = static_cast<struct AssignsNode*>(Vek_GetGenericListNode(ContentList, tab));
        AssignsNode = current[tab];
    };
    TwoAssignsTabs(fill);
    for (int tab : {0, 1, 0}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        const Own& o = own[tab];
        EXPECT_STREQ(Details1Buffer, o.details1);
        EXPECT_STREQ(StatusBarBuffer1, o.status1);
        EXPECT_STREQ(StatusBarBuffer2, o.status2);
        EXPECT_EQ(Prefs->AssignsSortDirection, o.sortDirection);
        EXPECT_EQ(Prefs->AssignsViewStyle, o.viewStyle);
        EXPECT_STREQ(ArchiveCompletePath, o.archive);
        EXPECT_EQ(AssignsNode, current[tab]);
        EXPECT_EQ(LBLocation, LBL_ASSIGNS);
    }
    ArchiveCompletePath[0] = '\0';
}

// The "+" tab's record is made with the sort orders and view styles in
// force: the tab it becomes starts with those, whatever the defaults are.
TEST_F(Tabs, ANewTabStartsWithTheSortOrdersAndViewStylesInForceWhenItsPlusTabWasMade) {
    const std::vector<Setting> settings = SortAndViewSettings();
    for (const Setting& s : settings) s.set(std::string(s.name).ends_with("ViewStyle") ? VIEWSTYLE_TILES : 1);
    OpenNewTab(FALSE);  // makes the next "+" tab with these
    OpenNewTab(FALSE);
    ASSERT_EQ(Strip(), (Texts{"Computer", "Computer", "*Computer", "+"}));
    for (const Setting& s : settings)
        EXPECT_EQ(s.get(), std::string(s.name).ends_with("ViewStyle") ? VIEWSTYLE_TILES : 1) << s.name;
}

// Every sort order and view style, every list's current entry and every
// text of the details pane, the status bar and the browsed archive belongs
// to its tab: a switch brings back the arriving tab's own.
TEST_F(Tabs, ASwitchBringsBackEveryOneOfTheTabsOwnSettingsEntriesAndTexts) {
    const std::vector<Setting> settings = SortAndViewSettings();
    // The values of tab 0 and of tab 1 (a view style and a sort column of each).
    const int values[2][2] = {{1, VIEWSTYLE_LIST}, {0, VIEWSTYLE_TILES}};
    auto valueOf = [&](int tab, const Setting& s) {
        return values[tab][std::string(s.name).ends_with("ViewStyle") ? 1 : 0];
    };
    struct Text {
        char* text;
        size_t size;
    };
    const Text texts[] = {
        {UserData, sizeof UserData},
        {SelectedBytesBuffer, sizeof SelectedBytesBuffer},
        {TotalBytesBuffer, sizeof TotalBytesBuffer},
        {ThumbnailImageBuffer, sizeof ThumbnailImageBuffer},
        {Details1Buffer, sizeof Details1Buffer},
        {Details2Buffer, sizeof Details2Buffer},
        {Details3Buffer, sizeof Details3Buffer},
        {Details4Buffer, sizeof Details4Buffer},
        {Details5Buffer, sizeof Details5Buffer},
        {Details6Buffer, sizeof Details6Buffer},
        {Details7Buffer, sizeof Details7Buffer},
        {Details8Buffer, sizeof Details8Buffer},
        {StatusBarBuffer1, sizeof StatusBarBuffer1},
        {StatusBarBuffer2, sizeof StatusBarBuffer2},
        {OV_ArchiveName, sizeof OV_ArchiveName},
        {ArchiveName, sizeof ArchiveName},
        {ArchiveCompletePath, sizeof ArchiveCompletePath},
        {ArchiveBrowsePath, sizeof ArchiveBrowsePath},
    };
    auto textOf = [](int tab, size_t index) { return "t" + std::to_string(tab) + "-" + std::to_string(index); };
    // Each tab's current entries: records of its own, never looked into here.
    struct Entries {
        struct BookmarksNode bookmark {};
        struct FavoritesNode favorite {};
        struct ContentNode workbench{}, search{}, duplicate{}, content{};
        struct DevicesNode device {};
        struct AssignsNode assign {};
        struct FTPSitesNode site {};
        struct OS4DepotNode os4 {};
        struct AminetNode aminet {};
        struct ArchiveNode archive {};
        struct LinksNode link {};
    } entries[2];
    auto current = [] {
        return std::vector<const void*>{BookmarksNode, FavoritesNode, WorkbenchNode, DevicesNode, AssignsNode,
                                        FTPSitesNode,  OS4DepotNode,  AminetNode,    SearchNode,  DuplicateFileNode,
                                        ArchiveNode,   LinksNode,     ContentNode};
    };
    auto own = [&](int tab) {
        Entries& e = entries[tab];
        return std::vector<const void*>{&e.bookmark, &e.favorite, &e.workbench, &e.device,    &e.assign,
                                        &e.site,     &e.os4,      &e.aminet,    &e.search,    &e.duplicate,
                                        &e.archive,  &e.link,     &e.content};
    };
    auto fill = [&](int tab) {
        for (const Setting& s : settings) s.set(valueOf(tab, s));
        for (size_t i = 0; i < std::size(texts); ++i) BoundedCopy(texts[i].text, textOf(tab, i).c_str(), texts[i].size);
        Entries& e = entries[tab];
        BookmarksNode = &e.bookmark;
        FavoritesNode = &e.favorite;
        WorkbenchNode = &e.workbench;
        DevicesNode = &e.device;
        AssignsNode = &e.assign;
        FTPSitesNode = &e.site;
        OS4DepotNode = &e.os4;
        AminetNode = &e.aminet;
        SearchNode = &e.search;
        DuplicateFileNode = &e.duplicate;
        ArchiveNode = &e.archive;
        LinksNode = &e.link;
        ContentNode = &e.content;
        ArchiveLevel = tab + 1;
        IsLhAArchive = UWORD(tab);
        AtWHDLoadGamesRootDrawer = UWORD(1 - tab);
    };
    TwoAssignsTabs(fill);
    for (int tab : {0, 1, 0}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        for (const Setting& s : settings) EXPECT_EQ(s.get(), valueOf(tab, s)) << s.name;
        for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(texts[i].text, textOf(tab, i)) << i;
        EXPECT_EQ(current(), own(tab));
        EXPECT_EQ(ArchiveLevel, tab + 1);
        EXPECT_EQ(IsLhAArchive, tab);
        EXPECT_EQ(AtWHDLoadGamesRootDrawer, 1 - tab);
    }
    for (const Text& t : texts) t.text[0] = '\0';
    ArchiveLevel = IsLhAArchive = AtWHDLoadGamesRootDrawer = 0;
    ForgetCurrentRecords();
}

}  // namespace
