// The names of public screens that processes publish for each other: what
// one reads back counts only as a whole entry of a live other process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/intuition/pubscreen_registry.h"
#include "platform/ports/copies.h"

namespace {

using namespace intuition;
namespace fs = std::filesystem;

// Each test runs in a process of its own, possibly beside the others.
std::string UniqueName(const char* what) { return std::string(what) + "." + std::to_string(::getpid()); }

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
