// A private namespace for each test: a temporary tree that stands for the
// machine's root, a fixture mount table over it, and the system tree inside.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"

class DosTree : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a host file below the fixture root ("home/user/a.txt").
    void WriteHost(const std::string& rel, const std::string& text);
    std::string ReadHost(const std::string& rel);
    // Adds lines to the fixture's mount table, the drawers they mount made first.
    void AddMounts(const std::vector<std::string>& drawers, const std::string& lines);
    std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
    // Amiga name of a lock in volume or device form.
    std::string Name(BPTR lock, bool device = false);

    std::string tmp_;
    std::string root_;
    dos::HostConfig config_;
};
