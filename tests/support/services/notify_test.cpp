/*
 * Checks that a watched drawer signals the main process when a file is written into it, and that
 * stopping, moving or failing the watch ends those signals. The fixture sets up the one shared
 * request and signal. ChangeSignals writes on the host side and waits for that signal, so a test
 * first sets the watch and then probes drawers with it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "support/notify.h"
#include "support/system_tree_fixture.h"
#include "wait_signal.h"

namespace {

class DrawerNotify : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        MakeHostDir("data/one");
        MakeHostDir("data/two");
        ASSERT_TRUE(Vek_SetUpNotify());
        ASSERT_GE(Vek_NotifySignal, 0);
    }
    void TearDown() override {
        Vek_ShutDownNotify();
        SystemTree::TearDown();
    }
    ULONG Mask() const { return 1u << Vek_NotifySignal; }
    // Whether a change in the host drawer signals the main process.
    bool ChangeSignals(const std::string& drawer) {
        // Gives a signal still on its way from an earlier change time to arrive, so that the clear
        // below removes it. The clear must come before the write, or it could wipe out the very
        // signal awaited.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        exec::SetSignal(0, Mask());
        WriteHost(drawer + "/f" + std::to_string(++serial_), "x");
        return SignalWithin(Mask(), 1000);
    }
    int serial_ = 0;
};

}  // namespace

TEST_F(DrawerNotify, WatchesTheShownDrawer) {
    ASSERT_TRUE(Vek_ChangeNotify("DH1:one"));
    EXPECT_TRUE(Vek_NotifyStarted);
    EXPECT_EQ(Vek_NReq->nr_Flags, 0x1002u);
    EXPECT_TRUE(ChangeSignals("data/one"));

    EXPECT_FALSE(Vek_StartNotify()) << "already active";
    EXPECT_TRUE(Vek_NotifyStarted);
    EXPECT_TRUE(ChangeSignals("data/one")) << "the failed second start changed nothing";

    Vek_StopNotify();
    EXPECT_FALSE(Vek_NotifyStarted);
    EXPECT_FALSE(ChangeSignals("data/one"));
    Vek_StopNotify();  // twice is harmless

    EXPECT_TRUE(Vek_StartNotify()) << "restarts on the same drawer";
    EXPECT_TRUE(ChangeSignals("data/one"));
}

TEST_F(DrawerNotify, ChangeMovesAnActiveRequest) {
    char path[32];
    std::strcpy(path, "DH1:one");
    ASSERT_TRUE(Vek_ChangeNotify(path));
    std::strcpy(path, "DH1:xxx");  // the caller's text may change
    ASSERT_TRUE(Vek_ChangeNotify("DH1:two"));
    EXPECT_TRUE(Vek_NotifyStarted);
    EXPECT_TRUE(ChangeSignals("data/two"));
    EXPECT_FALSE(ChangeSignals("data/one")) << "the old drawer is no longer watched";
}

TEST_F(DrawerNotify, UnwatchablePathLeavesItInactive) {
    ASSERT_TRUE(Vek_ChangeNotify("DH1:one"));
    EXPECT_FALSE(Vek_ChangeNotify("NOSUCHDEVICE:drawer"));
    // Unlike a failed Vek_StartNotify on an active request, a failed change also ends the old
    // watch: DH1:one no longer signals.
    EXPECT_FALSE(Vek_NotifyStarted);
    EXPECT_FALSE(ChangeSignals("data/one"));
    EXPECT_FALSE(Vek_ChangeNotify(std::string(2000, 'a').c_str()));
    EXPECT_FALSE(Vek_NotifyStarted);
}

// The calls after the first shutdown must cope with the null request and the signal number -1 that
// it leaves, a second shutdown included.
TEST(DrawerNotifyLifecycle, ShutDownFreesAndLaterCallsDoNothing) {
    ASSERT_TRUE(Vek_SetUpNotify());
    Vek_ShutDownNotify();
    EXPECT_EQ(Vek_NReq, nullptr);
    EXPECT_EQ(Vek_NotifySignal, -1);
    EXPECT_FALSE(Vek_ChangeNotify("RAM:"));
    EXPECT_FALSE(Vek_StartNotify());
    Vek_StopNotify();
    Vek_ShutDownNotify();
}
