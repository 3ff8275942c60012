// The history of a tab: recording, stepping, the pop-up's check mark and the
// enable states of Back, Forward and History.
#include <cstring>

#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "online/online_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

using Paths = std::vector<std::string>;

// Drives the location history of one tab through the free functions of the history module and
// checks the globals they share: HistoryNode, HistorySelected, LBLocation and CurrentPath. Entries
// are listed newest first, so index 0 is the newest, and a leading "*" in the labels marks the one
// shown. Stepping takes two calls: one picks the entry, then HandleHistory shows whatever
// HistoryNode points to. The calls this leads to are read back from the doubles' records.
class History : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // A fatal failure here ends SetUp at once, and GoogleTest then skips the test body, so no
        // test runs without tabs.
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();  // default location: the Computer list
    }
    // Gives the path as the label too, so labels and paths differ only by the mark.
    void Open(const char* path) { AddHistoryNode(path, path, LBL_CONTENT); }
    // HandleHistory takes no argument, so the picked entry must be in HistoryNode before it is
    // called.
    void Back() {
        HistoryNode = HistoryBack();
        HandleHistory();
    }
    void Forward() {
        HistoryNode = HistoryForward();
        HandleHistory();
    }
    struct States {
        bool back, forward, history;
        bool operator==(const States&) const = default;
    };
    // Turns disabled into enabled; the values must stay in the order of the members of States.
    static States Enabled() { return {!Disabled(OID_BACK), !Disabled(OID_FORWARD), !Disabled(OID_HISTORY)}; }
};

TEST_F(History, ANewTabHasOnlyItsDefaultLocation) {
    EXPECT_EQ(HistoryPaths(), (Paths{"Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Computer"}));
    EXPECT_EQ(HistorySelected, 0);
    // Nothing was added or stepped yet, so the gadgets are set by hand. A single entry leaves no
    // older or newer one to go to.
    SetHistoryGadgetsState();
    EXPECT_EQ(Enabled(), (States{false, false, false}));
}

TEST_F(History, BackAndForwardWalkTheEntriesWithTheirStates) {
    // Each new entry goes in front: Computer, opened first, ends at index 3 and Home:Gamma at 0.
    for (const char* path : {"Home:Alpha", "Home:Beta", "Home:Gamma"}) Open(path);
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Gamma", "Home:Beta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Home:Gamma", "Home:Beta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(Enabled(), (States{true, false, true}));

    Back();
    EXPECT_EQ(Enabled(), (States{true, true, true}));
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Beta");
    Back();
    Back();
    EXPECT_EQ(HistorySelected, 3);
    EXPECT_EQ(HistoryLabels(), (Paths{"Home:Gamma", "Home:Beta", "Home:Alpha", "*Computer"}));
    EXPECT_EQ(Enabled(), (States{false, true, true}));
    // The second Back already passed Home:Alpha; calls recorded before this point must not answer
    // for the Forward below.
    doubles::Reset();
    Back();  // at the oldest entry the same location is shown again
    EXPECT_EQ(HistorySelected, 3);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_STREQ(CurrentPath, "Computer");

    Forward();
    EXPECT_EQ(HistorySelected, 2);
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
}

TEST_F(History, FirstAndLastMarkTheOldestAndTheNewestEntry) {
    for (const char* path : {"Home:Alpha", "Home:Beta"}) Open(path);
    // The word struct is needed because the global variable HistoryNode hides the type of that
    // name. First means first visited, which is the last index: 2 of 0 to 2.
    struct HistoryNode* oldest = HistoryFirst();
    ASSERT_NE(oldest, nullptr);
    EXPECT_STREQ(oldest->hn_Path, "Computer");
    EXPECT_EQ(HistoryLabels(), (Paths{"Home:Beta", "Home:Alpha", "*Computer"}));
    EXPECT_EQ(HistorySelected, 2);
    // HistoryFirst moves the mark, the index and the gadgets by itself, without HandleHistory.
    EXPECT_EQ(Enabled(), (States{false, true, true}));
    struct HistoryNode* newest = HistoryLast();
    ASSERT_NE(newest, nullptr);
    EXPECT_STREQ(newest->hn_Path, "Home:Beta");
    EXPECT_EQ(HistoryLabels(), (Paths{"*Home:Beta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistorySelected, 0);
    EXPECT_EQ(Enabled(), (States{true, false, true}));
}

TEST_F(History, ANewLocationAfterGoingBackDropsTheNewerEntries) {
    for (const char* path : {"Home:Alpha", "Home:Beta", "Home:Gamma"}) Open(path);
    Back();
    Back();
    // Two steps back from index 0 leave Home:Alpha shown at index 2. Adding here drops Home:Gamma
    // and Home:Beta, and the new entry becomes index 0.
    Open("Home:Delta");
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Delta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Home:Delta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistorySelected, 0);
}

TEST_F(History, ReopeningTheShownLocationAddsNothingWhateverItsCase) {
    Open("Home:Alpha");
    // The path is compared with the shown entry without regard to case, and the first spelling is
    // the one kept.
    Open("HOME:alpha");
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Alpha", "Computer"}));
}

TEST_F(History, AFailedViewStepsBackAndRemovesItsEntry) {
    Open("Home:Alpha");
    Open("Home:Gone");
    // The step back comes first, so that the entry to return to is chosen before the newest one,
    // Home:Gone, is removed. The deletion returns the entry to show, which moves from index 1 to
    // 0.
    HistoryNode = HistoryBack();
    HistoryNode = DeleteLastHistoryRefreshList();
    HandleHistory();
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Alpha", "Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Home:Alpha", "Computer"}));
    EXPECT_STREQ(HistoryNode->hn_Path, "Home:Alpha");
}

// The list still shows the drawer of before, so that drawer stays the place
// every command acts on.
TEST_F(History, ADrawerGoneSinceItWasVisitedLeavesTheShownDrawerCurrent) {
    // Opened before Home:Alpha, so that it lies exactly one Back away.
    Open("Home:Gone");
    Open("Home:Alpha");
    SetCurrentPath("Home:Alpha");
    ASSERT_TRUE(ScanDrawer());
    // Queued beforehand, because the requester opens and takes its answer inside Back.
    intuition::QueueScriptedNumber(0);
    Back();
    EXPECT_EQ(RequesterBodies(), (Paths{"Drawer does not exist."}));
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
}

TEST_F(History, APopUpPickShowsThatEntryAndMovesTheMark) {
    for (const char* path : {"Home:Alpha", "Home:Beta"}) Open(path);
    // The index counts from the newest entry: 0 is Home:Beta, 1 Home:Alpha, 2 Computer. The pick
    // shows the entry itself, with no HandleHistory from the caller.
    HistoryPicked(1);
    EXPECT_EQ(HistorySelected, 1);
    EXPECT_EQ(HistoryLabels(), (Paths{"Home:Beta", "*Home:Alpha", "Computer"}));
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
    // Clears the count of the first pick, so that zero below speaks for the second pick alone.
    doubles::Reset();
    HistoryPicked(1);  // the shown entry again: nothing happens
    EXPECT_EQ(doubles::CallCount("SetCurrentPath"), 0);
}

TEST_F(History, ReplayKeepsTheScrollPositionTheEntryWasLeftAt) {
    Open("Home:Alpha");
    // Both the variable and the gadget start at 0, so the 17 found at the end can only come from
    // the entry.
    LBTop = 0;
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Top, 0, utility::TAG_END);
    HistoryNode->hn_LBTop = 17;
    HandleHistory();
    EXPECT_EQ(LBTop, 17u);
}

// Each kind of entry is shown again as itself: a list by its name, a
// repository index by its title (recent or full) from the place kept, an
// archive from its file; results are not read again.
TEST_F(History, EachKindOfEntryIsShownAgainAsItself) {
    struct Case {
        const char* label;
        const char* path;
        LONG kind;
        // For repositories and archives this stays the Computer list, since the readers are
        // doubles here and leave LBLocation as it was.
        LONG shown;         // the list shown after
        const char* call;   // the reader called with the entry's path, "" for none
        const char* current;  // CurrentPath after, nullptr: not checked
    } cases[] = {
        {"Bookmarks", "Bookmarks", LBL_BOOKMARKS, LBL_BOOKMARKS, "", "Bookmarks"},
        {"Favorites", "Favorites", LBL_FAVORITES, LBL_FAVORITES, "", "Favorites"},
        {"Workbench", "Workbench", LBL_WORKBENCH, LBL_WORKBENCH, "", "Workbench"},
        {"Assigns", "Assigns", LBL_ASSIGNS, LBL_ASSIGNS, "", "Assigns"},
        {"FTP Sites", "FTPSites", LBL_FTPSITES, LBL_FTPSITES, "", "FTP Sites"},
        {"Computer", "Computer", LBL_COMPUTER, LBL_COMPUTER, "", "Computer"},
        {"OS4Depot Recent", "util/", LBL_OS4DEPOT, LBL_COMPUTER, "OS4DepotListFiles", "OS4Depot Recent"},
        {"OS4Depot Full", "game/", LBL_OS4DEPOT, LBL_COMPUTER, "OS4DepotListFiles", "OS4Depot Full"},
        {"Aminet Recent", "dev/", LBL_AMINET, LBL_COMPUTER, "AminetListFiles", "Aminet Recent"},
        {"Aminet Full", "mus/", LBL_AMINET, LBL_COMPUTER, "AminetListFiles", "Aminet Full"},
        {"t.lha", "Home:Alpha/t.lha", LBL_ARCHIVE, LBL_COMPUTER, "ArchiveListFiles", nullptr},
        {"Found", "Search", LBL_SEARCH, LBL_COMPUTER, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts every case from the same list, so a location left by the case before cannot pass
        // for this one. The reset follows it, so that its own calls are not counted.
        HandleNavigationListBrowser("Computer");
        doubles::Reset();
        // A repository index comes back at its top level, whatever was browsed.
        BoundedCopy(OS4DepotBrowsePath, "a/b/", sizeof OS4DepotBrowsePath);
        BoundedCopy(AminetBrowsePath, "a/b/", sizeof AminetBrowsePath);
        AddHistoryNode(c.label, c.path, c.kind);
        // Adding an entry leaves HistoryNode pointing to it, so it can be shown at once without a
        // step.
        HandleHistory();
        EXPECT_EQ(LBLocation, c.shown);
        if (c.call[0]) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.path);
        }
        // Checks all three readers, so a call to the wrong one fails too. An empty call name
        // matches none of them and expects zero for each.
        for (const char* reader : {"OS4DepotListFiles", "AminetListFiles", "ArchiveListFiles"})
            EXPECT_EQ(doubles::CallCount(reader), std::strcmp(reader, c.call) == 0 ? 1 : 0) << reader;
        if (c.current) {
            EXPECT_STREQ(CurrentPath, c.current);
        }
        if (c.kind == LBL_OS4DEPOT) {
            EXPECT_STREQ(OS4DepotBrowsePath, "");
            // The index is told by the label: "OS4Depot Recent" gives 0 and "OS4Depot Full" gives
            // 1.
            EXPECT_EQ(WhichOS4Depot, std::strstr(c.label, "Recent") ? 0 : 1);
        }
        if (c.kind == LBL_AMINET) {
            EXPECT_STREQ(AminetBrowsePath, "");
            EXPECT_EQ(WhichAminet, std::strstr(c.label, "Recent") ? 0 : 1);
        }
    }
}

}  // namespace
