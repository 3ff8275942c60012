// A private system tree for fuzzers that need Amiga names: made once in its
// own temporary drawer and removed when the fuzzer exits, so nothing a
// fuzzer writes is left behind or shared with another run.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

// The host path of the tree's home drawer (Home:); exits the fuzzer when the
// tree cannot be made.
inline const std::string& FuzzPrivateHome() {
    static const std::string home = [] {
        namespace fs = std::filesystem;
        static std::string top = (fs::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(top.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(top, ignored);
        });
        fs::create_directories(top + "/root/home");
        fs::create_directories(top + "/skeleton/Prefs/Env-Archive/Sys");
        std::ofstream(top + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
        dos::HostConfig config;
        config.systemDir = top + "/root/System";
        config.skeletonDir = top + "/skeleton";
        config.runtimeDir = top + "/root/run";
        config.homeDir = top + "/root/home";
        config.progDir = top + "/root/prog";
        fs::create_directories(config.progDir);
        config.mountInfo = top + "/mountinfo";
        config.mountRoot = top + "/root";
        config.sysBlockDir = top + "/sysblock";
        config.labelDir = top + "/labels";
        if (!dos::InitNamespace(config)) std::abort();
        return config.homeDir;
    }();
    return home;
}
