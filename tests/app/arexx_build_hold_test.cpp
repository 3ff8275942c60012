// A drawer a script goes to that is too large for one turn of the loop is
// built in turns: that script's next commands wait until it shows, and every
// other script is answered meanwhile from the list the window shows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop_parts.h"
#include "arexx_host_fixture.h"
#include "browse/browse_services.h"
#include "content_lists.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "support/bounded_copy.h"

namespace app_test {
namespace {

constexpr int kShown = 20000, kAdded = 100;

class ARexxBuildHold : public ARexxHostTest {
protected:
    void SetUp() override {
        ARexxHostTest::SetUp();
        lists_.SetUp();
        OpenWindow();
        // Home:Big shown with kShown files, kAdded more written since.
        const std::filesystem::path big = HomeDrawer("Big");
        AddFiles(big, 0, kShown);
        BoundedCopy(CurrentPath, "Home:Big", sizeof CurrentPath);
        ASSERT_TRUE(ScanDrawer());
        AddFiles(big, kShown, kShown + kAdded);
    }
    void TearDown() override {
        lists_.TearDown();
        ARexxHostTest::TearDown();
    }
    static void AddFiles(const std::filesystem::path& drawer, int from, int to) {
        for (int i = from; i < to; ++i) std::fclose(std::fopen((drawer / ("f" + std::to_string(i))).c_str(), "w"));
    }
    static std::string Entries(int count) { return "0 <" + std::to_string(count) + ">"; }

    ContentLists lists_;
};

TEST_F(ARexxBuildHold, AnotherScriptIsAnsweredFromTheShownListWhileAScriptsDrawerIsBuilt) {
    serveHost_ = [] { ServeSignalSources(0); };  // the loop's pass, without the build's turns
    EXPECT_EQ(Ask("RELOAD"), "0 <>");
    ASSERT_TRUE(DrawerBuildHoldsARexx()) << "built at once";
    // The reloading script is done: this one is not held for its drawer.
    EXPECT_EQ(Ask("GETNUMENTRIES"), Entries(kShown));
    EXPECT_TRUE(DrawerBuildHoldsARexx()) << "answered only after the build";

    while (DrawerBuildRunning()) RunDrawerBuildTurn();
    EXPECT_EQ(Ask("GETNUMENTRIES"), Entries(kShown + kAdded));
}

// The script that reloaded sees the new list whole in its next command,
// the build going on in the loop's passes meanwhile.
TEST_F(ARexxBuildHold, TheReloadingScriptsNextCommandSeesTheNewListWhole) {
    serveHost_ = [] { MainLoopPass(0); };
    EXPECT_EQ(Ask(std::vector<std::string>{"RELOAD", "GETNUMENTRIES"}),
              (std::vector<std::string>{"0 <>", Entries(kShown + kAdded)}));
}

}  // namespace
}  // namespace app_test
