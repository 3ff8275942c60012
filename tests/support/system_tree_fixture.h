// A private system for each test: a temporary tree standing for the
// machine's root with a fixture mount table (the root file system, a data
// disk at DH1: named "data", a USB stick), the system tree and the program
// drawer inside it, and the C locale.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"

class SystemTree : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a host file below the fixture root ("data/d/a.txt" is DH1:d/a.txt).
    void WriteHost(const std::string& rel, const std::string& text);
    void MakeHostDir(const std::string& rel);
    std::string Host(const std::string& rel) const { return root_ + "/" + rel; }

    std::string tmp_;
    std::string root_;
    dos::HostConfig config_;
};
