// The tools that read files, driven by a script in the real program: a
// drawer's size reaches the list's totals, the hash tool shows the hashes
// of a selected file in its requester, and the advanced search and the
// duplicate finder list what they find.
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

TEST_F(ReadingToolsInProgram, AdvancedSearchAndDuplicates) {
    std::ofstream(home_ + "/Full/Sub/copy") << "abc";
    // The shown drawer with a pattern; then the finder in Home:Full.
    QueueAnswers({"text:\t(abc|two)", "text:Home:Full"});
    StartCopy({"Home:Full"});
    EXPECT_EQ(Ask("ORVANE.1", {"ADVANCEDSEARCH", "GETNUMENTRIES", "GETCURRENTPATH"}),
              (Lines{"0 <>", "0 <2>", "0 <Search results>"}))
        << Log();
    EXPECT_EQ(Ask("ORVANE.1", {"DUPLICATEFILEFINDER", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <2>"})) << Log();
    Ask("ORVANE.1", {"QUIT"});
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
