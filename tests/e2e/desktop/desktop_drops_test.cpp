// Files dragged from another program on a real X server and dropped on the
// copy's window, or on the AppIcon of the iconified copy, go into the drawer
// it shows: moved from the same device, copied from another (RAM:). What the
// user had on the clipboard stays there.
#include <fstream>

#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

class DesktopDrops : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        std::filesystem::create_directories(home_ + "/Dest");
        std::filesystem::create_directories(home_ + "/Elsewhere");
        std::ofstream(home_ + "/Elsewhere/kept.txt") << "on the clipboard";
        std::filesystem::create_directories(tmp_ + "/outside");
        std::ofstream(tmp_ + "/outside/dropped.txt") << "dragged in";
        ram_ = orv_test::PrivateRuntimeDir() + "/RAM";
        std::filesystem::create_directories(ram_);
        // The runtime's drawers are private, or the program refuses them.
        std::filesystem::permissions(ram_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        std::ofstream(ram_ + "/from-ram.txt") << "in memory";
    }
    void TearDown() override {
        std::filesystem::remove(ram_ + "/from-ram.txt");
        ProgramSession::TearDown();
    }

    // The other program's window, ready for a drag of the files.
    void StartDragSource(const Lines& files) {
        source_ = std::make_unique<orv_test::RunningProgram>(DRAG_SOURCE, files);
        ASSERT_EQ(source_->ReadLine(), "shown");
        ASSERT_NE(desktop_.WaitForShownWindow(source_->Pid()), 0u) << "the other program's window is mapped";
    }
    void DragOnto(xcb_window_t window) {
        const Box box = desktop_.BoxOf(window);
        desktop_.Drag(975, 640, box.x + box.width / 2, box.y + box.height / 2);
    }
    bool Appears(const std::string& hostPath, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(hostPath)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    XDesktop desktop_;
    std::string ram_;  // the host drawer of RAM:, another device
    std::unique_ptr<orv_test::RunningProgram> source_;
};

TEST_F(DesktopDrops, FilesDroppedOnTheWindowGoIntoTheShownDrawer) {
    StartCopy();
    EXPECT_EQ(Ask1("CHANGEPATH PATH=Home:Elsewhere"), "0 <>");
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "COPY"}), (Lines{"0 <>", "0 <>"}));
    EXPECT_EQ(Ask1("CHANGEPATH PATH=Home:Dest"), "0 <>");
    const xcb_window_t window = desktop_.WaitForShownWindow(copies_.front()->Pid());
    ASSERT_NE(window, 0u);
    StartDragSource({tmp_ + "/outside/dropped.txt", ram_ + "/from-ram.txt"});
    DragOnto(window);

    ASSERT_TRUE(Appears(home_ + "/Dest/from-ram.txt")) << Log();
    ASSERT_TRUE(Appears(home_ + "/Dest/dropped.txt")) << Log();
    EXPECT_EQ(File(home_ + "/Dest/dropped.txt"), "dragged in");
    EXPECT_FALSE(std::filesystem::exists(tmp_ + "/outside/dropped.txt")) << "the same device: moved";
    EXPECT_EQ(File(ram_ + "/from-ram.txt"), "in memory") << "another device: copied";
    EXPECT_EQ(Ask1("GETNUMFILES"), "0 <2>") << "the shown drawer is read again";
    // The user's own copy is still on the clipboard.
    EXPECT_EQ(Ask1("PASTE"), "0 <>");
    EXPECT_TRUE(Appears(home_ + "/Dest/kept.txt")) << Log();
    EXPECT_TRUE(std::filesystem::exists(home_ + "/Elsewhere/kept.txt"));
}

TEST_F(DesktopDrops, FilesDroppedOnTheAppIconOfAnIconifiedCopyAreCopiedIntoItsDrawer) {
    StartCopy();
    EXPECT_EQ(Ask1("CHANGEPATH PATH=Home:Dest"), "0 <>");
    EXPECT_EQ(Ask1("ICONIFY"), "0 <>");
    const pid_t pid = copies_.front()->Pid();
    xcb_window_t appIcon = 0;
    for (int i = 0; i < 1200 && !appIcon; ++i) {
        const xcb_window_t shown = desktop_.ShownWindowOf(pid);
        if (shown && desktop_.BoxOf(shown).width < 200) appIcon = shown;  // the stand-in, not the window
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(appIcon, 0u) << "no AppIcon stand-in";
    StartDragSource({ram_ + "/from-ram.txt"});
    DragOnto(appIcon);

    ASSERT_TRUE(Appears(home_ + "/Dest/from-ram.txt")) << Log();
    EXPECT_TRUE(std::filesystem::exists(ram_ + "/from-ram.txt"));
}

}  // namespace
}  // namespace e2e
