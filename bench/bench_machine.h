// The private machine a benchmark runs on: a host tree whose "data:" volume
// is a second entry of its own mount table, and the namespace pointed at it.
// Anything that cannot be made aborts the run.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"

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
    dos::HostConfig config;
    config.systemDir = m.root + "/home/user/System";
    config.skeletonDir = m.tmp + "/skeleton";
    config.runtimeDir = m.root + "/run/user/orvane";
    config.homeDir = m.root + "/home/user";
    config.progDir = m.root + "/home/user/Orvane";
    fs::create_directories(config.progDir);
    config.mountInfo = m.tmp + "/mountinfo";
    config.mountRoot = m.root;
    config.sysBlockDir = m.tmp + "/sysblock";
    config.labelDir = m.tmp + "/labels";
    if (!dos::InitNamespace(config)) std::abort();
    dos::UnLock(dos::CurrentDir(ZERO));
}
