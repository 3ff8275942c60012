// The desktop scripts run for put away and leave out: one run per entry,
// each with its own two variables.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "workbench_fixture.h"

using namespace gadgets;
namespace fs = std::filesystem;

TEST_F(WorkbenchItems, PutAwayRunsTheScriptPerSelectedIconButNotForDisks) {
    Prefs->DetermineDatatype = 1;
    Enumerate();
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        reinterpret_cast<struct ContentNode*>(n)->cn_Selected = TRUE;
    const std::string log = InstallFakeRx();
    WorkbenchPutAway();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "PutAway.rexx|data:Desktop|Projects\nPutAway.rexx|data:Desktop|notes.txt\n");
    EXPECT_EQ(doubles::LastArguments()["HandleNavigationListBrowser"], "Workbench");
}

TEST_F(WorkbenchItems, LeaveOutOnlyInListsOfFiles) {
    const std::string log = InstallFakeRx();
    LBLocation = LBL_ASSIGNS;
    WorkbenchLeaveOut();
    EXPECT_FALSE(fs::exists(log));
    LBLocation = LBL_BOOKMARKS;
    auto* r = reinterpret_cast<struct BookmarksNode*>(AddRecordTo(ContentList, sizeof(struct BookmarksNode)));
    BoundedCopy(r->bn_Name, "Notes", sizeof r->bn_Name);
    BoundedCopy(r->bn_Path, "DH1:Desktop/notes.txt", sizeof r->bn_Path);
    exec::Node* row = AllocListBrowserNode(2, LBNA_UserData, r, LBNA_Selected, TRUE);
    exec::AddTail(lblist2, row);
    WorkbenchLeaveOut();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "LeaveOut.rexx|DH1:Desktop|Notes\n");
}
