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
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Favorites", "GETNUMENTRIES", "CHANGEPATH PATH=Bookmarks",
                               "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <4>", "0 <>", "0 <1>"}));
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

TEST_F(Bookmarks, ASpecialListIsKeptByKindAndDeletedEntriesStayGone) {
    QueueAnswers({"text:return"});  // the delete's confirmation
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Computer", "ADDBOOKMARK", "CHANGEPATH PATH=Home:Music", "ADDBOOKMARK",
                               "CHANGEPATH PATH=Bookmarks", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>", "0 <>", "0 <2>"}));
    Quit(1);

    ClearAnswers();
    QueueAnswers({"text:return"});
    StartCopyAs("ORVANE.1");
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Projects", "SELECTBOOKMARK NUM=0", "GETNUMDRAWERS"}),
              (Lines{"0 <>", "0 <>", "0 <0>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTBOOKMARK NUM=1", "GETCURRENTPATH", "CHANGEPATH PATH=Bookmarks", "SELECTALL",
                               "DELETE VERIFY", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <Home:Music>", "0 <>", "0 <>", "0 <>", "0 <0>"}))
        << Log();
    // The folder the bookmark named is a drawer on disk: deleting the record
    // must not touch it.
    EXPECT_TRUE(std::filesystem::is_regular_file(home_ + "/Music/song.mod"));
    Quit(2);

    StartCopyAs("ORVANE.1");
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Bookmarks", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <0>"}));
    Quit(3);
}

// Each change is on disk when it is made: a copy killed without a chance to
// save keeps every bookmark and favorite added and forgets every one deleted.
TEST_F(Bookmarks, AddedAndDeletedEntriesOutliveAKill) {
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Projects", "ADDBOOKMARK", "CHANGEPATH PATH=Home:Music",
                               "ADDFAVORITE", "ADDBOOKMARK"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>", "0 <>"}));
    copies_[0]->Kill(SIGKILL);

    QueueAnswers({"text:return"});  // the delete's confirmation
    StartCopyAs("ORVANE.1");
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Favorites", "GETNUMENTRIES", "CHANGEPATH PATH=Bookmarks",
                               "GETNUMENTRIES", "SELECTBOOKMARK NUM=1", "GETCURRENTPATH"}),
              (Lines{"0 <>", "0 <4>", "0 <>", "0 <2>", "0 <>", "0 <Home:Music>"}));
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Bookmarks", "SELECTALL", "DELETE VERIFY", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <0>"}))
        << Log();
    copies_[1]->Kill(SIGKILL);

    StartCopyAs("ORVANE.1");
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Bookmarks", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <0>"}));
    Quit(3);
}

}  // namespace
}  // namespace e2e
