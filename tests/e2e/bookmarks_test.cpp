// Bookmarks and favorites a user makes are there after the program is quit
// and started again on the same home, and each opens its drawer.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class Bookmarks : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        for (const char* drawer : {"/Projects/Old", "/Music"}) std::filesystem::create_directories(home_ + drawer);
        std::ofstream(home_ + "/Music/song.mod") << "song";
    }
    void Quit(size_t copy) {
        Ask1("QUIT");
        ASSERT_EQ(WaitForExit(copy), 0) << Log();
    }
};

TEST_F(Bookmarks, BookmarkAndFavoriteAreKeptAcrossARestartAndOpenTheirDrawers) {
    StartCopy();
    // A first run has three favorites of its own; a new one goes to the end.
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Projects", "ADDBOOKMARK", "CHANGEPATH PATH=Home:Music",
                               "ADDFAVORITE"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>"}));
    Quit(1);

    StartCopyAs("ORVANE.1");
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Favorites", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <4>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTBOOKMARK NUM=0", "GETCURRENTPATH", "GETNUMDRAWERS"}),
              (Lines{"0 <>", "0 <Home:Projects>", "0 <1>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFAVORITE NUM=3", "GETCURRENTPATH", "GETNUMFILES"}),
              (Lines{"0 <>", "0 <Home:Music>", "0 <1>"}));
    // Entries past the end of either list open nothing.
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTBOOKMARK NUM=1", "SELECTFAVORITE NUM=4", "GETCURRENTPATH"}),
              (Lines{"0 <>", "0 <>", "0 <Home:Music>"}));
    Quit(2);
    EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace e2e
