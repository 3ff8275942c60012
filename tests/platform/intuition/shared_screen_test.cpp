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

pid_t EndedProcess() {
    orv_test::RunningProgram ended("/bin/true");
    const pid_t pid = ended.Pid();
    ended.Wait();
    return pid;
}

// Entries are trusted only as whole lines of a live other process, in a
// regular file of this user (not through a link).
TEST(PublishedScreens, OnlyLiveEntriesOfOtherProcessesAreFound) {
    const pid_t dead = EndedProcess();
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

// A process holding another's screen is its visitor while that very process
// lives: this process's own mark, ended processes' marks, another screen's
// marks and a mark whose start time is not the process's do not count.
TEST(PublishedScreens, VisitorsCountWhileTheirProcessLives) {
    const pid_t dead = EndedProcess();
    const pid_t other = ::getppid();
    const std::string name = UniqueName("Visited");
    const std::string dir = orv_test::PrivateRuntimeDir() + "/screens";
    fs::remove_all(dir);
    EXPECT_EQ(detail::CountVisitors(name), 0);
    ASSERT_TRUE(detail::AddVisitor(name, ::getpid()));
    EXPECT_EQ(detail::CountVisitors(name), 0) << "this process";
    ASSERT_TRUE(detail::AddVisitor(name, other));
    ASSERT_TRUE(detail::AddVisitor(name, dead));
    ASSERT_TRUE(detail::AddVisitor(UniqueName("Elsewhere"), other));
    EXPECT_EQ(detail::CountVisitors(name), 1);
    size_t marks = 0;
    for (const auto& entry : fs::directory_iterator(dir)) marks += entry.path().string().ends_with("+" + std::to_string(dead));
    EXPECT_EQ(marks, 0u) << "an ended visitor's mark is cleared away";

    fs::path otherMark;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(name) && entry.path().string().ends_with("+" + std::to_string(other)))
            otherMark = entry.path();
    ASSERT_FALSE(otherMark.empty());
    if (std::ifstream("/proc/self/stat")) {
        std::ofstream(otherMark) << other << " 1\n";
        EXPECT_EQ(detail::CountVisitors(name), 0) << "its pid used again by another process";
    }
    fs::remove(otherMark);
    ASSERT_TRUE(detail::AddVisitor(UniqueName("Aside"), other));
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(UniqueName("Aside"))) fs::rename(entry.path(), dir + "/aside");
    fs::create_symlink(dir + "/aside", otherMark);
    EXPECT_EQ(detail::CountVisitors(name), 0) << "through a link";
    fs::remove(otherMark);

    ASSERT_TRUE(detail::AddVisitor(name, other));
    EXPECT_EQ(detail::CountVisitors(name), 1);
    detail::RemoveVisitor(name, other);
    EXPECT_EQ(detail::CountVisitors(name), 0);
}

}  // namespace
