// The tools' work drawers and files left in a drawer: taken away when the
// drawer is read once their maker is surely gone, never while it may run.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

}  // namespace

TEST_F(DosTree, LeftoverWorkDrawersGoOnlyWhenTheirMakerIsGone) {
    const std::string ended = EndedMakerPrefix();
    const std::string reused = ".OVwork-" + std::to_string(::getpid()) + "-1-";  // our id, another start
    struct Case {
        std::string name;
        bool drawer, stays;
    };
    const Case cases[] = {
        {ended + "lha-a1b2c3", true, false},
        {reused + "xad2lha-d4e5f6", true, false},
        {WorkNamePrefix() + "xad2lha-running", true, true},
        {ended + "LhA-locked", true, true},  // its maker's lock held: a process of another pid namespace
        {ended + "part1", false, true},      // written moments ago
        {".OVwork-notes", false, true},      // the user's own name
    };
    for (const Case& c : cases) {
        if (c.drawer)
            WriteHost("data/d/" + c.name + "/members/big.bin", std::string(4096, 'x'));
        else
            WriteHost("data/d/" + c.name, "part");
    }
    const WorkLock held(Host("data/d/" + ended + "LhA-locked"));
    EXPECT_EQ(RemoveLeftoverReplacements("DH1:d"), 2);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(Host("data/d/" + c.name)), c.stays) << c.name;
        EXPECT_EQ(IsReplacementName(c.name.c_str()), c.name != ".OVwork-notes") << c.name << ": never listed";
    }
}
