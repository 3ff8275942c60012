// An FTP drawer that cannot be shown says why: a refused login, a server that
// does not answer and a drawer the login may not read each have their own
// text, and only a drawer that is not there is "Drawer does not exist.".
#include "e2e/ftp_site.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

class FTPErrors : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (LoopbackFtp::Python().empty()) GTEST_SKIP() << "no python3 with pyftpdlib";
        // The server lets alice enter "private" but not list it.
        std::filesystem::create_directories(tmp_ + "/served/private");
        std::ofstream(tmp_ + "/served/private/hidden.txt") << "hidden";
        ASSERT_NO_FATAL_FAILURE(site_.Start(tmp_ + "/served", home_, tmp_ + "/system"));
    }

    LoopbackSite site_;
};

TEST_F(FTPErrors, EachReasonHasItsOwnText) {
    QueueAnswers({"1", "1", "1", "1"});  // Continue in each requester
    StartCopy({"Home:"});
    const struct {
        std::string path, text, shownAfter;
    } cases[] = {
        {site_.Path() + "/private", "file is read protected", site_.Path() + "/private"},
        {site_.Path() + "/missing", "Drawer does not exist.", site_.Path() + "/private"},
        {"FTPMount:bob@127.0.0.1," + site_.Port(),
         "bob@127.0.0.1," + site_.Port() + ": login refused by the server\n\n530 Authentication failed.",
         site_.Path() + "/private"},
        {"FTPMount:127.0.0.1,1", "127.0.0.1,1: the server cannot be reached", site_.Path() + "/private"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"" + c.path + "\"", "GETCURRENTPATH"}),
                  (Lines{"0 <>", "0 <" + c.shownAfter + ">"}))
            << c.path;
        // A drawer read in turns tells its error once its rows show.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (TimesLogged(c.text) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(TimesLogged(c.text), 1u) << c.path << "\n" << Log();
    }
    EXPECT_EQ(Ask1("GETNUMENTRIES"), "0 <0>") << "the drawer that may not be read is shown without entries";
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A drawer made on the server just after its parent was shown is there:
// it opens, and is never called missing.
TEST_F(FTPErrors, ADrawerMadeOnTheServerJustBeforeOpens) {
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"" + site_.Path() + "\"", "GETCURRENTPATH", "GETNUMDRAWERS"}),
              (Lines{"0 <>", "0 <" + site_.Path() + ">", "0 <1>"}))
        << Log();
    std::filesystem::create_directories(tmp_ + "/served/fresh");
    std::ofstream(tmp_ + "/served/fresh/new.txt") << "new";
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"" + site_.Path() + "/fresh\"", "GETCURRENTPATH", "GETNUMFILES"}),
              (Lines{"0 <>", "0 <" + site_.Path() + "/fresh>", "0 <1>"}))
        << Log();
    EXPECT_EQ(TimesLogged("Drawer does not exist."), 0u) << Log();
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
