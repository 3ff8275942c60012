// The tools that read files, driven by a script in the real program: a
// drawer's size reaches the list's totals, and the hash tool shows the
// hashes of a selected file in its requester.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class ReadingToolsInProgram : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        std::filesystem::create_directories(home_ + "/Full/Sub/Deeper");
        std::ofstream(home_ + "/Full/abc") << "abc";
        std::ofstream(home_ + "/Full/Sub/one") << std::string(1000, '1');
        std::ofstream(home_ + "/Full/Sub/Deeper/two") << std::string(2000, '2');
    }
};

TEST_F(ReadingToolsInProgram, DrawerSizeAndHashes) {
    QueueAnswers({"1"});  // OK in the hash requester
    StartCopy({"Home:Full"});
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=Sub", "GETDRAWERSIZE", "GETTOTALBYTES"}),
              (Lines{"0 <>", "0 <>", "0 <3003>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=abc", "GETHASH"}), (Lines{"0 <>", "0 <>"}));
    EXPECT_NE(Log().find("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"), std::string::npos)
        << Log();
    Ask("ORVANE.1", {"QUIT"});
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
