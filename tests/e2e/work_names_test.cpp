// A user's drawer and file bearing the names the program gives its work:
// opening the drawer that holds them shows them and leaves them as they are.
#include <filesystem>
#include <fstream>

#include "e2e/program_session.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

class WorkNames : public ProgramSession {};

TEST_F(WorkNames, AUsersEntriesNamedAsTheProgramsWorkAreShownAndKept) {
    const std::string drawer = home_ + "/Study";
    std::filesystem::create_directories(drawer + "/.OVwork-1-1-mydata");
    std::ofstream(drawer + "/.OVwork-1-1-mydata/thesis.tex") << "my thesis";
    std::ofstream(drawer + "/.OVwork-999999-5-notes") << "notes";
    StartCopy({"Home:Study"});
    for (const auto deadline = Clock::now() + std::chrono::seconds(60); Ask1("GETNUMENTRIES") != "0 <2>";) {
        ASSERT_LT(Clock::now(), deadline) << "shown: " << Ask1("GETNUMENTRIES");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=.OVwork-1-1-mydata", "SELECTFILE NAME=.OVwork-999999-5-notes",
                               "GETNUMENTRIESSELECTED", "RELOAD", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <>", "0 <2>", "0 <>", "0 <2>"}));
    EXPECT_EQ(File(drawer + "/.OVwork-1-1-mydata/thesis.tex"), "my thesis");
    EXPECT_EQ(File(drawer + "/.OVwork-999999-5-notes"), "notes");
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
