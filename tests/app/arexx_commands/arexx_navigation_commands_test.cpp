// ARexx commands for navigation, tabs, views and queries, sent by rx
// scripts: what each passes to its operation, the numbers it refuses, what
// it leaves for the main loop, and the answers about the shown drawer.
#include "arexx_commands_fixture.h"

#include "browse/history.h"
#include "common/mounted_device.h"
#include "doubles/history_controls.h"
#include "fileops/fileops_services.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/row_state.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"

namespace {

using Answers = std::vector<std::string>;

// The fixture drawer holds one drawer, two files and two links, so entries come to 5 while drawers
// and files come to 1 and 2. The three rows selected below split into Letters as the drawer, and
// notes.txt with note-link as the files.
TEST_F(ARexxCommandsTest, QueriesAnswerForTheShownDrawer) {
    SelectRows({"notes.txt", "Letters", "note-link"});
    NumSelected = 3;
    // One more than 32 bits can hold: an answer that passed through a 32-bit number on its way to
    // the script would read 0. The total below is past that limit too.
    SelectedBytes = 4294967296ULL;  // exactly 4 GiB
    TotalBytes = 12345678901234ULL;
    std::strcpy(DefaultPubScreenID, "Work");
    EXPECT_EQ(Send({"GETCURRENTPATH", "GETPUBSCREENNAME", "GETNUMDRAWERS", "GETNUMFILES", "GETNUMENTRIES",
                    "GETNUMDRAWERSSELECTED", "GETNUMFILESSELECTED", "GETNUMENTRIESSELECTED", "GETBYTESSELECTED",
                    "GETTOTALBYTES"}),
              (Answers{"0 [data:Fix]", "0 [Work]", "0 [1]", "0 [2]", "0 [" + std::to_string(TotalNodes) + "]",
                       "0 [1]", "0 [2]", "0 [3]", "0 [4294967296]", "0 [12345678901234]"}));
    // The links are entries, though the shown drawer's counts leave them out;
    // a selected link to a file counts as a selected file.
    EXPECT_EQ(TotalNodes, 5);
    // The screen name is a program-wide buffer, so it is emptied again lest "Work" reach a later
    // test.
    DefaultPubScreenID[0] = '\0';
}

// A REXX variable that was never set reads as its own name, so "10 [RESULT]" means RC 10 and no
// result at all, whereas "0 []" is a success with an empty one. The file count still answers 2
// without a window, but the selected count falls to 0 although notes.txt was selected before the
// window closed.
TEST_F(ARexxCommandsTest, WithoutAWindowOnlyTheTwoLocationQueriesFail) {
    SelectRows({"notes.txt"});
    CloseWindow();
    EXPECT_EQ(Send({"GETCURRENTPATH", "GETPUBSCREENNAME", "GETNUMFILES", "GETNUMFILESSELECTED", "BACK",
                    "CHANGEPATH PATH=data:Fix/Letters", "VIEWSTYLE STYLE=1", "SELECTBOOKMARK NUM=0"}),
              (Answers{"10 [RESULT]", "10 [RESULT]", "0 [2]", "0 [0]", "0 []", "0 []", "0 []", "0 []"}));
    // RC 0 alone does not show that a command did nothing. These checks do: no operation ran,
    // nothing was queued for the main loop, and the path did not move to Letters.
    EXPECT_TRUE(doubles::Sequence().empty());
    EXPECT_TRUE(TakeDeferred().empty());
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

TEST_F(ARexxCommandsTest, OutsideADrawerListNoFilesOrDrawersAreCounted) {
    // The rows of the fixture drawer are still there; only the kind of list changes, and that
    // alone turns the counts from 2 and 1 into 0.
    LBLocation = LBL_SEARCH;
    EXPECT_EQ(Send({"GETNUMFILES", "GETNUMDRAWERS"}), (Answers{"0 [0]", "0 [0]"}));
}

TEST_F(ARexxCommandsTest, ReloadReadsTheDrawerAgain) {
    // Written straight to disk, so the list does not know of it: the first count still answers 2,
    // and only the count after RELOAD answers 3.
    Write(Fix("late.txt"), "late");
    EXPECT_EQ(Send({"GETNUMFILES", "RELOAD", "GETNUMFILES"}), (Answers{"0 [2]", "0 []", "0 [3]"}));
}

TEST_F(ARexxCommandsTest, LocationChangesWaitForTheMainLoopInArrivalOrder) {
    EXPECT_EQ(Send({"CHANGEPATH PATH=\"data:Fix/Letters\"", "PARENT", "CHANGEPATH", "CHANGEPATH PATH=\"\""}),
              (Answers{"0 []", "0 []", "0 []", "0 []"}));
    // Four commands leave two ids, because CHANGEPATH with a missing or empty path queues nothing.
    // The new path is stored at once, while the step to the parent is still waiting; that is why
    // CurrentPath reads Letters here and not data:Fix.
    EXPECT_EQ(TakeDeferred(), (std::vector<LONG>{84, 9}));
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
    // A path longer than the path buffer would name another drawer once cut.
    EXPECT_EQ(SendOne("CHANGEPATH PATH=data:" + std::string(1100, 'x')), "0 []");
    // The script still gets RC 0 for the refused path, so the empty queue and the unchanged path
    // are the only signs of the refusal.
    EXPECT_TRUE(TakeDeferred().empty());
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
}

TEST_F(ARexxCommandsTest, HistoryStepsShowTheEntryTheyReach) {
    // The word struct is needed because a global variable of the same name hides the type.
    struct HistoryNode older {};
    HistoryBackResult = &older;
    HistoryForwardResult = nullptr;
    Send({"BACK"});
    EXPECT_EQ(HistoryNode, &older);
    // There is no reset between the two commands, so the sequence below covers both. BACK reaches
    // an entry and HandleHistory shows it; FORWARD gets nullptr, so HistoryForward is the last
    // call and nothing is shown.
    Send({"FORWARD"});
    EXPECT_EQ(doubles::Sequence(),
              (std::vector<std::string>{"HistoryBack", "HandleHistory", "HistoryForward"}));
    // Both globals point at a local of this test and would dangle once it returns.
    HistoryBackResult = nullptr;
    HistoryNode = nullptr;
}

TEST_F(ARexxCommandsTest, TabCommandsReachTheirOperations) {
    // A command that needs a number does nothing without one: SWITCHTAB alone does not fall back
    // to tab 0. OPENNEWTAB without a path passes 0, where the test with paths below expects 1.
    struct Case {
        const char* command;
        const char* call;       // nullptr: nothing runs
        const char* arguments;  // nullptr: not checked
    } cases[] = {
        {"SWITCHTAB NUM=3", "SwitchToTabNumber", "3"},
        {"SWITCHTAB", nullptr, nullptr},
        {"OPENNEWTAB", "OpenNewTab", "0"},
        {"CLONETAB", "CloneTab", nullptr},
        {"OPENINNENWTAB", "OpenMultipleNewTabs", nullptr},
        {"CLOSETAB NUM=3", "CloseTab", nullptr},  // the current tab, whatever NUM says
        {"CLOSEALLBUTTHISTAB", "CloseAllButThisTab", nullptr},
    };
    for (const Case& c : cases) ExpectSoleCall(c.command, c.call, c.arguments);
}

// List keys match in either case and are passed on in the list's own spelling, so "computer"
// arrives as "Computer". For a location the arguments are the title and the path:
// "data:Fix/Letters/" loses its closing slash and gives "Letters|data:Fix/Letters", the same as
// the spelling without it.
TEST_F(ARexxCommandsTest, OpenNewTabShowsAListByItsKeyOrALocationByItsName) {
    struct Case {
        const char* path;
        const char* shownAs;  // the call that shows it, and its arguments
        const char* arguments;
    } cases[] = {
        {"computer", "ShowNavigationListHere", "Computer"},
        {"ASSIGNS", "ShowNavigationListHere", "Assigns"},
        {"data:", "PopulateContent2", "data:|data:"},  // a root is named by its whole path
        {"data:Fix/Letters/", "PopulateContent2", "Letters|data:Fix/Letters"},  // titled by its name
        {"data:Fix/Letters", "PopulateContent2", "Letters|data:Fix/Letters"},
    };
    for (const Case& c : cases) {
        // Each path starts from cleared records, so the counts of 1 belong to a single command.
        // The checks after the loop therefore speak for the last case only.
        doubles::Reset();
        Qualifier = 0x08;  // Ctrl left over from the last click must not open a second tab
        Changes = FALSE;
        SendOne(std::string("OPENNEWTAB PATH=\"") + c.path + "\"");
        EXPECT_EQ(Changes, 0) << c.path << ": no drawer changed, the next outside change must show";
        EXPECT_EQ(doubles::CallCount("OpenNewTab"), 1) << c.path;
        EXPECT_EQ(Last("OpenNewTab"), "1") << c.path;
        EXPECT_EQ(Last(c.shownAs), c.arguments) << c.path;
    }
    EXPECT_STREQ(Misc1Buffer, "Letters");
    EXPECT_STREQ(Misc2Buffer, "data:Fix/Letters");
    EXPECT_EQ(doubles::CallCount("SetMenuState"), 1);
    EXPECT_EQ(doubles::CallCount("SetToolbarState"), 1);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1) << "the last place's preview stayed in the new tab";
    Qualifier = 0;
}

// A drawer named by its device opens under its volume's name, as CHANGEPATH
// and the path field show it: one drawer has one name in every tab.
TEST_F(ARexxCommandsTest, OpenNewTabNamesADeviceByItsVolume) {
    // With this device in the list, DH1: and data: name the same place. Both spellings must give
    // the same title and path, and the bare device must open as the volume's root.
    struct DevicesNode* disk = AddMountedDevice("DH1:", "data:");
    for (const char* path : {"DH1:Fix/Letters", "data:Fix/Letters"}) {
        doubles::Reset();
        SendOne(std::string("OPENNEWTAB PATH=\"") + path + "\"");
        EXPECT_EQ(Last("PopulateContent2"), "Letters|data:Fix/Letters") << path;
    }
    SendOne("OPENNEWTAB PATH=DH1:");
    EXPECT_EQ(Last("PopulateContent2"), "data:|data:");
    // The node sits in a program-wide list, so it is taken out before a later test can find DH1:
    // there.
    Vek_DeleteGenericListNode(MasterDevicesList, disk);
}

// The accepted number travels through the global ChooserSelected and not as an argument, which is
// why each case checks that global beside the call. A refused command must leave it at the 0 set
// before sending.
TEST_F(ARexxCommandsTest, ViewAndLayoutNumbersOutsideTheirRangesAreRefused) {
    struct Case {
        const char* command;
        const char* call;  // nullptr: refused
        LONG chooserSelected;
    } cases[] = {
        {"VIEWSTYLE STYLE=4", "ChangeViewStyle", 4},
        {"VIEWSTYLE STYLE=5", nullptr, 0},  // Thumbnail + Details is not offered to scripts
        {"VIEWSTYLE STYLE=-1", nullptr, 0},
        {"VIEWSTYLE", nullptr, 0},
        {"LAYOUT LAYOUT=2", "ChangeToolbars", 2},  // the user-buttons bar
        {"LAYOUT LAYOUT=3", "ChangeLayout", 3},
        {"LAYOUT LAYOUT=8", "ChangeLayout", 8},
        {"LAYOUT LAYOUT=9", nullptr, 0},
        {"LAYOUT LAYOUT=-1", nullptr, 0},
    };
    for (const Case& c : cases) {
        doubles::Reset();
        ChooserSelected = 0;
        EXPECT_EQ(SendOne(c.command), "0 []") << c.command;
        EXPECT_EQ(doubles::Sequence(), c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.command;
        EXPECT_EQ(ChooserSelected, c.chooserSelected) << c.command;
    }
    // Style 1 is within the range, so here it is the kind of list that refuses it: search results,
    // duplicates and archives keep their view.
    for (LONG kind : {LBL_SEARCH, LBL_DUPLICATES, LBL_ARCHIVE}) {
        doubles::Reset();
        LBLocation = kind;
        SendOne("VIEWSTYLE STYLE=1");
        EXPECT_EQ(doubles::CallCount("ChangeViewStyle"), 0) << kind;
    }
}

// The orders are 0, 1 and 2. Starting from 0 makes the stored 2 visible, and the three commands
// after it must leave it alone: a missing ORDER must not be read as 0, nor may 3 or -1 be stored.
// The single call shows that the refused ones never reached the operation.
TEST_F(ARexxCommandsTest, DrawersOrderStoresOnlyTheThreeOrders) {
    Prefs->DrawersOrder = 0;
    EXPECT_EQ(Send({"DRAWERSORDER ORDER=2", "DRAWERSORDER ORDER=3", "DRAWERSORDER ORDER=-1", "DRAWERSORDER"}),
              (Answers{"0 []", "0 []", "0 []", "0 []"}));
    EXPECT_EQ(Prefs->DrawersOrder, 2);
    EXPECT_EQ(doubles::CallCount("DrawersOrder"), 1);
}

TEST_F(ARexxCommandsTest, ViewSwitchesAndBookmarkCommandsReachTheirOperations) {
    Send({"PROCESSINFOFILES", "SHOWACTUALICONS", "SHOWTHUMBNAIL", "ADDBOOKMARK", "OPENALLBOOKMARKSINTABS",
          "OPENALLBOOKMARKSINWINDOWS", "ADDFAVORITE", "OPENALLFAVORITESINTABS", "OPENALLFAVORITESINWINDOWS"});
    EXPECT_EQ(doubles::Sequence(),
              (std::vector<std::string>{"ProcessInfoFiles", "ShowActualIcons", "ShowThumbnail",
                                        "AddCurrentLocationToBookmarks", "OpenAllBookmarksInTabs",
                                        "OpenAllBookmarksInWindows", "AddCurrentLocationToFavorites",
                                        "OpenAllFavoritesInTabs", "OpenAllFavoritesInWindows"}));
    // Added by script, a bookmark takes its default name without a requester.
    EXPECT_EQ(Last("AddCurrentLocationToBookmarks"), "0");
    EXPECT_EQ(Last("AddCurrentLocationToFavorites"), "0");
}

// Numbers count from 0, so a list of one entry accepts only 0, and the two sites accept 0 and 1.
// Of the eight commands three pass: bookmark 0, favorite 0 and site 1. A missing NUM opens
// nothing, not the first entry.
TEST_F(ARexxCommandsTest, BookmarksFavoritesAndSitesOpenOnlyByNumbersTheyHave) {
    // One bookmark, one favorite, two FTP sites.
    GenericList** lists[] = {&MasterBookmarksList, &MasterFavoritesList, &FTPSitesList, &FTPSitesList};
    // The program's own lists are set aside before the globals are pointed at new ones. The array
    // above holds the addresses of the globals, so the loop below fills the new lists, and naming
    // the sites list twice gives it two entries.
    GenericList* kept[] = {MasterBookmarksList, MasterFavoritesList, FTPSitesList};
    MasterBookmarksList = Vek_CreateGenericList();
    MasterFavoritesList = Vek_CreateGenericList();
    FTPSitesList = Vek_CreateGenericList();
    for (GenericList** list : lists)
        Vek_AddGenericListNode(*list, Vek_CreateGenericListNode(sizeof(GenericNode), "entry"), GL_ADD_TAIL);
    Send({"SELECTBOOKMARK NUM=0", "SELECTBOOKMARK NUM=1", "SELECTBOOKMARK NUM=-1", "SELECTBOOKMARK",
          "SELECTFAVORITE NUM=1", "SELECTFAVORITE NUM=0", "SELECTFTPSITE NUM=1", "SELECTFTPSITE NUM=2"});
    EXPECT_EQ(doubles::Sequence(), (std::vector<std::string>{"HandleBookmarks", "HandleFavorites", "HandleFTPSites"}));
    EXPECT_EQ(Last("HandleBookmarks"), "0");
    EXPECT_EQ(Last("HandleFavorites"), "0");
    EXPECT_EQ(Last("HandleFTPSites"), "1");
    // The test's lists are deleted while the globals still point at them. Putting the kept
    // pointers back first would delete the program's own lists and leak these.
    Vek_DeleteGenericList(MasterBookmarksList);
    Vek_DeleteGenericList(MasterFavoritesList);
    Vek_DeleteGenericList(FTPSitesList);
    MasterBookmarksList = kept[0];
    MasterFavoritesList = kept[1];
    FTPSitesList = kept[2];
}

}  // namespace
