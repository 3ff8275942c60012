// A site of the preferences opened from the FTP Sites list, with "FTPMount:"
// assigned at start-up to a drawer named as the handler names a login.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class FTPSites : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        std::filesystem::create_directories(home_ + "/ftp/guest@files,21/pub");
        std::ofstream(home_ + "/ftp/guest@files,21/pub/readme.txt") << "hello";
        std::filesystem::create_directories(tmp_ + "/system/S");
        std::ofstream(tmp_ + "/system/S/User-Startup") << "Assign FTPMount: Home:ftp\n";
        // name, host, user, port, time-out, anonymous, password, remote drawer
        WritePreferences(
            "<key>FTPSites</key><array><array><string>Mirror</string><string>files</string><string>guest</string>"
            "<integer>21</integer><integer>120</integer><integer>0</integer><string></string><string>pub</string>"
            "</array></array>");
    }
};

TEST_F(FTPSites, ASiteOfTheListOpensItsDrawer) {
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"FTP Sites\"", "GETCURRENTPATH", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <FTP Sites>", "0 <1>"}))
        << Log();
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFTPSITE NUM=0", "GETCURRENTPATH", "GETNUMFILES"}),
              (Lines{"0 <>", "0 <FTPMount:guest@files,21/pub>", "0 <1>"}))
        << Log();
    // A number past the list's end opens nothing.
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFTPSITE NUM=1", "GETCURRENTPATH"}),
              (Lines{"0 <>", "0 <FTPMount:guest@files,21/pub>"}));
    Ask1("QUIT");
    ASSERT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace e2e
