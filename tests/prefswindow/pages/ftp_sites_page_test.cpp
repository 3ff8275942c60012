// The FTP Sites page as a user works it: the list shows the sites, a click
// fills the editor below with the site, edits reach the site at once, Add
// puts a new site last and selects it, Up and Down move the selected site,
// and Delete takes it off and empties the editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/listbrowser.h"
#include "prefswindow/ftp_site_editor.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_window_state.h"
#include "support/label_lists.h"
#include "tests/prefswindow/pages/page_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class FtpSitesPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        const CONST_STRPTR noRows[] = {nullptr};
        PrefsLists.ftpSiteRows = Vek_BrowserNodesA(noRows);
        FoundFTPMount = TRUE;
        Vek_ClearGenericList(FTPSitesList);
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            FTPSitesNode* site = AddFtpSite(FTPSitesList, name);
            ASSERT_NE(site, nullptr);
            std::snprintf(site->fs_Host, sizeof site->fs_Host, "%s.example", name);
        }
        Open(::FtpSitesPage(), FtpSitesStates());
    }
    void TearDown() override {
        PageTest::TearDown();
        Vek_FreeBrowserNodes(PrefsLists.ftpSiteRows);
        PrefsLists.ftpSiteRows = nullptr;
        FoundFTPMount = FALSE;
    }
    static void Press(UWORD id) { PageTest::Press(FtpSitesHandlers(), id); }
    static void Click(LONG row) {
        Select(PGID_FTP_SITES, row);
        Press(PGID_FTP_SITES);
    }
    static Texts Shown() { return ShownTexts(PGID_FTP_SITES); }
    static LONG Selected() { return Get(PGID_FTP_SITES, gadgets::LISTBROWSER_Selected); }
};

TEST_F(FtpSitesPage, AClickFillsTheEditorAndEditsReachTheSite) {
    EXPECT_EQ(Shown(), (Texts{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_NAME));
    Click(1);
    EXPECT_EQ(Text(PGID_FTP_SITE_NAME), "Beta");
    EXPECT_EQ(Text(PGID_FTP_SITE_HOST), "Beta.example");
    for (UWORD id : {PGID_FTP_SITE_NAME, PGID_FTP_SITE_HOST, PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN,
                     PGID_FTP_SITE_DELETE})
        EXPECT_FALSE(Disabled(id)) << id;
    Type(PGID_FTP_SITE_NAME, "Renamed");
    Press(PGID_FTP_SITE_NAME);
    Type(PGID_FTP_SITE_HOST, "ftp.renamed");
    Press(PGID_FTP_SITE_HOST);
    EXPECT_EQ(Shown(), (Texts{"Alpha", "Renamed", "Gamma"}));
    EXPECT_STREQ(FtpSiteAt(FTPSitesList, 1)->fs_Host, "ftp.renamed");
    Click(-1);
    EXPECT_EQ(Text(PGID_FTP_SITE_NAME), "");
    for (UWORD id : {PGID_FTP_SITE_NAME, PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN, PGID_FTP_SITE_DELETE})
        EXPECT_TRUE(Disabled(id)) << id;
}

TEST_F(FtpSitesPage, MovesShowTheNewOrderAndGhostTheArrowAtAnEnd) {
    Click(1);
    Press(PGID_FTP_SITE_UP);
    EXPECT_EQ(Shown(), (Texts{"Beta", "Alpha", "Gamma"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_UP));
    EXPECT_FALSE(Disabled(PGID_FTP_SITE_DOWN));
    Click(1);
    Press(PGID_FTP_SITE_DOWN);
    EXPECT_EQ(Shown(), (Texts{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_DOWN));
    // An edit after the move reaches the site now at the selected row.
    Type(PGID_FTP_SITE_NAME, "Last");
    Press(PGID_FTP_SITE_NAME);
    EXPECT_EQ(Shown(), (Texts{"Beta", "Gamma", "Last"}));
}

TEST_F(FtpSitesPage, AddSelectsTheNewSiteAndDeleteTakesTheSelectedOneOff) {
    Press(PGID_FTP_SITE_ADD);
    const Texts shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Text(PGID_FTP_SITE_NAME), shown[3]);
    EXPECT_FALSE(Disabled(PGID_FTP_SITE_DELETE));
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_DOWN));
    Click(0);
    Press(PGID_FTP_SITE_DELETE);
    EXPECT_EQ(Shown(), (Texts{"Beta", "Gamma", shown[3]}));
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Text(PGID_FTP_SITE_NAME), "");
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_DELETE));
}

// Port, user and drawer edits reach the selected site; Anonymous empties
// and ghosts the user; a site clicked again shows what it now holds, and a
// click off the rows leaves the default port.
TEST_F(FtpSitesPage, PortUserDrawerAndAnonymousReachTheSite) {
    Click(0);
    Set(PGID_FTP_SITE_PORT, gadgets::INTEGER_Number, 2121);
    Press(PGID_FTP_SITE_PORT);
    Type(PGID_FTP_SITE_USER, "joe");
    Press(PGID_FTP_SITE_USER);
    Type(PGID_FTP_SITE_DRAWER, "/pub/amiga");
    Press(PGID_FTP_SITE_DRAWER);
    const FTPSitesNode* alpha = FtpSiteAt(FTPSitesList, 0);
    EXPECT_EQ(alpha->fs_Port, 2121);
    EXPECT_STREQ(alpha->fs_User, "joe");
    EXPECT_STREQ(alpha->fs_RemoteDrawer, "/pub/amiga");
    EXPECT_FALSE(Disabled(PGID_FTP_SITE_USER));

    Set(PGID_FTP_SITE_ANONYMOUS, intuition::GA_Selected, TRUE);
    Press(PGID_FTP_SITE_ANONYMOUS);
    EXPECT_TRUE(alpha->fs_Anonymous);
    EXPECT_EQ(Text(PGID_FTP_SITE_USER), "");
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_USER));

    Click(1);
    EXPECT_EQ(Get(PGID_FTP_SITE_ANONYMOUS, intuition::GA_Selected), 0);
    EXPECT_FALSE(Disabled(PGID_FTP_SITE_USER));
    EXPECT_EQ(Text(PGID_FTP_SITE_DRAWER), FtpSiteAt(FTPSitesList, 1)->fs_RemoteDrawer);
    Click(0);
    EXPECT_EQ(Get(PGID_FTP_SITE_PORT, gadgets::INTEGER_Number), 2121);
    EXPECT_EQ(Get(PGID_FTP_SITE_ANONYMOUS, intuition::GA_Selected), 1);
    EXPECT_EQ(Text(PGID_FTP_SITE_DRAWER), "/pub/amiga");
    EXPECT_TRUE(Disabled(PGID_FTP_SITE_USER));

    Click(-1);
    EXPECT_EQ(Get(PGID_FTP_SITE_PORT, gadgets::INTEGER_Number), kFtpDefaultPort);
    EXPECT_EQ(Get(PGID_FTP_SITE_ANONYMOUS, intuition::GA_Selected), 0);
    for (UWORD id : {PGID_FTP_SITE_PORT, PGID_FTP_SITE_ANONYMOUS, PGID_FTP_SITE_DRAWER}) EXPECT_TRUE(Disabled(id)) << id;
    // With no site selected an edit reaches none.
    Type(PGID_FTP_SITE_HOST, "nowhere");
    Press(PGID_FTP_SITE_HOST);
    for (LONG i = 0; i < 3; ++i) EXPECT_STRNE(FtpSiteAt(FTPSitesList, i)->fs_Host, "nowhere") << i;
}

// The user sites can be shown only with FTPMount; the others follow the
// group's box.
TEST_F(FtpSitesPage, TheGroupBoxGovernsTheSitesShown) {
    const UWORD sites[] = {PGID_SHOW_OS4DEPOT_RECENT, PGID_SHOW_OS4DEPOT_FULL, PGID_SHOW_AMINET_RECENT,
                           PGID_SHOW_AMINET_FULL, PGID_SHOW_USER_SITES};
    for (const bool mount : {true, false}) {
        FoundFTPMount = mount ? TRUE : FALSE;
        for (const bool shown : {true, false}) {
            Set(PGID_SHOW_FTP_SITES, intuition::GA_Selected, shown ? TRUE : FALSE);
            Press(PGID_SHOW_FTP_SITES);
            for (UWORD id : sites)
                EXPECT_EQ(Disabled(id), !shown || (id == PGID_SHOW_USER_SITES && !mount))
                    << id << " mount " << mount << " shown " << shown;
        }
    }
}

// Up or Down with no site selected moves nothing and frees no button.
TEST_F(FtpSitesPage, AMoveWithNothingSelectedChangesNothing) {
    Click(-1);
    for (const UWORD arrow : {PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN}) {
        Press(arrow);
        EXPECT_EQ(Shown(), (Texts{"Alpha", "Beta", "Gamma"})) << arrow;
        for (UWORD id : {PGID_FTP_SITE_DELETE, PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN, PGID_FTP_SITE_NAME})
            EXPECT_TRUE(Disabled(id)) << arrow << " " << id;
    }
    // An edit after it reaches no site.
    Type(PGID_FTP_SITE_NAME, "Nobody");
    Press(PGID_FTP_SITE_NAME);
    EXPECT_EQ(Shown(), (Texts{"Alpha", "Beta", "Gamma"}));
}

}  // namespace
