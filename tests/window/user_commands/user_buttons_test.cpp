// Running user buttons on the shown drawer: which entries reach the
// command, how often, in which directory, and what stays selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/asl/asl.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"
#include "window/user_commands/args_log.h"

namespace {

using Args = std::vector<std::string>;

// Each test adds a button, selects entries by name and calls HandleUserButtons with the button's
// position. What happened is then read from the argument log, from the selection in both records
// and rows, and from the requesters recorded by the scripted Intuition layer. Answers to
// requesters must be queued before the call, in the order they will be asked.
class UserButtonsTest : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // Written before the drawer is read, so that both names get records: an icon file and a
        // name that looks like shell syntax.
        for (const char* name : {"a.info", "say \"hi\" $(id).txt"}) std::ofstream(machine.Host(std::string("Fix/") + name));
        ASSERT_TRUE(machine.Open());
        PopulateContent2("Fix", FIXTURE_DRAWER);
        // The buttons run just for the drawer list, so any other list here would make the tests
        // that expect no run pass for the wrong reason.
        ASSERT_EQ(LBLocation, LBL_CONTENT);
        log_ = std::make_unique<ArgsLog>(machine.Host(""));
        doubles::Reset();
    }
    // The requesters are globals that some tests allocate; they are freed if present and set to
    // null so that no later test uses a freed one. Emptying the button list makes the next test's
    // first button number 0 again.
    void TearDown() override {
        log_.reset();
        if (FileReq) asl::FreeAslRequest(FileReq);
        if (FontReq) asl::FreeAslRequest(FontReq);
        FileReq = FontReq = nullptr;
        Vek_ClearGenericList(UserButtonsList);
        WindowMachineTest::TearDown();
    }

    // Adds at the tail, so the first button after a clear is the one HandleUserButtons(0) runs.
    // The node is returned for the caller to set its flags, and it belongs to UserButtonsList from
    // then on.
    UserButtonsNode* AddButton(const char* command) {
        auto* b = static_cast<UserButtonsNode*>(
            static_cast<GenericNode*>(Vek_CreateGenericListNode(sizeof(UserButtonsNode), "button")));
        BoundedCopy(b->ub_Command, command, sizeof b->ub_Command);
        Vek_AddGenericListNode(UserButtonsList, b, GL_ADD_TAIL);
        return b;
    }

    // Selects the named entries, records and rows alike.
    void Select(std::initializer_list<const char*> names) {
        // The count is built again from zero along with the flags, so an earlier selection leaves
        // nothing behind.
        NumSelected = 0;
        ForEachEntry([&](struct ContentNode* e) {
            e->cn_Selected = FALSE;
            for (const char* n : names)
                if (std::string(e->cn_Name) == n) e->cn_Selected = TRUE;
            NumSelected += e->cn_Selected ? 1 : 0;
        });
        // Catches a name that has no record: asking for two names of which one exists counts 1
        // against 2, and the test fails here rather than later with a puzzling log.
        ASSERT_EQ(NumSelected, static_cast<LONG>(names.size()));
        // The flags were changed in the records alone. This carries them over to the rows, and
        // setting the labels again hands the changed list to the gadget.
        HighlightContentListItems(lblist2);
        SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
    }

    // Gives the names in list order, whatever order Select was given them in, so expected values
    // must be written in list order.
    std::vector<std::string> SelectedNames() {
        std::vector<std::string> names;
        ForEachEntry([&](struct ContentNode* e) {
            if (e->cn_Selected) names.push_back(e->cn_Name);
        });
        return names;
    }

    // Counts from the rows' own flags and not from the records, so a test can tell when an entry
    // was unselected in one place and not in the other.
    LONG SelectedRows() {
        LONG count = 0;
        for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
            IPTR selected = 0;
            gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
            count += selected ? 1 : 0;
        }
        return count;
    }

    // Reads the log without waiting, which works because the buttons used with it are not
    // asynchronous. A button with ub_Asynchronous set needs WaitFor instead.
    std::vector<Args> Runs() {
        std::vector<Args> runs;
        for (const LoggedStart& s : log_->Starts()) runs.push_back(s.args);
        return runs;
    }

    template <typename F>
    void ForEachEntry(F f) {
        // Stops at the list's sentinel, whose successor is null. The successor is read after f has
        // run, so f must not remove the entry it is given.
        for (exec::MinNode* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            f(static_cast<struct ContentNode*>(reinterpret_cast<GenericNode*>(n)));
    }

    std::unique_ptr<ArgsLog> log_;
};

const std::string kSay = "data:Fix/say \"hi\" $(id).txt";

// The entries are selected in reverse, yet they must arrive in list order in a single run.
// ub_Quotes makes no difference to the arguments. {F} leads to one SelectNone call, while {Ou}
// leads to none and so keeps the selection.
TEST_F(UserButtonsTest, AllEntriesRunOnceInListOrderThenUnselectUnlessKept) {
    struct Case {
        const char* command;
        BOOL quotes;
        Args expected;
        int selectNone;
    } cases[] = {
        {"ArgLog {F} data:To", FALSE, {"data:Fix/notes.txt", kSay, "data:To"}, 1},
        {"ArgLog {F} data:To", TRUE, {"data:Fix/notes.txt", kSay, "data:To"}, 1},
        {"ArgLog {Ou}", FALSE, {"notes.txt", "say \"hi\" $(id).txt"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Removes the previous case's button, because HandleUserButtons(0) would otherwise run
        // that one again.
        Vek_ClearGenericList(UserButtonsList);
        AddButton(c.command)->ub_Quotes = c.quotes;
        Select({"say \"hi\" $(id).txt", "notes.txt"});
        log_->Clear();
        doubles::Reset();
        HandleUserButtons(0);
        EXPECT_EQ(Runs(), std::vector<Args>{c.expected});
        EXPECT_EQ(doubles::CallCount("SelectNone"), c.selectNone);
    }
}

// A name longer than a record holds is shown cut; the command gets it whole.
TEST_F(UserButtonsTest, ANameLongerThanARecordReachesTheCommandWhole) {
    std::string longName;
    for (int i = 0; i < 80; ++i) longName += "\xC3\xA4";  // 160 bytes of two-byte letters
    longName += ".txt";
    std::ofstream(machine.Host("Fix/" + longName));
    // The file was made after SetUp had read the drawer, so the drawer is read once more to get a
    // record for it.
    PopulateContent2("Fix", FIXTURE_DRAWER);
    std::string shown;
    ForEachEntry([&](struct ContentNode* e) {
        // The record is found by its full path, since its cn_Name no longer equals the file's
        // name. The name as shown is kept for Select, which compares cn_Name.
        if (std::string(ContentPath(e)).ends_with(longName)) shown = e->cn_Name;
    });
    ASSERT_FALSE(shown.empty());
    // Makes sure the 164-byte name really was cut. Otherwise the test would pass without touching
    // the case it is for.
    ASSERT_NE(shown, longName);
    AddButton("ArgLog {Ou}");
    Select({shown.c_str()});
    log_->Clear();
    HandleUserButtons(0);
    EXPECT_EQ(Runs(), std::vector<Args>{{longName}});
}

// With ub_AllSelected there is one run for each entry. {o} unselects them all by the end, while
// {ou} leaves all three selected. Without the flag just the first entry in the list runs and is
// unselected, so readme.txt and sky.png remain.
TEST_F(UserButtonsTest, OneRunPerEntryUnselectsEachAfterItsTurnOrKeepsThemAll) {
    struct Case {
        const char* command;
        BOOL allSelected;
        std::vector<Args> expectedRuns;
        std::vector<std::string> stillSelected;
    } cases[] = {
        {"ArgLog {o}", TRUE, {{"notes.txt"}, {"readme.txt"}, {"sky.png"}}, {}},
        {"ArgLog {ou}", TRUE, {{"notes.txt"}, {"readme.txt"}, {"sky.png"}}, {"notes.txt", "readme.txt", "sky.png"}},
        {"ArgLog {f}", FALSE, {{"data:Fix/notes.txt"}}, {"readme.txt", "sky.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Vek_ClearGenericList(UserButtonsList);
        AddButton(c.command)->ub_AllSelected = c.allSelected;
        Select({"sky.png", "notes.txt", "readme.txt"});
        log_->Clear();
        HandleUserButtons(0);
        EXPECT_EQ(Runs(), c.expectedRuns);
        EXPECT_EQ(SelectedNames(), c.stillSelected);
        // The rows are checked against the same number, so a record unselected without its row
        // fails.
        EXPECT_EQ(SelectedRows(), static_cast<LONG>(c.stillSelected.size()));
    }
}

// The skipped icon file gets no run but is still unselected, so the selection ends empty.
TEST_F(UserButtonsTest, IconFilesAreNeverPassedWhileProcessInfoFilesIsOn) {
    Prefs->ProcessInfoFiles = TRUE;
    AddButton("ArgLog {o}")->ub_AllSelected = TRUE;
    Select({"a.info", "notes.txt"});
    HandleUserButtons(0);
    EXPECT_EQ(Runs(), std::vector<Args>{{"notes.txt"}});
    EXPECT_TRUE(SelectedNames().empty());

    // The same selection without ub_AllSelected: a.info comes first in the list and is skipped,
    // and the button does not move on to notes.txt.
    Vek_ClearGenericList(UserButtonsList);
    AddButton("ArgLog {o}");
    Select({"a.info", "notes.txt"});
    log_->Clear();
    HandleUserButtons(0);
    EXPECT_TRUE(Runs().empty()) << "a skipped first entry ends the run";
}

TEST_F(UserButtonsTest, HomeIsTheCommandsDirectoryAndTheProgramsStaysAsItWas) {
    AddButton("ArgLog {o}")->ub_SetHome = TRUE;
    Select({"notes.txt"});
    // Taken before the call, because the command has to start in the drawer while the program's
    // own current directory must be the same afterwards.
    const BPTR before = dos::GetCurrentDir();
    HandleUserButtons(0);
    const auto starts = log_->Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(std::filesystem::path(starts[0].directory), std::filesystem::path(machine.Host("Fix")));
    EXPECT_EQ(dos::GetCurrentDir(), before);
}

// Tries three cases in turn: no selection, a button number past the end of the list, and a list
// that is not a drawer. The command uses {cp}, which needs no entry, so the template itself is no
// reason for nothing to run. One check at the end covers all three, as the log is not cleared
// between them.
TEST_F(UserButtonsTest, NothingRunsOutsideADrawerWithoutSelectionOrWithoutTheButton) {
    AddButton("ArgLog {cp}");
    Select({});
    HandleUserButtons(0);
    Select({"notes.txt"});
    HandleUserButtons(1);
    // Set for this one call and put back at once. The entry stays selected, so the list kind alone
    // stops the button.
    LBLocation = LBL_COMPUTER;
    HandleUserButtons(0);
    LBLocation = LBL_CONTENT;
    EXPECT_TRUE(Runs().empty());
}

TEST_F(UserButtonsTest, RequestersAreAskedAgainForEveryEntry) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    AddButton("ArgLog {Rs=first} {ou} {Rd}")->ub_AllSelected = TRUE;
    Select({"notes.txt", "readme.txt"});
    // Answers are taken in the order of asking: text and then drawer for notes.txt, followed by
    // the same pair for readme.txt. The fourth is a cancel, so the second run gets {Rd} as plain
    // text.
    intuition::QueueScriptedAnswer({0, "one", false});
    intuition::QueueScriptedAnswer({0, "data:Fix/Letters", false});
    intuition::QueueScriptedAnswer({0, "two; Delete", false});
    intuition::QueueScriptedAnswer({0, "", true});
    HandleUserButtons(0);
    // "two; Delete" arrives as one argument, so the semicolon ends no word and starts no second
    // command.
    EXPECT_EQ(Runs(), (std::vector<Args>{{"one", "notes.txt", "data:Fix/Letters"}, {"two; Delete", "readme.txt", "{Rd}"}}));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, "window");
    EXPECT_EQ(requests[1].kind, "file");
    EXPECT_EQ(requests[1].title, "Select drawer");
}

// Each requester opens at its default and gives the command what was
// picked: a drawer, a file's whole path, a font's name; a cancelled one
// leaves its placeholder as it was.
TEST_F(UserButtonsTest, DrawerFileAndFontRequestersStartAtTheDefaultAndGiveThePick) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    FontReq = asl::AllocAslRequestTags(asl::ASL_FontRequest, utility::TAG_END);
    // The template holds {Rf} twice, once with a default and once without. The second is
    // cancelled, which leaves the first one's answer in place.
    AddButton("ArgLog {Rd=data:Fix/} {Rf=data:Fix/notes.txt} {Ro=topaz.font} {Rf}")->ub_AllSelected = TRUE;
    Select({"notes.txt"});
    intuition::QueueScriptedAnswer({0, "data:Fix/Letters", false});
    intuition::QueueScriptedAnswer({0, "data:Fix/readme.txt", false});
    intuition::QueueScriptedAnswer({0, "DejaVuSans.font/12", false});
    intuition::QueueScriptedAnswer({0, "", true});
    HandleUserButtons(0);
    // The font answer "DejaVuSans.font/12" reaches the command without its size.
    EXPECT_EQ(Runs(), (std::vector<Args>{{"data:Fix/Letters", "data:Fix/readme.txt", "DejaVuSans.font", "{Rf}"}}));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].title, "Select drawer");
    // A drawer's default goes whole into the drawer part with an empty file part. The file default
    // below is split at its last slash, giving "data:Fix" and "notes.txt".
    EXPECT_EQ(requests[0].body, "save drawer in \"data:Fix/\" file \"\"");
    EXPECT_EQ(requests[1].title, "Select file");
    EXPECT_EQ(requests[1].body, "open file in \"data:Fix\" file \"notes.txt\"");
    EXPECT_EQ(requests[2].kind, "font");
    EXPECT_EQ(requests[2].title, "Select font");
    // The default names a font without a size, and the requester opens at 8.
    EXPECT_EQ(requests[2].body, "topaz.font/8");
}

// A file picked whose whole path is longer than a path may be never
// reaches the command cut short: its placeholder stays as if cancelled.
TEST_F(UserButtonsTest, AFilePickedWhosePathIsTooLongIsNotCut) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    AddButton("ArgLog {Rf} end");
    Select({"notes.txt"});
    // The path comes to 5 + 1000 + 1 + 100 = 1106 characters. The command still runs, with {Rf}
    // left as text and the word after it in place.
    intuition::QueueScriptedAnswer({0, "data:" + std::string(1000, 'd') + "/" + std::string(100, 'f'), false});
    HandleUserButtons(0);
    EXPECT_EQ(Runs(), (std::vector<Args>{{"{Rf}", "end"}}));
}

// The picked drawer has 4105 characters, which makes the whole line too long. Nothing may run
// then, not even with a shortened line.
TEST_F(UserButtonsTest, ACommandTooLongIsRefusedWithAMessage) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    AddButton("ArgLog {Rd} {F}");
    Select({"notes.txt", "readme.txt"});
    intuition::QueueScriptedAnswer({0, "data:" + std::string(4100, 'd'), false});
    // Answers the message itself. It is the second request recorded, after the one for the drawer.
    intuition::QueueScriptedNumber(0);
    HandleUserButtons(0);
    EXPECT_TRUE(Runs().empty());
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].body.find("Could not execute command."), std::string::npos);
    EXPECT_EQ(SelectedNames().size(), 2u) << "the selection stays for another try";
}

// Runs the same button both ways, with the console's output written to a file and its input taken
// from the environment.
TEST_F(UserButtonsTest, TheOutputWindowPromptsAfterTheCommand) {
    const std::string transcript = machine.Host("transcript");
    setenv("ORVANE_CONSOLE_TRANSCRIPT", transcript.c_str(), 1);
    // The queued line end answers the prompt, which would otherwise wait for a key.
    setenv("ORVANE_CONSOLE_ANSWERS", "\n", 1);
    Prefs->CloseOutputWindow = FALSE;
    for (BOOL async : {FALSE, TRUE}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        // Without this the prompt written by the synchronous pass could satisfy the check of the
        // asynchronous one.
        std::filesystem::remove(transcript);
        log_->Clear();
        Vek_ClearGenericList(UserButtonsList);
        UserButtonsNode* b = AddButton("ArgLog {ou}");
        b->ub_ShowOutput = TRUE;
        b->ub_Asynchronous = async;
        Select({"notes.txt"});
        HandleUserButtons(0);
        // An asynchronous button may return before its command has started, so the log is waited
        // on here and not read at once.
        EXPECT_EQ(log_->WaitFor(1).size(), 1u);
        std::ifstream in(transcript);
        const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(shown.find("Press [Enter]..."), std::string::npos) << shown;
    }
    // The environment belongs to the whole test process, so both variables are removed for the
    // tests that follow.
    unsetenv("ORVANE_CONSOLE_TRANSCRIPT");
    unsetenv("ORVANE_CONSOLE_ANSWERS");
}

}  // namespace

namespace {

// A button that asks for it reads the drawer again after its command, so
// what the command made shows; others keep the rows as they are.
TEST_F(UserButtonsTest, TheDrawerIsReadAgainAfterTheCommandOnlyWhenTheButtonAsks) {
    // The pass without a reload comes first. Its file stays on disk and unseen, so the second pass
    // makes one under another name, and each check looks for its own file.
    for (const BOOL reload : {FALSE, TRUE}) {
        SCOPED_TRACE(reload);
        Vek_ClearGenericList(UserButtonsList);
        AddButton("ArgLog {o}")->ub_Reload = reload;
        Select({"notes.txt"});
        const std::string made = reload ? "made-after.txt" : "made-before.txt";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the button runs.
        std::ofstream(machine.Host("Fix/" + made)) << "new";
        HandleUserButtons(0);
        // The log is not cleared between the passes, so the count goes from 1 to 2.
        ASSERT_EQ(Runs().size(), reload ? 2u : 1u);
        bool shown = false;
        ForEachEntry([&](struct ContentNode* e) { shown = shown || made == e->cn_Name; });
        EXPECT_EQ(shown, bool(reload));
    }
}

// Without a drawer to start in, a button that asks for it runs nothing and
// says why.
TEST_F(UserButtonsTest, AHomeThatCannotBeReachedIsRefusedWithAMessage) {
    AddButton("ArgLog {o}")->ub_SetHome = TRUE;
    Select({"notes.txt"});
    // The drawer is removed after the selection is made. The records are still in the list, so the
    // button gets past the selection check and fails at entering the directory.
    std::filesystem::remove_all(machine.Host("Fix"));
    intuition::QueueScriptedNumber(0);
    HandleUserButtons(0);
    EXPECT_TRUE(Runs().empty());
    const auto requests = intuition::RecordedRequests();
    // One request means the message and nothing else; the scripted number queued above answers it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("Could not lock"), std::string::npos) << requests[0].body;
}

}  // namespace
