// A Qt application for a window test program, and a system whose program
// drawer and system tree are private copies of what the build assembled
// (build/Orvane and build/system), so a test may remove pictures and icons.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/intuition/screen.h"

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file of the program drawer ("Images/TBImages/cut") or,
    // with "ENVARC:" in front, of the system's Env-Archive.
    std::string HostPath(const std::string& name) const;
    void Remove(const std::string& name) const;

    std::string tmp_;
    intuition::Screen* screen_ = nullptr;  // the desktop, locked; also ActiveScreen
};
