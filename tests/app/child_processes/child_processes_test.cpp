// The menu-state and toolbar-state children: the handshake and the quit,
// requests answered before their work, and states that reach only the
// window build they were computed for, however the rebuilds fall.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "app/app_services.h"
#include "app/child_processes.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/row_state.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/mainthread.h"
#include "prefs/prefs_record.h"
#include "window/common/window_test_env.h"
#include "window/enable_state.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

using Ids = std::set<ULONG>;
constexpr ULONG kCopy = 28;  // disabled with nothing selected in a drawer

class ChildProcesses : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        record_ = PrefsRecord{};
        Prefs = &record_;
        LBLocation = LBL_CONTENT;
        NumSelected = 0;
        ASSERT_TRUE(CreateMainMenuStrip());
        ASSERT_TRUE(SetUpProcesses());
    }
    void TearDown() override {
        ShutDownProcesses();
        intuition::ProcessMainThreadQueue();
        FreeMainMenuStrip();
        LBLocation = LBL_NONE;
        NumSelected = 0;
        Prefs = nullptr;
        WindowTest::TearDown();
    }
    static Ids DisabledItems() {
        Ids ids;
        for (ULONG id = 2; id <= 160; ++id) {
            auto* item = reinterpret_cast<intuition::Object*>(
                intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
            IPTR v = 0;
            if (item) intuition::GetAttr(gadgets::MA_Disabled, item, &v);
            if (v) ids.insert(id);
        }
        return ids;
    }
    static bool Disabled(ULONG id) { return DisabledItems().count(id) != 0; }
    // The states arrive on the main thread some time after the request.
    static bool WaitFor(bool (*done)()) {
        for (int i = 0; i < 2000; ++i) {
            intuition::ProcessMainThreadQueue();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    PrefsRecord record_{};
};

TEST_F(ChildProcesses, SetUpMakesThePortsAndShutDownClearsThem) {
    EXPECT_NE(ReplyPort, nullptr);
    EXPECT_NE(SMSPort, nullptr);
    EXPECT_NE(STSPort, nullptr);
    EXPECT_NE(GVPort, nullptr);
    ShutDownProcesses();
    EXPECT_EQ(ReplyPort, nullptr);
    EXPECT_EQ(SMSPort, nullptr);
    EXPECT_EQ(GVPort, nullptr);
    // Without the children a request is not sent, and nothing is computed.
    EXPECT_FALSE(RequestMenuState(TakeEnableRequest()));
    ShutDownProcesses();  // a second time does nothing
    ASSERT_TRUE(SetUpProcesses());
}

TEST_F(ChildProcesses, RequestsAreComputedBesideTheMainLoopInTurn) {
    SetMenuState();
    ASSERT_TRUE(WaitFor([] { return Disabled(kCopy); }));
    NumSelected = 2;
    SetMenuState();
    NumSelected = 0;
    SetMenuState();  // taken while the child may still compute the first
    NumSelected = 1;
    SetMenuState();
    ASSERT_TRUE(WaitFor([] { return !Disabled(kCopy); }));
}

// A child that is not asked to work still answers, and an unknown command
// is answered without work.
TEST_F(ChildProcesses, EveryCommandIsAnswered) {
    ASSERT_TRUE(SendHelperCommand(ReplyPort, GVPort, 7, nullptr));
    exec::WaitPort(ReplyPort);
    EXPECT_EQ(GetHelperResponse(ReplyPort), 0);
    EXPECT_EQ(GetHelperResponse(ReplyPort), -1);  // nothing more waits
}

// A thousand selection changes, the strip rebuilt every fifty, and a last
// rebuild while computations are still on their way: the new strip keeps the
// states it was built with, since nothing asked for it yet.
TEST_F(ChildProcesses, AStripRebuiltWhileChildrenComputeGetsNoStaleState) {
    std::mt19937 random(18);
    for (int change = 1; change <= 1000; ++change) {
        NumSelected = LONG(random() % 3);
        ClipExists = random() % 2;
        SetMenuState();
        SetToolbarState();
        if (change % 50 == 0) {
            FreeMainMenuStrip();
            ASSERT_TRUE(CreateMainMenuStrip());
        }
        if (change % 7 == 0) intuition::ProcessMainThreadQueue();
    }
    FreeMainMenuStrip();
    ASSERT_TRUE(CreateMainMenuStrip());
    const Ids built = DisabledItems();
    ShutDownProcesses();  // the children have finished every computation
    intuition::ProcessMainThreadQueue();
    EXPECT_EQ(DisabledItems(), built);
    ClipExists = FALSE;
}

}  // namespace
