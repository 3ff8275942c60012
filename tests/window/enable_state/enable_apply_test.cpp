// Computed states reach the main menu strip only for the window build they
// were computed for.
#include <gtest/gtest.h>

#include <cstring>

#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/boopsi.h"
#include "prefs/prefs_record.h"
#include "window/common/window_test_env.h"
#include "window/enable_state.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

class EnableApply : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        record_ = PrefsRecord{};
        record_.MenuImageSize = 1;
        Prefs = &record_;
        ASSERT_TRUE(CreateMainMenuStrip());
    }
    void TearDown() override {
        FreeMainMenuStrip();
        Prefs = nullptr;
        LBLocation = LBL_NONE;
        NumSelected = 0;
        DevicesNode = nullptr;
        WindowTest::TearDown();
    }
    static bool IsDisabled(ULONG id) {
        auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
        IPTR v = 0;
        if (item) intuition::GetAttr(gadgets::MA_Disabled, item, &v);
        return v != 0;
    }
    static EnableInputs Drawer(LONG selected) {
        EnableInputs in;
        in.listKind = LBL_CONTENT;
        in.numSelected = selected;
        in.entryCount = 3;
        return in;
    }
    PrefsRecord record_{};
};

TEST_F(EnableApply, StatesLandOnTheStripOfTheirBuild) {
    ApplyMenuEnableState(MenuEnableState(Drawer(0)), WindowBuildGeneration());
    EXPECT_TRUE(IsDisabled(28));   // Copy
    EXPECT_FALSE(IsDisabled(46));  // New drawer
    ApplyMenuEnableState(MenuEnableState(Drawer(2)), WindowBuildGeneration());
    EXPECT_FALSE(IsDisabled(28));
    EXPECT_FALSE(IsDisabled(46));
    EXPECT_FALSE(IsDisabled(61));
}

TEST_F(EnableApply, AStateComputedBeforeARebuildIsDropped) {
    const ULONG before = WindowBuildGeneration();
    const EnableList stale = MenuEnableState(Drawer(2));
    FreeMainMenuStrip();  // the strip going is the rebuild: nothing else tells it
    ASSERT_TRUE(CreateMainMenuStrip());
    ApplyMenuEnableState(MenuEnableState(Drawer(0)), WindowBuildGeneration());
    ApplyMenuEnableState(stale, before);
    EXPECT_TRUE(IsDisabled(28));  // still the state of the new build
    EXPECT_NE(before, WindowBuildGeneration());
}

TEST_F(EnableApply, SetMenuStateReadsTheCurrentLocation) {
    LBLocation = LBL_CONTENT;
    NumSelected = 0;
    SetMenuState();
    EXPECT_TRUE(IsDisabled(28));
    NumSelected = 1;
    SetMenuState();
    EXPECT_FALSE(IsDisabled(28));
    LBLocation = LBL_NONE;  // nothing shown: the states stay
    NumSelected = 0;
    SetMenuState();
    EXPECT_FALSE(IsDisabled(28));
}

// Relabel (128) and Format (129) follow the medium of the device the list
// stands on: an empty drive offers neither.
TEST_F(EnableApply, SetMenuStateReadsTheCurrentDevicesMedium) {
    struct Case {
        const char* device;
        UWORD hasMedia;
        bool relabel, format;
    } const cases[] = {
        {"DF0:", 0, false, false},
        {"DH0:", 1, true, true},
        {"RAM:", 1, true, false},
    };
    LBLocation = LBL_COMPUTER;
    NumSelected = 1;
    static struct DevicesNode device{};  // the global outlives the test's frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        device = {};
        device.dn_HasMedia = c.hasMedia;
        std::strcpy(device.dn_Device, c.device);
        DevicesNode = &device;
        SetMenuState();
        EXPECT_EQ(!IsDisabled(128), c.relabel);
        EXPECT_EQ(!IsDisabled(129), c.format);
    }
}

}  // namespace
