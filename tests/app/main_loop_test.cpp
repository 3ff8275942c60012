// The main loop's own decisions, with the window and the handlers it calls
// as stand-ins: deferred ARexx work, screen messages, the quit question and
// the type-ahead ticks.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_deferred.h"
#include "app/app_registration.h"
#include "app/arguments.h"
#include "app/iconify.h"
#include "app/main_loop_desktop.h"
#include "app/main_loop.h"
#include "app/main_loop_parts.h"
#include "app/screens.h"
#include "app/setup.h"
#include "app/window_open_block.h"
#include "browse/browse_services.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/drawer_turns.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/memory.h"
#include "support/timer.h"
#include "preview/preview_services.h"
#include "support/notify.h"
#include "window/window_services.h"
#include "app_fixture.h"
#include "content_lists.h"
#include "common/prefs_defaults.h"
#include "platform/application/application.h"
#include "platform/exec/exec.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/screennotify.h"
#include "platform/intuition/scripted.h"
#include "platform/workbench/appobjects.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"

namespace app_test {
namespace {

const std::vector<std::string> kHandlers = {"GoToCurrentPath", "HandleRawKeys", "Iconify", "Uniconify",
                                            "Preferences",     "CloseMainWindowUpdate"};

// The calls among kHandlers, in order.
std::vector<std::string> HandlerCalls() {
    std::vector<std::string> calls;
    for (const std::string& name : doubles::Sequence()) {
        if (std::find(kHandlers.begin(), kHandlers.end(), name) != kHandlers.end()) calls.push_back(name);
    }
    return calls;
}

class MainLoopTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
        ApplyPrefsDefaults();
        ClearDeferredARexxCommands();
        OpenBlockEntry stale;
        TakeOpenBlockRequest(&stale);
        WindowClosed = FALSE;
        Iconified = FALSE;
        StartIconified = FALSE;
        ScrNotChange = FALSE;
        done = FALSE;
    }
    void TearDown() override {
        ClearDeferredARexxCommands();
        OpenBlockEntry stale;
        TakeOpenBlockRequest(&stale);
        WindowClosed = TRUE;
        done = FALSE;
        FreePrefs();
        AppTest::TearDown();
    }
};

TEST_F(MainLoopTest, DeferredCommandsRunOnceEachInArrivalOrder) {
    for (LONG id : {DEFERRED_CHANGEPATH, DEFERRED_PARENT, DEFERRED_PARENT, DEFERRED_CHANGEPATH})
        DeferARexxCommand(id);
    ServeSignalSources(0);
    EXPECT_EQ(HandlerCalls(), (std::vector<std::string>{"GoToCurrentPath", "HandleRawKeys", "HandleRawKeys",
                                                        "GoToCurrentPath"}));
    EXPECT_FALSE(DeferredARexxCommandsWaiting());
    doubles::Reset();
    ServeSignalSources(0);
    EXPECT_TRUE(HandlerCalls().empty()) << "nothing runs twice";
}

// Work left for the window waits for nothing once the window is closed:
// it is dropped, and no window is opened for it.
TEST_F(MainLoopTest, DeferredWindowCommandsActOnlyWithTheWindowOpen) {
    WindowClosed = TRUE;
    for (LONG id : {DEFERRED_PARENT, DEFERRED_CHANGEPATH, DEFERRED_JUMPTOSCREEN, DEFERRED_PREFERENCES,
                    DEFERRED_UNICONIFY})
        DeferARexxCommand(id);
    ServeSignalSources(0);
    EXPECT_TRUE(HandlerCalls().empty());
    EXPECT_FALSE(DeferredARexxCommandsWaiting());
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));

    // A jump to another public screen rebuilds the open window there.
    WindowClosed = FALSE;
    DeferARexxCommand(DEFERRED_JUMPTOSCREEN);
    ServeSignalSources(0);
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ScreenAndMenus);
}

// A jump to another public screen reopens the window there; the images
// are loaded again only for a screen of another depth.
TEST_F(MainLoopTest, AScreenJumpReopensOnThatScreenReloadingImagesOnlyForAnotherDepth) {
    intuition::Screen* screen = intuition::LockPubScreen(nullptr);
    ASSERT_NE(screen, nullptr);
    IPTR depth = 0;
    CONST_STRPTR name = nullptr;
    ASSERT_EQ(intuition::GetScreenAttr(screen, intuition::SA_Depth, &depth, sizeof depth), 0);
    ASSERT_EQ(intuition::GetScreenAttr(screen, intuition::SA_PubName, &name, sizeof name), 0);
    ASSERT_NE(name, nullptr);
    for (bool sameDepth : {true, false}) {
        SCOPED_TRACE(sameDepth);
        WindowClosed = FALSE;
        JumpToScreen = screen;
        CurrentScreenDepth = ULONG(sameDepth ? depth : depth + 8);
        LoadImages = FALSE;
        BoundedCopy(DefaultPubScreenID, "Before", sizeof DefaultPubScreenID);
        ScreenJump();
        EXPECT_STREQ(DefaultPubScreenID, name);
        EXPECT_EQ(LoadImages != FALSE, !sameDepth);
        OpenBlockEntry entry;
        ASSERT_TRUE(TakeOpenBlockRequest(&entry));
        EXPECT_EQ(entry, OpenBlockEntry::ScreenAndMenus);
    }
    JumpToScreen = nullptr;
    DefaultPubScreenID[0] = '\0';
    intuition::UnlockPubScreen(nullptr, screen);
}

// A drawer shown in the content pane, with the lists a tab has, whose
// changes are signalled on signal 20.
class ShownDrawerTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        lists_.SetUp();
        signal_ = Vek_NotifySignal;
        Vek_NotifySignal = 20;
    }
    void TearDown() override {
        Vek_NotifySignal = signal_;
        lists_.TearDown();
        MainLoopTest::TearDown();
    }
private:
    ContentLists lists_;
    LONG signal_ = -1;
};

// A change someone else made to the shown drawer is read into this tab; other
// tabs on the drawer are marked to read it when they are switched to.
TEST_F(ShownDrawerTest, AChangeFromOutsideMarksTheOtherTabsOnTheDrawer) {
    HomeDrawer("Alpha");
    BoundedCopy(CurrentPath, "Home:Alpha", sizeof CurrentPath);
    for (UWORD own : {0, 1}) {
        SCOPED_TRACE(own);
        doubles::Reset();
        Changes = own;
        ServeSignalSources(1u << 20);
        // A loaded machine may read even a small drawer in turns: they run to the end first.
        if (DrawerBuildRunning()) {
            FinishDrawerBuild();
            ShowAdoptedDrawer();
        }
        if (own) {
            EXPECT_EQ(doubles::CallCount("SetRescanAllTabsByPath"), 0) << "the program's own change marked them already";
        } else {
            EXPECT_EQ(doubles::LastArguments()["SetRescanAllTabsByPath"].rfind("Home:Alpha", 0), 0u);
        }
    }
}

// A large drawer changed from outside is read in turns, as its opening is:
// the window goes on answering between them.
TEST_F(ShownDrawerTest, ALargeDrawerChangedFromOutsideIsReadInTurns) {
    const std::filesystem::path big = HomeDrawer("Big");
    for (int i = 0; i < 6000; ++i) std::fclose(std::fopen((big / ("f" + std::to_string(i))).c_str(), "w"));
    BoundedCopy(CurrentPath, "Home:Big", sizeof CurrentPath);
    Changes = FALSE;
    doubles::Reset();
    ServeSignalSources(1u << 20);
    EXPECT_TRUE(DrawerBuildRunning()) << "read at once";
    EXPECT_EQ(doubles::CallCount("SetRescanAllTabsByPath"), 0) << "told before the rows show";
    EXPECT_EQ(Vek_GenericListCount(ContentList), 0) << "the rows of before show until the new ones do";
}

TEST_F(MainLoopTest, CommandsAfterAReopeningWaitForTheRebuiltWindow) {
    WindowClosed = TRUE;
    DeferARexxCommand(DEFERRED_ACTIVATE);
    DeferARexxCommand(DEFERRED_CHANGEPATH);
    ServeSignalSources(0);
    OpenBlockEntry entry;
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ScreenAndMenus);
    EXPECT_TRUE(HandlerCalls().empty());
    EXPECT_TRUE(DeferredARexxCommandsWaiting());

    WindowClosed = FALSE;  // the open block has run
    ServeSignalSources(0);
    EXPECT_EQ(HandlerCalls(), std::vector<std::string>{"GoToCurrentPath"});
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));
}

// An iconified copy comes back at the window entry with the window object it
// kept; one the desktop hid while its window was put away in resident mode
// (or never opened) has none and is built anew.
TEST_F(MainLoopTest, AnIconifiedCopyComesBackAtTheEntryItsWindowObjectAllows) {
    intuition::Object windowObject{};
    struct Case {
        LONG command;
        intuition::Object* kept;
        OpenBlockEntry entry;
    };
    for (const Case& c : {Case{DEFERRED_ACTIVATE, &windowObject, OpenBlockEntry::Window},
                          Case{DEFERRED_UNICONIFY, &windowObject, OpenBlockEntry::Window},
                          Case{DEFERRED_ACTIVATE, nullptr, OpenBlockEntry::ScreenAndMenus},
                          Case{DEFERRED_UNICONIFY, nullptr, OpenBlockEntry::ScreenAndMenus}}) {
        SCOPED_TRACE(testing::Message() << c.command << (c.kept ? " kept" : " none"));
        Objects[OID_WINDOW] = c.kept;
        WindowClosed = TRUE;
        Iconified = TRUE;
        LoadImages = SecondRun = FALSE;
        DeferARexxCommand(c.command);
        ServeSignalSources(0);
        OpenBlockEntry entry;
        ASSERT_TRUE(TakeOpenBlockRequest(&entry));
        EXPECT_EQ(entry, c.entry);
        if (!c.kept) {
            EXPECT_FALSE(Iconified);
            EXPECT_TRUE(LoadImages && SecondRun) << "images and the first tab chosen again";
        }
        Iconified = FALSE;
    }
    Objects[OID_WINDOW] = nullptr;
}

TEST_F(MainLoopTest, OfTwoRebuildRequestsTheEarlierEntryWins) {
    RequestOpenBlock(OpenBlockEntry::Window);
    RequestOpenBlock(OpenBlockEntry::ColumnSets);
    RequestOpenBlock(OpenBlockEntry::TabsAndImages);
    OpenBlockEntry entry;
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ColumnSets);
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));
}

class ScreenMessagesTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        ScrNotPort = exec::CreateMsgPort();
        replies_ = exec::CreateMsgPort();
        ASSERT_NE(ScrNotPort, nullptr);
    }
    void TearDown() override {
        exec::DeleteMsgPort(ScrNotPort);
        exec::DeleteMsgPort(replies_);
        ScrNotPort = nullptr;
        MainLoopTest::TearDown();
    }
    // Sends one message and serves the port; TRUE when it came back answered.
    bool Tell(ULONG type, intuition::Screen* screen) {
        intuition::ScreenNotifyMessage msg;
        msg.snm_Message.mn_ReplyPort = replies_;
        msg.snm_Type = type;
        msg.snm_Object = screen;
        exec::PutMsg(ScrNotPort, &msg.snm_Message);
        ServeSignalSources(1u << ScrNotPort->mp_SigBit);
        return exec::GetMsg(replies_) == &msg.snm_Message;
    }
    exec::MsgPort* replies_ = nullptr;
};

// The watch over the screens ends at the first try once nothing it sent is
// outstanding; with none left, ending it again is done at once.
TEST_F(ScreenMessagesTest, TheScreenWatchEndsAtOnce) {
    ScrNot = intuition::StartScreenNotifyTags(intuition::SNA_MsgPort, ScrNotPort, intuition::SNA_Notify,
                                              intuition::SNOTIFY_BEFORE_CLOSEWB, utility::TAG_END);
    ASSERT_NE(ScrNot, nullptr);
    EXPECT_TRUE(EndScreenNotification());
    EXPECT_EQ(ScrNot, nullptr);
    EXPECT_TRUE(EndScreenNotification());
}

TEST_F(ScreenMessagesTest, WorkbenchClosingClosesWithTabsKeptAndItsReturnRebuildsAtColumnSets) {
    LoadImages = FALSE;
    ASSERT_TRUE(Tell(intuition::SNOTIFY_BEFORE_CLOSEWB, nullptr));
    const std::vector<std::string>& seq = doubles::Sequence();
    auto at = [&](const char* name) { return std::find(seq.begin(), seq.end(), name) - seq.begin(); };
    EXPECT_LT(at("GetOpenTabs"), at("FreeAllTabs"));
    EXPECT_LT(at("FreeAllTabs"), at("DisposeBitMapImages"));
    EXPECT_LT(at("DisposeBitMapImages"), static_cast<long>(seq.size()));
    EXPECT_TRUE(ScrNotChange);
    WindowClosed = TRUE;  // closed by the window's own close, not stood in here
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry)) << "nothing to open on until Workbench is back";

    ASSERT_TRUE(Tell(intuition::SNOTIFY_AFTER_OPENWB, nullptr));
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ColumnSets);
    EXPECT_TRUE(LoadImages);
    EXPECT_TRUE(SecondRun);
}

TEST_F(ScreenMessagesTest, OnlyTheWindowsOwnScreenClosingMovesIt) {
    intuition::Screen own{}, other{};
    ActiveScreen = &own;
    std::snprintf(DefaultPubScreenID, sizeof DefaultPubScreenID, "%s", "Paint");
    ASSERT_TRUE(Tell(intuition::SNOTIFY_BEFORE_CLOSESCREEN, &other));
    EXPECT_EQ(doubles::CallCount("GetOpenTabs"), 0);
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));

    ASSERT_TRUE(Tell(intuition::SNOTIFY_BEFORE_CLOSESCREEN, &own));
    EXPECT_EQ(doubles::CallCount("GetOpenTabs"), 1);
    EXPECT_STREQ(DefaultPubScreenID, "") << "on to the default public screen";
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ColumnSets);
    ActiveScreen = nullptr;
}

TEST_F(ScreenMessagesTest, WorkbenchOpeningWithTheWindowOpenChangesNothing) {
    ASSERT_TRUE(Tell(intuition::SNOTIFY_AFTER_OPENWB, nullptr));
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(doubles::CallCount("GetOpenTabs"), 0);
}

// The preferences the Preferences window kept are saved once the window is
// rebuilt, at the loop's entry after it, and only then.
TEST_F(MainLoopTest, PreferencesKeptByThePreferencesWindowAreSavedAfterTheRebuild) {
    const std::filesystem::path dictionary = std::filesystem::path(paths_.envarc) / "Orvane" / "Orvane.xml";
    std::filesystem::create_directories(dictionary.parent_path());
    // The dictionary is the application's.
    BoundedCopy(ProgramPrefsFile, "ENVARC:Orvane/Orvane.xml", sizeof ProgramPrefsFile);
    appID = application::RegisterApplication(
        "Orvane", {{application::REGAPP_PrefsFileName, reinterpret_cast<IPTR>(ProgramPrefsFile)}});
    ASSERT_NE(appID, 0u);
    WindowClosed = TRUE;  // the loop ends at once
    for (BOOL fromPreferences : {FALSE, TRUE}) {
        SCOPED_TRACE(fromPreferences);
        AtPreferences = fromPreferences;
        SaveAfterRebuild = TRUE;
        done = TRUE;
        MainLoop();
        EXPECT_EQ(std::filesystem::exists(dictionary), bool(fromPreferences));
        EXPECT_EQ(SaveAfterRebuild, !fromPreferences);
        EXPECT_FALSE(AtPreferences);
    }
    SaveAfterRebuild = FALSE;
    application::UnregisterApplication(appID);
    appID = 0;
    ProgramPrefsFile[0] = '\0';
}

TEST_F(MainLoopTest, TheQuitQuestionIsAskedOnlyOverAnOpenWindowWithVerifyQuit) {
    struct Case {
        bool windowOpen, verify;
        LONG answer;  // -1: no question expected
        bool quits;
        bool iconifies = false;
    };
    const Case cases[] = {
        {true, true, 1, true},    // _Quit
        {true, true, 2, false, true},  // _Iconify
        {true, true, 0, false},   // _Cancel
        {true, false, -1, true},
        {false, true, -1, true},  // resident mode, window closed: at once
    };
    // Iconified to no presence: none of them is what is tested here.
    Prefs->IconifyAppIcon = Prefs->IconifyAppMenu = Prefs->IconifyAppDocky = FALSE;
    for (const Case& c : cases) {
        doubles::Reset();
        ResetRequests();
        WindowClosed = c.windowOpen ? FALSE : TRUE;
        Prefs->VerifyQuit = c.verify;
        done = TRUE;
        if (c.answer >= 0) intuition::QueueScriptedNumber(c.answer);
        EXPECT_EQ(QuitConfirmed() != FALSE, c.quits) << c.answer;
        EXPECT_EQ(done != FALSE, c.quits) << c.answer;
        EXPECT_EQ(Iconified != FALSE, c.iconifies) << c.answer;
        Iconified = FALSE;
        const std::vector<std::string> bodies = RequesterBodies();
        if (c.answer < 0) {
            EXPECT_TRUE(bodies.empty());
        } else {
            ASSERT_EQ(bodies, std::vector<std::string>{"Are you sure you want to quit?"});
            EXPECT_EQ(intuition::RecordedRequests()[0].buttons,
                      (std::vector<std::string>{"Quit", "Iconify", "Cancel"}));
        }
    }
}

TEST_F(MainLoopTest, ATypeAheadSequenceEndsAfterTenTicksWithoutAKey) {
    JumpToCount = 0;
    SameJumpTo = TRUE;
    for (int tick = 0; tick < 9; ++tick) WindowTick();
    EXPECT_EQ(JumpToCount, 9);
    EXPECT_TRUE(SameJumpTo);
    WindowTick();
    EXPECT_EQ(JumpToCount, 0);
    EXPECT_FALSE(SameJumpTo);
}

// A sound that ends starts again when looped, else is let go; the timer
// moves on what plays.
TEST_F(MainLoopTest, ASoundsEndAndTheTimerDriveThePreview) {
    const LONG keptSignal = PreviewSoundSignal;
    PreviewSoundSignal = 21;
    SoundLoop = FALSE;
    ServeSignalSources(1u << 21);
    EXPECT_EQ(doubles::CallCount("PreviewSoundFree"), 1);
    doubles::Reset();
    SoundLoop = TRUE;
    SoundElapsedSeconds = 7;
    SoundPercent = 50;
    ServeSignalSources(1u << 21);
    EXPECT_EQ(doubles::CallCount("PreviewSoundFree"), 0);
    EXPECT_EQ(doubles::CallCount("PreviewSoundShowTime"), 1);
    EXPECT_EQ(SoundElapsedSeconds, 0);
    EXPECT_EQ(SoundPercent, 0);
    SoundLoop = FALSE;
    PreviewSoundSignal = keptSignal;

    ASSERT_TRUE(Vek_CreateTimeRequest());
    const struct {
        BOOL anim, sound;
    } cases[] = {{TRUE, FALSE}, {FALSE, TRUE}, {FALSE, FALSE}};
    for (const auto& c : cases) {
        doubles::Reset();
        AnimPlaying = c.anim;
        SoundPlaying = c.sound;
        ServeSignalSources(1u << Vek_TimerMP->mp_SigBit);
        EXPECT_EQ(doubles::CallCount("PreviewAnimRender"), c.anim ? 1 : 0);
        EXPECT_EQ(doubles::CallCount("PreviewSoundTime"), c.sound ? 1 : 0);
    }
    AnimPlaying = SoundPlaying = FALSE;
    Vek_AbortTimeRequest();
    Vek_DeleteTimeRequest();
}


// The desktop's application messages: each acts only where it can, with a
// window to act in or an iconified copy to bring back, and is answered.
class ApplicationMessagesTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        ASSERT_TRUE(RegisterApp());
        CancelPrefs = FALSE;
        done2 = FALSE;
    }
    void TearDown() override {
        ShutDownAppMenuItem();
        UnregisterApp();
        Objects[OID_WINDOW] = nullptr;
        Iconified = FALSE;
        MainLoopTest::TearDown();
    }
    static void Deliver(ULONG type, const char* text = nullptr) {
        ASSERT_TRUE(application::SendApplicationMsg(appID, type, text));
        ServeSignalSources(1UL << AppLibPort->mp_SigBit);
        EXPECT_EQ(exec::GetMsg(AppLibPort), nullptr) << "each message is taken";
    }
    static std::vector<std::string> Acts() {
        std::vector<std::string> acts;
        for (const std::string& name : doubles::Sequence()) {
            for (const char* act : {"OpenNewTab", "GoToCurrentPath", "Preferences", "PrePreferencesReloadPrefs"})
                if (name == act) acts.push_back(name);
        }
        return acts;
    }
};

TEST_F(ApplicationMessagesTest, WithTheWindowOpenDocumentsAndPreferencesAct) {
    Deliver(application::APPLIBMT_NewBlankDoc);
    EXPECT_EQ(doubles::LastArguments()["OpenNewTab"], "0");
    Deliver(application::APPLIBMT_OpenDoc, "Work:Projects");
    EXPECT_STREQ(CurrentPath, "Work:Projects");
    CancelPrefs = TRUE;
    Deliver(application::APPLIBMT_OpenPrefs);
    intuition::QueueScriptedNumber(0);  // the private system has no dictionary to reload: said so
    CancelPrefs = TRUE;
    Deliver(application::APPLIBMT_ReloadPrefs);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"OpenNewTab", "GoToCurrentPath", "Preferences",
                                                "PrePreferencesReloadPrefs"}));
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));
    Deliver(application::APPLIBMT_Unhide);  // not iconified
    EXPECT_EQ(doubles::CallCount("Uniconify"), 0);
    EXPECT_FALSE(done);
    Deliver(application::APPLIBMT_Quit);
    EXPECT_TRUE(done);
}

TEST_F(ApplicationMessagesTest, WithTheWindowClosedOnlyShowingItActs) {
    WindowClosed = TRUE;
    BoundedCopy(CurrentPath, "Home:", sizeof CurrentPath);
    for (ULONG type : {application::APPLIBMT_NewBlankDoc, application::APPLIBMT_OpenDoc, application::APPLIBMT_OpenPrefs,
                       application::APPLIBMT_ReloadPrefs, application::APPLIBMT_Unhide})
        Deliver(type, type == application::APPLIBMT_OpenDoc ? "Work:Projects" : nullptr);
    EXPECT_TRUE(Acts().empty());
    EXPECT_STREQ(CurrentPath, "Home:");
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));

    // To the front reopens the window only for a copy that stays resident.
    Prefs->UseCommodity = FALSE;
    Deliver(application::APPLIBMT_ToFront);
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));
    Prefs->UseCommodity = TRUE;
    LoadImages = SecondRun = FALSE;
    Deliver(application::APPLIBMT_ToFront);
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ColumnSets);
    EXPECT_TRUE(LoadImages && SecondRun);

    // An iconified copy comes back with the window object it kept.
    intuition::Object windowObject{};
    Objects[OID_WINDOW] = &windowObject;
    Iconified = TRUE;
    Deliver(application::APPLIBMT_Unhide);
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::Window);

    Deliver(application::APPLIBMT_ForceQuit);
    EXPECT_TRUE(done);
}


// The Tools-menu item picked: a new tab in the open window; a window put
// away comes back with the pick kept for it; an iconified copy comes back.
TEST_F(ApplicationMessagesTest, TheToolsMenuItemShowsTheCopy) {
    ASSERT_TRUE(SetUpAppMenuItem());
    const auto pick = [] {
        ASSERT_TRUE(workbench::PickAppMenuItem(AppMenuItem));
        ServeSignalSources(AppMenuSignal);
    };
    pick();
    EXPECT_EQ(doubles::LastArguments()["OpenNewTab"], "0");
    EXPECT_EQ(AppMenuMsg, nullptr);
    OpenBlockEntry entry;
    EXPECT_FALSE(TakeOpenBlockRequest(&entry));

    doubles::Reset();
    WindowClosed = TRUE;
    pick();
    ASSERT_TRUE(TakeOpenBlockRequest(&entry));
    EXPECT_EQ(entry, OpenBlockEntry::ColumnSets);
    EXPECT_TRUE(OpenAppMenuTabs);
    EXPECT_NE(AppMenuMsg, nullptr);
    OpenAppMenuMessageTabs();
    EXPECT_FALSE(OpenAppMenuTabs);
    EXPECT_EQ(AppMenuMsg, nullptr);
    EXPECT_EQ(doubles::CallCount("OpenNewTab"), 0);

    // Iconified: back, and the item stays only for a resident copy.
    intuition::Object windowObject{};
    Objects[OID_WINDOW] = &windowObject;
    for (BOOL resident : {TRUE, FALSE}) {
        Prefs->UseCommodity = resident;
        Iconified = TRUE;
        pick();
        ASSERT_TRUE(TakeOpenBlockRequest(&entry)) << resident;
        EXPECT_EQ(entry, OpenBlockEntry::Window);
        EXPECT_EQ(AppMenuItem != nullptr, bool(resident));
    }
}

}  // namespace
}  // namespace app_test
