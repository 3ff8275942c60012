// The private machine a benchmark runs on: a host tree whose "data:" volume
// is a second entry of its own mount table, and the namespace pointed at it.
// Anything that cannot be made aborts the run.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "tests/common/private_tree_config.h"

extern char** environ;

struct BenchMachine {
    std::string tmp;   // the temporary drawer
    std::string root;  // the machine's "/"
};

// <base>/orvane-<tag>-XXXXXX (base /tmp when null), or the drawer `keep` of
// an earlier run, with home/user, run/user, data and `drawers` below root.
inline BenchMachine MakeBenchDrawers(const std::string& tag, const char* base, const char* keep,
                                     std::initializer_list<const char*> drawers) {
    namespace fs = std::filesystem;
    BenchMachine m;
    if (keep) {
        m.tmp = keep;
    } else {
        std::string pattern = std::string(base ? base : "/tmp") + "/orvane-" + tag + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m.tmp = fs::canonical(pattern).string();
    }
    m.root = m.tmp + "/root";
    for (const char* d : {"home/user", "run/user", "data"}) fs::create_directories(m.root + "/" + d);
    for (const char* d : drawers) fs::create_directories(m.root + "/" + d);
    return m;
}

// The mount table ("/", /data, then the lines of extraMounts) and the
// namespace on the machine; the current directory is left unset.
inline void StartBenchNamespace(const BenchMachine& m, const std::string& extraMounts = "") {
    namespace fs = std::filesystem;
    std::ofstream(m.tmp + "/mountinfo") << "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
                                        << extraMounts;
    for (const char* d : {"sysblock", "labels", "skeleton/Prefs/Env-Archive/Sys"}) fs::create_directories(m.tmp + "/" + d);
    const dos::HostConfig config = MachineTreeConfig(m.tmp);
    fs::create_directories(config.progDir);
    if (!dos::InitNamespace(config)) std::abort();
    dos::UnLock(dos::CurrentDir(ZERO));
}

// Runs a host tool with its errors thrown away and its output too, or
// written to outFile: its exit status, or -1 when it cannot be started; its
// peak resident memory in peakKB, if given.
inline int RunQuietly(std::vector<std::string> args, long* peakKB = nullptr, const std::string& outFile = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    struct rusage usage {};
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    if (started) ::wait4(pid, &status, 0, &usage);
    if (peakKB) *peakKB = usage.ru_maxrss;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Wall seconds of `ls -l dir`, its listing thrown away: the reference the
// drawer benchmarks compare with.
inline double LsLongSeconds(const std::string& dir, long* peakKB = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    if (RunQuietly({"ls", "-l", dir}, peakKB) < 0) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's resident memory in KB.
inline long ResidentKB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// One "...KB" line of /proc/<process>/status ("RssAnon", "VmHWM"), 0 when absent.
inline long StatusKB(const std::string& field, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// The machine's load: the first `figures` (1 to 3) of /proc/loadavg, the
// averages over 1, 5 and 15 minutes, separated by spaces.
inline std::string LoadAverage(int figures = 1) {
    std::ifstream in("/proc/loadavg");
    std::string text, figure;
    for (int i = 0; i < figures && in >> figure; ++i) text += (i ? " " : "") + figure;
    return text;
}

// CPU seconds (user and system) of this process (RUSAGE_SELF) or of its
// children waited for so far (RUSAGE_CHILDREN): on a loaded machine wall
// times swing, CPU times less.
inline double CpuSeconds(int who) {
    struct rusage usage {};
    ::getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
