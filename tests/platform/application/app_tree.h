// A private system tree for the tests that use Amiga names: Home: is a
// temporary drawer, ENVARC: the Env-Archive of a temporary SYS:.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

// The fixture is rebuilt for every test: SetUp makes a fresh tree under /tmp and points the
// namespace at it, and the test then uses home_ and envarc_ to look at the host files behind the
// Amiga names.
class AppTree : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/orvane-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp_ = fs::canonical(pattern).string();
        fs::create_directories(tmp_ + "/root/home");
        fs::create_directories(tmp_ + "/skeleton/Prefs/Env-Archive/Sys");
        std::ofstream(tmp_ + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
        dos::HostConfig config;
        config.systemDir = tmp_ + "/root/System";
        config.skeletonDir = tmp_ + "/skeleton";
        config.runtimeDir = tmp_ + "/root/run";
        config.homeDir = tmp_ + "/root/home";
        config.progDir = tmp_ + "/root/prog";
        fs::create_directories(config.progDir);
        config.mountInfo = tmp_ + "/mountinfo";
        config.mountRoot = tmp_ + "/root";
        config.sysBlockDir = tmp_ + "/sysblock";
        config.labelDir = tmp_ + "/labels";
        ASSERT_TRUE(dos::InitNamespace(config));
        home_ = config.homeDir;
        // Just the skeleton's Env-Archive is created above. Tests make drawers directly below this
        // path, so they rely on InitNamespace having set it up.
        envarc_ = config.systemDir + "/Prefs/Env-Archive";
    }
    void TearDown() override { std::filesystem::remove_all(tmp_); }

    std::string tmp_, home_, envarc_;
};
