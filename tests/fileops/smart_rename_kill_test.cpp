// A smart rename of 1,000 files whose new names take old ones (numbering
// from 2 over 1.txt .. 1000.txt), run by a second process that is stopped
// with SIGKILL at random moments while it renames. After the next read of
// the drawer, or the next start, every file has a name the user gave it
// (all old or all new, as an uninterrupted batch leaves them) and holds
// what it held.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <thread>

#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "support/rename_journal.h"
#include "fileops_fixture.h"
#include "platform/intuition/scripted.h"

extern char** environ;

namespace {

constexpr int kFiles = 1000;
constexpr int kKills = 20;
constexpr LONG OK = 24;
constexpr char kTreeVariable[] = "ORV_RENAME_CHILD_TREE";
constexpr char kReadyVariable[] = "ORV_RENAME_CHILD_READY";

using Files = std::map<std::string, std::string>;  // name, contents

class SmartRenameKill : public FileopsTree {
protected:
    // 1.txt .. 1000.txt, each with its own contents.
    Files MakeFiles() {
        std::filesystem::remove_all(Fix(""));
        std::filesystem::create_directories(Fix(""));
        Files files;
        for (int i = 1; i <= kFiles; ++i) {
            files[std::to_string(i) + ".txt"] = "file " + std::to_string(i) + "\n";
            std::ofstream(Fix(std::to_string(i) + ".txt"), std::ios::binary) << files[std::to_string(i) + ".txt"];
        }
        return files;
    }

    Files Drawer() const {
        Files files;
        for (auto& e : std::filesystem::directory_iterator(Fix(""))) files[e.path().filename().string()] = Read(e.path().string());
        return files;
    }

    std::string JournalDrawer() const {
        std::string host;
        EXPECT_TRUE(dos::AmigaToHostPath("ENVARC:", host));
        return host + "/Orvane/Journals";
    }

    bool JournalWritten() const {
        std::error_code ignored;
        return !std::filesystem::is_empty(JournalDrawer(), ignored) && !ignored;
    }

    // The child, up to the moment just before its first rename.
    pid_t Start(int& ready) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe");
        std::string filter = "--gtest_filter=SmartRenameKill.DISABLED_Child", disabled = "--gtest_also_run_disabled_tests";
        char* args[] = {const_cast<char*>(self.c_str()), filter.data(), disabled.data(), nullptr};
        std::vector<std::string> env = {std::string(kTreeVariable) + "=" + tmp_,
                                        std::string(kReadyVariable) + "=" + std::to_string(fds[1])};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);  // its test report
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, self.c_str(), &actions, nullptr, args, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ready = fds[0];
        return pid;
    }

    // Waits until the child is about to rename and then until its journal is
    // written, the moment before its first rename. Ready: false when the
    // child ended before it was ready; renaming: false when it was done
    // before the journal was seen (the machine was busy elsewhere).
    struct Moment {
        bool ready = false, renaming = false;
    };
    Moment WaitForJournal(pid_t pid, int ready) {
        Moment moment;
        char byte = 0;
        ssize_t n;
        do n = ::read(ready, &byte, 1);
        while (n < 0 && errno == EINTR);
        ::close(ready);
        moment.ready = n == 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (moment.ready && !(moment.renaming = JournalWritten())) {
            int status = 0;
            if (std::chrono::steady_clock::now() > deadline || ::waitpid(pid, &status, WNOHANG) != 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return moment;
    }

    static int Wait(pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        return status;
    }

    static bool Parked(const Files& files) {
        for (const auto& [name, contents] : files)
            if (name.starts_with(".smartrename-")) return true;
        return false;
    }
};

// The child's part: the tree the parent made, the whole drawer selected,
// numbering from 2 without a separator.
TEST_F(SmartRenameKill, DISABLED_Child) {
    const char* tree = std::getenv(kTreeVariable);
    const char* ready = std::getenv(kReadyVariable);
    if (!tree || !ready) GTEST_SKIP() << "only as the kill test's child";
    ASSERT_TRUE(dos::InitNamespace(MachineTreeConfig(tree)));
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (exec::Node* row : Rows()) gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{OK, "16=4;17=2"});
    ASSERT_EQ(::write(std::atoi(ready), "r", 1), 1);
    SmartRenameFiles();
}

TEST_F(SmartRenameKill, EveryFileKeepsANameTheUserGaveAfterAKillAndTheNextRead) {
    const Files before = MakeFiles();
    int ready = -1;
    pid_t pid = Start(ready);
    auto start = std::chrono::steady_clock::now();
    const Moment first = WaitForJournal(pid, ready);
    ASSERT_TRUE(first.ready);
    if (first.renaming) {
        start = std::chrono::steady_clock::now();
        while (JournalWritten()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto renaming = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const Files after = Drawer();
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(Parked(after));
    ASSERT_FALSE(after.count("1.txt")) << "numbered from 2 with leading zeros, no name is left";

    std::mt19937 random(20261215);
    std::uniform_int_distribution<long> when(0, long(renaming.count()));
    int halfWay = 0;
    for (int run = 0; run < kKills; ++run) {
        const std::string what = "after kill " + std::to_string(run);
        MakeFiles();
        pid = Start(ready);
        const Moment moment = WaitForJournal(pid, ready);
        if (moment.renaming) std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        ::kill(pid, SIGKILL);
        Wait(pid);
        ASSERT_TRUE(moment.ready) << what;
        halfWay += Parked(Drawer()) ? 1 : 0;
        // Even runs: the drawer is read again; odd runs: the program starts.
        if (run % 2 == 0) {
            ASSERT_TRUE(Scan("data:Fix")) << what;
        } else {
            RecoverRenameJournals(nullptr);
        }
        const Files now = Drawer();
        EXPECT_TRUE(now == before || now == after) << what << ": " << now.size() << " files, first "
                                                    << (now.empty() ? "" : now.begin()->first);
        EXPECT_FALSE(JournalWritten()) << what;
    }
    // Not a condition (the moments are random on a busy machine), but a
    // run of this test that never met a half-done batch checked little.
    std::printf("%d of %d kills left the batch half-done\n", halfWay, kKills);
}

}  // namespace
