// The queries a script asks about the shown list answer for the tab on show,
// after tab switches and after the rows were built again in another order;
// an empty drawer has no entries, whatever row stands in its list; what a
// delete took is gone from them all.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class ShownList : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        std::filesystem::create_directories(home_ + "/Full/Sub");
        std::filesystem::create_directories(home_ + "/Empty");
        std::ofstream(home_ + "/Full/a.txt") << std::string(100, 'a');
        std::ofstream(home_ + "/Full/b.txt") << std::string(200, 'b');
        std::ofstream(home_ + "/Full/c.doc") << std::string(400, 'c');
    }
    static Lines Counts(const std::string& entries, const std::string& selected, const std::string& total) {
        return {"0 <" + entries + ">", "0 <" + selected + ">", "0 <" + total + ">"};
    }
    Lines AskCounts() { return Ask("ORVANE.1", {"GETNUMENTRIES", "GETBYTESSELECTED", "GETTOTALBYTES"}); }
};

TEST_F(ShownList, QueriesAnswerForTheTabOnShow) {
    StartCopy({"Home:Full"});
    EXPECT_EQ(Ask("ORVANE.1", {"GETCURRENTPATH", "PATTERN PATTERN=#?.txt"}), (Lines{"0 <Home:Full>", "0 <>"}));
    EXPECT_EQ(AskCounts(), Counts("4", "300", "700"));

    EXPECT_EQ(Ask("ORVANE.1", {"OPENNEWTAB PATH=Home:Empty", "GETCURRENTPATH"}), (Lines{"0 <>", "0 <Home:Empty>"}));
    EXPECT_EQ(AskCounts(), Counts("0", "0", "0")) << "the empty drawer's placeholder row is no entry";

    EXPECT_EQ(Ask1("SWITCHTAB NUM=1"), "0 <>");
    EXPECT_EQ(AskCounts(), Counts("4", "300", "700"));
    EXPECT_EQ(Ask1("SWITCHTAB NUM=2"), "0 <>");
    EXPECT_EQ(AskCounts(), Counts("0", "0", "0"));
    EXPECT_EQ(Ask1("RELOAD"), "0 <>");
    EXPECT_EQ(AskCounts(), Counts("0", "0", "0"));

    // Each drawers order builds the rows again: they and their selection stay.
    EXPECT_EQ(Ask1("SWITCHTAB NUM=1"), "0 <>");
    for (const char* order : {"2", "1", "0"}) {
        SCOPED_TRACE(order);
        EXPECT_EQ(Ask("ORVANE.1", {std::string("DRAWERSORDER ORDER=") + order, "GETNUMFILESSELECTED"}),
                  (Lines{"0 <>", "0 <2>"}));
        EXPECT_EQ(AskCounts(), Counts("4", "300", "700"));
    }
    Ask("ORVANE.1", {"QUIT"});
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// Files deleted from the search results are gone from every tab that shows
// their drawer when it is next switched to, and the results count what is left.
TEST_F(ShownList, FilesDeletedFromSearchResultsLeaveTheTabsOfTheirDrawer) {
    QueueAnswers({"text:\t#?.txt", "text:Home:Full"});  // the advanced search: the name pattern, the drawer
    StartCopy({"Home:Full"});
    EXPECT_EQ(Ask("ORVANE.1", {"OPENNEWTAB PATH=Home:Full", "ADVANCEDSEARCH", "GETCURRENTPATH", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <>", "0 <Search results>", "0 <2>"}))
        << Log();
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "DELETE", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <>", "0 <0>"}));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/Full/a.txt"));
    for (const std::string tab : {"1", "2"})
        EXPECT_EQ(Ask("ORVANE.1", {"SWITCHTAB NUM=" + tab, "GETCURRENTPATH", "GETNUMENTRIES"}),
                  (Lines{"0 <>", "0 <Home:Full>", "0 <2>"}))
            << "tab " << tab;
    Ask("ORVANE.1", {"QUIT"});
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
