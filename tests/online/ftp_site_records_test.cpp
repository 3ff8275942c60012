// Rename and delete in the FTP Sites list with the real file operations: the
// persistent site list follows the shown one, passwords and all.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_services.h"
#include "fileops/others/others_fixture.h"
#include "listing/global_lists.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"

namespace {

// Runs delete and rename on a shown FTP Sites list and compares what is left in the persistent
// list and in the shown one. ShowSites fills FTPSitesList, copies it to ContentList, builds the
// rows and marks the selected ones; the test then calls the file operation, and Sites flattens
// each list to strings holding name, key, host and password. LBLocation must say LBL_FTPSITES
// while the operation runs and while the shown records are freed. The edit requester is a double
// whose answer and text the tests set.
class FTPSiteRecordsTest : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        FoundFTPMount = 1;
        ToolsDoubleEditAnswer = 1;
        ToolsDoubleEditText = nullptr;
    }
    void TearDown() override {
        FreeContentList(TRUE);  // the site records, released as such
        LBLocation = LBL_CONTENT;
        FreeNavigationList();  // the rebuilt pane holds objects of the site records
        Vek_ClearGenericList(FTPSitesList);
        FoundFTPMount = 0;
        ToolsDoubleEditText = nullptr;
        ShownDrawerTest::TearDown();
    }
    // The persistent sites a, b, c ... shown as the FTP Sites list, the
    // named ones selected.
    void ShowSites(std::initializer_list<const char*> names, std::initializer_list<const char*> selected) {
        FreeContentList(FALSE);
        Vek_ClearGenericList(ContentList);
        // An empty name list adds nothing, so sites from an earlier call in the same test stay and
        // are only shown again with a new selection.
        for (const char* name : names) {
            auto* r = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
            BoundedCopy(r->fs_Name, name, sizeof r->fs_Name);
            std::snprintf(r->fs_Key, sizeof r->fs_Key, "[FTP]%s", name);
            BoundedCopy(r->fs_Host, (std::string(name) + ".example.org").c_str(), sizeof r->fs_Host);
            BoundedCopy(r->fs_Password, "pw", sizeof r->fs_Password);
            r->fs_Port = 21;
            Vek_AddGenericListNode(FTPSitesList, r, GL_ADD_TAIL);
        }
        LBLocation = LBL_FTPSITES;
        // The copy comes before the build, as the rows are made from the shown list.
        CopyFromFTPSitesList();
        BuildFTPSitesList();
        for (exec::Node* row : Rows()) {
            auto* record = reinterpret_cast<struct FTPSitesNode*>(RowRecord(row));
            if (!record) continue;
            bool wanted = false;
            // The test accumulates over the wanted names, so a row matching none of them is
            // explicitly deselected.
            for (const char* s : selected) wanted = wanted || std::strcmp(s, record->fs_Name) == 0;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted ? TRUE : FALSE, utility::TAG_END);
        }
        // Calls made while building the list are forgotten, so the tests count only those of the
        // operation itself.
        doubles::Reset();
    }
    static std::vector<std::string> Sites(GenericList* list) {
        std::vector<std::string> out;
        // The last link of an exec list is a marker without a successor, so the loop stops before
        // it and an empty list gives an empty vector.
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* r = reinterpret_cast<struct FTPSitesNode*>(n);
            out.push_back(std::string(r->fs_Name) + " " + r->fs_Key + " " + r->fs_Host + " " + r->fs_Password);
        }
        return out;
    }
};

TEST_F(FTPSiteRecordsTest, DeleteKeepsTheUnselectedSitesWhole) {
    ShowSites({"a", "b", "c"}, {"b"});
    DeleteFiles(FALSE);
    const std::vector<std::string> left = {"a [FTP]a a.example.org pw", "c [FTP]c c.example.org pw"};
    EXPECT_EQ(Sites(FTPSitesList), left);
    EXPECT_EQ(Sites(ContentList), left);  // the list shown again from the new sites
    EXPECT_EQ(doubles::CallCount("FillInFTPSitesItems"), 1);
}

TEST_F(FTPSiteRecordsTest, RenameChangesTheSelectedSitesOnlyAfterOK) {
    ShowSites({"a", "b", "c"}, {"a", "c"});
    ToolsDoubleEditAnswer = 0;  // Cancel in both requesters
    RenameFiles("", "");
    // Cancelling the first requester does not stop the second: a and c are both asked for.
    EXPECT_EQ(doubles::CallCount("EditNodeNoDrawer"), 2);
    EXPECT_EQ(Sites(FTPSitesList)[0], "a [FTP]a a.example.org pw");
    EXPECT_EQ(doubles::CallCount("FillInFTPSitesItems"), 0);

    // Sites a, b and c are still in the persistent list; now only b is selected.
    ShowSites({}, {"b"});
    ToolsDoubleEditAnswer = 1;
    ToolsDoubleEditText = "Mirror";
    RenameFiles("", "");
    // Only name and key of b change; its host and password, and the order of the list, stay.
    const std::vector<std::string> renamed = {"a [FTP]a a.example.org pw", "Mirror [FTP]Mirror b.example.org pw",
                                              "c [FTP]c c.example.org pw"};
    EXPECT_EQ(Sites(FTPSitesList), renamed);
    EXPECT_EQ(Sites(ContentList), renamed);
}

}  // namespace
