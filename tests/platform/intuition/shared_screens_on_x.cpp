// Public screens across processes on one X display: another process's
// screen is locked by its name, and that process cannot close it while the
// lock is held; once it is given up the screen closes and can no longer be
// locked. When its process dies, those who asked are told it is closing; a
// lock held then is given up without harm.
// A screen brought to the front takes other processes' windows on it along.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "gui_fixture.h"
#include "platform/exec/exec.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"
#include <QWidget>
#include <xcb/xcb.h>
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
        // One file a test: a file left by an earlier test would close the next screen at once.
        closeFile_ = orv_test::PrivateRuntimeDir() + "/close-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name();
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

TEST_F(SharedScreen, AnotherProcesssScreenIsLockedByNameAndKeptWhileHeld) {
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

    EXPECT_EQ(CloseOwnersScreen(), "kept") << "closed under its visitor";
    EXPECT_EQ(LockPubScreen(name.c_str()), screen) << "still public while held";
    UnlockPubScreen(nullptr, screen);
    UnlockPubScreen(nullptr, screen);  // the last hold: the record goes, the owner may close
    EXPECT_EQ(owner_->ReadLine(), "closed");
    EXPECT_EQ(LockPubScreen(name.c_str()), nullptr);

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

// Another client's window on the screen, as another copy's is: transient for
// the screen's window and of another process.
class OtherClientWindow {
  public:
    explicit OtherClientWindow(xcb_window_t over) : conn_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(conn_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        window_ = xcb_generate_id(conn_);
        xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, root_, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &over);
        const uint32_t pid = static_cast<uint32_t>(::getppid());
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        xcb_map_window(conn_, window_);
        xcb_flush(conn_);
    }
    ~OtherClientWindow() { xcb_disconnect(conn_); }
    OtherClientWindow(const OtherClientWindow&) = delete;
    OtherClientWindow& operator=(const OtherClientWindow&) = delete;

    void PutUnder(xcb_window_t above) {
        const uint32_t mode = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(conn_, above, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
        xcb_flush(conn_);
    }
    // Whether this window is above the other among the root's children.
    bool Above(xcb_window_t other) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr);
        if (!tree) return false;
        int self = -1, below = -1;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            if (children[i] == window_) self = i;
            if (children[i] == other) below = i;
        }
        std::free(tree);
        return self >= 0 && below >= 0 && self > below;
    }

  private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return atom;
    }

    xcb_connection_t* conn_;
    xcb_window_t root_ = 0, window_ = 0;
};

TEST(ScreenStacking, AScreenBroughtToTheFrontTakesOtherCopiesWindowsOnItAlong) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const std::string name = UniqueName("Stacked");
    Screen* own = OpenScreenTags(nullptr, SA_PubName, name.c_str(), utility::TAG_END);
    ASSERT_NE(own, nullptr);
    const auto screenWindow = static_cast<xcb_window_t>(OwnScreenWidget(own)->winId());
    OtherClientWindow other(screenWindow);
    other.PutUnder(screenWindow);  // as the screen raised alone left it
    ProcessPendingGuiEvents();
    ASSERT_FALSE(other.Above(screenWindow));

    ScreenToFront(own);
    bool above = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(above = other.Above(screenWindow)) && std::chrono::steady_clock::now() < deadline) {
        ProcessPendingGuiEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(CloseScreen(own));
}

}  // namespace
