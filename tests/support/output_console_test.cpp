// The output console's specification, as the console handler reads it.
#include <gtest/gtest.h>

#include "support/output_console.h"

namespace {

TEST(OutputConsole, PlacesTheTitledConsoleThatOpensAtItsFirstOutput) {
    EXPECT_EQ(OutputConsoleSpec(0, 0, 640, 200), "CON:0/0/640/200/Orvane/AUTO");
    EXPECT_EQ(OutputConsoleSpec(10, 2000, 9999, 9999), "CON:10/2000/9999/9999/Orvane/AUTO");
}

}  // namespace
