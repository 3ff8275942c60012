// The memory pool, the preferences, the program's global lists and the
// window's gadgets the browsing code reads and sets (tab strip, history
// pop-up, Back, Forward, History, the two listbrowsers) made without a
// window, with requesters answered from the script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exec/types.h"

class BrowseTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // GA_Disabled of a gadget slot.
    static bool Disabled(LONG slot);
    // The labels of the history pop-up, newest first, "*" in front of the checked one.
    static std::vector<std::string> HistoryLabels();
    // The paths of the current tab's history, newest first.
    static std::vector<std::string> HistoryPaths();
    // The requesters shown since SetUp: their bodies.
    static std::vector<std::string> RequesterBodies();
    // No list has a current entry any more.
    static void ForgetCurrentRecords();

    std::string tmp_;
};
