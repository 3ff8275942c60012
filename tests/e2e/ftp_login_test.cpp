// A site of the preferences on a server that wants a password: the password
// given for the site since the program started reaches the server, and a
// refused login names the site and gives the server's own answer.
#include "e2e/program_session.h"
#include "platform/dos_ftpmount/loopback_ftp.h"

namespace e2e {
namespace {

class FTPLogin : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (LoopbackFtp::Python().empty()) GTEST_SKIP() << "no python3 with pyftpdlib";
        std::filesystem::create_directories(tmp_ + "/served/pub");
        std::ofstream(tmp_ + "/served/pub/readme.txt") << "hello";
        ASSERT_TRUE(server_.Start(tmp_ + "/served", 0, tmp_ + "/commands"))
            << "the loopback FTP server did not start";
        port_ = std::to_string(server_.Port());
    }
    // The one site (name, host, user, port, time-out, anonymous, password,
    // remote drawer); a password in the file is one an older copy wrote.
    void WriteSite(const std::string& password) {
        WritePreferences("<key>FTPSites</key><array><array><string>Loopback</string><string>127.0.0.1</string>"
                         "<string>alice</string><integer>" + port_ + "</integer><integer>10</integer>"
                         "<integer>0</integer><string>" + password + "</string><string>pub</string>"
                         "</array></array>");
    }

    // How many times the program logged in (or tried to).
    int Logins() const {
        std::ifstream in(tmp_ + "/commands");
        int count = 0;
        for (std::string command; std::getline(in, command);) count += command == "PASS";
        return count;
    }

    LoopbackFtp server_;
    std::string port_;
};

TEST_F(FTPLogin, ThePasswordOfASiteReachesTheServer) {
    WriteSite("secret");
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFTPSITE NUM=0", "GETCURRENTPATH", "GETNUMFILES"}),
              (Lines{"0 <>", "0 <FTPMount:alice@127.0.0.1," + port_ + "/pub>", "0 <1>"}))
        << Log();
    Ask1("QUIT");
    ASSERT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(Log(), "");
}

TEST_F(FTPLogin, ARefusedLoginNamesTheSiteAndTheServersAnswer) {
    WriteSite("");
    QueueAnswers({"1"});  // Continue
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFTPSITE NUM=0", "GETCURRENTPATH"}), (Lines{"0 <>", "0 <Home:>"})) << Log();
    EXPECT_EQ(TimesLogged("Loopback: login refused by the server\n\n530 Authentication failed."), 1u) << Log();
    EXPECT_EQ(TimesLogged("not mounted"), 0u) << Log();
    EXPECT_EQ(Logins(), 1) << "the refusal is told at the first one";
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
