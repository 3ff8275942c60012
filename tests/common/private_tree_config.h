// The host configuration of a private system tree below a temporary drawer:
// its drawers made and a mount table of one disk written. Needs no test
// framework, so the fuzzers make their trees with it too.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

inline dos::HostConfig PrivateTreeConfig(const std::string& tmp) {
    namespace fs = std::filesystem;
    fs::create_directories(tmp + "/root/home");
    fs::create_directories(tmp + "/skeleton/Prefs/Env-Archive/Sys");
    std::ofstream(tmp + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    dos::HostConfig config;
    config.systemDir = tmp + "/root/System";
    config.skeletonDir = tmp + "/skeleton";
    config.runtimeDir = tmp + "/root/run";
    config.homeDir = tmp + "/root/home";
    config.progDir = tmp + "/root/prog";
    fs::create_directories(config.progDir);
    config.mountInfo = tmp + "/mountinfo";
    config.mountRoot = tmp + "/root";
    config.sysBlockDir = tmp + "/sysblock";
    config.labelDir = tmp + "/labels";
    return config;
}
