// A private machine for the device tests: a temporary tree standing for the
// host's root with a fixture mount table holding one mount of each kind (a
// system disk, a data disk, a USB stick, a CD, a floppy image and a CD image
// on loop devices, an SMB share, an FTPMount volume), an empty CD drive, the
// system tree with ENVARC:Sys, the memory pool, the program's lists and a
// preferences record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/namespace.h"

class MachineTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void WriteHost(const std::string& rel, const std::string& text);
    std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
    // Writes a file below SYS: ("Prefs/Env-Archive/Sys/def_jpeg.info").
    void WriteSys(const std::string& rel, const std::string& text = "x");
    // Mounts: the fixture table with or without a line (for disk changes).
    void WriteMounts(bool withStick, bool withCd = true);

    std::string tmp_;
    std::string root_;
    dos::HostConfig config_;
};
