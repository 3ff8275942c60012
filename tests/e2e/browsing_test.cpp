// A user's first minutes: the program starts on its start location, a
// script takes it into a drawer, counts and selects, and quits it.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class Browsing : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        std::filesystem::create_directories(home_ + "/Fixture/Sub");
        for (const char* name : {"a.txt", "b.txt", "c.doc"}) std::ofstream(home_ + "/Fixture/" + name) << name;
    }
};

TEST_F(Browsing, ChangePathCountSelectByPatternAndQuit) {
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Fixture"}), (Lines{"0 <>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"GETCURRENTPATH", "GETNUMENTRIES", "GETNUMDRAWERS", "GETNUMFILES"}),
              (Lines{"0 <Home:Fixture>", "0 <4>", "0 <1>", "0 <3>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.txt", "GETNUMFILESSELECTED", "SELECTNONE", "GETNUMFILESSELECTED"}),
              (Lines{"0 <>", "0 <2>", "0 <>", "0 <0>"}));
    Ask("ORVANE.1", {"QUIT"});
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
