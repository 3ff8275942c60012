// What the copy does with the Preferences window's result: OK registers it
// again and has the settings saved and told to the other copies; resident
// mode switched on beside another copy saves, closes the others and leaves
// this copy to restart instead; Cancel reads the file again and saves nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/main_loop.h"
#include "doubles/doubles.h"
#include "listing/lists_setup.h"
#include "platform/gadgets/checkbox.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_window_services.h"
#include "prefswindow/prefs_window_state.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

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

}  // namespace
