// Every item of every context menu reaches its operation, and a "Paste to"
// target ends the picks of its gesture.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/app_services.h"
#include "app/context_picks.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "app/main_loop.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/menuclass_internal.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "support/memory.h"
#include "support/gui/gui_env.h"
#include "window/context_menus.h"
#include "window/window_services.h"

namespace {

using intuition::Object;

// What each operation leaves behind in the stand-ins: the call and, where it
// has one, its argument.
struct Seen {
    // An empty arg means the call was recorded without an argument and is then compared by its
    // name alone. A call of "-" means that no operation from kOperations was recorded.
    std::string call, arg;
};

std::string ArgOf(const std::string& call) {
    if (call == "HandleRawKeys") return std::to_string(Code) + "/" + std::to_string(Qualifier);
    if (call == "ChangeViewStyle") return std::to_string(ChooserSelected);
    if (call == "DrawersOrder") return std::to_string(Prefs->DrawersOrder);
    auto it = doubles::LastArguments().find(call);
    return it == doubles::LastArguments().end() ? "" : it->second;
}

// The operations the tables name, as the stand-ins record them. Opening the
// selection in new windows is built (and tested with copies of its own): its
// items reach no stand-in here.
const std::set<std::string> kOperations = {
    "HandleRawKeys", "ChangeViewStyle", "DrawersOrder", "Preferences", "HandleToolbars", "PasteToTabs",
    "OpenMultipleNewTabs", "OpenArchive", "ExtractToDefaultPath", "ExtractHere",
    "ExtractArchive", "AddToArchive", "ArchiveThisItem", "ArchiveEachItemSeparately", "ConvertArchiveToLhA",
    "TestArchive", "HandleNavigationListBrowser", "RelabelDisk", "FormatDisk", "SetAsBackground", "ExecuteCommand",
    "OpenNewShellWindowHere", "PasteTo"};

// The ids of a menu and what each must reach, written as the tables of
// the picks: "id:call=arg", "id:call"; "id:-" is an operation of the listing
// model that leaves no stand-in behind (sort, Workbench window, put away).
// Ids from 1 to 45 that are not named must reach nothing.
struct MenuPicks {
    // The address of the menu's global, not its value: the table is filled at program start, while
    // the globals get their markers only in SetUp. Tests read through it when they run.
    Object** menu;
    const char* picks;
};

const char* const kView4 = "3:ChangeViewStyle=0 4:ChangeViewStyle=1 5:ChangeViewStyle=2 6:ChangeViewStyle=3";
// The tab number is the id minus 6, so 7 gives tab 1 and 16 gives tab 10. The string ends without
// a space, so whatever is appended has to begin with one.
const char* const kTabs10From7 =
    "7:PasteToTabs=1 8:PasteToTabs=2 9:PasteToTabs=3 10:PasteToTabs=4 11:PasteToTabs=5 12:PasteToTabs=6 "
    "13:PasteToTabs=7 14:PasteToTabs=8 15:PasteToTabs=9 16:PasteToTabs=10";

// The space at the end keeps entries apart when strings are joined, since the test splits on white
// space. The 0 after the slash is the Qualifier, which Reached sets to 0x10 beforehand, so the
// pick itself has to clear it.
const std::string kOpen = "2:HandleRawKeys=68/0 ";
// Valid only where the archive items start at id 5 and ArchiveEachItemSeparately is absent. The
// drawer item menu has that item at 11, which moves ConvertArchiveToLhA to 12, so it spells out
// its own list.
const std::string kArchiveA5 = "5:OpenArchive 6:ExtractToDefaultPath 7:ExtractHere 8:ExtractArchive 9:AddToArchive "
                               "10:ArchiveThisItem 11:ConvertArchiveToLhA 12:TestArchive ";
// Here the tab number is the id minus 16: 17 gives tab 1 and 26 gives tab 10.
const std::string kResultsTabs = "17:PasteToTabs=1 18:PasteToTabs=2 19:PasteToTabs=3 20:PasteToTabs=4 21:PasteToTabs=5 "
                                 "22:PasteToTabs=6 23:PasteToTabs=7 24:PasteToTabs=8 25:PasteToTabs=9 26:PasteToTabs=10 ";
// The part that search results and duplicates share, up to id 35. A change of an id here changes
// what is expected of both menus.
const std::string kResultsItem = kOpen + "3:ExecuteCommand=1 " + kArchiveA5 +
                                 "13:HandleToolbars=6 14:HandleToolbars=7 " + kResultsTabs +
                                 "28:HandleToolbars=9 29:HandleToolbars=11 33:OpenMultipleNewTabs "
                                 "34:- 35:- ";

// Search results have the background item at 36, which puts HandleToolbars=20 at 37; duplicates
// lack it and have that call at 36. The word "search" is what BackgroundName makes of SearchNode's
// address.
const std::string kSearchItem = kResultsItem + "36:SetAsBackground=search 37:HandleToolbars=20";
const std::string kDuplicatesItem = kResultsItem + "36:HandleToolbars=20";
// Serves both the bookmark and the favorite item menu, so the two have to keep the same ids.
const std::string kBookmarkItem = kOpen + "3:HandleToolbars=9 4:HandleToolbars=11 8:OpenMultipleNewTabs "
                                          "9:- 10:- 11:HandleToolbars=20";
const std::string kWorkbenchItem =
    kOpen + "4:OpenArchive 5:ExtractToDefaultPath 6:ExtractHere 7:ExtractArchive 8:AddToArchive 9:ArchiveThisItem "
            "10:ConvertArchiveToLhA 11:TestArchive 12:HandleToolbars=9 14:- 16:OpenMultipleNewTabs "
            "17:- 18:- 19:SetAsBackground=workbench 20:HandleToolbars=20";
const std::string kArchiveItem =
    kOpen + "4:OpenArchive 5:ExtractToDefaultPath 6:ExtractHere 7:ExtractArchive 8:AddToArchive 9:ArchiveThisItem "
            "10:ArchiveEachItemSeparately 11:ConvertArchiveToLhA 12:TestArchive 13:HandleToolbars=9";
// The first literal is wrapped in std::string because two plain character pointers cannot be
// added. The path expected at 35 is the CurrentPath that SetUp copies in.
const std::string kContentBackground =
    std::string("2:HandleNavigationListBrowser=Bookmarks 3:HandleToolbars=10 4:HandleToolbars=8 ") + kTabs10From7 +
    " 19:ChangeViewStyle=0 20:ChangeViewStyle=1 21:ChangeViewStyle=2 22:ChangeViewStyle=3 23:ChangeViewStyle=4 "
    "24:ChangeViewStyle=5 25:ChangeViewStyle=6 27:DrawersOrder=0 28:DrawersOrder=1 29:DrawersOrder=2 31:- 32:- "
    "33:Preferences=12 34:- 35:OpenNewShellWindowHere=Work:Pictures 36:HandleToolbars=20";
// The tab number is the id minus 18, from 19 to 28. Id 30 is also the Delete that the gesture test
// below expects not to run.
const std::string kContentItem =
    kOpen + "3:ExecuteCommand=1 5:OpenArchive 6:ExtractToDefaultPath 7:ExtractHere 8:ExtractArchive "
            "9:AddToArchive 10:ArchiveThisItem 11:ArchiveEachItemSeparately 12:ConvertArchiveToLhA 13:TestArchive "
            "14:HandleToolbars=6 15:HandleToolbars=7 16:HandleToolbars=8 19:PasteToTabs=1 20:PasteToTabs=2 "
            "21:PasteToTabs=3 22:PasteToTabs=4 23:PasteToTabs=5 24:PasteToTabs=6 25:PasteToTabs=7 26:PasteToTabs=8 "
            "27:PasteToTabs=9 28:PasteToTabs=10 30:HandleToolbars=9 31:HandleToolbars=10 32:HandleToolbars=11 "
            "36:OpenMultipleNewTabs 37:- 38:- 39:SetAsBackground=content "
            "40:HandleToolbars=20";

// The strings behind the c_str() pointers must stay defined above this table: within one file,
// globals are initialized in order of definition. A row's position is also its index in markers_
// and the menu number printed on a failure.
const MenuPicks kMenus[] = {
    {&BookmarksContextMenuObj, "3:ChangeViewStyle=0 4:ChangeViewStyle=1 5:ChangeViewStyle=2 6:ChangeViewStyle=3 7:Preferences=13"},
    {&BkmContextMenuObj, kBookmarkItem.c_str()},
    {&FavoritesContextMenuObj, "3:ChangeViewStyle=0 4:ChangeViewStyle=1 5:ChangeViewStyle=2 6:ChangeViewStyle=3 7:Preferences=14"},
    {&FavContextMenuObj, kBookmarkItem.c_str()},
    {&WorkbenchContextMenuObj, "2:HandleNavigationListBrowser=Bookmarks 4:ChangeViewStyle=0 5:ChangeViewStyle=1 "
                               "6:ChangeViewStyle=2 7:ChangeViewStyle=3 9:- 10:- 11:Preferences=12"},
    {&WBContextMenuObj, kWorkbenchItem.c_str()},
    {&ComputerContextMenuObj, "2:HandleNavigationListBrowser=Bookmarks 4:ChangeViewStyle=0 5:ChangeViewStyle=1 "
                              "6:ChangeViewStyle=2 7:ChangeViewStyle=3 9:- 10:- 11:Preferences=12 12:HandleToolbars=20"},
    {&DevContextMenuObj, "2:HandleRawKeys=68/0 3:RelabelDisk 4:FormatDisk 6:OpenMultipleNewTabs "
                         "7:- 8:- 9:HandleToolbars=20"},
    {&AssignsContextMenuObj, "3:ChangeViewStyle=0 4:ChangeViewStyle=1 5:ChangeViewStyle=2 6:ChangeViewStyle=3 8:- 9:-"},
    {&AssContextMenuObj, "2:HandleRawKeys=68/0 4:OpenMultipleNewTabs 5:- 6:- "
                         "7:HandleToolbars=20"},
    {&FTPSitesContextMenuObj, "3:ChangeViewStyle=0 4:ChangeViewStyle=1 5:ChangeViewStyle=2 6:ChangeViewStyle=3 7:Preferences=18"},
    {&FTPContextMenuObj, "2:HandleRawKeys=68/0 3:HandleToolbars=9 4:HandleToolbars=11 6:OpenMultipleNewTabs "
                         "7:-"},
    {&OS4DepotContextMenuObj, kView4},
    {&OS4ContextMenuObj, "2:HandleRawKeys=68/0 3:HandleToolbars=21 4:HandleToolbars=21"},
    {&AminetContextMenuObj, kView4},
    {&AmiContextMenuObj, "2:HandleRawKeys=68/0 3:HandleToolbars=21 4:HandleToolbars=21"},
    {&SearchContextMenuObj, "4:PasteToTabs=1 5:PasteToTabs=2 6:PasteToTabs=3 7:PasteToTabs=4 8:PasteToTabs=5 "
                            "9:PasteToTabs=6 10:PasteToTabs=7 11:PasteToTabs=8 12:PasteToTabs=9 13:PasteToTabs=10 "
                            "16:- 17:-"},
    {&SeaContextMenuObj, kSearchItem.c_str()},
    {&DuplicateContextMenuObj, "4:PasteToTabs=1 5:PasteToTabs=2 6:PasteToTabs=3 7:PasteToTabs=4 8:PasteToTabs=5 "
                               "9:PasteToTabs=6 10:PasteToTabs=7 11:PasteToTabs=8 12:PasteToTabs=9 13:PasteToTabs=10"},
    {&DupContextMenuObj, kDuplicatesItem.c_str()},
    {&ArchiveContextMenuObj, "4:ChangeViewStyle=0 5:ChangeViewStyle=1 6:ChangeViewStyle=2 7:ChangeViewStyle=3 "
                             "9:DrawersOrder=0 10:DrawersOrder=1 11:DrawersOrder=2 13:- 14:- 15:Preferences=12 "
                             "16:HandleToolbars=20"},
    {&ArcContextMenuObj, kArchiveItem.c_str()},
    {&ContentContextMenuObj, kContentBackground.c_str()},
    {&ConContextMenuObj, kContentItem.c_str()},
};

// Points the program's globals at data owned by the fixture, so that a pick can run without
// windows or real records. TearDown has to clear those pointers, because the fixture is destroyed
// after its test.
class ContextPicks : public testing::Test {
protected:
    void SetUp() override {
        // The gesture test counts calls without a Reset of its own and relies on this one.
        doubles::Reset();
        record_ = PrefsRecord{};
        Prefs = &record_;
        // The listing model's own operations act on a list of bookmarks: a
        // reload shows them again, sorting leaves them as they are.
        LBLocation = LBL_BOOKMARKS;
        // The pool comes before the list made after it, and TearDown goes the other way round:
        // list first, then pool.
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ContentList = Vek_CreateGenericList();
        std::strcpy(CurrentPath, "Work:Pictures");
        WorkbenchNode = Record(1);
        SearchNode = Record(2);
        ContentNode = Record(3);
        // The menus stand in as distinct addresses: the picks only compare them.
        for (size_t k = 0; k < std::size(kMenus); ++k) *kMenus[k].menu = reinterpret_cast<Object*>(&markers_[k]);
    }
    void TearDown() override {
        for (const MenuPicks& m : kMenus) *m.menu = nullptr;
        WorkbenchNode = SearchNode = ContentNode = nullptr;
        LBLocation = LBL_NONE;
        Vek_DeleteGenericList(ContentList);
        ContentList = nullptr;
        Vek_MemoryCleanup();
        Prefs = nullptr;
    }
    // The word struct is needed because the global variable ContentNode hides the type of the same
    // name. Record(2) is address 0x200.
    static struct ContentNode* Record(IPTR n) { return reinterpret_cast<struct ContentNode*>(n * 0x100); }
    // Turns the recorded address, a decimal number as text, into a name the tables can use:
    // Record(1) is 0x100, so "256" becomes "workbench". An unknown address is returned unchanged
    // and so shows up in the failure.
    static std::string BackgroundName(const std::string& arg) {
        if (arg == std::to_string(IPTR(Record(1)))) return "workbench";
        if (arg == std::to_string(IPTR(Record(2)))) return "search";
        if (arg == std::to_string(IPTR(Record(3)))) return "content";
        return arg;
    }
    // The operation the pick reached, or "-" for none of the stand-ins.
    static Seen Reached(Object* menu, ULONG id) {
        doubles::Reset();
        // A leftover qualifier that is not zero, so that an expected "68/0" proves the pick
        // cleared it.
        Qualifier = 0x10;
        RunContextMenuPick(menu, id);
        // The first recorded call that kOperations names decides the result, and other calls are
        // passed over. A new operation has to be added to that set, or its item reads as "-".
        for (const std::string& call : doubles::Sequence()) {
            if (!kOperations.count(call)) continue;
            std::string arg = ArgOf(call);
            if (call == "SetAsBackground") arg = BackgroundName(arg);
            return {call, arg};
        }
        return {"-", ""};
    }
    PrefsRecord record_{};
    // One byte for each of the 24 rows of kMenus, used only for its address. Another row needs
    // another byte here.
    char markers_[24]{};
};

TEST_F(ContextPicks, EveryItemReachesItsOperation) {
    for (const MenuPicks& m : kMenus) {
        std::map<ULONG, std::string> expected;
        std::istringstream in(m.picks);
        for (std::string entry; in >> entry;) {
            // Only the first colon separates the id. "35:OpenNewShellWindowHere=Work:Pictures"
            // gives 35 and keeps the colon inside the path.
            const size_t colon = entry.find(':');
            expected[std::stoul(entry.substr(0, colon))] = entry.substr(colon + 1);
        }
        // Runs past the highest id in the tables, 40, and includes the gaps between them, so an
        // item that reaches an operation without being listed fails too.
        for (ULONG id = 1; id <= 45; ++id) {
            const Seen seen = Reached(*m.menu, id);
            const std::string got = seen.arg.empty() ? seen.call : seen.call + "=" + seen.arg;
            auto it = expected.find(id);
            EXPECT_EQ(got, it == expected.end() ? "-" : it->second) << "menu " << (&m - kMenus) << " id " << id;
        }
    }
}

// All the download items reach HandleToolbars=21 in the tables, so only DownloadAs tells them
// apart. The order matters: the first pick leaves the flag set, and the second has to clear it.
TEST_F(ContextPicks, DownloadItemsSayWhetherToAskForAName) {
    RunContextMenuPick(OS4ContextMenuObj, 4);
    EXPECT_TRUE(DownloadAs);
    RunContextMenuPick(AmiContextMenuObj, 3);
    EXPECT_FALSE(DownloadAs);
}

// Only the three menus of results and drawers with their items carry
// "Paste to" targets; a target pastes with its id in Code.
TEST_F(ContextPicks, PasteTargetsOnlyInTheMenusThatCarryThem) {
    struct {
        Object* menu;
        bool targets;
    } const cases[] = {{SearchContextMenuObj, true}, {SeaContextMenuObj, true},     {DuplicateContextMenuObj, true},
                       {DupContextMenuObj, true},    {ContentContextMenuObj, true}, {ConContextMenuObj, true},
                       {BkmContextMenuObj, false},   {ArcContextMenuObj, false},    {WBContextMenuObj, false}};
    for (const auto& c : cases) {
        for (ULONG id : {999u, 1234u, 1999u}) {
            doubles::Reset();
            RunContextMenuPick(c.menu, id);
            EXPECT_EQ(doubles::CallCount("PasteTo"), c.targets ? 1 : 0) << id;
            if (c.targets) {
                // Checked only where a paste ran; for the other menus the test asks nothing of
                // Code.
                EXPECT_EQ(Code, id);
            }
        }
    }
}

// A gesture that picked Open, a "Paste to" target and Delete in the drawer
// item menu runs Open and the paste, not the delete; the marks are gone after.
TEST_F(ContextPicks, APasteTargetEndsThePicksOfItsGesture) {
    // A real menu rather than a marker, because the picks of a gesture are marks kept in the
    // menu's items.
    Object* menu = intuition::NewObject(gadgets::MenuClass(), nullptr, gadgets::MA_Type, gadgets::T_ROOT,
                                        utility::TAG_END);
    const utility::TagItem tags[] = {{gadgets::NM_Menu, IPTR("Content")}, {gadgets::MA_ID, 1},
                                     {gadgets::NM_Item, IPTR("Open")},    {gadgets::MA_ID, 2},
                                     {gadgets::NM_Item, IPTR("Work:")},   {gadgets::MA_ID, 1200},
                                     {gadgets::NM_Item, IPTR("Delete")},  {gadgets::MA_ID, 30},
                                     {utility::TAG_END, 0}};
    ASSERT_NE(intuition::DoMethod(menu, gadgets::MM_NEWMENU, 0, tags), 0u);
    // Picks are matched by comparing the menu with the globals, so this object has to take the
    // marker's place before the picks are served.
    ConContextMenuObj = menu;
    for (ULONG id : {2u, 1200u, 30u}) {
        gadgets::menu::Pick(reinterpret_cast<Object*>(intuition::DoMethod(menu, gadgets::MM_FINDID, 0, id)), nullptr);
    }
    ServeContextMenuPicks(menu);
    EXPECT_EQ(doubles::CallCount("HandleRawKeys"), 1);
    EXPECT_EQ(doubles::CallCount("PasteTo"), 1);
    // Of the three ids only 30 leads to HandleToolbars, so a count of zero means Delete was not
    // run.
    EXPECT_EQ(doubles::CallCount("HandleToolbars"), 0);
    // A search from the start finds no marked item, so the Delete that was skipped cannot run with
    // the next gesture.
    EXPECT_EQ(intuition::DoMethod(menu, gadgets::MM_NEXTSELECT, 0, 0), 0u);
    ConContextMenuObj = nullptr;
    intuition::DoMethod(menu, gadgets::MM_DELETEMENU, 0);
    intuition::DisposeObject(menu);
}

// Back from the Preferences window with the window to be rebuilt, the
// other picks of the gesture are not run.
TEST_F(ContextPicks, ARebuildAfterThePreferencesEndsThePicks) {
    // Id 33 is the Preferences item. The first pick uses up CancelPrefs and returns TRUE, so
    // further picks may run. The second finds it FALSE, returns FALSE to end the gesture, and a
    // request to open the window again is waiting.
    CancelPrefs = TRUE;  // left with Cancel: the window stays
    EXPECT_TRUE(RunContextMenuPick(ContentContextMenuObj, 33));
    EXPECT_FALSE(CancelPrefs);
    EXPECT_FALSE(RunContextMenuPick(ContentContextMenuObj, 33));
    OpenBlockEntry entry;
    EXPECT_TRUE(TakeOpenBlockRequest(&entry));
}

}  // namespace
