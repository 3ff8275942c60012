// The desktop scripts run for put away and leave out: one run per entry,
// each with its own two variables.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "platform/intuition/scripted.h"
#include "platform/workbench/desktop.h"
#include "doubles/doubles.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "workbench_fixture.h"

using namespace gadgets;
namespace fs = std::filesystem;

// Checks the Workbench commands by their outside effects: the log a fake rx writes, the windows in
// the desktop state and the requests recorded. Each test sets LBLocation to the list it pretends
// to show, fills ContentList with records and, where rows carry the selection, lblist2 with rows
// that point back to those records through LBNA_UserData. It then calls the command. These lists
// are globals, so a test that goes on to another list empties both first, rows before records.
TEST_F(WorkbenchItems, PutAwayRunsTheScriptPerSelectedIconButNotForDisks) {
    Prefs->DetermineDatatype = 1;
    Enumerate();
    // An exec list ends in a tail node whose mln_Succ is null, so the loop stops before that node
    // could be cast to a record. The disk is selected here along with the drawer and the file.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        reinterpret_cast<struct ContentNode*>(n)->cn_Selected = TRUE;
    const std::string log = InstallFakeRx();
    WorkbenchPutAway();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // The whole log is compared, so a line for the selected disk "data:" would fail the test as
    // surely as a lost or doubled run.
    EXPECT_EQ(text.str(), "PutAway.rexx|data:Desktop|Projects\nPutAway.rexx|data:Desktop|notes.txt\n");
    EXPECT_EQ(doubles::LastArguments()["HandleNavigationListBrowser"], "Workbench");
}

TEST_F(WorkbenchItems, LeaveOutOnlyInListsOfFiles) {
    const std::string log = InstallFakeRx();
    LBLocation = LBL_ASSIGNS;
    WorkbenchLeaveOut();
    // The fake rx creates the log with its first append, so a missing file means that no script
    // ran.
    EXPECT_FALSE(fs::exists(log));
    LBLocation = LBL_BOOKMARKS;
    auto* r = reinterpret_cast<struct BookmarksNode*>(AddRecordTo(ContentList, sizeof(struct BookmarksNode)));
    BoundedCopy(r->bn_Name, "Notes", sizeof r->bn_Name);
    BoundedCopy(r->bn_Path, "DH1:Desktop/notes.txt", sizeof r->bn_Path);
    // The selection sits on the row, not in the record; the command reaches the bookmark through
    // the row's user data.
    exec::Node* row = AllocListBrowserNode(2, LBNA_UserData, r, LBNA_Selected, TRUE);
    exec::AddTail(lblist2, row);
    WorkbenchLeaveOut();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // The path gives only the drawer, "DH1:Desktop"; the name is the bookmark's own "Notes", not
    // "notes.txt" from the path.
    EXPECT_EQ(text.str(), "LeaveOut.rexx|DH1:Desktop|Notes\n");
}

namespace {

// The drawers the desktop holds open as Workbench windows.
std::vector<std::string> OpenWindows() {
    workbench::DesktopState state;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(workbench::ReadDesktopState(state));
    return state.windows;
}

// Opens the selection as windows, and returns the drawers opened after
// closing them again with the shown list emptied.
std::vector<std::string> OpenSelectionAsWindows() {
    OpenWorkbenchWindow();
    // Taken as a copy before the windows are closed. Closing them keeps this step's drawers out of
    // the next step's result.
    const std::vector<std::string> opened = OpenWindows();
    for (const std::string& window : opened) workbench::CloseWorkbenchObject(window.c_str());
    // Rows go before records, since each row holds a pointer to its record.
    gadgets::FreeListBrowserList(lblist2);
    Vek_ClearGenericList(ContentList);
    return opened;
}

// Record must start the way the list's nodes do, since the new node is cast to it. The returned
// pointer is good until ContentList is cleared.
template <typename Record>
Record* AddSelectable(bool selected) {
    auto* r = reinterpret_cast<Record*>(AddRecordTo(ContentList, sizeof(Record)));
    exec::AddTail(lblist2, AllocListBrowserNode(2, LBNA_UserData, r, LBNA_Selected, selected, utility::TAG_END));
    return r;
}

}  // namespace

// Open as Workbench window opens the selected drawers of each kind of list,
// and the shown drawer when no entry is selected.
TEST_F(WorkbenchItems, OpenAsWindowOpensTheSelectedDrawersOfEachList) {
    MakeHostDir("data/Other");
    const std::string commands = tmp_ + "/commands";
    fs::create_directories(commands);
    // A WBRun that only succeeds, found through ORVANE_COMMANDS, so that opening a drawer starts
    // nothing on the host. TearDown unsets the variable.
    std::ofstream(commands + "/WBRun") << "#!/bin/sh\nexit 0\n";
    fs::permissions(commands + "/WBRun", fs::perms::owner_all);
    setenv("ORVANE_COMMANDS", commands.c_str(), 1);
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    const auto content = [](const char* path, ULONG type, bool selected) {
        auto* r = AddSelectable<struct ContentNode>(selected);
        DefaultContentNode(r);
        SetContentPath(r, path);
        r->cn_EntryType = type;
    };
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "DH1:Desktop", sizeof CurrentPath);
    // This unselected drawer must not open; the window comes from CurrentPath instead.
    content("DH1:Desktop/Projects", ET_DRAWER, false);
    OpenWorkbenchWindow();
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"data:Desktop"})) << "nothing selected: the shown drawer";
    // "data:Desktop" is still open from the step before and so leads the next result. The selected
    // file adds nothing, and "data:Other" is the one new window.
    content("DH1:Desktop/notes.txt", ET_FILE, true);
    content("DH1:Other", ET_DRAWER, true);
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:Desktop", "data:Other"}));

    LBLocation = LBL_BOOKMARKS;
    // Both bookmarks are selected, but only the one of kind LBL_CONTENT names a drawer to open;
    // the LBL_WORKBENCH one is passed over.
    for (auto [path, kind] : {std::pair{"DH1:Desktop/Projects", ULONG(LBL_CONTENT)}, {"DH1:Other", ULONG(LBL_WORKBENCH)}}) {
        auto* r = AddSelectable<struct BookmarksNode>(true);
        BoundedCopy(r->bn_Path, path, sizeof r->bn_Path);
        r->bn_Kind = kind;
    }
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:Desktop/Projects"})) << "bookmarks";

    LBLocation = LBL_FAVORITES;
    for (auto [path, kind] : {std::pair{"DH1:Other", ULONG(LBL_CONTENT)}, {"DH1:Desktop", ULONG(LBL_WORKBENCH)}}) {
        auto* r = AddSelectable<struct FavoritesNode>(true);
        BoundedCopy(r->fn_Path, path, sizeof r->fn_Path);
        r->fn_Kind = kind;
    }
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:Other"})) << "favorites";

    LBLocation = LBL_COMPUTER;
    // The drive without media is selected too and must open nothing.
    for (auto [volume, media] : {std::pair{"DH1:", 1}, {"DF0:", 0}}) {
        auto* r = AddSelectable<struct DevicesNode>(true);
        BoundedCopy(r->dn_Volume, volume, sizeof r->dn_Volume);
        r->dn_HasMedia = UWORD(media);
    }
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:"})) << "devices";

    LBLocation = LBL_WORKBENCH;
    // In this list cn_EntryType holds WBI_ values, not ET_ ones: drawer and disk open, the project
    // does not.
    content("DH1:Other", WBI_DRAWER, true);
    content("DH1:", WBI_DISK, true);
    content("DH1:Desktop/notes.txt", WBI_PROJECT, true);
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:Other", "data:"})) << "desktop items";

    LBLocation = LBL_ASSIGNS;
    for (auto [name, selected] : {std::pair{"DH1:Other", true}, {"DH1:Desktop", false}}) {
        auto* r = AddSelectable<struct AssignsNode>(selected);
        BoundedCopy(r->an_Name, name, sizeof r->an_Name);
    }
    EXPECT_EQ(OpenSelectionAsWindows(), (std::vector<std::string>{"data:Other"})) << "assigns";
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    // Runs only when the check above has failed, and then shows the text of each unexpected
    // request.
    for (const auto& r : intuition::RecordedRequests()) ADD_FAILURE() << r.body;
    intuition::EnableScriptedAnswers(false);
}

// A drawer the desktop cannot open is reported, not passed over in silence.
TEST_F(WorkbenchItems, OpeningAMissingDrawerAsWindowIsReported) {
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    intuition::QueueScriptedNumber(0);
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "DH1:Gone", sizeof CurrentPath);
    OpenWorkbenchWindow();
    EXPECT_TRUE(OpenWindows().empty());
    // ASSERT, because the next line indexes the first request.
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "Could not open Workbench window.");
    intuition::EnableScriptedAnswers(false);
}

// Leave out runs the script once per selected favorite or entry, with the
// drawer and the name the desktop knows it by.
TEST_F(WorkbenchItems, LeaveOutTakesTheSelectedFavoritesAndEntries) {
    const std::string log = InstallFakeRx();
    const auto logged = [&log] {
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        // The fake rx appends, so the log is removed after each reading and the next call sees
        // only its own run.
        fs::remove(log);
        return text.str();
    };
    LBLocation = LBL_FAVORITES;
    for (auto [name, selected] : {std::pair{"Notes", true}, {"Other", false}}) {
        auto* r = AddSelectable<struct FavoritesNode>(selected);
        BoundedCopy(r->fn_Name, name, sizeof r->fn_Name);
        // Both favorites share one path, so the name alone tells which of them the script was run
        // for.
        BoundedCopy(r->fn_Path, "DH1:Desktop/notes.txt", sizeof r->fn_Path);
    }
    WorkbenchLeaveOut();
    EXPECT_EQ(logged(), "LeaveOut.rexx|DH1:Desktop|Notes\n");
    gadgets::FreeListBrowserList(lblist2);
    Vek_ClearGenericList(ContentList);

    for (LONG kind : {LBL_CONTENT, LBL_SEARCH}) {
        LBLocation = kind;
        for (auto [path, type, selected] : {std::tuple{"DH1:Desktop/Projects", ET_DRAWER, true},
                                            {"DH1:Desktop/notes.txt", ET_FILE, false}}) {
            auto* r = AddSelectable<struct ContentNode>(selected);
            DefaultContentNode(r);
            SetContentPath(r, path);
            SetContentName(r, fs::path(path).filename().c_str());
            r->cn_EntryType = type;
        }
        WorkbenchLeaveOut();
        EXPECT_EQ(logged(), "LeaveOut.rexx|DH1:Desktop|Projects\n") << kind;
        gadgets::FreeListBrowserList(lblist2);
        Vek_ClearGenericList(ContentList);
    }
}
