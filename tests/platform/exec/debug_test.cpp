/*
 * Checks that formatted debug text reaches an installed sink, and stderr once the sink is set to
 * null.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/exec/exec.h"

using namespace exec;

TEST(DebugOutput, FormatsIntoTheSinkUntilItIsRemoved) {
    std::string seen;
    SetDebugOutput([&](const std::string& text) { seen += text; });
    DebugPrintF("%s: ALERT code=%ld\n", "x.gadget", 17L);
    // With its ending this makes 5,003 characters, which must arrive uncut.
    std::string longer(5000, 'a');
    DebugPrintF("%s|%d", longer.c_str(), -3);
    EXPECT_EQ(seen, "x.gadget: ALERT code=17\n" + longer + "|-3");
    seen.clear();
    SetDebugOutput(nullptr);
    testing::internal::CaptureStderr();
    DebugPrintF("to %s\n", "stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
    EXPECT_TRUE(seen.empty());
}
