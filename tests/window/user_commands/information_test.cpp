// The Information command: what reaches the desktop's information window
// (WBInfo, here the argument-logging helper) and when the preview pane is
// used instead.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/screens.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "common/mounted_device.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/dos/commands.h"
#include "platform/dos/doslist.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/layout/window_fixture.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"
#include "window/user_commands/args_log.h"

namespace {

using Args = std::vector<std::string>;

// Each test sets the globals that ShowInformation reads (the list kind, the selection count, the
// current record and the preferences), calls it, and then looks in two places. A start of WBInfo
// shows up in the argument log, and a use of the preview pane shows up as a counted call of a
// double. Tests that loop over cases empty both records where they read them, because a count left
// from one case would pass for the next.
class InformationTest : public WindowMachineTest {
protected:
    // The order matters: the odd file must exist before PopulateContent2 reads the drawer, or no
    // record is made for it. The doubles are reset last, so that calls made while the window
    // opened and the drawer was read are not counted.
    void SetUp() override {
        WindowMachineTest::SetUp();
        // The name holds quotes, an asterisk, blanks and a $() form, so a command line built
        // without proper quoting would split or change it.
        std::ofstream(machine.Host("Fix/say \"hi\" *$(id).txt"));
        ASSERT_TRUE(machine.Open());
        PopulateContent2("Fix", FIXTURE_DRAWER);
        log_ = std::make_unique<ArgsLog>(machine.Host(""));
        // Starting WBInfo now runs the logging program, which is how the tests see the arguments a
        // real start would get.
        dos::AddHostCommand({{"WBInfo"}, ARGS_LOG_PROGRAM, nullptr});
        // With FALSE one selected entry goes to the information window; a test that wants the pane
        // turns this on itself.
        Prefs->UseInternalInformationSystem = FALSE;
        doubles::Reset();
    }
    // The log is released before the base class takes down the machine whose host directory it was
    // built on. Both screen names are globals that outlive the test, and a name left in them would
    // add a PUBSCREEN argument to later starts.
    void TearDown() override {
        log_.reset();
        ScreenTitle[0] = DefaultPubScreenID[0] = '\0';
        WindowMachineTest::TearDown();
    }
    // Finds a record by its exact name, case included, and returns null when the drawer has none,
    // so callers that need the entry assert on the result.
    struct ContentNode* Entry(const char* name) {
        // An Exec list ends in a sentinel whose successor is null, so testing mln_Succ stops the
        // walk before the sentinel is read as a record.
        for (exec::MinNode* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* e = static_cast<struct ContentNode*>(reinterpret_cast<GenericNode*>(n));
            if (std::strcmp(e->cn_Name, name) == 0) return e;
        }
        return nullptr;
    }
    // Information on one selected entry, with the current record as given:
    // the information window must get the expected entry, which becomes current.
    void ExpectOneEntryShown(struct ContentNode* current, struct ContentNode* expected) {
        // The caller picks a current record that differs from the expected one, so a result taken
        // from ContentNode alone would fail both checks below.
        ContentNode = current;
        LBLocation = LBL_CONTENT;
        NumSelected = 1;
        ShowInformation();
        const auto starts = log_->WaitFor(1);
        // A fatal check, because the next line reads starts[0]. It leaves this helper but not the
        // calling test.
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, (Args{std::string("data:Fix/") + expected->cn_Name}));
        EXPECT_EQ(ContentNode, expected);
    }
    // The information window started once with these arguments; none when empty.
    void ExpectStarted(const Args& wbinfo) {
        // The log is waited on even when nothing should start, since a single look right after the
        // call could miss a start that comes late. Only that case passes its own limit, 300.
        const auto starts = wbinfo.empty() ? log_->WaitFor(1, 300) : log_->WaitFor(1);
        if (wbinfo.empty()) {
            EXPECT_TRUE(starts.empty());
            return;
        }
        // Exactly one start is required, so a second WBInfo already in the log fails as well. The
        // failure ends the helper alone, and a loop calling it goes on to its next case.
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, wbinfo);
    }
    std::unique_ptr<ArgsLog> log_;
};

// The entry stays the same while the screen settings change. With OpenOnOwnScreen on, the window's
// own title is passed and the default "Other" is ignored; with it off, a default name such as
// "My*Screen" is passed; with it off and no default name, the path is the sole argument although
// ScreenTitle is filled.
TEST_F(InformationTest, TheInformationWindowGetsThePathAndScreenAsOneArgumentEach) {
    struct Case {
        const char* name;
        BOOL ownScreen;
        const char* screenTitle;
        const char* defaultScreen;
        Args expected;
    } cases[] = {
        {"default public screen", FALSE, "Orvane Screen", "", {"data:Fix/say \"hi\" *$(id).txt"}},
        {"own screen", TRUE, "Orvane \"1\"", "Other", {"data:Fix/say \"hi\" *$(id).txt", "PUBSCREEN=Orvane \"1\""}},
        {"named public screen", FALSE, "Orvane Screen", "My*Screen", {"data:Fix/say \"hi\" *$(id).txt", "PUBSCREEN=My*Screen"}},
    };
    ContentNode = Entry("say \"hi\" *$(id).txt");
    ASSERT_NE(ContentNode, nullptr);
    NumSelected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find the first case's start and fail the count of
        // one.
        log_->Clear();
        Prefs->OpenOnOwnScreen = c.ownScreen;
        BoundedCopy(ScreenTitle, c.screenTitle, sizeof ScreenTitle);
        BoundedCopy(DefaultPubScreenID, c.defaultScreen, sizeof DefaultPubScreenID);
        ShowInformation();
        const auto starts = log_->WaitFor(1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, c.expected);
    }
}

// Checks that list kind, selection count and preference together pick the outcome. The two cases
// with one entry differ just in the preference: TRUE gives PreviewDrawerFile, FALSE starts WBInfo
// with "data:Fix/notes.txt". The computer and assigns lists use the pane with nothing selected
// even though the preference is FALSE.
TEST_F(InformationTest, ByListKindAndSelection) {
    struct Case {
        const char* name;
        LONG kind;
        LONG selected;
        BOOL internal;
        const char* previewCall;  // "" none
        Args wbinfo;              // empty: not started
    } cases[] = {
        {"two entries selected", LBL_CONTENT, 2, FALSE, "", {}},
        {"computer list, nothing selected", LBL_COMPUTER, 0, FALSE, "PreviewComputer", {}},
        {"assigns list, nothing selected", LBL_ASSIGNS, 0, FALSE, "PreviewAssign", {}},
        {"one entry, the preview pane asked for", LBL_CONTENT, 1, TRUE, "PreviewDrawerFile", {}},
        {"one entry, the information window", LBL_CONTENT, 1, FALSE, "", {"data:Fix/notes.txt"}},
        {"the drawer, nothing selected", LBL_CONTENT, 0, FALSE, "", {"data:Fix/"}},
        {"an FTP site list", LBL_FTPSITES, 1, FALSE, "", {}},
        {"bookmarks, nothing selected", LBL_BOOKMARKS, 0, FALSE, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        doubles::Reset();
        // The record is set in every case, also where nothing is selected. There the expected
        // argument is "data:Fix/" and not the path of notes.txt, which shows that the count
        // decides and not the current record.
        ContentNode = Entry("notes.txt");
        LBLocation = c.kind;
        NumSelected = c.selected;
        Prefs->UseInternalInformationSystem = c.internal;
        ShowInformation();
        if (*c.previewCall) {
            EXPECT_EQ(doubles::CallCount(c.previewCall), 1);
        }
        // The sum catches a call of the wrong pane function: one expected call must bring the
        // total to 1, and a case without a preview must leave it at 0.
        EXPECT_EQ(doubles::CallCount("PreviewComputer") + doubles::CallCount("PreviewDrawerFile") +
                      doubles::CallCount("PreviewAssign"),
                  *c.previewCall ? 1 : 0);
        ExpectStarted(c.wbinfo);
    }
    // The loop ends on the bookmarks list. LBLocation is a global, so it is put back to the drawer
    // list before the window is taken down.
    LBLocation = LBL_CONTENT;
}

// One selected row of any list shows its own record's place, and a record
// with no place (a bookmark of a list) starts nothing.
TEST_F(InformationTest, OneSelectedRowOfEachListShowsItsOwnPlace) {
    // The braces zero the records, so listMark keeps an empty bn_Path and serves as the bookmark
    // without a place. The records live on the stack, so the globals may point at them only while
    // this test runs.
    struct BookmarksNode drawerMark {}, listMark {};
    BoundedCopy(drawerMark.bn_Path, "data:Fix", sizeof drawerMark.bn_Path);
    struct FavoritesNode favorite {};
    BoundedCopy(favorite.fn_Path, "data:Fix/", sizeof favorite.fn_Path);
    struct DevicesNode device {};
    BoundedCopy(device.dn_Device, "DH1:", sizeof device.dn_Device);
    struct AssignsNode assign {};
    BoundedCopy(assign.an_Name, "ENV:", sizeof assign.an_Name);
    // One drawer record serves the desktop, search and duplicates cases, because those three
    // globals take the same record type.
    struct ContentNode* notes = Entry("notes.txt");
    ASSERT_NE(notes, nullptr);
    struct Case {
        const char* name;
        LONG kind;
        // Each list kind has its own global for the current record, so a case carries the
        // assignment as a function. The archive case sets none and expects no start.
        std::function<void()> makeCurrent;
        Args wbinfo;  // empty: not started
    } cases[] = {
        {"a drawer's bookmark", LBL_BOOKMARKS, [&] { BookmarksNode = &drawerMark; }, {"data:Fix"}},
        {"a list's bookmark", LBL_BOOKMARKS, [&] { BookmarksNode = &listMark; }, {}},
        {"a favorite", LBL_FAVORITES, [&] { FavoritesNode = &favorite; }, {"data:Fix/"}},
        {"a desktop item", LBL_WORKBENCH, [&] { WorkbenchNode = notes; }, {"data:Fix/notes.txt"}},
        {"a device", LBL_COMPUTER, [&] { DevicesNode = &device; }, {"DH1:"}},
        {"an assign", LBL_ASSIGNS, [&] { AssignsNode = &assign; }, {"ENV:"}},
        {"a search hit", LBL_SEARCH, [&] { SearchNode = notes; }, {"data:Fix/notes.txt"}},
        {"a duplicate", LBL_DUPLICATES, [&] { DuplicateFileNode = notes; }, {"data:Fix/notes.txt"}},
        {"an archive entry", LBL_ARCHIVE, [] {}, {}},
    };
    NumSelected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        LBLocation = c.kind;
        c.makeCurrent();
        ShowInformation();
        ExpectStarted(c.wbinfo);
        // Clearing the globals after each case lets the next one find just the record it set
        // itself, and leaves no global pointing at a stack record once the test returns.
        // ExpectStarted's fatal check does not leave this loop, so these lines run after a failure
        // too.
        BookmarksNode = nullptr;
        FavoritesNode = nullptr;
        WorkbenchNode = SearchNode = DuplicateFileNode = nullptr;
        DevicesNode = nullptr;
        AssignsNode = nullptr;
    }
    LBLocation = LBL_CONTENT;
}

// A selection command (SELECTFILE, a pattern) selects a row without moving
// the current record; the one selected entry is still the one meant.
TEST_F(InformationTest, OneSelectedEntryIsTheOneShownWhateverTheCurrentRecord) {
    struct ContentNode* chosen = Entry("notes.txt");
    ASSERT_NE(chosen, nullptr);
    // The gadget works on rows and not on records, so the record's row has to be looked up in
    // lblist2 first.
    exec::Node* row = FindListNodeByRecord(chosen, lblist2);
    ASSERT_NE(row, nullptr);
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, row, utility::TAG_END);
    // The current record is the other file, so ShowInformation has to go by the selected row: the
    // argument must be "data:Fix/notes.txt" and ContentNode must move to that record.
    ExpectOneEntryShown(Entry("say \"hi\" *$(id).txt"), chosen);
}

// A Ctrl-click that takes its row out of a selection of two leaves the
// list's selected node on that row: the entry still selected is the one meant.
TEST_F(InformationTest, AfterACtrlClickDeselectedARowTheEntryLeftSelectedIsShown) {
    struct ContentNode* left = Entry("notes.txt");
    struct ContentNode* deselected = Entry("say \"hi\" *$(id).txt");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(deselected, nullptr);
    exec::Node* leftRow = FindListNodeByRecord(left, lblist2);
    exec::Node* deselectedRow = FindListNodeByRecord(deselected, lblist2);
    // The selected node is set first and the flags after it, so the final state is the wanted one:
    // the gadget names one row as selected while that row's own flag is off and the other row's
    // flag is on.
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, deselectedRow, utility::TAG_END);
    gadgets::SetListBrowserNodeAttrs(deselectedRow, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    gadgets::SetListBrowserNodeAttrs(leftRow, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    // Both the current record and the gadget's selected node point at the deselected entry here.
    // Just the rows' LBNA_Selected flags tell which entry is meant.
    ExpectOneEntryShown(deselected, left);
}

// Runs with both style values to check that turning the pane on leaves the chosen style alone.
TEST_F(InformationTest, TheComputerPageTurnsThePreviewPaneOnAboveOrBeside) {
    for (LONG style : {0L, 1L}) {
        SCOPED_TRACE(style);
        // Turned off again in each pass, because the first call leaves it TRUE and the second pass
        // would then prove nothing.
        Prefs->PreviewPane = FALSE;
        Prefs->PreviewStyle = style;
        LBLocation = LBL_COMPUTER;
        NumSelected = 0;
        doubles::Reset();
        ShowInformation();
        EXPECT_TRUE(Prefs->PreviewPane);
        EXPECT_EQ(Prefs->PreviewStyle, style);
        EXPECT_EQ(doubles::CallCount("PreviewComputer"), 1);
    }
    LBLocation = LBL_CONTENT;
}

// The preference is set to the value that sends ShowInformation to the pane for a selected entry,
// yet this form must still start WBInfo. The path is given by the caller, needs no record in the
// list, and must arrive as one argument with its blank and quotes.
TEST_F(InformationTest, TheARexxFormIgnoresThePreferences) {
    Prefs->UseInternalInformationSystem = TRUE;
    EXPECT_EQ(ShowInformation_ARexx("data:Fix/a \"b\""), 0);
    const auto starts = log_->WaitFor(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args, Args{"data:Fix/a \"b\""});
}

}  // namespace

namespace {

// With nothing selected the shown location is described: a volume's root
// in the preview pane, an assign's root in the information window; a root
// the Computer list does not know and a drawer on FTPMount show nothing.
TEST_F(InformationTest, WithNothingSelectedTheShownRootIsDescribed) {
    // This ties the volume "data:" to a device record, which the first case needs to find
    // something to preview.
    struct DevicesNode* disk = AddMountedDevice("DH1:", "data:");
    // The assign is made twice: once in DOS, and once as a record in MasterAssignsList, the way
    // the program lists it.
    ASSERT_TRUE(dos::AssignPath("Fixes", "data:Fix"));
    auto* assign = static_cast<struct AssignsNode*>(
        static_cast<void*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), "Fixes:")));
    BoundedCopy(assign->an_Name, "Fixes:", sizeof assign->an_Name);
    Vek_AddGenericListNode(MasterAssignsList, assign, GL_ADD_TAIL);
    Prefs->PreviewPane = TRUE;
    // "data:" belongs to the device added above and gives one PreviewDevice call; "Fixes:" starts
    // WBInfo with that name; "Nowhere:" has no record and gives neither. "data:Fix/" would start
    // the information window from an ordinary drawer, so the last case shows the effect of the FTP
    // flag alone.
    const struct {
        const char* path;
        BOOL ftp;
        int previews;
        Args wbinfo;
    } cases[] = {
        {"data:", FALSE, 1, {}},
        {"Fixes:", FALSE, 0, {"Fixes:"}},
        {"Nowhere:", FALSE, 0, {}},
        {"data:Fix/", TRUE, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log_->Clear();
        doubles::Reset();
        // The path is written straight into the global and no drawer is read, so the rows stay the
        // same and only the shown location changes.
        BoundedCopy(CurrentPath, c.path, sizeof CurrentPath);
        AtFTPMount = c.ftp;
        LBLocation = LBL_CONTENT;
        NumSelected = 0;
        ShowInformation();
        EXPECT_EQ(doubles::CallCount("PreviewDevice"), c.previews);
        ExpectStarted(c.wbinfo);
    }
    // The last case leaves the flag TRUE, and the device record was added to a global list, so
    // both are undone by hand.
    AtFTPMount = FALSE;
    Vek_DeleteGenericListNode(MasterDevicesList, disk);
}

}  // namespace
