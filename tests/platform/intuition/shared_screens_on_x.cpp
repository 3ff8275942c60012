// Public screens across processes on one X display: another process's
// screen is locked by its name, stays while that process shows it, and when
// it is closed or its process dies it can no longer be locked and those who
// asked are told it is closing; a lock held then is given up without harm.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "gui_fixture.h"
#include "platform/exec/exec.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/screennotify.h"
#include "platform/ports/copies.h"

namespace {

using namespace intuition;

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Each test runs beside others on the machine.
std::string UniqueName(const char* what) { return std::string(what) + "." + std::to_string(::getpid()); }

class SharedScreen : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        closeFile_ = orv_test::PrivateRuntimeDir() + "/close-" + UniqueName("probe");
        port_ = exec::CreateMsgPort();
        notify_ = StartScreenNotifyTags(SNA_MsgPort, port_, SNA_Notify, SNOTIFY_BEFORE_CLOSESCREEN, utility::TAG_END);
        ASSERT_NE(notify_, nullptr);
    }
    void TearDown() override {
        if (!port_) return;
        while (exec::Message* m = exec::GetMsg(port_)) exec::ReplyMsg(m);
        EndScreenNotify(notify_);
        exec::DeleteMsgPort(port_);
        owner_.reset();
    }

    // Starts the owner process; false when it could not open its screen.
    bool StartOwner(const std::string& name) {
        owner_ = std::make_unique<orv_test::RunningProgram>(SCREEN_OWNER_PROBE,
                                                            std::vector<std::string>{name, closeFile_});
        return owner_->ReadLine() == "open";
    }
    std::string CloseOwnersScreen() {
        std::ofstream(closeFile_) << "";
        return owner_->ReadLine();
    }
    // Waits (at most 60 s) for "about to close" of the screen.
    bool ToldClosing(Screen* screen) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            ProcessPendingGuiEvents();
            while (auto* m = reinterpret_cast<ScreenNotifyMessage*>(exec::GetMsg(port_))) {
                const bool it = m->snm_Type == SNOTIFY_BEFORE_CLOSESCREEN && m->snm_Object == screen;
                exec::ReplyMsg(&m->snm_Message);
                if (it) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool OnPublicList(Screen* screen) {
        bool found = false;
        exec::List* list = LockPubScreenList();
        for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ)
            found = found || reinterpret_cast<PubScreenNode*>(n)->psn_Screen == screen;
        UnlockPubScreenList();
        return found;
    }

    std::string closeFile_;
    exec::MsgPort* port_ = nullptr;
    APTR notify_ = nullptr;
    std::unique_ptr<orv_test::RunningProgram> owner_;
};

TEST_F(SharedScreen, AnotherProcesssScreenIsLockedByNameUntilItCloses) {
    const std::string name = UniqueName("Shared");
    ASSERT_EQ(LockPubScreen(name.c_str()), nullptr) << "no process shows it yet";
    ASSERT_TRUE(StartOwner(name));

    Screen* screen = LockPubScreen(name.c_str());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LockPubScreen(name.c_str()), screen) << "a second lock holds the same screen";
    UnlockPubScreen(nullptr, screen);
    CONST_STRPTR pubName = nullptr;
    ASSERT_EQ(GetScreenAttr(screen, SA_PubName, &pubName, sizeof pubName), 0);
    EXPECT_EQ(std::string(pubName), name);
    EXPECT_GT(screen->Width, 0);
    EXPECT_GT(screen->Height, 0);
    EXPECT_TRUE(OnPublicList(screen));
    EXPECT_EQ(OpenScreenTags(nullptr, SA_PubName, name.c_str(), utility::TAG_END), nullptr)
        << "the name is another process's while it shows the screen";

    EXPECT_EQ(CloseOwnersScreen(), "closed");
    EXPECT_TRUE(ToldClosing(screen));
    EXPECT_FALSE(OnPublicList(screen));
    EXPECT_EQ(LockPubScreen(name.c_str()), nullptr);
    UnlockPubScreen(nullptr, screen);  // the last hold: the record goes

    // The name is free again: this process may open a screen of its own.
    Screen* own = OpenScreenTags(nullptr, SA_PubName, name.c_str(), utility::TAG_END);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(CloseScreen(own));
}

TEST_F(SharedScreen, AScreenOfAProcessThatDiedGoesWithIt) {
    const std::string name = UniqueName("Left");
    ASSERT_TRUE(StartOwner(name));
    Screen* screen = LockPubScreen(name.c_str());
    ASSERT_NE(screen, nullptr);
    owner_->Kill(SIGKILL);
    EXPECT_TRUE(ToldClosing(screen));
    EXPECT_EQ(LockPubScreen(name.c_str()), nullptr) << "its entry is left, but its process is gone";
    UnlockPubScreen(nullptr, screen);
}

}  // namespace
