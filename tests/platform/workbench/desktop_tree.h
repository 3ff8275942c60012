// A private system tree and desktop for the workbench tests: Home: is a
// temporary drawer, the desktop directory and the state file live beside it,
// and the host opener is a script that writes down what it was given.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/common/private_system_tree.h"

class DesktopTree : public testing::Test {
protected:
    void SetUp() override {
        PrivateSystemTreePaths paths;
        MakePrivateSystemTree("wb", paths, {"Desktop"});
        tmp_ = paths.tmp;
        home_ = paths.home;
        if (HasFatalFailure()) return;
        desktop_ = home_ + "/Desktop";
        record_ = tmp_ + "/record";
        opener_ = script("opener", "printf '%s\\n' opener \"$@\" > " + record_ + ".part\n" + Recorded());
        setenv("ORVANE_DESKTOP_DIR", desktop_.c_str(), 1);
        setenv("ORVANE_DESKTOP_STATE", (tmp_ + "/desktop.state").c_str(), 1);
        setenv("ORVANE_OPENER", opener_.c_str(), 1);
        setenv("ORVANE_COMMANDS", COMMANDS_DRAWER, 1);
    }
    void TearDown() override {
        for (const char* v : {"ORVANE_DESKTOP_DIR", "ORVANE_DESKTOP_STATE", "ORVANE_OPENER", "ORVANE_COMMANDS"})
            unsetenv(v);
        std::filesystem::remove_all(tmp_);
    }

    // An executable shell script in the temporary tree.
    std::string script(const std::string& name, const std::string& body) {
        std::string path = name[0] == '/' ? name : tmp_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    void file(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

    // The end of a recording script: its lines appear at once and whole,
    // since started programs may still be writing when WBRun reports the
    // start.
    std::string Recorded() const { return "mv " + record_ + ".part " + record_ + "\n"; }
    // The lines the opener or a tool wrote, waited for.
    std::vector<std::string> recorded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        std::filesystem::remove(record_);
        return lines;
    }
    std::string amiga(const std::string& host) {
        std::string a;
        EXPECT_TRUE(dos::HostToAmigaPath(host, a)) << host;
        return a;
    }

    std::string tmp_, home_, desktop_, record_, opener_;
};
