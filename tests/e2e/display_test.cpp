// Started where it cannot show a window, the program says so in one line and
// ends with a failure status, whatever the environment names as display.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct NoDisplay {
    const char* name;
    const char* environment;  // set after DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are cleared
};

TEST(StartingWithoutADisplay, OneLineAndStatusOne) {
    const NoDisplay cases[] = {
        {"nothing named", ""},
        {"an unknown platform", "QT_QPA_PLATFORM=nonesuch"},
        {"an X server that is not there", "DISPLAY=:97"},
        {"X named without a server", "QT_QPA_PLATFORM=xcb"},
        {"a Wayland display that is not there", "WAYLAND_DISPLAY=orvane-none"},
    };
    const std::string printed = std::string(::testing::TempDir()) + "/orvane-display-test.txt";
    for (const NoDisplay& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                                    c.environment + " timeout 20 '" PROGRAM_PATH "' > '" + printed + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(printed);
        std::string first, more;
        std::getline(in, first);
        EXPECT_EQ(first.rfind("Orvane: no display to open windows on", 0), 0u) << first;
        EXPECT_FALSE(std::getline(in, more)) << "a second line: " << more;
    }
}

}  // namespace
