// The tools' work drawers left in a drawer: the program's own only when
// marked by it for this user where they stand, leftovers only once their
// maker is surely gone. A name of their form alone proves nothing.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/without_permission_override.h"
#include "dos_tree.h"
#include "platform/dos/leftover_replacements.h"
#include "platform/dos/work_names.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

// The work-name prefix a process that has ended had: a child, read before
// it is reaped.
std::string EndedMakerPrefix() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    const unsigned long long start = ProcessStartTime(child);
    ::waitpid(child, nullptr, 0);
    return ".OVwork-" + std::to_string(child) + "-" + std::to_string(start) + "-";
}

class LeftoverWork : public DosTree {
protected:
    // A work drawer in DH1:d as a tool makes it, with something in it.
    std::string MakeMarked(const std::string& name) {
        const std::string host = Host("data/d/" + name);
        fs::create_directories(host);
        EXPECT_TRUE(MarkWorkDrawer(host)) << name;
        WriteHost("data/d/" + name + "/work/big.bin", std::string(4096, 'x'));
        return host;
    }
    // What the program makes of DH1:d/<name>: its own, a leftover.
    std::pair<bool, bool> Judge(const std::string& name) {
        ExamineData* entry = ExamineObjectTags({{EX_StringNameInput, ("DH1:d/" + name).c_str()}});
        if (!entry) return {false, false};
        const std::pair<bool, bool> judged{IsOwnWorkDrawer("DH1:d", entry), IsLeftoverWorkDrawer("DH1:d", entry)};
        FreeDosObject(DOS_EXAMINEDATA, entry);
        return judged;
    }
};

}  // namespace

TEST_F(LeftoverWork, AMarkedDrawerIsALeftoverOnlyWhenItsMakerIsGone) {
    const std::string ended = EndedMakerPrefix();
    const std::string reused = ".OVwork-" + std::to_string(::getpid()) + "-1-";  // our id, another start
    struct Case {
        std::string name;
        bool leftover;
    };
    const Case cases[] = {
        {ended + "lha-a1b2c3", true},
        {reused + "xad2lha-d4e5f6", true},
        {WorkNamePrefix() + "xad2lha-running", false},
        {ended + "LhA-locked", false},  // its maker's lock held: a process of another pid namespace
    };
    for (const Case& c : cases) MakeMarked(c.name);
    const WorkLock held(Host("data/d/" + ended + "LhA-locked"));
    for (const Case& c : cases) EXPECT_EQ(Judge(c.name), std::make_pair(true, c.leftover)) << c.name;
}

// What only bears the name, or is not what the program made there for this
// user, is nobody's work: shown and left as any other entry.
TEST_F(LeftoverWork, ANameOfTheFormAloneIsNotTheProgramsWork) {
    const std::string ended = EndedMakerPrefix();
    struct Case {
        std::string name;
        std::function<bool(const std::string& host)> make;  // false: this user cannot make it
    };
    const auto plain = [](const std::string& host) { return fs::create_directories(host + "/thesis"); };
    const auto file = [](const std::string& host) { return bool(std::ofstream(host) << "notes"); };
    const auto renamed = [&](const std::string& host) { return fs::rename(MakeMarked(ended + "was"), host), true; };
    const auto copied = [&](const std::string& host) {
        return fs::copy(MakeMarked(ended + "original"), host, fs::copy_options::recursive), true;
    };
    const auto link = [&](const std::string& host) {
        return fs::create_directory_symlink(MakeMarked(ended + "target"), host), true;
    };
    const auto foreign = [&](const std::string& host) {  // only root gives a drawer away
        MakeMarked(ended + "foreign");
        return ::chown(host.c_str(), 65534, 65534) == 0 && ::chown((host + "/marker").c_str(), 65534, 65534) == 0;
    };
    const auto closed = [&](const std::string& host) { return MakeMarked(ended + "closed"), ::chmod(host.c_str(), 0) == 0; };
    const Case cases[] = {
        {".OVwork-1-1-mydata", plain}, {ended + "unmarked", plain}, {".OVwork-999999-5-notes", file},
        {ended + "renamed", renamed},  {ended + "copied", copied},  {ended + "link", link},
        {ended + "foreign", foreign},  {ended + "closed", closed},
    };
    for (const Case& c : cases) {
        if (!c.make(Host("data/d/" + c.name))) continue;
        const orv_test::WithoutOverridingPermissions ordinaryUser;
        EXPECT_EQ(Judge(c.name), std::make_pair(false, false)) << c.name;
    }
    ::chmod(Host("data/d/" + ended + "closed").c_str(), 0700);
}

// A work name tells its maker only when both numbers stand whole, each
// ended by a dash; any other name is no work name.
TEST(WorkNames, OnlyTheFullFormTellsItsMaker) {
    struct Case {
        const char* name;
        bool work;
        long pid;
        unsigned long long start;
    };
    const Case cases[] = {
        {".OVwork-12-34-lha", true, 12, 34},
        {".OVwork-7-18446744073709551615-x", true, 7, 18446744073709551615ull},
        {".OVwork-12-34-", true, 12, 34},
        {".OVwork-7-184467440737095516150-x", false, 0, 0},  // more digits than any start time
        {".OVwork-0-34-lha", false, 0, 0},
        {".OVwork--34-lha", false, 0, 0},
        {".OVwork-12--lha", false, 0, 0},
        {".OVwork-12-34", false, 0, 0},
        {".OVwork-12x-34-lha", false, 0, 0},
        {".ovwork-12-34-lha", false, 0, 0},
        {"OVwork-12-34-lha", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        long pid = 0;
        unsigned long long start = 0;
        EXPECT_EQ(IsWorkName(c.name, &pid, &start), c.work) << c.name;
        EXPECT_EQ(pid, c.pid) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
    }
    EXPECT_FALSE(IsWorkName(nullptr));
    long pid = 0;
    EXPECT_TRUE(IsWorkName((WorkNamePrefix() + "x").c_str(), &pid));
    EXPECT_EQ(pid, ::getpid());
}

// A maker runs while its id names a process of the same start; an id
// reused by a later process, or none, tells it ended.
TEST(WorkNames, AMakerRunsOnlyWithItsOwnStart) {
    const unsigned long long start = ProcessStartTime(::getpid());
    ASSERT_NE(start, 0u);
    EXPECT_TRUE(WorkMakerRuns(::getpid(), start));
    EXPECT_FALSE(WorkMakerRuns(::getpid(), start + 1));
    EXPECT_EQ(ProcessStartTime(0), 0u);
    EXPECT_FALSE(WorkMakerRuns(0, 0));
}
