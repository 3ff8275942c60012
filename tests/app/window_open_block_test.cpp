// The window open block: from its entries the steps run to an open window,
// a step that fails says why and ends the copy, resident mode's first start
// stays windowless, and a window back from iconify watches its drawer again.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/main_loop.h"
#include "app/main_loop_parts.h"
#include "app/screens.h"
#include "app/setup.h"
#include "app/window_open_block.h"
#include "app_fixture.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "platform/exec/ports.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/notify.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace app_test {
namespace {

class WindowOpenBlockTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
        Prefs->CheckForUpdates = FALSE;
        ScrNotPort = exec::CreateMsgPort();
        Objects[OID_WINDOW] = intuition::NewObject(intuition::WindowClass(), nullptr, utility::TAG_END);
        FirstRun = SecondRun = FALSE;
        LoadImages = FALSE;
        Iconified = FALSE;
        StartIconified = FALSE;
        OpenWindowAtStart = TRUE;
        WindowClosed = TRUE;
    }
    void TearDown() override {
        if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        MainWindow = nullptr;
        intuition::DisposeObject(Objects[OID_WINDOW]);
        Objects[OID_WINDOW] = nullptr;
        EndScreenNotification();
        exec::DeleteMsgPort(ScrNotPort);
        ScrNotPort = nullptr;
        ReleaseActiveScreen();
        CloseLeftScreenWhenFree();  // an own screen goes with the window
        Vek_ShutDownNotify();
        Iconified = FALSE;
        ClearPreviewWhenUniconfy = FALSE;
        FreePrefs();
        AppTest::TearDown();
    }
};

TEST_F(WindowOpenBlockTest, TheWholeBlockOpensTheWindowOnItsMenusTabsAndImages) {
    LoadImages = TRUE;
    FirstRun = TRUE;
    Prefs->CheckForUpdates = TRUE;
    EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::ScreenAndMenus), OpenBlockResult::ToLoop);
    EXPECT_EQ(MainWindow, Objects[OID_WINDOW]);
    EXPECT_FALSE(WindowClosed);
    EXPECT_FALSE(LoadImages) << "the images are loaded once";
    for (const char* step : {"CreateMainMenuStrip", "CreateContextMenus", "UpdateEntireMenuStrip", "SetUpTabs",
                             "LoadBitMapImages", "CreateMainLayout", "SetFirstTab", "ChangeLayout",
                             "CheckForUpdates"})
        EXPECT_EQ(doubles::CallCount(step), 1) << step;
    EXPECT_TRUE(RequesterBodies().empty());
}

// Each step that fails shows its message once and ends the copy before
// any window is opened.
TEST_F(WindowOpenBlockTest, AFailedStepSaysWhyAndEndsTheCopy) {
    struct Case {
        const char* failing;
        LONG message;  // 0: the step says why itself
    } const cases[] = {{"CreateMainMenuStrip", 49}, {"CreateContextMenus", 50}, {"LoadBitMapImages", 51},
                       {"SetUpTabs", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        ResetRequests();
        doubles::Reset();
        doubles::Failing().insert(c.failing);
        if (c.message) intuition::QueueScriptedNumber(0);  // Terminate
        LoadImages = TRUE;
        EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::ScreenAndMenus), OpenBlockResult::Exit);
        EXPECT_EQ(MainWindow, nullptr);
        EXPECT_EQ(doubles::CallCount("CreateMainLayout"), 0);
        if (c.message) {
            EXPECT_EQ(RequesterBodies(), std::vector<std::string>{Vek_LocaleString(c.message)});
        } else {
            EXPECT_TRUE(RequesterBodies().empty());
        }
        ReleaseActiveScreen();
    }
    doubles::Reset();
}

// A pass of the main loop that takes a request to build the window again
// goes on when the window opens and ends the copy when it cannot.
TEST_F(WindowOpenBlockTest, TheLoopGoesOnWithTheWindowBuiltAgainAndEndsWithout) {
    Iconified = TRUE;
    RequestOpenBlock(OpenBlockEntry::Window);
    EXPECT_TRUE(MainLoopPass(0));
    EXPECT_FALSE(Iconified);
    EXPECT_EQ(MainWindow, Objects[OID_WINDOW]);

    intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
    MainWindow = nullptr;
    doubles::Failing().insert("CreateMainMenuStrip");
    intuition::QueueScriptedNumber(0);  // Terminate
    RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
    EXPECT_FALSE(MainLoopPass(0));
    EXPECT_EQ(MainWindow, nullptr);
    ReleaseActiveScreen();
    doubles::Reset();
}

// Resident mode's first start waits for the hot key or a script before it
// builds a window; a start told to open one opens it at once.
TEST_F(WindowOpenBlockTest, AResidentFirstStartOpensNoWindowUntilAsked) {
    Prefs->UseCommodity = TRUE;
    FirstRun = TRUE;
    OpenWindowAtStart = FALSE;
    EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::ScreenAndMenus), OpenBlockResult::ToLoop);
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(doubles::CallCount("SetUpTabs"), 0);
    OpenWindowAtStart = TRUE;
    EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::ColumnSets), OpenBlockResult::ToLoop);
    EXPECT_EQ(MainWindow, Objects[OID_WINDOW]);
}

// A window back from iconify keeps its gadgets, watches its drawer again
// and clears the preview only when the preview asked for it.
TEST_F(WindowOpenBlockTest, AWindowBackFromIconifyWatchesItsDrawerAgain) {
    ASSERT_TRUE(Vek_SetUpNotify());
    HomeDrawer("watched");
    ASSERT_TRUE(Vek_ChangeNotify("Home:watched", FALSE));
    for (BOOL clear : {FALSE, TRUE}) {
        SCOPED_TRACE(clear);
        doubles::Reset();
        Vek_StopNotify();
        if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        MainWindow = nullptr;
        Iconified = TRUE;
        ClearPreviewWhenUniconfy = clear;
        EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::Window), OpenBlockResult::ToLoop);
        EXPECT_FALSE(Iconified);
        EXPECT_EQ(MainWindow, Objects[OID_WINDOW]);
        EXPECT_TRUE(Vek_NotifyStarted) << "changes made while iconified show";
        EXPECT_EQ(doubles::CallCount("CreateMainLayout"), 0) << "the gadgets are those it had";
        EXPECT_EQ(doubles::CallCount("ClearPreviewPaneAfterUniconify"), clear ? 1 : 0);
        EXPECT_EQ(doubles::CallCount("ChangeLayout"), 0) << "no tabs or layout built anew";
    }
}

// The tabs: the first one chosen at a first or second run, the start
// location and the tabs given on the line opened then, when paths were
// given or when the tabs are to be reopened; a window only opened again
// keeps the tabs it shows.
TEST_F(WindowOpenBlockTest, TheStartTabsOpenOnlyAtAStartOrWithPathsGiven) {
    struct Case {
        BOOL firstRun, secondRun, pathSpecified, reopen;
        int chosen, opened;
    } const cases[] = {{TRUE, FALSE, FALSE, FALSE, 1, 1}, {FALSE, TRUE, FALSE, FALSE, 1, 1},
                       {FALSE, FALSE, TRUE, FALSE, 0, 1}, {FALSE, FALSE, FALSE, TRUE, 0, 1},
                       {FALSE, FALSE, FALSE, FALSE, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstRun << c.secondRun << c.pathSpecified << c.reopen);
        ReopenTabs = c.reopen;
        doubles::Reset();
        if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        MainWindow = nullptr;
        FirstRun = c.firstRun;
        SecondRun = c.secondRun;
        PathSpecified = c.pathSpecified;
        EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::Window), OpenBlockResult::ToLoop);
        EXPECT_EQ(doubles::CallCount("SetFirstTab"), c.chosen);
        EXPECT_EQ(doubles::CallCount("OpenFirstTabs"), c.opened);
        EXPECT_FALSE(PathSpecified) << "the paths given are opened once";
    }
    FirstRun = SecondRun = FALSE;
    ReopenTabs = FALSE;
}

// A window moved to another screen comes back with its history gadgets as
// they were and its tabs chosen again.
TEST_F(WindowOpenBlockTest, AWindowMovedToAnotherScreenKeepsItsHistoryGadgets) {
    for (LONG selected : {LONG(-1), LONG(0)}) {
        SCOPED_TRACE(selected);
        doubles::Reset();
        if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        MainWindow = nullptr;
        SecondRun = FALSE;
        ScrNotChange = TRUE;
        HistorySelected = selected;
        EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::Window), OpenBlockResult::ToLoop);
        EXPECT_FALSE(ScrNotChange);
        EXPECT_EQ(doubles::CallCount("SwitchHistory"), selected >= 0 ? 1 : 0);
        EXPECT_EQ(doubles::CallCount("SetHistoryGadgetsState"), selected >= 0 ? 0 : 1);
        EXPECT_EQ(doubles::CallCount("SetFirstTab"), 1);
    }
    HistorySelected = -1;
    SecondRun = FALSE;
}

// The window watches the Workbench closing and opening when it is there, a
// public screen closing when it is on one; its own screen goes only with it.
TEST_F(WindowOpenBlockTest, TheWindowWatchesTheScreenItsPlaceDependsOn) {
    for (BOOL ownScreen : {FALSE, TRUE}) {
        SCOPED_TRACE(ownScreen);
        if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        MainWindow = nullptr;
        ReleaseActiveScreen();
        Prefs->OpenOnOwnScreen = ownScreen;
        EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::ScreenAndMenus), OpenBlockResult::ToLoop);
        EXPECT_EQ(OnWB, !ownScreen);
        EXPECT_EQ(ScrNot != nullptr, !ownScreen);
    }
    if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
    MainWindow = nullptr;
}

}  // namespace
}  // namespace app_test
