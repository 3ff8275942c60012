// What the copy does with the Preferences window's result: OK registers it
// again and has the settings saved and told to the other copies; resident
// mode switched on beside another copy saves, closes the others and leaves
// this copy to restart instead; Cancel reads the file again and saves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/main_loop.h"
#include "doubles/doubles.h"
#include "listing/lists_setup.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_window_services.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"
#include "window/window_services.h"

namespace {

using namespace intuition;

class ResultApplied : public PrefsWindowTest {
protected:
    // The device lists OK makes again (from the memory pool, which the
    // fixture lets go).
    void SetUp() override {
        PrefsWindowTest::SetUp();
        MasterDevicesList = Vek_CreateGenericList();
        NavDevicesList = Vek_CreateGenericList();
    }
    void TearDown() override {
        MasterDevicesList = NavDevicesList = nullptr;
        CxPort = nullptr;
        done2 = FALSE;
        SaveAfterRebuild = FALSE;
        PrefsWindowTest::TearDown();
    }
    // The text without its layout.
    static std::string Squeezed(std::string text) {
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        return text;
    }
    // The calls after the window closed that register the copy or close others.
    static std::vector<std::string> FollowUp() {
        std::vector<std::string> calls;
        for (const std::string& c : doubles::Sequence())
            if (c == "UnregisterApp" || c == "RegisterApp" || c == "CloseAllButThisPort") calls.push_back(c);
        return calls;
    }
};

TEST_F(ResultApplied, OkRegistersTheCopyAgainAndHasTheSettingsSaved) {
    Prefs->UseCommodity = FALSE;
    RunPreferences(PAGE_OPERATION, {[] { Click(PGID_OK); }});
    EXPECT_EQ(FollowUp(), (std::vector<std::string>{"UnregisterApp", "RegisterApp"}));
    EXPECT_TRUE(SaveAfterRebuild);
    EXPECT_FALSE(CancelPrefs);
    EXPECT_FALSE(done2);
}

TEST_F(ResultApplied, ResidentModeBesideAnotherCopySavesClosesItAndRestarts) {
    Prefs->UseCommodity = FALSE;
    doubles::LastArguments()["HowManyPortsOpen"] = "2";
    RunPreferences(PAGE_OPERATION, {[] { Set(PGID_USE_COMMODITY, GA_Selected, TRUE); }, [] { Click(PGID_OK); }});
    EXPECT_EQ(FollowUp(), (std::vector<std::string>{"UnregisterApp", "RegisterApp", "CloseAllButThisPort"}));
    EXPECT_NE(Squeezed(ReadHostFile("Orvane.xml")).find("<key>UseCommodity</key><bool>true</bool>"), std::string::npos);
    EXPECT_TRUE(done2);
    // The restarted copy reads what was saved; this one saves nothing more.
    EXPECT_FALSE(SaveAfterRebuild);
}

TEST_F(ResultApplied, CancelReadsTheFileAgainAndSavesNothing) {
    const BOOL stored = Prefs->VerifyQuit;
    Prefs->VerifyQuit = stored ? FALSE : TRUE;
    RunPreferences(PAGE_OPERATION, {[] { Click(PGID_CANCEL); }});
    EXPECT_EQ(Prefs->VerifyQuit, stored);
    EXPECT_TRUE(FollowUp().empty());
    EXPECT_FALSE(SaveAfterRebuild);
    EXPECT_FALSE(CancelPrefs);
}

// While the window is open the copy's windows are locked, its preview
// paused and the list items taken off its menus; after, the windows are
// unlocked again.
TEST_F(ResultApplied, TheCopyIsHeldWhileTheWindowIsOpen) {
    std::vector<std::string> during;
    BOOL atPreferences = FALSE;
    RunPreferences(PAGE_OPERATION, {[&] {
                                        during = doubles::Sequence();
                                        atPreferences = AtPreferences;
                                    },
                                    [] { Click(PGID_CANCEL); }});
    EXPECT_TRUE(atPreferences);
    for (const char* call : {"LockAllWindows", "SetPreviewPanePause", "RemovePasteToItemsBookmarks",
                             "RemoveBookmarksItems", "RemoveFavoritesItems", "RemovePasteToItemsFavorites",
                             "RemoveFTPSitesItems", "RemoveUserButtonsItems", "RemoveARexxItems"})
        EXPECT_EQ(std::count(during.begin(), during.end(), call), 1) << call;
    EXPECT_EQ(std::count(during.begin(), during.end(), "UnlockAllWindows"), 0);
    EXPECT_EQ(doubles::CallCount("UnlockAllWindows"), 1);
}

// Resident mode as OK leaves it: switched off, on, failing to start, or
// kept on with a new or the same hot key.
TEST_F(ResultApplied, ResidentModeFollowsTheTickAndTheHotKey) {
    static exec::MsgPort running{};
    const struct {
        const char* what;
        bool before, ticked, failsToStart;
        const char* hotKey;  // typed, or nullptr
        int shutDowns, startUps;
        bool after, told;
    } cases[] = {
        {"switched off", true, false, false, nullptr, 1, 0, false, false},
        {"kept on", true, true, false, nullptr, 0, 0, true, false},
        {"kept on with a new hot key", true, true, false, "ctrl alt q", 1, 1, true, false},
        {"switched on alone", false, true, false, nullptr, 0, 1, true, false},
        {"switched on but failing", false, true, true, nullptr, 0, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs->UseCommodity = c.before ? TRUE : FALSE;
        CxPort = c.before ? &running : nullptr;
        doubles::Reset();
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        if (c.failsToStart) {
            doubles::Failing().insert("SetUpCommodity");
            intuition::QueueScriptedNumber(0);
        }
        const char* hotKey = c.hotKey;
        const bool ticked = c.ticked;
        RunPreferences(PAGE_OPERATION, {[=] {
                                            Set(PGID_USE_COMMODITY, GA_Selected, ticked);
                                            if (hotKey) Set(PGID_HOTKEY, gadgets::STRINGA_TextVal,
                                                            reinterpret_cast<IPTR>(hotKey));
                                        },
                                        [] { Click(PGID_OK); }});
        EXPECT_EQ(doubles::CallCount("ShutDownCommodity"), c.shutDowns);
        EXPECT_EQ(doubles::CallCount("SetUpCommodity"), c.startUps);
        EXPECT_EQ(Prefs->UseCommodity != 0, c.after);
        EXPECT_EQ(doubles::CallCount("CloseAllButThisPort"), 0);
        EXPECT_FALSE(done2);
        EXPECT_TRUE(SaveAfterRebuild);
        const std::vector<std::string> bodies = RequesterBodies();
        const bool told = std::any_of(bodies.begin(), bodies.end(), [](const std::string& b) {
            return b.find(Vek_LocaleString(7)) != std::string::npos;
        });
        EXPECT_EQ(told, c.told);
        doubles::Failing().clear();
    }
}

// With the box saved, the main window's box as it stands is what the Window
// page shows and OK keeps; without, the stored box stays.
TEST_F(ResultApplied, TheMainWindowsBoxIsTakenOnlyWhenSaved) {
    Object* main = NewObject(WindowClass(), nullptr, WA_Title, "Main", WA_Left, 40, WA_Top, 30, WA_Width, 420,
                             WA_Height, 310, utility::TAG_END);
    ASSERT_NE(main, nullptr);
    const auto* window = reinterpret_cast<const Window*>(DoMethod(main, WM_OPEN));
    ASSERT_NE(window, nullptr);
    MainWindow = main;
    for (const BOOL saved : {TRUE, FALSE}) {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        Prefs->AutosaveWindowPosition = saved;
        Prefs->OpenOnOwnScreen = FALSE;
        Prefs->WindowX = Prefs->WindowY = 1;
        Prefs->WindowWidth = Prefs->WindowHeight = 2;
        WORD shown = -1;
        RunPreferences(PAGE_WINDOW, {[&] { shown = static_cast<WORD>(Get(PGID_WINDOW_WIDTH, gadgets::INTEGER_Number)); },
                                     [] { Click(PGID_OK); }});
        const std::vector<LONG> expected = saved ? std::vector<LONG>{window->LeftEdge, window->TopEdge, window->Width,
                                                                     window->Height}
                                                 : std::vector<LONG>{1, 1, 2, 2};
        EXPECT_EQ((std::vector<LONG>{Prefs->WindowX, Prefs->WindowY, Prefs->WindowWidth, Prefs->WindowHeight}),
                  expected);
        EXPECT_EQ(shown, expected[2]);
    }
    MainWindow = nullptr;
    DoMethod(main, WM_CLOSE);
    DisposeObject(main);
}

}  // namespace
