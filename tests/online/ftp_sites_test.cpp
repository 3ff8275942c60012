// The user's FTP sites without an FTP server: "FTPMount:" and
// "FTPMountDir:" are assigns to fixture drawers, so opening a site reads a
// drawer named as the handler names a login, and host icons are ordinary
// icons in "FTPMountDir:Hosts".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "listing/drawers/drawer_fixture.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/dos/doslist.h"
#include "platform/icon/icon.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"

namespace {

// Checks how a stored FTP site becomes a path, where that path is opened, and how site records and
// host icons are read, copied and renamed. A Site row is turned by AddSite into a list record;
// HandleFTPSites takes the position in FTPSitesList, and the global Qualifier decides between a
// new window, a new tab and the current tab. Window, tab and history calls are read back from the
// doubles, while reading a drawer goes through assigns onto the fixture volume. The lists, the
// assigns and the FTPMount globals outlive a test, so SetUp and TearDown reset the shared ones.
struct Site {
    const char* name;
    const char* host;
    LONG port;
    BOOL anonymous;
    const char* user;
    const char* password;
    const char* drawer;
};

class FTPSitesTest : public DrawerTest {
  protected:
    void SetUp() override {
        DrawerTest::SetUp();
        Qualifier = 0;
        ToolsDoubleEditAnswer = 1;
        ToolsDoubleEditText = nullptr;
        // Tests start with the site list shown; opening a site in the current tab moves this to
        // LBL_CONTENT, which TearDown looks at.
        LBLocation = LBL_FTPSITES;
    }
    void TearDown() override {
        Qualifier = 0;
        // The fixture would free the shown list as drawer entries.
        if (LBLocation != LBL_CONTENT) Vek_ClearGenericList(ContentList);
        Vek_ClearGenericList(FTPSitesList);
        // Assigning a name to a zero lock removes the assign, so the next test does not find this
        // one's drawers.
        dos::AssignLock("FTPMount", ZERO);
        dos::AssignLock("FTPMountDir", ZERO);
        DrawerTest::TearDown();
    }

    // The list owns the new record; the returned pointer lets a test change fields that Site does
    // not carry. The timeout is 30 for each site, unlike the 120 expected where an icon gives
    // none.
    static struct FTPSitesNode* AddSite(GenericList* list, const Site& s) {
        auto* r = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
        EXPECT_NE(r, nullptr);
        BoundedCopy(r->fs_Name, s.name, sizeof r->fs_Name);
        BoundedCopy(r->fs_Key, (std::string("[FTP]") + s.name).c_str(), sizeof r->fs_Key);
        BoundedCopy(r->fs_Host, s.host, sizeof r->fs_Host);
        r->fs_Port = s.port;
        r->fs_Timeout = 30;
        r->fs_Anonymous = s.anonymous;
        BoundedCopy(r->fs_User, s.user, sizeof r->fs_User);
        BoundedCopy(r->fs_Password, s.password, sizeof r->fs_Password);
        BoundedCopy(r->fs_RemoteDrawer, s.drawer, sizeof r->fs_RemoteDrawer);
        Vek_AddGenericListNode(list, r, GL_ADD_TAIL);
        return r;
    }
    static std::vector<std::string> Names(GenericList* list) {
        std::vector<std::string> out;
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out.push_back(reinterpret_cast<struct FTPSitesNode*>(n)->fs_Name);
        return out;
    }
    // "FTPMount:" stands for the fixture drawer "ftp" of the data volume.
    void MountFixture() {
        MakeDrawer("ftp");
        ASSERT_TRUE(dos::AssignPath("FTPMount", "data:ftp"));
    }
    // The strings are taken by value because the tool type array needs writable pointers, which
    // must stay valid until the icon is written.
    void PutHostIcon(const std::string& name, std::vector<std::string> types) {
        // Several icons of one test share the drawer and its assign, so both are made only for the
        // first.
        if (!hostsAssigned_) {
            MakeDrawer("ftpdir/Hosts");
            ASSERT_TRUE(dos::AssignPath("FTPMountDir", "data:ftpdir"));
            hostsAssigned_ = true;
        }
        icon::DiskObject* object = icon::NewDiskObject(icon::WBPROJECT);
        ASSERT_NE(object, nullptr);
        std::vector<STRPTR> pointers;
        for (std::string& t : types) pointers.push_back(t.data());
        // A tool type array ends with a null pointer.
        pointers.push_back(nullptr);
        object->do_ToolTypes = pointers.data();
        EXPECT_TRUE(icon::PutDiskObject(("data:ftpdir/Hosts/" + name).c_str(), object));
        // The array belongs to the local vector, so it is detached before the icon is freed.
        object->do_ToolTypes = nullptr;
        icon::FreeDiskObject(object);
    }
    bool hostsAssigned_ = false;
};

// ---- the path a site opens ---------------------------------------------------

TEST_F(FTPSitesTest, PathFormsOfSitesOpenedInANewWindow) {
    // The form is FTPMount:user@host,port/drawer. An anonymous site drops user and "@" even when a
    // user is stored, as "guest" in the first case; a site with a login keeps the "@" with an
    // empty user. The password does not show in the path, and an empty drawer adds no slash.
    const struct {
        Site site;
        const char* path;
    } cases[] = {
        {{"Anon", "files", 21, TRUE, "guest", "secret", ""}, "FTPMount:files,21"},
        {{"Anon drawer", "files", 21, TRUE, "", "", "pub"}, "FTPMount:files,21/pub"},
        {{"User", "files", 2121, FALSE, "guest", "secret", ""}, "FTPMount:guest@files,2121"},
        {{"Password only", "files", 21, FALSE, "", "secret", ""}, "FTPMount:@files,21"},
        {{"Neither", "files", 21, FALSE, "", "", "pub/incoming"}, "FTPMount:@files,21/pub/incoming"},
    };
    for (const auto& c : cases) AddSite(FTPSitesList, c.site);
    Qualifier = 0x10;  // one Alt key
    // Sites were added at the tail in table order, so position i in the list is case i.
    for (LONG i = 0; i < LONG(std::size(cases)); ++i) {
        doubles::Reset();
        HandleFTPSites(i);
        EXPECT_EQ(doubles::LastArguments()["OpenNewOrvaneWindow"], cases[i].path) << cases[i].site.name;
        EXPECT_STREQ(FTPMountSiteName, cases[i].site.name);
        // The current tab does not move, so its history gets no entry.
        EXPECT_EQ(doubles::CallCount("AddHistoryNode"), 0);
    }
}

TEST_F(FTPSitesTest, ARefusedLoginOrAPositionPastTheListOpensNothing) {
    AddSite(FTPSitesList, {"Bad user", "files", 21, FALSE, "a/b", "", ""});
    // A slash in the user or a colon in the host would change which place the path names, so both
    // sites are refused.
    AddSite(FTPSitesList, {"Bad host", "DH1:x", 21, TRUE, "", "", ""});
    Qualifier = 0x30;
    // One answer is queued for each expected requester.
    for (int i = 0; i < 2; ++i) intuition::QueueScriptedAnswer({0});
    // With two sites in the list, positions 0 and 1 are refused with a requester, while 2 and -1
    // lie outside it and are ignored silently.
    for (LONG i : {0, 1, 2, -1}) HandleFTPSites(i);
    EXPECT_EQ(doubles::CallCount("OpenNewOrvaneWindow"), 0);
    ASSERT_EQ(intuition::RecordedRequests().size(), 2u);  // one for each refused site
    for (const auto& request : intuition::RecordedRequests())
        EXPECT_EQ(request.body, "Could not find FTP site in list.");
}

TEST_F(FTPSitesTest, CtrlOpensANewTabLabelledWithTheHost) {
    AddSite(FTPSitesList, {"Mirror", "files", 21, FALSE, "guest", "", "pub"});
    Qualifier = 0x08;
    HandleFTPSites(0);
    EXPECT_EQ(doubles::LastArguments()["OpenNewTab"], "1");
    // The tab label is the host "files", not the site name "Mirror".
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "files|FTPMount:guest@files,21/pub");
    EXPECT_EQ(doubles::CallCount("SetMenuState"), 1);
    EXPECT_EQ(doubles::CallCount("SetToolbarState"), 1);
}

TEST_F(FTPSitesTest, HereTheSiteDrawerIsReadIntoTheCurrentTab) {
    MountFixture();
    // The drawer is literally named after the login, port included, so the path built from the
    // site resolves inside the fixture.
    MakeDrawer("ftp/guest@files,21/pub");
    WriteFile("ftp/guest@files,21/pub/readme.txt", "hello");
    AddSite(FTPSitesList, {"Mirror", "files", 21, FALSE, "guest", "", "pub"});
    HandleFTPSites(0);
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "FTPMount:guest@files,21/pub");
    // The history entry carries the site name and the full path, unlike a new tab, which is
    // labelled with the host.
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Mirror|FTPMount:guest@files,21/pub|13");
    // The shown list now holds drawer entries instead of site records, which the lookup of
    // readme.txt below depends on.
    ASSERT_EQ(LBLocation, LBL_CONTENT);
    ASSERT_NE(Record("readme.txt"), nullptr);
    EXPECT_TRUE(AtFTPMount);
    EXPECT_EQ(doubles::CallCount("DetailsPane2"), 1);
    EXPECT_EQ(doubles::CallCount("HistoryBack"), 0);
}

TEST_F(FTPSitesTest, ASiteThatCannotBeReadStepsBackInTheHistory) {
    MountFixture();
    // No drawer "nowhere,21" was made below the mount, so reading the path fails.
    AddSite(FTPSitesList, {"Gone", "nowhere", 21, TRUE, "", "", ""});
    intuition::QueueScriptedAnswer({0});  // "Drawer does not exist."
    HandleFTPSites(0);
    const std::vector<std::string> wanted = {"HistoryBack", "DeleteLastHistoryRefreshList", "HandleHistory"};
    std::vector<std::string> steps;
    // Other recorded calls may lie between the three; their own order and number must match
    // exactly.
    for (const std::string& call : doubles::Sequence())
        if (call == wanted[0] || call == wanted[1] || call == wanted[2]) steps.push_back(call);
    EXPECT_EQ(steps, wanted);
    EXPECT_EQ(doubles::CallCount("DetailsPane2"), 0);
}

// ---- whether the handler is there ----------------------------------------------

// The host layer always has the handler; an assign of that name, as the
// other tests use, stands in for it without changing the answer.
TEST_F(FTPSitesTest, CheckForFTPMountFindsTheHandlerWithoutARequester) {
    // Both flags start at 0, so a 1 afterwards can only come from the check; they are cleared
    // again at the end because they are globals.
    FoundFTPMount = FoundFTPMountAssign = 0;
    CheckForFTPMount();
    EXPECT_EQ(FoundFTPMount, 1);
    EXPECT_EQ(FoundFTPMountAssign, 1);
    EXPECT_EQ(intuition::RecordedRequests().size(), 0u);  // no "insert volume" requester
    MountFixture();
    CheckForFTPMount();
    EXPECT_EQ(FoundFTPMount, 1);
    // Two checks have run, each switching requesters off and on once; an unmatched pair would
    // leave them off for later code.
    EXPECT_EQ(doubles::CallCount("DisableRequesters"), 2);
    EXPECT_EQ(doubles::CallCount("EnableRequesters"), 2);
    FoundFTPMount = FoundFTPMountAssign = 0;
}

// ---- host icons ------------------------------------------------------------------

TEST_F(FTPSitesTest, HostIconToolTypes) {
    PutHostIcon("full", {"HOST=ftp.example.org", "PORT=2121", "TIMEOUT=30", "USER=guest", "PASSWORDCRYPT=x1y2",
                         "ROOT=pub/incoming"});
    PutHostIcon("slash", {"HOST=files", "ROOT=/"});
    PutHostIcon("odd", {"HOST=other/place", "USER=a:b", "PORT=twenty"});
    PutHostIcon("ftp.info.net", {"HOST=dotted"});
    PutHostIcon("numbers", {"HOST=n", "PORT=-1", "TIMEOUT=30s"});
    PutHostIcon(".info", {"HOST=dotinfo"});
    // 2147483648 is one more than a signed 32-bit number holds, so the port falls back to 21. A
    // timeout of 0 is a valid number and is kept, not replaced by 120.
    PutHostIcon("bounds", {"HOST=b", "PORT=2147483648", "TIMEOUT=0"});
    PutHostIcon("largest", {"HOST=l", "PORT=2147483647"});
    const struct {
        const char* name;
        BOOL read;
        const char* host;
        LONG port;
        LONG timeout;
        const char* user;
        const char* password;
        const char* root;
    } cases[] = {
        {"full", TRUE, "ftp.example.org", 2121, 30, "guest", "x1y2", "pub/incoming"},
        {"full.info", TRUE, "ftp.example.org", 2121, 30, "guest", "x1y2", "pub/incoming"},
        {"slash", TRUE, "files", 21, 120, "", "", ""},           // ROOT=/ is no root drawer
        {"odd", TRUE, "", 21, 120, "", "", ""},                  // a host or user naming another place is not taken
        {"ftp.info.net", TRUE, "dotted", 21, 120, "", "", ""},   // only a final ".info" is dropped
        {"numbers", TRUE, "n", 21, 120, "", "", ""},             // a negative or trailed number is no number
        {".info", TRUE, "dotinfo", 21, 120, "", "", ""},         // a name that is only ".info" keeps it
        {"bounds", TRUE, "b", 21, 0, "", "", ""},                // past the largest number; no time out
        {"largest", TRUE, "l", 2147483647, 120, "", "", ""},
        {"missing", FALSE, "", 21, 120, "", "", ""},
        {"../Hosts/full", FALSE, "", 21, 120, "", "", ""},       // names outside the drawer are no host
        {"FTPMountDir:Hosts/full", FALSE, "", 21, 120, "", "", ""},
    };
    // The cases share the globals, so the order also shows that each call resets them: "missing"
    // follows "largest" and must give port 21, not 2147483647, and "slash" must not keep the
    // password of "full".
    for (const auto& c : cases) {
        // A leftover name is planted so that the empty name expected below proves it was cleared,
        // even when no icon is read.
        BoundedCopy(FTPMountSiteName, "last site", sizeof FTPMountSiteName);
        EXPECT_EQ(GetFTPMountTooltypes(c.name), c.read) << c.name;
        EXPECT_STREQ(FTPMountSiteName, "") << c.name;
        EXPECT_STREQ(FTPMountAddress, c.host) << c.name;
        EXPECT_EQ(FTPMountPort, c.port) << c.name;
        EXPECT_EQ(FTPMountTimeout, c.timeout) << c.name;
        EXPECT_STREQ(FTPMountUsername, c.user) << c.name;
        EXPECT_STREQ(FTPMountPassword, c.password) << c.name;
        EXPECT_STREQ(FTPMountRemoteDrawer, c.root) << c.name;
    }
}

// ---- the FTP Sites list kind ----------------------------------------------------

TEST_F(FTPSitesTest, ListCopiesCarryEveryFieldButTheRowObjects) {
    struct FTPSitesNode* first = AddSite(FTPSitesList, {"One", "h1", 2121, FALSE, "u1", "pw", "pub"});
    first->fs_Reserved = 7;
    first->fs_Selected = 1;
    // The pointer only has to be non-null, to show that the copy does not take it over; it is not
    // a real object.
    first->fs_Image = reinterpret_cast<intuition::Object*>(first);  // a row object of the shown list
    first->fs_NavLabel = reinterpret_cast<intuition::Object*>(first);
    AddSite(FTPSitesList, {"Two", "h2", 21, TRUE, "", "", ""});
    Vek_ClearGenericList(ContentList);
    CopyFromFTPSitesList();
    ASSERT_EQ(Names(ContentList), (std::vector<std::string>{"One", "Two"}));
    auto* copy = reinterpret_cast<struct FTPSitesNode*>(ContentList->gl_List.mlh_Head);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->fs_Reserved, 7);
    EXPECT_EQ(copy->fs_Selected, 1);
    EXPECT_STREQ(copy->fs_Key, "[FTP]One");
    EXPECT_STREQ(copy->fs_Host, "h1");
    EXPECT_EQ(copy->fs_Port, 2121);
    EXPECT_EQ(copy->fs_Timeout, 30);
    EXPECT_EQ(copy->fs_Anonymous, FALSE);
    EXPECT_STREQ(copy->fs_User, "u1");
    EXPECT_STREQ(copy->fs_Password, "pw");
    EXPECT_STREQ(copy->fs_RemoteDrawer, "pub");
    EXPECT_EQ(copy->fs_Image, nullptr);
    EXPECT_EQ(copy->fs_NavLabel, nullptr);
    first->fs_Image = first->fs_NavLabel = nullptr;

    // Back: the shown list, changed, becomes the persistent list.
    AddSite(ContentList, {"Three", "h3", 21, TRUE, "", "", ""});
    // Deleting the head "One" leaves "Two" and the added "Three". The persistent list still holds
    // "One" and "Two" here, so the result shows that it is replaced, not appended to.
    Vek_DeleteGenericListNode(ContentList, reinterpret_cast<GenericNode*>(ContentList->gl_List.mlh_Head));
    CopyToFTPSitesList();
    EXPECT_EQ(Names(FTPSitesList), (std::vector<std::string>{"Two", "Three"}));
    EXPECT_EQ(Names(ContentList), (std::vector<std::string>{"Two", "Three"}));
    // The lists hold separate records after copying back, so freeing one list leaves the other
    // intact.
    EXPECT_NE(Vek_FirstGenericListNode(FTPSitesList), Vek_FirstGenericListNode(ContentList));
}

TEST_F(FTPSitesTest, RenameGivesANewNameAndKeyOrNothingOnCancel) {
    struct FTPSitesNode* site = AddSite(ContentList, {"Old", "h", 21, TRUE, "", "", ""});
    ToolsDoubleEditText = "New name";
    // The new text is already set, so an unchanged name shows that the answer, not the text,
    // decides.
    ToolsDoubleEditAnswer = 0;
    EXPECT_FALSE(RenameFTPSites(site));
    EXPECT_STREQ(site->fs_Name, "Old");
    EXPECT_STREQ(site->fs_Key, "[FTP]Old");
    ToolsDoubleEditAnswer = 1;
    EXPECT_TRUE(RenameFTPSites(site));
    EXPECT_EQ(doubles::LastArguments()["EditNodeNoDrawer"], "Edit FTP site");
    EXPECT_STREQ(site->fs_Name, "New name");
    EXPECT_STREQ(site->fs_Key, "[FTP]New name");
    const std::string longName(200, 'n');
    ToolsDoubleEditText = longName.c_str();
    EXPECT_TRUE(RenameFTPSites(site));
    // The name field keeps 127 characters and its terminator, so 200 are cut to 127. The key has
    // room for the five characters of "[FTP]" and the whole cut name, 132 in all, so name and key
    // still agree.
    EXPECT_EQ(std::string(site->fs_Name), longName.substr(0, 127));
    EXPECT_EQ(std::string(site->fs_Key), "[FTP]" + longName.substr(0, 127));
}

}  // namespace
