// Mounts made for one test only. The test runs again in a new process of
// the test program that enters a mount namespace of its own (and a user
// namespace when not root) at start-up, before any thread exists; its bind
// mounts and tmpfs vanish with it and no other process sees them.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace private_mounts {

// The body's answer: 0 when all it checked held, kNoMounts when the machine
// allows no mounts here, any other number names the check that failed.
constexpr int kNoMounts = 77;
constexpr int kNoAnswer = 78;
// Set in the process that runs the body: the file that takes its answer.
constexpr char kAnswerFile[] = "ORVANE_PRIVATE_MOUNTS_ANSWER";

inline bool WriteText(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

inline bool EnterPrivateMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteText("/proc/self/setgroups", "deny");
        if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the namespace the test runner lives in.
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether this process was started to run a body, and entered its namespace.
struct StartUp {
    bool child = false, entered = false;
    StartUp() {
        child = std::getenv(kAnswerFile) != nullptr;
        entered = child && EnterPrivateMounts();
    }
};
inline const StartUp startUp;

// Mounts that are taken away again when the body ends.
class Mounts {
public:
    ~Mounts() {
        for (auto it = points_.rbegin(); it != points_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    }
    bool Bind(const std::string& source, const std::string& point) {
        return Made(point, ::mount(source.c_str(), point.c_str(), nullptr, MS_BIND, nullptr) == 0);
    }
    // A bind mount made read-only, as a write-protected disk.
    bool ReadOnly(const std::string& point) {
        return ::mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool Tmpfs(const std::string& point) {
        return Made(point, ::mount("none", point.c_str(), "tmpfs", 0, "size=1m") == 0);
    }

private:
    bool Made(const std::string& point, bool made) {
        if (made) points_.push_back(point);
        return made;
    }
    std::vector<std::string> points_;
};

// In the test runner: runs the current test again in a new process, which
// calls body; the body's answer, kNoMounts, or kNoAnswer when that process
// gave none within a generous deadline. In that process: body's answer.
inline int Run(const std::function<int()>& body) {
    if (startUp.child) {
        const int answer = startUp.entered ? body() : kNoMounts;
        std::ofstream(std::getenv(kAnswerFile)) << answer;
        return answer;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char answerFile[] = "/tmp/orvane-mounts-XXXXXX";
    const int fd = ::mkstemp(answerFile);
    if (fd < 0) return kNoAnswer;
    ::close(fd);
    std::vector<std::string> environment{std::string(kAnswerFile) + "=" + answerFile};
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int answer = kNoAnswer;
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        int written = 0;
        if (std::ifstream(answerFile) >> written) answer = written;
    }
    ::unlink(answerFile);
    return answer;
}

}  // namespace private_mounts

// Skips the test when the machine allows no private mount namespace; fails
// it with the body's check number otherwise.
#define EXPECT_PRIVATE_MOUNTS_HOLD(...)                                                                  \
    do {                                                                                                 \
        const int answer_ = private_mounts::Run(__VA_ARGS__);                                            \
        if (answer_ == private_mounts::kNoMounts)                                                        \
            GTEST_SKIP() << "this machine allows no private mount namespace (unshare or mount refused)"; \
        EXPECT_EQ(answer_, 0) << "check " << answer_ << " failed in the process with the mounts";        \
    } while (0)
