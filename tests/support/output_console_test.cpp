// The output console's device name, as the console handler reads it.
#include <gtest/gtest.h>

#include "support/output_console.h"

namespace {

TEST(OutputConsole, PlacesTheTitledConsoleThatOpensAtItsFirstOutput) {
    EXPECT_EQ(OutputConsoleName(0, 0, 640, 200), "CON:0/0/640/200/Orvane/AUTO");
    EXPECT_EQ(OutputConsoleName(10, 2000, 9999, 9999), "CON:10/2000/9999/9999/Orvane/AUTO");
}

}  // namespace
