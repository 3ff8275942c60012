// A private system tree for tests that use Amiga names: a temporary drawer
// holds the home drawer (Home:), SYS: with its Env-Archive (ENVARC:), the
// skeleton a new SYS: is filled from, and a mount table of one disk, so no
// test reaches the user's real home or configuration.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/private_tree_config.h"
#include "platform/dos/dos.h"

struct PrivateSystemTreePaths {
    std::string tmp;     // the temporary drawer; removed by the caller
    std::string home;    // Home:
    std::string envarc;  // ENVARC:
};

// Makes the tree in /tmp/orvane-<tag>-XXXXXX and points the namespace at it;
// `homeDrawers` are made inside the home drawer first. A failure is fatal to
// the calling test.
inline void MakePrivateSystemTree(const std::string& tag, PrivateSystemTreePaths& out,
                                  std::initializer_list<const char*> homeDrawers = {}) {
    namespace fs = std::filesystem;
    std::string pattern = "/tmp/orvane-" + tag + "-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string tmp = out.tmp = fs::canonical(pattern).string();
    const dos::HostConfig config = PrivateTreeConfig(tmp);
    for (const char* drawer : homeDrawers) fs::create_directories(tmp + "/root/home/" + drawer);
    ASSERT_TRUE(dos::InitNamespace(config));
    out.home = config.homeDir;
    out.envarc = config.systemDir + "/Prefs/Env-Archive";
}

// A fixture over the tree, removed after each test.
class PrivateSystemTree : public testing::Test {
protected:
    explicit PrivateSystemTree(std::string tag) : tag_(std::move(tag)) {}

    void SetUp() override {
        PrivateSystemTreePaths paths;
        MakePrivateSystemTree(tag_, paths);
        tmp_ = paths.tmp;
        home_ = paths.home;
        envarc_ = paths.envarc;
    }
    void TearDown() override {
        if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
    }

    std::string tag_;
    std::string tmp_, home_, envarc_;
};
