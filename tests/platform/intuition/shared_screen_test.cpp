// Public screens across processes: another process's screen is locked by
// its name, stays while that process shows it, and when it is closed or its
// process dies it can no longer be locked and those who asked are told it is
// closing; a lock held then is given up without harm.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/exec/exec.h"
#include "platform/intuition/pubscreen_registry.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/screennotify.h"
#include "platform/ports/copies.h"

namespace {

using namespace intuition;
namespace fs = std::filesystem;

// Each test runs in a process of its own, possibly beside the others.
std::string UniqueName(const char* what) { return std::string(what) + "." + std::to_string(::getpid()); }

class SharedScreen : public testing::Test {
  protected:
    void SetUp() override {
        closeFile_ = orv_test::PrivateRuntimeDir() + "/close-" + UniqueName("probe");
        port_ = exec::CreateMsgPort();
        notify_ = StartScreenNotifyTags(SNA_MsgPort, port_, SNA_Notify, SNOTIFY_BEFORE_CLOSESCREEN, utility::TAG_END);
        ASSERT_NE(notify_, nullptr);
    }
    void TearDown() override {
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

// Entries are trusted only as whole lines of a live other process, in a
// regular file of this user (not through a link).
TEST(PublishedScreens, OnlyLiveEntriesOfOtherProcessesAreFound) {
    pid_t dead = 0;
    {
        orv_test::RunningProgram ended("/bin/true");
        dead = ended.Pid();
        ended.Wait();
    }
    const pid_t other = ::getppid();
    struct Case {
        const char* what;
        detail::PublishedScreen entry;
        bool found;
    } const cases[] = {
        {"another live process", {other, 0, 0, 0, 640, 480}, true},
        {"this process", {::getpid(), 0, 0, 0, 640, 480}, false},
        {"a process that ended", {dead, 0, 0, 0, 640, 480}, false},
        {"a window id where there is no X display", {other, 0x400006, 0, 0, 640, 480}, false},
        {"no size", {other, 0, 0, 0, 0, 480}, false},
    };
    for (const Case& c : cases) {
        const std::string name = UniqueName("Entry");
        fs::remove_all(orv_test::PrivateRuntimeDir() + "/screens");
        ASSERT_TRUE(detail::PublishScreen(name, c.entry)) << c.what;
        EXPECT_EQ(detail::FindPublishedScreen(name).has_value(), c.found) << c.what;
        EXPECT_EQ(detail::PublishScreen(name, {::getpid(), 0, 0, 0, 640, 480}), !c.found)
            << c.what << ": a live entry of another process keeps its name";
    }

    const std::string name = UniqueName("Mangled");
    fs::remove_all(orv_test::PrivateRuntimeDir() + "/screens");
    ASSERT_TRUE(detail::PublishScreen(name, {other, 0, 0, 0, 640, 480}));
    const fs::path entry = fs::directory_iterator(orv_test::PrivateRuntimeDir() + "/screens")->path();
    ASSERT_TRUE(detail::FindPublishedScreen(name));
    const fs::path aside = entry.string() + ".aside";
    fs::rename(entry, aside);
    fs::create_symlink(aside, entry);
    EXPECT_FALSE(detail::FindPublishedScreen(name)) << "through a link";
    fs::remove(entry);
    std::ofstream(entry) << other << " 0 0 0";
    EXPECT_FALSE(detail::FindPublishedScreen(name)) << "half an entry";
    std::ofstream(entry) << "not an entry\n";
    EXPECT_FALSE(detail::FindPublishedScreen(name));
}

}  // namespace
