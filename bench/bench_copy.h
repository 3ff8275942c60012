// A copy of the program run by a benchmark in a process of its own: this
// benchmark's executable started again with "--once <drawer>", on a system
// tree of its own below a temporary drawer. Header-only, as bench_machine.h.
#pragma once

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

extern char** environ;

// The copies' home, system, runtime and program drawers; root is the
// temporary drawer, the home drawer is <root>/home.
inline void SetCopyEnvironment(const std::string& root, const char* programDrawer) {
    ::setenv("ORVANE_HOME", (root + "/home").c_str(), 1);
    ::setenv("ORVANE_SYSTEM", (root + "/System").c_str(), 1);
    ::setenv("ORVANE_RUNTIME_DIR", (root + "/run").c_str(), 1);
    ::setenv("ORVANE_PROGDIR", programDrawer, 1);
    ::setenv("ORVANE_ANSWERS", "/dev/null", 1);
    if (!std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Runs `self --once drawer` and gives what it printed; whether it ended
// with status 0.
inline bool RunCopyOnce(const std::string& self, const char* drawer, std::string& printed) {
    printed.clear();
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = self, once = "--once", where = drawer;
    char* argv[] = {program.data(), once.data(), where.data(), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buf[512];
    for (ssize_t n; spawned && (n = ::read(out[0], buf, sizeof buf)) > 0;) printed.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 1;
    if (spawned) ::waitpid(pid, &status, 0);
    return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The main() of a benchmark that measures copies: started with "--once
// <drawer>" the process is a copy (runOnce); otherwise self is set to this
// executable, the system prepared and the benchmarks run.
inline int BenchCopyMain(int argc, char** argv, int (*runOnce)(const char*), void (*prepare)(), std::string& self) {
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) return runOnce(argv[2]);
    self = std::filesystem::canonical("/proc/self/exe").string();
    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
