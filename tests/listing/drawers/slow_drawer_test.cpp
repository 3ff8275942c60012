// A drawer whose entries come slowly, as from a network mount: a read in
// turns of the main loop takes what has come and returns, never waiting in
// the turn for the rest.
#include <dlfcn.h>
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "drawer_fixture.h"
#include "listing/directory_read.h"
#include "platform/dos/locks.h"

namespace {

// While closed, readdir(3) of the drawer named stalled blocks on every
// thread but the main one: the entries read ahead never arrive.
struct Stall {
    std::mutex mutex;
    std::condition_variable opened;
    std::string drawer;  // host path; empty when open
};
Stall stall;

bool Stalls(DIR* dir) {
    char target[4096];
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + std::to_string(::dirfd(dir))).c_str(), target, sizeof target);
    return n > 0 && std::string(target, size_t(n)) == stall.drawer;
}

void OpenStall() {
    std::lock_guard guard(stall.mutex);
    stall.drawer.clear();
    stall.opened.notify_all();
}

}  // namespace

extern "C" dirent* readdir(DIR* dir) {
    static auto* const next = reinterpret_cast<dirent* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir"));
    if (::syscall(SYS_gettid) != ::getpid()) {
        std::unique_lock hold(stall.mutex);
        stall.opened.wait(hold, [&] { return stall.drawer.empty() || !Stalls(dir); });
    }
    return next(dir);
}

class SlowDrawer : public DrawerTest {};

TEST_F(SlowDrawer, AReadInTurnsTakesWhatHasComeAndLeavesTheRestForLaterTurns) {
    constexpr int kFiles = 2000;  // beyond the first batch, which the caller reads itself
    MakeDrawer("Slow");
    for (int i = 0; i < kFiles; ++i) WriteFile("Slow/f" + std::to_string(i));
    ASSERT_TRUE(Scan("data:Slow"));
    ASSERT_EQ(Records().size(), size_t(kFiles));
    {
        std::lock_guard guard(stall.mutex);
        stall.drawer = std::filesystem::canonical(Host("Slow")).string();
    }
    // Hang guard: a read that waits in the turn gets the rest after a minute.
    std::thread guard([] {
        std::unique_lock hold(stall.mutex);
        if (!stall.opened.wait_for(hold, std::chrono::seconds(60), [] { return stall.drawer.empty(); })) {
            stall.drawer.clear();
            stall.opened.notify_all();
        }
    });
    const size_t before = Records().size();
    const BPTR lock = dos::Lock("data:Slow", dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    bool stalledTurn = false;
    {
        DirectoryRead read(lock);
        const bool whole = read.ReadSome(~ULONG(0));
        {
            std::lock_guard hold(stall.mutex);
            stalledTurn = !stall.drawer.empty();
        }
        EXPECT_TRUE(stalledTurn) << "the turn waited for the entries still coming";
        EXPECT_FALSE(whole);
        EXPECT_TRUE(read.Waiting());
        const size_t taken = Records().size() - before;
        EXPECT_GT(taken, 0u) << "the entries read at once are shown";
        EXPECT_LT(taken, size_t(kFiles));
        OpenStall();
        while (!read.ReadSome(~ULONG(0))) {
        }
    }
    guard.join();
    dos::UnLock(lock);
    EXPECT_EQ(Records().size() - before, size_t(kFiles)) << "every entry is read once they come";
}
