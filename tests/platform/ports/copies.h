// Running stand-in copies (real processes) in a private ports directory.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace orv_test {

// A fresh private runtime directory for this test process; set before the
// first port call, since exec reads it once.
inline const std::string& PrivateRuntimeDir() {
    // Never destroyed, so the removal at exit can still read it.
    static const std::string* dir = [] {
        char tmpl[] = "/tmp/orv-ports-XXXXXX";
        auto* d = new std::string(::mkdtemp(tmpl));
        ::setenv("ORVANE_RUNTIME_DIR", d->c_str(), 1);
        ::setenv("ORVANE_PORTS_DIR", (*d + "/ports").c_str(), 1);
        ::setenv("ORVANE_PORT_TIMEOUT_MS", "3000", 1);
        ::setenv("ORVANE_RX_TIMEOUT_MS", "30000", 1);  // a stuck stand-in fails the test, not hangs it
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(PrivateRuntimeDir(), ec);
        });
        return d;
    }();
    return *dir;
}

// Set before main, so no test can read the ports directory before it.
inline const bool kPrivateRuntimeDirSet = (PrivateRuntimeDir(), true);

// A machine for rx and other program processes below root: the program
// drawer, system, skeleton and home drawers, a one-volume mount table, and
// the drawer of the commands (where rx is found).
inline void SetProgramMachine(const std::string& root, const std::string& commandsDrawer) {
    for (const char* d : {"prog/ARexx", "skeleton", "home", "System"}) std::filesystem::create_directories(root + "/" + d);
    std::ofstream(root + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    ::setenv("ORVANE_PROGDIR", (root + "/prog").c_str(), 1);
    ::setenv("ORVANE_SYSTEM", (root + "/System").c_str(), 1);
    ::setenv("ORVANE_SKELETON", (root + "/skeleton").c_str(), 1);
    ::setenv("ORVANE_HOME", (root + "/home").c_str(), 1);
    ::setenv("ORVANE_MOUNTINFO", (root + "/mountinfo").c_str(), 1);
    ::setenv("ORVANE_COMMANDS", commandsDrawer.c_str(), 1);
}

class RunningProgram {
public:
    RunningProgram(const std::string& program, std::vector<std::string> args = {}) {
        PrivateRuntimeDir();
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv {const_cast<char*>(program.c_str())};
        args_ = std::move(args);
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        outFd_ = out[0];
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (outFd_ >= 0) ::close(outFd_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The next line of its output ("" at its end).
    std::string ReadLine() {
        std::string line;
        char c;
        while (::read(outFd_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Everything it writes until it ends, and its exit status.
    std::string ReadAll() {
        std::string all;
        char buf[4096];
        for (ssize_t n; (n = ::read(outFd_, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
        return all;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Its exit status when it has ended, -2 while it runs.
    int TryWait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == 0) return -2;
        pid_ = -1;
        if (r < 0) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Kill(int sig) {
        ::kill(pid_, sig);
        if (sig == SIGKILL) Wait();
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::vector<std::string> args_;
};

}  // namespace orv_test
