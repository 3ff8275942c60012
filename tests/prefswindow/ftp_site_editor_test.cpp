// The FTP Sites page's edits of the user's sites: add, rename with the key,
// anonymous login, moves that keep every field with its site, deletes and
// the port range.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "prefswindow/ftp_site_editor.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

// The tests work on the global FTPSitesList and count rows from 0, so they rely on the PrefsTest
// base to start them with an empty list.
class FtpSiteEditor : public PrefsTest {
protected:
    // Reads the names by index in list order, so one comparison shows both the order and the
    // number of sites left after a move or delete.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (LONG i = 0; i < Vek_GenericListCount(FTPSitesList); ++i) names.push_back(FtpSiteAt(FTPSitesList, i)->fs_Name);
        return names;
    }
};

TEST_F(FtpSiteEditor, ANewSiteHasTheDefaultsAndItsKey) {
    FTPSitesNode* site = AddFtpSite(FTPSitesList, "New Site");
    ASSERT_NE(site, nullptr);
    EXPECT_STREQ(site->fs_Key, "[FTP]New Site");
    EXPECT_EQ(site->fs_Port, 21);
    EXPECT_EQ(site->fs_Timeout, 120);
    EXPECT_FALSE(site->fs_Anonymous);
    EXPECT_STREQ(site->fs_Host, "");
    RenameFtpSite(*site, "");
    EXPECT_STREQ(site->fs_Key, "[FTP]") << "an empty name is accepted";
    // The name is cut to 127 characters and the key is built from the cut name, giving 5 + 127 =
    // 132 characters. A key built from the typed text would no longer match the name.
    RenameFtpSite(*site, std::string(200, 'n').c_str());
    EXPECT_EQ(std::strlen(site->fs_Name), 127u);
    EXPECT_EQ(std::string(site->fs_Key), "[FTP]" + std::string(127, 'n'));
}

TEST_F(FtpSiteEditor, AnonymousEmptiesTheUserAndThePassword) {
    FTPSitesNode* site = AddFtpSite(FTPSitesList, "a");
    std::strcpy(site->fs_User, "me");
    std::strcpy(site->fs_Password, "secret");
    SetFtpSiteAnonymous(*site, true);
    EXPECT_STREQ(site->fs_User, "");
    EXPECT_STREQ(site->fs_Password, "");
    // Switching anonymous login off does not bring the old user back; the text was emptied, not
    // put aside.
    SetFtpSiteAnonymous(*site, false);
    EXPECT_FALSE(site->fs_Anonymous);
    EXPECT_STREQ(site->fs_User, "");
}

TEST_F(FtpSiteEditor, MovesTakeEveryFieldAndNeverLeaveTheList) {
    for (const char* name : {"one", "two", "three"}) AddFtpSite(FTPSitesList, name);
    std::strcpy(FtpSiteAt(FTPSitesList, 1)->fs_Host, "ftp.two.example");
    FtpSiteAt(FTPSitesList, 1)->fs_Port = 2121;
    // The arguments are the row and the step. Row 1 moved by -1 becomes row 0, and host, port and
    // key must travel with the name.
    EXPECT_TRUE(MoveFtpSite(FTPSitesList, 1, -1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"two", "one", "three"}));
    const FTPSitesNode* moved = FtpSiteAt(FTPSitesList, 0);
    EXPECT_STREQ(moved->fs_Host, "ftp.two.example");
    EXPECT_STREQ(moved->fs_Key, "[FTP]two");
    EXPECT_EQ(moved->fs_Port, 2121);
    // A move past either end is refused and changes nothing, which the next expected order depends
    // on.
    EXPECT_FALSE(MoveFtpSite(FTPSitesList, 0, -1));
    EXPECT_FALSE(MoveFtpSite(FTPSitesList, 2, 1));
    EXPECT_TRUE(MoveFtpSite(FTPSitesList, 1, 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"two", "three", "one"}));
    EXPECT_TRUE(DeleteFtpSite(FTPSitesList, 1));
    // The delete before this one left two sites, rows 0 and 1, so row 2 is now past the end.
    EXPECT_FALSE(DeleteFtpSite(FTPSitesList, 2));
    EXPECT_FALSE(DeleteFtpSite(FTPSitesList, -1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"two", "one"}));
}

// Values outside the range are moved to the nearer limit and not refused: 0 and -5 become 1, 70000
// becomes 65535.
TEST(FtpPort, KeptWithinOneTo65535) {
    EXPECT_EQ(FtpPortWithinRange(0), 1);
    EXPECT_EQ(FtpPortWithinRange(21), 21);
    EXPECT_EQ(FtpPortWithinRange(65535), 65535);
    EXPECT_EQ(FtpPortWithinRange(70000), 65535);
    EXPECT_EQ(FtpPortWithinRange(-5), 1);
}

}  // namespace
