// The history of a tab: recording, stepping, the pop-up's check mark and the
// enable states of Back, Forward and History.
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/scripted.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

using Paths = std::vector<std::string>;

class History : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();  // default location: the Computer list
    }
    void Open(const char* path) { AddHistoryNode(path, path, LBL_CONTENT); }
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
    static States Enabled() { return {!Disabled(OID_BACK), !Disabled(OID_FORWARD), !Disabled(OID_HISTORY)}; }
};

TEST_F(History, ANewTabHasOnlyItsDefaultLocation) {
    EXPECT_EQ(HistoryPaths(), (Paths{"Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Computer"}));
    EXPECT_EQ(HistorySelected, 0);
    SetHistoryGadgetsState();
    EXPECT_EQ(Enabled(), (States{false, false, false}));
}

TEST_F(History, BackAndForwardWalkTheEntriesWithTheirStates) {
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
    doubles::Reset();
    Back();  // at the oldest entry the same location is shown again
    EXPECT_EQ(HistorySelected, 3);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_STREQ(CurrentPath, "Computer");

    Forward();
    EXPECT_EQ(HistorySelected, 2);
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
}

TEST_F(History, ANewLocationAfterGoingBackDropsTheNewerEntries) {
    for (const char* path : {"Home:Alpha", "Home:Beta", "Home:Gamma"}) Open(path);
    Back();
    Back();
    Open("Home:Delta");
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Delta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistoryLabels(), (Paths{"*Home:Delta", "Home:Alpha", "Computer"}));
    EXPECT_EQ(HistorySelected, 0);
}

TEST_F(History, ReopeningTheShownLocationAddsNothingWhateverItsCase) {
    Open("Home:Alpha");
    Open("HOME:alpha");
    EXPECT_EQ(HistoryPaths(), (Paths{"Home:Alpha", "Computer"}));
}

TEST_F(History, AFailedViewStepsBackAndRemovesItsEntry) {
    Open("Home:Alpha");
    Open("Home:Gone");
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
    Open("Home:Gone");
    Open("Home:Alpha");
    SetCurrentPath("Home:Alpha");
    ASSERT_TRUE(ScanDrawer());
    intuition::QueueScriptedNumber(0);
    Back();
    EXPECT_EQ(RequesterBodies(), (Paths{"Drawer does not exist."}));
    EXPECT_STREQ(CurrentPath, "Home:Alpha");
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
}

TEST_F(History, APopUpPickShowsThatEntryAndMovesTheMark) {
    for (const char* path : {"Home:Alpha", "Home:Beta"}) Open(path);
    HistoryPicked(1);
    EXPECT_EQ(HistorySelected, 1);
    EXPECT_EQ(HistoryLabels(), (Paths{"Home:Beta", "*Home:Alpha", "Computer"}));
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Home:Alpha");
    doubles::Reset();
    HistoryPicked(1);  // the shown entry again: nothing happens
    EXPECT_EQ(doubles::CallCount("SetCurrentPath"), 0);
}

TEST_F(History, ReplayKeepsTheScrollPositionTheEntryWasLeftAt) {
    Open("Home:Alpha");
    LBTop = 0;
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Top, 0, utility::TAG_END);
    HistoryNode->hn_LBTop = 17;
    HandleHistory();
    EXPECT_EQ(LBTop, 17u);
}

}  // namespace
