// The host configurations of private system trees below a temporary drawer.
// Need no test framework, so the fuzzers make their trees with them too.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

// What every tree keeps beside its own "/" (tmp/root): the skeleton, the
// mount table, the block devices and the labels.
inline dos::HostConfig TreeBesideRoot(const std::string& tmp) {
    dos::HostConfig config;
    config.skeletonDir = tmp + "/skeleton";
    config.mountInfo = tmp + "/mountinfo";
    config.mountRoot = tmp + "/root";
    config.sysBlockDir = tmp + "/sysblock";
    config.labelDir = tmp + "/labels";
    return config;
}

// A tree of one disk, its drawers made and its mount table written.
inline dos::HostConfig PrivateTreeConfig(const std::string& tmp) {
    namespace fs = std::filesystem;
    fs::create_directories(tmp + "/root/home");
    fs::create_directories(tmp + "/skeleton/Prefs/Env-Archive/Sys");
    std::ofstream(tmp + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    dos::HostConfig config = TreeBesideRoot(tmp);
    config.systemDir = tmp + "/root/System";
    config.runtimeDir = tmp + "/root/run";
    config.homeDir = tmp + "/root/home";
    config.progDir = tmp + "/root/prog";
    fs::create_directories(config.progDir);
    return config;
}

// A tree laid out as a user's machine: the home at /home/user with the
// program's drawer in it, the runtime drawer below /run/user. Nothing is
// made: the caller builds its disks and writes their mount table.
inline dos::HostConfig MachineTreeConfig(const std::string& tmp) {
    const std::string root = tmp + "/root";
    dos::HostConfig config = TreeBesideRoot(tmp);
    config.systemDir = root + "/home/user/System";
    config.runtimeDir = root + "/run/user/orvane";
    config.homeDir = root + "/home/user";
    config.progDir = root + "/home/user/Orvane";
    return config;
}
