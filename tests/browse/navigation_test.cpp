// Navigation keys, the FTPMount path of a site, and bookmarks and favorites.
#include <strings.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse/ftp_mount_path.h"
#include "browse/history.h"
#include "browse/navigation.h"
#include "browse/opening.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "browse_fixture.h"
#include "common/mounted_device.h"
#include "tools/tools_services.h"
#include "doubles/doubles.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "doubles/online_answers.h"
#include "listing/column_sets.h"
#include "listing/sorting.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

using Texts = std::vector<std::string>;

TEST(FTPMountPath, FormsOfASite) {
    struct Case {
        BOOL anonymous;
        const char* user;
        BOOL password;
        const char* drawer;
        const char* expected;
    } cases[] = {
        {TRUE, "u", TRUE, "", "FTPMount:h,21"},
        {FALSE, "u", FALSE, "", "FTPMount:u@h,21"},
        {FALSE, "", TRUE, "", "FTPMount:@h,21"},
        {FALSE, "", FALSE, "", "FTPMount:@h,21"},
        {FALSE, "u", FALSE, "pub", "FTPMount:u@h,21/pub"},
        {FALSE, "a/b", FALSE, "", ""},  // a user that names another place is refused
        {FALSE, "x:y", FALSE, "", ""},
    };
    for (const Case& c : cases) {
        char path[1024];
        BOOL made = BuildFTPMountPath(path, c.anonymous, c.user, c.password, "h", 21, c.drawer);
        EXPECT_STREQ(path, c.expected) << c.user;
        EXPECT_EQ(made != FALSE, c.expected[0] != '\0') << c.user;
    }
    char path[1024];
    EXPECT_FALSE(BuildFTPMountPath(path, TRUE, "", FALSE, "evil/host", 21, ""));
    // A site whose path does not fit is refused, not cut.
    // "FTPMount:" and ",21" around it: 1100 characters, and exactly one too many.
    for (size_t hostLength : {size_t(1100), size_t(1024 - 9 - 3)}) {
        const std::string longHost(hostLength, 'h');
        EXPECT_FALSE(BuildFTPMountPath(path, TRUE, "", FALSE, longHost.c_str(), 21, "")) << hostLength;
        EXPECT_STREQ(path, "");
    }
    const std::string longDrawer(1100, 'd');
    EXPECT_FALSE(BuildFTPMountPath(path, TRUE, "", FALSE, "h", 21, longDrawer.c_str()));
    EXPECT_STREQ(path, "");
}

class Navigation : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();
        HandleNavigationListBrowser("Computer");
    }
};

// A Ctrl-click that takes a row out of a selection of two: the commands of
// one entry (Information; Format disk and Relabel disk in the Computer list)
// took the entry just deselected.
TEST_F(Navigation, AClickThatDeselectedItsRowLeavesTheSelectedEntryCurrent) {
    RestoreDefaultFavorites();
    HandleNavigationListBrowser("Favorites");
    ASSERT_EQ(LBLocation, LBL_FAVORITES);
    exec::Node* kept = lblist2->lh_Head;
    ASSERT_NE(kept->ln_Succ, nullptr);
    exec::Node* deselected = kept->ln_Succ;
    ASSERT_NE(deselected->ln_Succ, nullptr);
    gadgets::SetListBrowserNodeAttrs(kept, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    gadgets::SetListBrowserNodeAttrs(deselected, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    NumSelected = 1;
    ClickSpecialList(LBL_FAVORITES, {RowRecord(deselected), false});
    EXPECT_EQ(FavoritesNode, static_cast<struct FavoritesNode*>(RowRecord(kept)));
}

// A row chosen in the navigation pane shows its place.
TEST_F(Navigation, ARowChosenInThePaneShowsItsPlace) {
    RestoreDefaultFavorites();
    ASSERT_NE(lblist1, nullptr);
    static char favorites[] = "Favorites", computer[] = "Computer";
    for (char* key : {computer, favorites})
        exec::AddTail(lblist1, gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, key, utility::TAG_END));
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, lblist1, gadgets::LISTBROWSER_Selected,
                        1, utility::TAG_END);
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    HandleNavigationListBrowser(nullptr);
    EXPECT_EQ(LBLocation, LBL_FAVORITES);
    EXPECT_STREQ(UserData, "Favorites");
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    gadgets::FreeListBrowserList(lblist1);
}

// The new window is given a list by its key, a favorite by its list's key
// or its drawer, a device by the volume in it.
TEST_F(Navigation, AltOpensTheKeyInANewWindowAndLeavesTheTab) {
    RestoreDefaultFavorites();
    AddMountedDevice("DH7:", "Home:");
    const std::pair<const char*, const char*> cases[] = {{"Assigns", "Assigns"},
                                                         {"[Fav]SYS:Utilities", "SYS:Utilities"},
                                                         {"[Fav]Workbench", "Workbench"},
                                                         {"[Dev]DH7:", "Home:"}};
    for (const auto& [key, argument] : cases) {
        SCOPED_TRACE(key);
        doubles::Reset();
        Qualifier = 0x10;
        HandleNavigationListBrowser(key);
        Qualifier = 0;
        EXPECT_EQ(doubles::LastArguments()["OpenNewOrvaneWindow"], argument);
        EXPECT_EQ(LBLocation, LBL_COMPUTER);
        EXPECT_EQ(HistoryPaths(), (Texts{"Computer"}));
    }
}

TEST_F(Navigation, CtrlShowsTheListInANewTab) {
    Qualifier = 0x08;
    HandleNavigationListBrowser("Favorites");
    Qualifier = 0;
    EXPECT_EQ(LBLocation, LBL_FAVORITES);
    EXPECT_EQ(Vek_GenericListCount(TabsList), 3);
    SwitchTabs(exec::GetHead(tabslist), FALSE);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
}

TEST_F(Navigation, AnUnknownKeySaysSoAndChangesNothing) {
    intuition::QueueScriptedNumber(0);
    HandleNavigationListBrowser("Nowhere");
    EXPECT_EQ(RequesterBodies(), (Texts{"No navigation match.\n\nNowhere"}));
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    // The pane's blank separator row is no place: nothing is said or shown.
    HandleNavigationListBrowser("[blank]");
    EXPECT_EQ(RequesterBodies().size(), 1u);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_EQ(HistoryPaths(), (Texts{"Computer"}));
}

// A device's row shows the volume in its drive; a device gone since the
// tree was drawn says so and leaves the list shown.
TEST_F(Navigation, ADevicesRowShowsItsVolumeAndAGoneDeviceSaysSo) {
    AddMountedDevice("DH7:", "Home:");
    HandleNavigationListBrowser("[Dev]DH7:");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, "Home:");
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:", "Computer"}));
    EXPECT_TRUE(RequesterBodies().empty());
    intuition::QueueScriptedNumber(0);
    HandleNavigationListBrowser("[Dev]DH9:");
    ASSERT_EQ(RequesterBodies().size(), 1u);
    EXPECT_EQ(RequesterBodies()[0].find("No navigation match"), std::string::npos) << RequesterBodies()[0];
    EXPECT_STREQ(CurrentPath, "Home:");
}

// A drive opened shows its volume's count and bytes and the drive's use;
// a card, cloud or network drive has its byte totals counted again from the
// rows (the selection's bytes start at nothing), a hard disk keeps the scan's.
TEST_F(Navigation, ADriveOpenedTellsItsItemsAndBytes) {
    std::ofstream(tmp_ + "/root/home/f.txt") << "abc";
    struct DevicesNode* drive = AddMountedDevice("DH7:", "Home:");
    BoundedCopy(drive->dn_UsedText, "42 MB", sizeof drive->dn_UsedText);
    const std::pair<ULONG, bool> cases[] = {{1, false}, {9, true}, {10, true}, {15, true}, {11, false}};
    for (const auto& [kind, recounted] : cases) {
        SCOPED_TRACE(kind);
        drive->dn_DeviceKind = kind;
        BoundedCopy(SelectedBytesBuffer, "earlier", sizeof SelectedBytesBuffer);
        HandleNavigationListBrowser("[Dev]DH7:");
        EXPECT_EQ(doubles::LastArguments()["SetDevicesImage"], "DH7:|" + std::to_string(kind));
        EXPECT_STREQ(Details7Buffer, "6 items");
        EXPECT_STREQ(Details8Buffer, "3 B");
        EXPECT_STREQ(Details1Buffer, "");
        EXPECT_STREQ(StatusBarBuffer1, "0/6 Selected | 0 B / 42 MB");
        EXPECT_STREQ(SelectedBytesBuffer, recounted ? "0 B" : "earlier");
    }
}

// A click on an assign's row tells the assign's name, not the row's key.
TEST_F(Navigation, AClickOnAnAssignsRowTellsItsName) {
    ASSERT_TRUE(dos::AssignLock("Docs", dos::Lock("Home:Alpha", dos::SHARED_LOCK)));
    HandleNavigationListBrowser("Assigns");
    ASSERT_EQ(LBLocation, LBL_ASSIGNS);
    exec::Node* row = nullptr;
    for (LONG i = 0; auto* assign = static_cast<struct AssignsNode*>(Vek_GetGenericListNode(ContentList, i)); ++i)
        if (strcasecmp(assign->an_Name, "Docs:") == 0) row = FindListNodeByRecord(assign, lblist2);
    ASSERT_NE(row, nullptr);
    gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, IPTR(row), gadgets::LISTBROWSER_NumSelected,
                        1, utility::TAG_END);
    ForceRelEvent = gadgets::LBRE_NORMAL;
    HandleContentListBrowser("");
    EXPECT_STREQ(Details1Buffer, "Docs:");
    EXPECT_STREQ(Details4Buffer, "Assign");
    dos::AssignLock("Docs", ZERO);
}

// The pane's blank separator row snaps back to the row of the place shown.
TEST_F(Navigation, TheBlankSeparatorRowSnapsBackToThePlaceShown) {
    Prefs->NavigationPane = TRUE;
    static char favorites[] = "Favorites", blank[] = "[blank]", computer[] = "Computer";
    for (char* key : {favorites, blank, computer})
        exec::AddTail(lblist1, gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, key, utility::TAG_END));
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, lblist1, utility::TAG_END);
    // The row of the place shown, the first row too.
    const std::pair<LONG, LONG> shown[] = {{LBL_COMPUTER, 2}, {LBL_FAVORITES, 0}};
    for (const auto& [kind, row] : shown) {
        SCOPED_TRACE(kind);
        SetNavigationSelected(kind);
        ASSERT_EQ(OldSelected, row);
        BoundedCopy(UserData, "left over", sizeof UserData);
        intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Selected, 1, utility::TAG_END);
        HandleNavigationListBrowser(nullptr);
        EXPECT_EQ(static_cast<LONG>(GetWindowGadgetAttr(OID_NAVIGATION, gadgets::LISTBROWSER_Selected, 99)), row);
        EXPECT_STREQ(UserData, row == 0 ? "Favorites" : "Computer");
        EXPECT_EQ(LBLocation, LBL_COMPUTER);
        EXPECT_EQ(HistoryPaths(), (Texts{"Computer"}));
    }
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    gadgets::FreeListBrowserList(lblist1);
}

// A drive's row Ctrl-clicked out of a selection of two tells the count of
// the list and no bytes, as one selected of so many.
TEST_F(Navigation, ADriveDeselectedFromTwoTellsTheCountWithoutBytes) {
    AddMountedDevice("DH7:", "Home:");
    AddMountedDevice("DH8:", "Home:");
    HandleNavigationListBrowser("Computer");
    exec::Node* kept = lblist2->lh_Head;
    exec::Node* deselected = kept->ln_Succ;
    ASSERT_NE(deselected->ln_Succ, nullptr);
    gadgets::SetListBrowserNodeAttrs(kept, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    NumSelected = 1;
    BoundedCopy(Details1Buffer, "left over", sizeof Details1Buffer);
    BoundedCopy(Details8Buffer, "left over", sizeof Details8Buffer);
    BoundedCopy(StatusBarBuffer2, "left over", sizeof StatusBarBuffer2);
    ClickSpecialList(LBL_COMPUTER, {RowRecord(deselected), false});
    EXPECT_STREQ(Details1Buffer, "");
    EXPECT_EQ(std::string(Details7Buffer), std::to_string(TotalNodes) + " items");
    EXPECT_STREQ(Details8Buffer, "");
    EXPECT_EQ(std::string(StatusBarBuffer1), "1/" + std::to_string(TotalNodes) + " Selected");
    EXPECT_STREQ(StatusBarBuffer2, "");
    EXPECT_EQ(DevicesNode, static_cast<struct DevicesNode*>(RowRecord(kept)));
}

// The Go menu's items are the drives that hold a disk, in the device list's
// order: an empty drive takes no item, and an item past the last opens nothing.
TEST_F(Navigation, TheGoMenuOpensTheDrivesWithADiskInTheirOrder) {
    AddMountedDevice("DF0:", "Empty:")->dn_HasMedia = 0;
    AddMountedDevice("DH7:", "Home:");
    AddMountedDevice("RAM:", "RAM:");
    const struct {
        UWORD code;
        const char* shown;
    } cases[] = {{2001, "RAM:"}, {2000, "Home:"}, {2002, "Home:"}, {1999, "Home:"}, {2100, "Home:"}};
    for (const auto& c : cases) {
        Code = c.code;
        GoMenu();
        EXPECT_STREQ(CurrentPath, c.shown) << c.code;
    }
    // The menu's first hundred drives are opened from it and no more: with
    // 101 drives the hundredth opens and the one after it does not.
    for (int n = 2; n < 99; ++n) AddMountedDevice("RAD:", "RAM:");
    AddMountedDevice("DH9:", "Home:");
    AddMountedDevice("RAD:", "RAM:");
    for (const auto& c : {std::pair{2001, "RAM:"}, std::pair{2099, "Home:"}, std::pair{2100, "Home:"}}) {
        Code = UWORD(c.first);
        GoMenu();
        EXPECT_STREQ(CurrentPath, c.second) << c.first;
    }
    Code = 0;
}

// A WHDLoad game is started from its slave file, told by the name's last
// extension in any case.
TEST(WHDLoadSlaves, AreToldByTheirLastExtension) {
    const std::pair<const char*, BOOL> cases[] = {
        {"Games:Foo/Foo.Slave", TRUE}, {"foo.SLAVE", TRUE},   {"foo.slaves", FALSE},
        {"Slave", FALSE},              {"a.Slave.info", FALSE}, {"a.b.slave", TRUE},
    };
    for (const auto& [path, slave] : cases) EXPECT_EQ(WHDLoadIsSlaveFile(path), slave) << path;
}

// The list's own reset of the pane comes first: the computer page stays.
TEST_F(Navigation, TheComputerListShowsTheComputerPageWhenThePaneIsOn) {
    for (BOOL pane : {TRUE, FALSE}) {
        Prefs->PreviewPane = pane;
        HandleNavigationListBrowser("Bookmarks");
        doubles::Reset();
        HandleNavigationListBrowser("Computer");
        const std::vector<std::string>& calls = doubles::Sequence();
        auto shown = std::find(calls.rbegin(), calls.rend(), "PreviewComputer");
        EXPECT_EQ(shown != calls.rend(), pane != FALSE);
        if (pane) {
            EXPECT_EQ(std::find(calls.rbegin(), shown, "SetPreviewPaneNone"), shown) << "a reset after the page";
        }
    }
}

TEST_F(Navigation, SpecialListsRecordTheirHistoryAndTexts) {
    HandleNavigationListBrowser("Bookmarks");
    EXPECT_EQ(LBLocation, LBL_BOOKMARKS);
    EXPECT_STREQ(CurrentPath, "Bookmarks");
    EXPECT_STREQ(Details1Buffer, "Bookmarks");
    EXPECT_STREQ(Details7Buffer, "0 items");
    EXPECT_EQ(HistoryPaths(), (Texts{"Bookmarks", "Computer"}));
    // The full index opens at its top level, whatever was browsed before.
    BoundedCopy(OS4DepotBrowsePath, "games/board/", sizeof OS4DepotBrowsePath);
    HandleNavigationListBrowser("OS4DepotFull");
    EXPECT_EQ(doubles::LastArguments()["OS4DepotBrowser"], "");
    EXPECT_STREQ(OS4DepotBrowsePath, "");
    EXPECT_EQ(HistoryPaths(), (Texts{"OS4DepotFull", "Bookmarks", "Computer"}));
}

// Each list opens under its title, in any case of its key, telling how
// many entries it has and that none is selected; the Computer list tells
// the memory free and in all, with its own picture or the default one.
// Without the computer icon the Computer list shows the program's own
// picture of it; with neither, no picture.
TEST_F(Navigation, TheComputerListFallsBackToItsOwnPicture) {
    std::filesystem::create_directories(tmp_ + "/root/home/Prog/Images");
    std::ofstream(tmp_ + "/root/home/Prog/Images/Img_Computer.png") << "picture";
    const BPTR program = dos::SetProgramDir(dos::Lock("Home:Prog", dos::SHARED_LOCK));
    HandleNavigationListBrowser("Computer");
    EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], "PROGDIR:Images/Img_Computer.png");
    std::filesystem::remove(tmp_ + "/root/home/Prog/Images/Img_Computer.png");
    HandleNavigationListBrowser("Computer");
    EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], "");
    dos::UnLock(dos::SetProgramDir(program));
}

TEST_F(Navigation, EachListTellsItsTitleItsCountAndNothingSelected) {
    RestoreDefaultFavorites();
    const std::string envarc = tmp_ + "/root/System/Prefs/Env-Archive/Sys";
    std::filesystem::create_directories(envarc);
    std::ofstream(envarc + "/def_computer.info") << "icon";
    struct Case {
        const char* key;
        LONG kind;
        const char* title;
    } cases[] = {
        {"favorites", LBL_FAVORITES, "Favorites"}, {"WORKBENCH", LBL_WORKBENCH, "Workbench"},
        {"Assigns", LBL_ASSIGNS, "Assigns"},       {"FTPSites", LBL_FTPSITES, "FTP Sites"},
        {"computer", LBL_COMPUTER, "Computer"},    {"BOOKMARKS", LBL_BOOKMARKS, "Bookmarks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        BoundedCopy(StatusBarBuffer2, "left over", sizeof StatusBarBuffer2);
        doubles::Reset();
        HandleNavigationListBrowser(c.key);
        EXPECT_EQ(LBLocation, c.kind);
        EXPECT_STREQ(CurrentPath, c.title);
        EXPECT_STREQ(Details1Buffer, c.title);
        const LONG count = Vek_GenericListCount(ContentList);
        EXPECT_EQ(std::string(Details7Buffer), std::to_string(count) + (count == 1 ? " item" : " items"));
        EXPECT_EQ(std::string(StatusBarBuffer1), "0/" + std::to_string(TotalNodes) + " Selected");
        EXPECT_STREQ(StatusBarBuffer2, "");
        if (c.kind == LBL_FAVORITES) {
            EXPECT_EQ(count, 3);
        }
        // The assigns and the sites show the picture of their list.
        EXPECT_EQ(doubles::CallCount("SetAssignsImage") > 0, c.kind == LBL_ASSIGNS);
        EXPECT_EQ(doubles::CallCount("SetFTPSitesImage") > 0, c.kind == LBL_FTPSITES);
        if (c.kind == LBL_COMPUTER) {
            EXPECT_EQ(std::string(Details2Buffer), std::string("Free RAM: ") + freeRAMBuffer);
            EXPECT_EQ(std::string(Details5Buffer), std::string("Total RAM: ") + totalRAMBuffer);
            EXPECT_EQ(doubles::LastArguments()["SetFuelGaugeImage"], std::to_string(percentRAM));
            EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], "ENVARC:Sys/def_computer.info");
        }
    }
}

TEST_F(Navigation, AFavoriteOfADrawerIsScannedAndRecorded) {
    RestoreDefaultFavorites();
    auto* favorite = static_cast<struct FavoritesNode*>(Vek_LastGenericListNode(MasterFavoritesList));
    BoundedCopy(favorite->fn_Path, "Home:Alpha", sizeof favorite->fn_Path);
    BoundedCopy(favorite->fn_Key, "[Fav]Home:Alpha", sizeof favorite->fn_Key);
    std::ofstream(tmp_ + "/root/home/Alpha/f.txt") << "abc";
    doubles::Reset();
    HandleNavigationListBrowser("[Fav]Home:Alpha");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:Alpha", "Computer"}));
    // The drawer's count and bytes, and the favorite's picture.
    EXPECT_STREQ(Details7Buffer, "1 item");
    EXPECT_STREQ(Details8Buffer, "3 B");
    EXPECT_STREQ(StatusBarBuffer1, "0/1 Selected | 0 B / 3 B");
    EXPECT_EQ(doubles::LastArguments()["SetFavoritesImage"], "Home:Alpha");
}

TEST_F(Navigation, APlaceOrResultsWithoutATreeRowLeaveNoRowHighlighted) {
    Prefs->NavigationPane = TRUE;
    ASSERT_NE(lblist1, nullptr);
    static char favorites[] = "Favorites", computer[] = "Computer";
    for (char* key : {favorites, computer})
        exec::AddTail(lblist1, gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, key, utility::TAG_END));
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, lblist1, utility::TAG_END);
    auto highlighted = [] { return static_cast<LONG>(GetWindowGadgetAttr(OID_NAVIGATION, gadgets::LISTBROWSER_Selected, 99)); };
    SetNavigationSelected(LBL_COMPUTER);
    EXPECT_EQ(OldSelected, 1);
    BoundedCopy(CurrentPath, "Nowhere:Music", sizeof CurrentPath);
    SetNavigationSelected(LBL_CONTENT);
    EXPECT_EQ(OldSelected, -1) << "Computer stayed highlighted while a drawer of no listed device is shown";
    EXPECT_EQ(highlighted(), -1);
    // Results opened in a new tab, which showed Computer first; the
    // Bookmarks list, which the tree has no row for either.
    for (LONG shown : {LBL_SEARCH, LBL_DUPLICATES, LBL_BOOKMARKS}) {
        SCOPED_TRACE(shown);
        SetNavigationSelected(LBL_COMPUTER);
        ASSERT_EQ(OldSelected, 1);
        ASSERT_EQ(highlighted(), 1);
        SetNavigationSelected(shown);
        EXPECT_EQ(OldSelected, shown == LBL_BOOKMARKS ? -2 : -1);
        EXPECT_EQ(highlighted(), -1);
    }
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    gadgets::FreeListBrowserList(lblist1);
}

// The pane highlights the row of the place shown: a list by its name, a
// repository index by the one shown, a favorite drawer or a drive's drawer
// by its row, an FTP site while browsing it; the Bookmarks list, which has
// no row, and a place without one leave none.
TEST_F(Navigation, ThePaneHighlightsTheRowOfThePlaceShown) {
    Prefs->NavigationPane = TRUE;
    AddMountedDevice("DH7:", "Home:");
    ASSERT_NE(lblist1, nullptr);
    static char keys[][24] = {"Favorites",      "[Fav]Home:Alpha", "Workbench",   "Computer",   "[Dev]DH7:",
                              "Assigns",        "FTPSites",        "[FTP]Mirror", "OS4DepotRecent", "OS4DepotFull",
                              "AminetRecent",   "AminetFull"};
    for (char* key : keys)
        exec::AddTail(lblist1, gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, key, utility::TAG_END));
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, lblist1, utility::TAG_END);
    BoundedCopy(FTPMountSiteName, "mirror", sizeof FTPMountSiteName);
    struct Case {
        LONG kind;
        const char* path;
        UWORD which;  // the repository index shown
        UWORD atFTPMount;
        LONG row;
    } cases[] = {
        {LBL_FAVORITES, "Favorites", 0, 0, 0},
        {LBL_CONTENT, "Home:Alpha", 0, 0, 1},
        {LBL_WORKBENCH, "Workbench", 0, 0, 2},
        {LBL_COMPUTER, "Computer", 0, 0, 3},
        {LBL_CONTENT, "Home:Beta", 0, 0, 4},
        {LBL_CONTENT, "Home:Alpha/", 0, 0, 1},
        {LBL_ASSIGNS, "Assigns", 0, 0, 5},
        {LBL_FTPSITES, "FTP Sites", 0, 0, 6},
        {LBL_CONTENT, "FTPMount:ftp.example.org,21", 0, 1, 7},
        {LBL_OS4DEPOT, "OS4Depot Recent", 0, 0, 8},
        {LBL_OS4DEPOT, "OS4Depot Full", 1, 0, 9},
        {LBL_AMINET, "Aminet Recent", 0, 0, 10},
        {LBL_AMINET, "Aminet Full", 1, 0, 11},
        {LBL_CONTENT, "Nowhere:Music", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BoundedCopy(CurrentPath, c.path, sizeof CurrentPath);
        WhichOS4Depot = WhichAminet = c.which;
        AtFTPMount = c.atFTPMount;
        SetNavigationSelected(c.kind);
        EXPECT_EQ(OldSelected, c.row);
        EXPECT_EQ(static_cast<LONG>(GetWindowGadgetAttr(OID_NAVIGATION, gadgets::LISTBROWSER_Selected, 99)), c.row);
    }
    AtFTPMount = 0;
    SetNavigationSelected(LBL_BOOKMARKS);
    EXPECT_EQ(static_cast<LONG>(GetWindowGadgetAttr(OID_NAVIGATION, gadgets::LISTBROWSER_Selected, 99)), -1);
    // Without the pane nothing is highlighted or remembered.
    Prefs->NavigationPane = FALSE;
    OldSelected = 5;
    SetNavigationSelected(LBL_COMPUTER);
    EXPECT_EQ(OldSelected, 5);
    Prefs->NavigationPane = TRUE;
    intuition::SetAttrs(Objects[OID_NAVIGATION], gadgets::LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    gadgets::FreeListBrowserList(lblist1);
}

// The repository indexes open at their title with their own texts; the
// bare names of the repositories are no list.
TEST_F(Navigation, TheRepositoryIndexesOpenAtTheirTitles) {
    struct Case {
        const char* key;
        LONG kind;
        const char* title;
        UWORD which;
        const char* details1;
    } cases[] = {
        {"OS4DepotRecent", LBL_OS4DEPOT, "OS4Depot Recent", 0, ""},
        {"OS4DepotFull", LBL_OS4DEPOT, "OS4Depot Full", 1, "Full index"},
        {"AminetRecent", LBL_AMINET, "Aminet Recent", 0, ""},
        {"AminetFull", LBL_AMINET, "Aminet Full", 1, "Full index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WhichOS4Depot = WhichAminet = 7;
        HandleNavigationListBrowser(c.key);
        EXPECT_EQ(LBLocation, c.kind);
        EXPECT_STREQ(CurrentPath, c.title);
        EXPECT_EQ(c.kind == LBL_OS4DEPOT ? WhichOS4Depot : WhichAminet, c.which);
        EXPECT_STREQ(Details1Buffer, c.details1);
        EXPECT_EQ(HistoryPaths().front(), c.key);
        if (c.which) {
            EXPECT_NE(std::string(Details2Buffer).find("total files"), std::string::npos) << Details2Buffer;
        }
    }
    for (const char* bare : {"OS4Depot", "Aminet"}) {
        HandleNavigationListBrowser(bare);
        EXPECT_EQ(LBLocation, LBL_AMINET) << bare;
        EXPECT_TRUE(RequesterBodies().empty());
    }
}

// An index that cannot be fetched is shown empty with the columns of its
// own kind, whatever the other repository last showed.
TEST_F(Navigation, AnIndexNotFetchedShowsTheColumnsOfItsKind) {
    OnlineDoubleAnswers.listFiles = FALSE;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    const std::pair<const char*, gadgets::ColumnInfo**> cases[] = {
        {"OS4DepotFull", &FTPSitesFullCI}, {"AminetFull", &FTPSitesFullCI},
        {"OS4DepotRecent", &FTPSitesRecentCI}, {"AminetRecent", &FTPSitesRecentCI}};
    for (const auto& [key, columns] : cases) {
        SCOPED_TRACE(key);
        // The other repository last showed the other index.
        WhichOS4Depot = WhichAminet = columns == &FTPSitesFullCI ? 0 : 1;
        HandleNavigationListBrowser(key);
        EXPECT_EQ(Vek_GenericListCount(ContentList), 0);
        EXPECT_EQ(WhichCI, *columns);
    }
    OnlineDoubleAnswers.listFiles = TRUE;
}

// A favorite's row opens by its kind: a list by its name, the bookmarks, a
// drawer; Alt opens its place in a new window; a favorite gone says so.
TEST_F(Navigation, AFavoriteOpensByItsKindAndAGoneOneSaysSo) {
    struct Favorite {
        const char* name;
        ULONG kind;
        const char* path;
    } favorites[] = {{"Desk", LBL_WORKBENCH, "Workbench"}, {"Marks", LBL_BOOKMARKS, "Marks"},
                     {"Alpha", LBL_CONTENT, "Home:Alpha"}};
    for (const Favorite& f : favorites) {
        auto* record =
            static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
        ASSERT_NE(record, nullptr);
        record->fn_Kind = f.kind;
        BoundedCopy(record->fn_Name, f.name, sizeof record->fn_Name);
        BoundedCopy(record->fn_Path, f.path, sizeof record->fn_Path);
        BoundedCopy(record->fn_Key, (std::string("[Fav]") + f.path).c_str(), sizeof record->fn_Key);
        Vek_AddGenericListNode(MasterFavoritesList, record, GL_ADD_TAIL);
    }
    HandleNavigationListBrowser("[Fav]Workbench");
    EXPECT_EQ(LBLocation, LBL_WORKBENCH);
    HandleNavigationListBrowser("[Fav]Marks");
    EXPECT_EQ(LBLocation, LBL_BOOKMARKS);
    HandleNavigationListBrowser("[Fav]Home:Alpha");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    struct AltCase {
        const char* key;
        const char* argument;
    } alts[] = {{"[Fav]Home:Alpha", "Home:Alpha"}, {"[Fav]Workbench", "Workbench"}, {"[Dev]DH7:", "Home:"}};
    AddMountedDevice("DH7:", "Home:");
    for (const AltCase& a : alts) {
        Qualifier = 0x10;
        HandleNavigationListBrowser(a.key);
        Qualifier = 0;
        EXPECT_EQ(doubles::LastArguments()["OpenNewOrvaneWindow"], a.argument) << a.key;
    }
    EXPECT_STREQ(CurrentPath, "Home:Alpha") << "Alt leaves the tab as it was";
    intuition::QueueScriptedNumber(0);
    HandleNavigationListBrowser("[Fav]Home:Gone");
    EXPECT_EQ(RequesterBodies(), (Texts{"Could not find favorite in list."}));
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
}

// An FTP site's row shows the site through FTPMount, logged in as its user;
// a site gone from the list says so.
TEST_F(Navigation, AnFTPSiteRowShowsTheSiteThroughFTPMount) {
    auto* site = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
    ASSERT_NE(site, nullptr);
    BoundedCopy(site->fs_Name, "Mirror", sizeof site->fs_Name);
    BoundedCopy(site->fs_Key, "[FTP]Mirror", sizeof site->fs_Key);
    BoundedCopy(site->fs_Host, "ftp.example.org", sizeof site->fs_Host);
    BoundedCopy(site->fs_User, "joe", sizeof site->fs_User);
    BoundedCopy(site->fs_RemoteDrawer, "pub", sizeof site->fs_RemoteDrawer);
    site->fs_Port = 21;
    Vek_AddGenericListNode(FTPSitesList, site, GL_ADD_TAIL);
    for (int i = 0; i < 4; ++i) intuition::QueueScriptedNumber(0);
    HandleNavigationListBrowser("[FTP]Mirror");
    EXPECT_STREQ(FTPMountSiteName, "Mirror");
    EXPECT_EQ(HistoryPaths().front(), "FTPMount:joe@ftp.example.org,21/pub");
    const size_t said = RequesterBodies().size();
    HandleNavigationListBrowser("[FTP]Gone");
    ASSERT_EQ(RequesterBodies().size(), said + 1);
    EXPECT_EQ(RequesterBodies().back(), "Could not find FTP site in list.");
    EXPECT_EQ(HistoryPaths().front(), "FTPMount:joe@ftp.example.org,21/pub");
    // A site whose user names another place is not shown.
    BoundedCopy(site->fs_User, "a/b", sizeof site->fs_User);
    HandleNavigationListBrowser("[FTP]Mirror");
    ASSERT_EQ(RequesterBodies().size(), said + 2);
    EXPECT_EQ(RequesterBodies().back(), "Could not find FTP site in list.");
    EXPECT_EQ(HistoryPaths().front(), "FTPMount:joe@ftp.example.org,21/pub");
    Vek_ClearGenericList(FTPSitesList);
}

class Bookmarks : public Navigation {
  protected:
    static void AddBookmark(const char* name, ULONG kind, const char* path) {
        auto* record =
            static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
        ASSERT_NE(record, nullptr);
        record->bn_Kind = kind;
        BoundedCopy(record->bn_Name, name, sizeof record->bn_Name);
        BoundedCopy(record->bn_Path, path, sizeof record->bn_Path);
        Vek_AddGenericListNode(MasterBookmarksList, record, GL_ADD_TAIL);
    }
    static void AddFavorite(const char* name, ULONG kind, const char* path) {
        auto* record =
            static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
        ASSERT_NE(record, nullptr);
        record->fn_Kind = kind;
        BoundedCopy(record->fn_Name, name, sizeof record->fn_Name);
        BoundedCopy(record->fn_Path, path, sizeof record->fn_Path);
        Vek_AddGenericListNode(MasterFavoritesList, record, GL_ADD_TAIL);
    }
};

// A bookmark picked from the menu: a drawer is shown here, in a new tab
// (Ctrl) or in a new window (Alt); a list by its key the same ways, in one
// new tab; a pick past the list does nothing.
TEST_F(Bookmarks, APickedBookmarkShowsItsPlaceHereInATabOrInAWindow) {
    AddBookmark("Alpha", LBL_CONTENT, "Home:Alpha");
    AddBookmark("Assigns", LBL_ASSIGNS, "");
    struct Case {
        LONG index;
        UWORD qualifier;
        const char* call;       // "" when none is made
        const char* arguments;  // of that call
        LONG location;          // the list shown after
        int newTabs;
    } cases[] = {
        {0, 0, "PopulateContent2", "Alpha|Home:Alpha", LBL_COMPUTER, 0},
        {0, 0x08, "PopulateContent2", "Alpha|Home:Alpha", LBL_COMPUTER, 1},
        {0, 0x10, "OpenNewOrvaneWindow", "Home:Alpha", LBL_COMPUTER, 0},
        {1, 0, "", "", LBL_ASSIGNS, 0},
        {1, 0x08, "", "", LBL_ASSIGNS, 1},
        {1, 0x10, "OpenNewOrvaneWindow", "Assigns", LBL_COMPUTER, 0},
        {2, 0, "", "", LBL_COMPUTER, 0},
        {-1, 0x08, "", "", LBL_COMPUTER, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " q" + std::to_string(c.qualifier));
        HandleNavigationListBrowser("Computer");
        doubles::Reset();
        const LONG tabs = Vek_GenericListCount(TabsList);
        Qualifier = c.qualifier;
        HandleBookmarks(c.index);
        Qualifier = 0;
        EXPECT_EQ(LBLocation, c.location);
        EXPECT_EQ(Vek_GenericListCount(TabsList) - tabs, c.newTabs);
        if (c.call[0]) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.arguments);
        }
        EXPECT_EQ(doubles::CallCount("PopulateContent2") + doubles::CallCount("OpenNewOrvaneWindow"),
                  c.call[0] ? 1 : 0);
    }
}

// A favorite drawer picked from the menu is read and recorded in the
// history; one that has gone leaves the place shown before.
TEST_F(Bookmarks, APickedFavoriteDrawerIsReadHereAndAGoneOneLeavesThePlaceShown) {
    AddFavorite("Alpha", LBL_CONTENT, "Home:Alpha");
    AddFavorite("Gone", LBL_CONTENT, "Home:NoSuchDrawer");
    AddFavorite("Workbench", LBL_WORKBENCH, "");
    HandleFavorites(0);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:Alpha", "Computer"}));
    intuition::QueueScriptedNumber(0);
    HandleFavorites(1);
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(HistoryPaths(), (Texts{"Home:Alpha", "Computer"}));
    HandleFavorites(2);
    EXPECT_EQ(LBLocation, LBL_WORKBENCH);
}

// Open all in windows opens a window on every entry's place, in order;
// open all bookmarks in tabs gives each its own tab.
TEST_F(Bookmarks, OpenAllOpensEveryEntryInItsOwnWindowOrTab) {
    AddBookmark("Alpha", LBL_CONTENT, "Home:Alpha");
    AddBookmark("Beta", LBL_CONTENT, "Home:Beta");
    AddFavorite("Gamma", LBL_CONTENT, "Home:Gamma");
    doubles::Reset();
    OpenAllBookmarksInWindows();
    EXPECT_EQ(doubles::CallCount("OpenNewOrvaneWindow"), 2);
    EXPECT_EQ(doubles::LastArguments()["OpenNewOrvaneWindow"], "Home:Beta");
    OpenAllFavoritesInWindows();
    EXPECT_EQ(doubles::CallCount("OpenNewOrvaneWindow"), 3);
    EXPECT_EQ(doubles::LastArguments()["OpenNewOrvaneWindow"], "Home:Gamma");
    const LONG tabs = Vek_GenericListCount(TabsList);
    OpenAllBookmarksInTabs();
    EXPECT_EQ(Vek_GenericListCount(TabsList), tabs + 2);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Beta|Home:Beta");
}

// Renaming takes the name (and a drawer's path) typed in the requester and
// keys the entry by them; Cancel changes nothing.
TEST_F(Bookmarks, ARenameTakesTheTypedTextsAndCancelKeepsTheEntry) {
    AddBookmark("Alpha", LBL_CONTENT, "Home:Alpha");
    AddBookmark("Assigns", LBL_ASSIGNS, "");
    AddFavorite("Beta", LBL_CONTENT, "Home:Beta");
    AddFavorite("Desk", LBL_WORKBENCH, "");
    auto bookmark = [](LONG i) { return static_cast<struct BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, i)); };
    auto favorite = [](LONG i) { return static_cast<struct FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, i)); };
    intuition::QueueScriptedAnswer({0, "", true});
    EXPECT_FALSE(RenameBookmarks(bookmark(0)));
    EXPECT_STREQ(bookmark(0)->bn_Name, "Alpha");
    EXPECT_STREQ(bookmark(0)->bn_Path, "Home:Alpha");
    intuition::QueueScriptedAnswer({0, "Pictures\tHome:Gamma", false});
    EXPECT_TRUE(RenameBookmarks(bookmark(0)));
    EXPECT_STREQ(bookmark(0)->bn_Name, "Pictures");
    EXPECT_STREQ(bookmark(0)->bn_Path, "Home:Gamma");
    EXPECT_STREQ(bookmark(0)->bn_Key, "[Bkm]Pictures");
    intuition::QueueScriptedAnswer({0, "Links", false});
    EXPECT_TRUE(RenameBookmarks(bookmark(1)));
    EXPECT_STREQ(bookmark(1)->bn_Name, "Links");
    EXPECT_STREQ(bookmark(1)->bn_Path, "");
    intuition::QueueScriptedAnswer({0, "", true});
    EXPECT_FALSE(RenameFavorites(favorite(0)));
    EXPECT_STREQ(favorite(0)->fn_Name, "Beta");
    intuition::QueueScriptedAnswer({0, "Docs\tHome:Delta", false});
    EXPECT_TRUE(RenameFavorites(favorite(0)));
    EXPECT_STREQ(favorite(0)->fn_Name, "Docs");
    EXPECT_STREQ(favorite(0)->fn_Key, "[Fav]Home:Delta");
    // The Workbench list is keyed by its list's name alone.
    intuition::QueueScriptedAnswer({0, "Workbench", false});
    EXPECT_TRUE(RenameFavorites(favorite(1)));
    EXPECT_STREQ(favorite(1)->fn_Key, "Workbench");
    EXPECT_EQ(RequesterBodies(), (Texts{"Edit bookmark", "Edit bookmark", "Edit bookmark", "Edit favorite",
                                        "Edit favorite", "Edit favorite"}));
}

// The location added with its name asked: the typed name is kept, Cancel
// adds nothing; a list is added by its title, a drawer by its path.
TEST_F(Bookmarks, AnAddedLocationTakesTheNameTypedAndCancelAddsNothing) {
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "Home:Alpha", sizeof CurrentPath);
    intuition::QueueScriptedAnswer({0, "", true});
    EXPECT_TRUE(AddCurrentLocationToBookmarks(TRUE));
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), 0);
    intuition::QueueScriptedAnswer({0, "Mine\tHome:Alpha", false});
    EXPECT_TRUE(AddCurrentLocationToBookmarks(TRUE));
    ASSERT_EQ(Vek_GenericListCount(MasterBookmarksList), 1);
    auto* added = static_cast<struct BookmarksNode*>(Vek_LastGenericListNode(MasterBookmarksList));
    EXPECT_STREQ(added->bn_Name, "Mine");
    EXPECT_STREQ(added->bn_Path, "Home:Alpha");
    EXPECT_EQ(added->bn_Kind, ULONG(LBL_CONTENT));

    const LONG favorites = Vek_GenericListCount(MasterFavoritesList);
    intuition::QueueScriptedAnswer({0, "", true});
    EXPECT_TRUE(AddCurrentLocationToFavorites(TRUE));
    EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), favorites);
    EXPECT_TRUE(AddCurrentLocationToFavorites(FALSE));
    auto* favorite = static_cast<struct FavoritesNode*>(Vek_LastGenericListNode(MasterFavoritesList));
    ASSERT_EQ(Vek_GenericListCount(MasterFavoritesList), favorites + 1);
    EXPECT_STREQ(favorite->fn_Name, "Alpha");
    EXPECT_STREQ(favorite->fn_Key, "[Fav]Home:Alpha");
    HandleNavigationListBrowser("Assigns");
    EXPECT_TRUE(AddCurrentLocationToFavorites(FALSE));
    favorite = static_cast<struct FavoritesNode*>(Vek_LastGenericListNode(MasterFavoritesList));
    EXPECT_STREQ(favorite->fn_Name, "Assigns");
    EXPECT_EQ(favorite->fn_Kind, ULONG(LBL_ASSIGNS));
    // Lists that are no place cannot be favorites.
    for (LONG kind : {LBL_SEARCH, LBL_ARCHIVE}) {
        LBLocation = kind;
        intuition::QueueScriptedNumber(0);
        EXPECT_TRUE(AddCurrentLocationToFavorites(FALSE));
    }
    LBLocation = LBL_ASSIGNS;  // the list still shown
    EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), favorites + 2);
}

TEST_F(Bookmarks, TheDefaultFavorites) {
    RestoreDefaultFavorites();
    Texts keys;
    for (LONG i = 0; i < Vek_GenericListCount(MasterFavoritesList); ++i)
        keys.push_back(static_cast<struct FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, i))->fn_Key);
    EXPECT_EQ(keys, (Texts{"Workbench", "[Fav]SYS:Utilities", "[Fav]SYS:System"}));
}

TEST_F(Bookmarks, ADrawerIsBookmarkedByItsLastPartAndARootByItself) {
    struct Case {
        const char* shown;
        const char* name;
        const char* path;
    } cases[] = {{"Work:Projects/", "Projects", "Work:Projects"}, {"Work:", "Work:", "Work:"}};
    for (const Case& c : cases) {
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, c.shown, sizeof CurrentPath);
        ASSERT_TRUE(AddCurrentLocationToBookmarks(FALSE));
        auto* added = static_cast<struct BookmarksNode*>(Vek_LastGenericListNode(MasterBookmarksList));
        EXPECT_STREQ(added->bn_Name, c.name);
        EXPECT_STREQ(added->bn_Path, c.path);
        EXPECT_EQ(std::string(added->bn_Key), std::string("[Bkm]") + c.name);
    }
    EXPECT_STREQ(CurrentPath, "Work:");
}

// A bookmark added tells the toolbars; when they cannot be rebuilt the
// caller hears of it, and the bookmark is kept all the same.
TEST_F(Bookmarks, AnAddedBookmarkReachesTheBookmarksBarUnlessTheToolbarsCannotBeRebuilt) {
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "Work:Projects", sizeof CurrentPath);
    LONG before = Vek_GenericListCount(MasterBookmarksList);
    doubles::Reset();
    EXPECT_TRUE(AddCurrentLocationToBookmarks(FALSE));
    EXPECT_EQ(doubles::Calls()["UpdateSpeedBar_Bookmarks"], 1);
    doubles::Reset();
    doubles::Failing().insert("ChangeToolbars");
    EXPECT_FALSE(AddCurrentLocationToBookmarks(FALSE));
    EXPECT_EQ(doubles::Calls()["UpdateSpeedBar_Bookmarks"], 0);
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), before + 2);
}

// The shown Bookmarks or Favorites list, once edited, becomes the kept one
// record for record, and showing it again copies the kept records back.
TEST_F(Bookmarks, AnEditedListReplacesTheKeptOneRecordForRecord) {
    Vek_ClearGenericList(MasterBookmarksList);
    AddBookmark("Projects", LBL_CONTENT, "Work:Projects");
    AddBookmark("Assigns", LBL_ASSIGNS, "Assigns");
    AddBookmark("Notes", LBL_CONTENT, "Work:Notes");
    HandleNavigationListBrowser("Bookmarks");
    ASSERT_EQ(Vek_GenericListCount(ContentList), 3);
    Vek_DeleteGenericListNode(ContentList, Vek_FirstGenericListNode(ContentList));
    auto* shown = static_cast<struct BookmarksNode*>(Vek_FirstGenericListNode(ContentList));
    BoundedCopy(shown->bn_Key, "[Bkm]Assigns", sizeof shown->bn_Key);
    CopyToMasterBookmarksList();
    ASSERT_EQ(Vek_GenericListCount(MasterBookmarksList), 2);
    auto* kept = static_cast<struct BookmarksNode*>(Vek_FirstGenericListNode(MasterBookmarksList));
    EXPECT_EQ(kept->bn_Kind, ULONG(LBL_ASSIGNS));
    EXPECT_STREQ(kept->bn_Name, "Assigns");
    EXPECT_STREQ(kept->bn_Path, "Assigns");
    EXPECT_STREQ(kept->bn_Key, "[Bkm]Assigns");
    EXPECT_STREQ(static_cast<struct BookmarksNode*>(Vek_LastGenericListNode(MasterBookmarksList))->bn_Path,
                 "Work:Notes");

    Vek_ClearGenericList(MasterFavoritesList);
    AddFavorite("Tools", LBL_CONTENT, "SYS:Tools");
    AddFavorite("Computer", LBL_COMPUTER, "Computer");
    HandleNavigationListBrowser("Favorites");
    ASSERT_EQ(Vek_GenericListCount(ContentList), 2);
    auto* last = static_cast<struct FavoritesNode*>(Vek_LastGenericListNode(ContentList));
    EXPECT_STREQ(last->fn_Path, "Computer");
    Vek_DeleteGenericListNode(ContentList, last);
    CopyToMasterFavoritesList();
    ASSERT_EQ(Vek_GenericListCount(MasterFavoritesList), 1);
    auto* favorite = static_cast<struct FavoritesNode*>(Vek_FirstGenericListNode(MasterFavoritesList));
    EXPECT_EQ(favorite->fn_Kind, ULONG(LBL_CONTENT));
    EXPECT_STREQ(favorite->fn_Name, "Tools");
    EXPECT_STREQ(favorite->fn_Path, "SYS:Tools");
}

// A click in the Favorites list tells the favorite clicked.
TEST_F(Bookmarks, AClickOnAFavoriteTellsThatFavorite) {
    RestoreDefaultFavorites();
    HandleNavigationListBrowser("Favorites");
    auto* favorite = reinterpret_cast<struct FavoritesNode*>(Vek_GetGenericListNode(ContentList, 1));
    ASSERT_NE(favorite, nullptr);
    NumSelected = 1;
    // A replay before any favorite was clicked says nothing.
    FavoritesNode = nullptr;
    HandleContentListBrowser("Favorites1");
    EXPECT_TRUE(RequesterBodies().empty());
    // A replay of a record gone from the list leaves the texts alone.
    struct FavoritesNode gone = *favorite;
    BoundedCopy(gone.fn_Name, "Gone", sizeof gone.fn_Name);
    FavoritesNode = &gone;
    HandleContentListBrowser("Favorites1");
    EXPECT_STRNE(Details1Buffer, "Gone");
    FavoritesNode = favorite;
    HandleContentListBrowser("Favorites1");
    EXPECT_STREQ(Details1Buffer, favorite->fn_Name);
    NumSelected = 0;
    FavoritesNode = nullptr;
}

// Open all in tabs gives every favorite a tab of its own, and no more.
TEST_F(Bookmarks, OpenAllInTabsGivesEachFavoriteATab) {
    RestoreDefaultFavorites();
    const LONG favorites = Vek_GenericListCount(MasterFavoritesList);
    ASSERT_GT(favorites, 1);
    const LONG before = Vek_GenericListCount(TabsList);
    OpenAllFavoritesInTabs();
    EXPECT_EQ(Vek_GenericListCount(TabsList), before + favorites);
}

TEST_F(Bookmarks, ResultListsCannotBeBookmarked) {
    for (LONG kind : {LBL_BOOKMARKS, LBL_FAVORITES, LBL_SEARCH, LBL_DUPLICATES, LBL_ARCHIVE}) {
        LBLocation = kind;
        intuition::QueueScriptedNumber(0);
        EXPECT_TRUE(AddCurrentLocationToBookmarks(FALSE));
    }
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), 0);
    EXPECT_EQ(RequesterBodies().size(), 5u);
}

// A list is bookmarked and made a favorite under its title, without a
// drawer; the Workbench favorite is known by the Workbench key. A result
// list is refused with a message naming what could not be added.
TEST_F(Bookmarks, AListIsBookmarkedAndMadeAFavoriteByItsTitle) {
    struct Case {
        LONG kind;
        UWORD which;
        const char* title;
        const char* favoriteKey;
    } cases[] = {
        {LBL_WORKBENCH, 0, "Workbench", "Workbench"}, {LBL_COMPUTER, 0, "Computer", "[Fav]"},
        {LBL_ASSIGNS, 0, "Assigns", "[Fav]"},         {LBL_FTPSITES, 0, "FTP Sites", "[Fav]"},
        {LBL_OS4DEPOT, 0, "OS4Depot Recent", "[Fav]"}, {LBL_AMINET, 0, "Aminet Recent", "[Fav]"},
        {LBL_AMINET, 1, "Aminet Full", "[Fav]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LBLocation = c.kind;
        WhichOS4Depot = WhichAminet = c.which;
        ASSERT_TRUE(AddCurrentLocationToBookmarks(FALSE));
        auto* bookmark = static_cast<struct BookmarksNode*>(Vek_LastGenericListNode(MasterBookmarksList));
        EXPECT_STREQ(bookmark->bn_Name, c.title);
        EXPECT_STREQ(bookmark->bn_Path, "");
        EXPECT_EQ(bookmark->bn_Kind, ULONG(c.kind));
        EXPECT_EQ(std::string(bookmark->bn_Key), std::string("[Bkm]") + c.title);
        ASSERT_TRUE(AddCurrentLocationToFavorites(FALSE));
        auto* favorite = static_cast<struct FavoritesNode*>(Vek_LastGenericListNode(MasterFavoritesList));
        EXPECT_STREQ(favorite->fn_Name, c.title);
        EXPECT_EQ(favorite->fn_Kind, ULONG(c.kind));
        EXPECT_STREQ(favorite->fn_Key, c.favoriteKey);
    }
    LBLocation = LBL_SEARCH;
    for (int i = 0; i < 2; ++i) intuition::QueueScriptedNumber(0);
    AddCurrentLocationToBookmarks(FALSE);
    AddCurrentLocationToFavorites(FALSE);
    EXPECT_EQ(RequesterBodies(), (Texts{"Can not bookmark current location.", "Can not add current location to Favorites."}));
    WhichOS4Depot = WhichAminet = 0;
    LBLocation = LBL_CONTENT;
}

TEST_F(Bookmarks, ARepositoryBookmarkKeepsItsIndexByName) {
    LBLocation = LBL_OS4DEPOT;
    WhichOS4Depot = 1;
    ASSERT_TRUE(AddCurrentLocationToBookmarks(FALSE));
    auto* added = static_cast<struct BookmarksNode*>(Vek_LastGenericListNode(MasterBookmarksList));
    EXPECT_STREQ(added->bn_Name, "OS4Depot Full");
    EXPECT_STREQ(added->bn_Path, "");
    EXPECT_STREQ(SpecialKindKey(added->bn_Kind, added->bn_Name), "OS4DepotFull");
    EXPECT_STREQ(SpecialKindKey(LBL_OS4DEPOT, "OS4Depot Recent"), "OS4DepotRecent");
}

TEST_F(Bookmarks, TheShownListIsWrittenBackInItsOrder) {
    RestoreDefaultFavorites();
    HandleNavigationListBrowser("Favorites");
    ASSERT_EQ(Vek_GenericListCount(ContentList), 3);
    auto* shown = static_cast<struct FavoritesNode*>(Vek_GetGenericListNode(ContentList, 1));
    BoundedCopy(shown->fn_Name, "Tools", sizeof shown->fn_Name);
    CopyToMasterFavoritesList();
    ASSERT_EQ(Vek_GenericListCount(MasterFavoritesList), 3);
    EXPECT_STREQ(static_cast<struct FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, 1))->fn_Name,
                 "Tools");
}

}  // namespace



namespace {

class Selection : public Navigation {
  protected:
    void SetUp() override {
        Navigation::SetUp();
        for (const char* name : {"photo.JPG", "Photo.jpg.info", "notes.txt", "a", "b"})
            std::ofstream(tmp_ + "/root/home/Alpha/" + name) << "x";
        std::filesystem::create_directory(tmp_ + "/root/home/Alpha/Sub");
        BoundedCopy(CurrentPath, "Home:Alpha", sizeof CurrentPath);
        ASSERT_TRUE(ScanDrawer());
    }
    static Texts SelectedNames() {
        Texts names;
        for (LONG i = 0; i < Vek_GenericListCount(ContentList); ++i) {
            auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
            if (r->cn_Selected) names.push_back(r->cn_Name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Selection, PatternsSelectByNameWithAndWithoutCase) {
    Pattern("#?.jpg", FALSE);
    EXPECT_EQ(SelectedNames(), (Texts{"Photo.jpg.info", "photo.JPG"})) << "the icon goes with its entry";
    EXPECT_STREQ(SelectedBytesBuffer, "2 B") << "the status texts show the selection's bytes";
    SelectNone();
    EXPECT_EQ(SelectedNames(), Texts{});
    Pattern("#?.jpg", TRUE);
    EXPECT_EQ(SelectedNames(), Texts{});
    Pattern("a", FALSE);
    EXPECT_EQ(SelectedNames(), (Texts{"a"}));
}

// All, None and Invert tell the details of the list they act on: the
// results' own for search and duplicate results, the drawer's with the
// selection's bytes counted again; in the result lists All marks every
// result for the commands that follow. A pattern adds to the selection.
TEST_F(Selection, AllNoneAndInvertTellTheDetailsOfTheirList) {
    const std::pair<LONG, const char*> lists[] = {
        {LBL_SEARCH, "DetailsPaneSearch"}, {LBL_DUPLICATES, "DetailsPaneDuplicateFile"}, {LBL_CONTENT, "DetailsPane3"}};
    const char* const panes[] = {"DetailsPaneSearch", "DetailsPaneDuplicateFile", "DetailsPane3"};
    for (const auto& [kind, pane] : lists) {
        SCOPED_TRACE(pane);
        LBLocation = kind;
        for (void (*command)() : {SelectAll, ToggleSelection, SelectNone}) {
            BoundedCopy(SelectedBytesBuffer, "earlier", sizeof SelectedBytesBuffer);
            doubles::Reset();
            command();
            for (const char* p : panes) EXPECT_EQ(doubles::CallCount(p), std::string(p) == pane ? 1 : 0) << p;
            if (kind == LBL_CONTENT) {
                EXPECT_STRNE(SelectedBytesBuffer, "earlier");
            }
            if (command == SelectAll && kind != LBL_CONTENT) {
                EXPECT_EQ(SelectedNames().size(), size_t(Vek_GenericListCount(ContentList)));
            }
        }
    }
    LBLocation = LBL_CONTENT;
    Pattern("a", FALSE);
    Pattern("b", FALSE);
    EXPECT_EQ(SelectedNames(), (Texts{"a", "b"}));
}

TEST_F(Selection, AnInvalidPatternSaysSoAndSelectsNothing) {
    intuition::QueueScriptedNumber(0);
    Pattern("(a|", FALSE);
    EXPECT_EQ(RequesterBodies(), (Texts{"Invalid pattern."}));
    EXPECT_EQ(SelectedNames(), Texts{});
}

TEST_F(Selection, TheRequesterRefusesAnEmptyPattern) {
    intuition::QueueScriptedAnswer({0, "", false});
    intuition::QueueScriptedNumber(0);  // "Value can not be empty."
    intuition::QueueScriptedAnswer({0, "notes#?", false});
    Pattern("", FALSE);
    EXPECT_EQ(SelectedNames(), (Texts{"notes.txt"}));
}

// A pattern typed into the requester is matched with the case setting the
// requester was left at.
TEST_F(Selection, ATypedPatternKeepsTheRequestersCaseSetting) {
    for (LONG exact : {TRUE, FALSE}) {
        SCOPED_TRACE(exact);
        SelectNone();
        PAT_CaseSensitive = exact;
        intuition::QueueScriptedAnswer({0, "#?.jpg", false});
        Pattern(nullptr, FALSE);
        EXPECT_EQ(SelectedNames(), exact ? Texts{} : (Texts{"Photo.jpg.info", "photo.JPG"}));
    }
}

TEST_F(Selection, SelectEntryTakesOnlyTheFirstOfItsKind) {
    SelectEntry("#?", TRUE);
    EXPECT_EQ(SelectedNames().size(), 1u);
    SelectNone();
    SelectEntry("#?", FALSE);
    EXPECT_EQ(SelectedNames(), (Texts{"Sub"}));
}

// On a host where a drawer holds names that differ only in case, the entry
// named as asked is meant, whichever of them the list shows first.
TEST_F(Selection, SelectEntryTakesTheEntrySpeltAsAskedBeforeAnotherCase) {
    std::ofstream(tmp_ + "/root/home/Alpha/A") << "upper";
    ASSERT_TRUE(ScanDrawer());
    for (const char* name : {"A", "a"}) {
        SelectNone();
        SelectEntry(name, TRUE);
        EXPECT_EQ(SelectedNames(), (Texts{name}));
    }
    SelectNone();
    SelectEntry("NOTES.TXT", TRUE);
    EXPECT_EQ(SelectedNames(), (Texts{"notes.txt"})) << "another case still finds the only one";
}

TEST_F(Selection, ToggleInvertsAndAllSelectsEverything) {
    Pattern("a", FALSE);
    ToggleSelection();
    EXPECT_EQ(SelectedNames(), (Texts{"Photo.jpg.info", "Sub", "b", "notes.txt", "photo.JPG"}));
    SelectAll();  // every row, and the hidden icon goes with its entry
    EXPECT_EQ(SelectedNames(), (Texts{"Photo.jpg.info", "Sub", "a", "b", "notes.txt", "photo.JPG"}));
}

// Selecting changes no drawer: the next change someone else makes to the
// shown drawer is still noticed, and a pending change of the program's own
// is still ignored once.
TEST_F(Selection, SelectingLeavesTheDrawerChangeFlagAsItWas) {
    for (UWORD before : {0, 1}) {
        SCOPED_TRACE(before);
        Changes = before;
        Pattern("#?.txt", FALSE);
        SelectEntry("a", TRUE);
        SelectByType(0);
        EXPECT_EQ(Changes, before);
        EXPECT_FALSE(SelectedNames().empty());
    }
}

// Select by type in a large drawer, half its texts with icons: each icon goes
// with its entry, found without a walk of the whole list for each entry.
TEST_F(Selection, ByTypeInALargeDrawerTakesTheIconsAlong) {
    constexpr int kTexts = 8000;
    const std::string drawer = tmp_ + "/root/home/Many/";
    std::filesystem::create_directory(drawer);
    for (int i = 0; i < kTexts; ++i) {
        const std::string name = "t" + std::to_string(i) + ".txt";
        std::ofstream(drawer + name) << "words\n";
        if (i % 2) std::ofstream(drawer + name + ".info") << "x";
    }
    BoundedCopy(CurrentPath, "Home:Many", sizeof CurrentPath);
    ASSERT_TRUE(ScanDrawer());
    FillContentsNow();
    timespec before{}, after{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    SelectByType(1);  // Text
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double ms = double(after.tv_sec - before.tv_sec) * 1e3 + double(after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_EQ(SelectedNames().size(), size_t(kTexts + kTexts / 2));
    EXPECT_LT(ms, 1000.0) << "ms of CPU to select by type";
}

TEST_F(Selection, PatternDoesNothingInTheBookmarksList) {
    HandleNavigationListBrowser("Bookmarks");
    Pattern("#?", FALSE);
    EXPECT_EQ(LBLocation, LBL_BOOKMARKS);
}

// Select by type belongs to the lists of files: the Computer list's drives
// are left as they are.
// In the Computer list All and Invert take only the drives holding a disk.
TEST_F(Selection, AllAndInvertTakeOnlyTheDrivesWithADisk) {
    AddMountedDevice("DH7:", "Home:");
    auto* empty = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    ASSERT_NE(empty, nullptr);
    DefaultDeviceNode(empty);
    BoundedCopy(empty->dn_Device, "DF0:", sizeof empty->dn_Device);
    BoundedCopy(empty->dn_Volume, "DF0:", sizeof empty->dn_Volume);
    empty->dn_HasMedia = 0;
    Vek_AddGenericListNode(MasterDevicesList, empty, GL_ADD_TAIL);
    HandleNavigationListBrowser("Computer");
    auto selectedDrives = [] {
        Texts drives;
        for (LONG i = 0; i < Vek_GenericListCount(ContentList); ++i) {
            auto* d = static_cast<struct DevicesNode*>(Vek_GetGenericListNode(ContentList, i));
            if (d->dn_Selected && (std::string(d->dn_Device) == "DH7:" || std::string(d->dn_Device) == "DF0:"))
                drives.push_back(d->dn_Device);
        }
        return drives;
    };
    SelectAll();
    EXPECT_EQ(selectedDrives(), (Texts{"DH7:"}));
    ToggleSelection();
    EXPECT_EQ(selectedDrives(), Texts{});
    ToggleSelection();
    EXPECT_EQ(selectedDrives(), (Texts{"DH7:"}));
    SelectNone();
    EXPECT_EQ(selectedDrives(), Texts{});
    EXPECT_EQ(CountSelectedRows(lblist2), 0);
}

// By type with Shift adds the type's entries to what is selected; without
// it they replace the selection.
TEST_F(Selection, ByTypeWithShiftAddsToTheSelection) {
    FillContentsNow();
    struct ContentNode* notes = nullptr;
    struct ContentNode* sub = nullptr;
    for (LONG i = 0; i < Vek_GenericListCount(ContentList); ++i) {
        auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
        if (std::string(r->cn_Name) == "notes.txt") notes = r;
        if (std::string(r->cn_Name) == "Sub") sub = r;
    }
    ASSERT_TRUE(notes && sub);
    notes->cn_DTGroup = 5;
    ASSERT_NE(sub->cn_DTGroup, 5u);
    for (UWORD shift : {0, 1}) {
        SCOPED_TRACE(shift);
        SelectNone();
        Pattern("Sub", FALSE);
        ASSERT_EQ(SelectedNames(), (Texts{"Sub"}));
        Qualifier = shift;
        SelectByType(5);
        Qualifier = 0;
        EXPECT_EQ(SelectedNames(), shift ? (Texts{"Sub", "notes.txt"}) : (Texts{"notes.txt"}));
    }
}

TEST_F(Selection, ByTypeDoesNothingInTheComputerList) {
    AddMountedDevice("DH7:", "Home:");
    HandleNavigationListBrowser("Computer");
    doubles::Reset();
    for (LONG group = 0; group <= 8; ++group) SelectByType(group);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 0);
    EXPECT_EQ(CountSelectedRows(lblist2), 0);
}

}  // namespace
