// The launchers: the words of a typed command line, and "Edit" starting a
// stand-in editor that records its argument vector, one start per selected
// file in list order, drawers passed over, names with quotes and blanks
// arriving as one unchanged argument each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/drawers/drawer_fixture.h"
#include "listing/row_state.h"
#include "listing/records.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/dos.h"
#include "platform/dos/locks.h"
#include "platform/icon/icon.h"
#include "support/file_facts.h"
#include "tools/command_words.h"
#include "tools/shell_windows.h"
#include "tools/tools_services.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAtBlanksWithQuotedWordsWhole) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"Tool   a    b", {"Tool", "a", "b"}},
        {" Tool", {"", "Tool"}},
        {"Tool a ", {"Tool", "a", ""}},
        {"Tool \"my  file\" b", {"Tool", "my  file", "b"}},
        {"Tool \"say *\"hi*\"\"", {"Tool", "say \"hi\""}},
        {"Tool", {"Tool"}},
    };
    for (const auto& c : cases) {
        Words words;
        ASSERT_TRUE(SplitCommandWords(c.line, words)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    Words words;
    EXPECT_FALSE(SplitCommandWords("Tool \"open", words));
}

// A file name the program puts into the line comes back as one word, exactly,
// whatever it holds.
TEST(CommandWords, AQuotedNameIsOneWordWhateverItHolds) {
    for (const char* name : {"my file", "a;b$c`d`", "say \"hi\"", "star * and **", "two\nlines", "tab\there", "\"",
                             "Work:x/*E\x1b", ""}) {
        std::string line = "Tool";
        AppendCommandWord(line, dos::QuoteArgument(name));
        AppendCommandWord(line, "next");
        Words words;
        ASSERT_TRUE(SplitCommandWords(line, words)) << line;
        EXPECT_EQ(words, (Words{"Tool", name, "next"})) << line;
    }
}

TEST(CommandWords, AppendPutsOneBlankBetween) {
    std::string line = "Tool";
    AppendCommandWord(line, "\"a b\"");
    EXPECT_EQ(line, "Tool \"a b\"");
    line = "Tool ";
    AppendCommandWord(line, "x");
    EXPECT_EQ(line, "Tool x");
}

class EditFileTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        MakeDrawer("Fix");
        MakeDrawer("Fix/Sub");
        WriteFile("Fix/a.txt");
        WriteFile("Fix/it's \"b\".txt");
        log_ = Host("editor.log");
        // The stand-in editor appends one line per argument and a separator.
        // One printf, so two starts at once never interleave their lines.
        WriteFile("editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" --- >> '" + log_ + "'\n");
        ::chmod(Host("editor").c_str(), 0755);
        BoundedCopy(Prefs->EditText, "data:editor", sizeof Prefs->EditText);
        Prefs->EditTextScript = TRUE;
        ASSERT_TRUE(Scan("data:Fix"));
        LBLocation = LBL_CONTENT;
    }
    void Select(const std::string& name) {
        struct ContentNode* r = Record(name);
        ASSERT_NE(r, nullptr) << name;
        r->cn_Selected = 1;
        r->cn_DTGroup = 1;  // Text
    }
    // The recorded starts, once `starts` of them are there (60 s at most).
    std::vector<Words> Starts(size_t starts) {
        std::vector<Words> out;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            out.clear();
            std::ifstream in(log_);
            Words current;
            for (std::string line; std::getline(in, line);) {
                if (line == "---") out.push_back(current), current.clear();
                else current.push_back(line);
            }
            if (out.size() >= starts) return out;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return out;
    }
    std::string log_;
};

TEST_F(EditFileTest, EverySelectedFileGetsItsOwnStartAndDrawersNone) {
    Select("a.txt");
    Select("Sub");
    Select("it's \"b\".txt");
    EditFile();
    const auto starts = Starts(2);
    ASSERT_EQ(starts.size(), 2u);
    std::vector<std::string> files = {starts[0].at(0), starts[1].at(0)};
    std::sort(files.begin(), files.end());  // started without waiting: either may log first
    EXPECT_EQ(files, (Words{Host("Fix/a.txt"), Host("Fix/it's \"b\".txt")}));
    EXPECT_EQ(starts[0].size(), 1u);
}

// The editor is the one of the file's own group. The result lists take it
// too; lists of other places open nothing.
TEST_F(EditFileTest, TheEditorOfTheFilesGroupOpensItFromEveryListOfFiles) {
    BoundedCopy(Prefs->EditText, "", sizeof Prefs->EditText);
    BoundedCopy(Prefs->EditPicture, "data:NoSuchEditor", sizeof Prefs->EditPicture);
    Prefs->EditPictureScript = TRUE;
    Select("a.txt");
    Record("a.txt")->cn_DTGroup = 6;  // Picture
    LBLocation = LBL_COMPUTER;
    EditFile();  // a start would fail and say so
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    BoundedCopy(Prefs->EditPicture, "data:editor", sizeof Prefs->EditPicture);
    size_t started = 0;
    for (LONG kind : {LBL_SEARCH, LBL_DUPLICATES}) {
        LBLocation = kind;
        EditFile();
        const auto starts = Starts(++started);
        ASSERT_EQ(starts.size(), started) << kind;
        EXPECT_EQ(starts.back(), Words{Host("Fix/a.txt")});
    }
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    // A group whose editor is not set is told, as a failed start is.
    LBLocation = LBL_CONTENT;
    Record("a.txt")->cn_DTGroup = 1;
    intuition::QueueScriptedNumber(0);
    EditFile();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "Could not execute command.");
}

TEST_F(EditFileTest, AMissingEditorSaysSo) {
    BoundedCopy(Prefs->EditText, "data:NoSuchEditor", sizeof Prefs->EditText);
    Select("a.txt");
    intuition::QueueScriptedNumber(0);
    EditFile();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Could not execute command.");
}

}  // namespace

namespace {

// A stand-in program that records its current drawer and its arguments.
class RecordingProgram : public EditFileTest {
protected:
    void SetUp() override {
        EditFileTest::SetUp();
        WriteFile("tool", "#!/bin/sh\nprintf '%s\\n' \"$(pwd)\" \"$@\" --- >> '" + log_ + "'\n");
        ::chmod(Host("tool").c_str(), 0755);
        BoundedCopy(CurrentPath, "data:Fix", sizeof CurrentPath);
        const char* drawer = std::getenv("ORVANE_DRAWER");
        ASSERT_NE(drawer, nullptr);
        ::setenv("ORVANE_COMMANDS", (std::string(drawer) + "/Tools").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ORVANE_COMMANDS");
        EditFileTest::TearDown();
    }
};

TEST_F(RecordingProgram, ATypedLineStartsItsFirstWordWithTheOthersAsArguments) {
    intuition::QueueScriptedAnswer({0, "data:tool  plain   \"data:Fix/it's *\"b*\".txt\""});
    ExecuteCommand(FALSE);
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].size(), 3u);
    EXPECT_EQ(starts[0][1], "plain");
    EXPECT_EQ(starts[0][2], Host("Fix/it's \"b\".txt"));
}

TEST_F(RecordingProgram, FromTheSelectionTheLineStartsWithTheQuotedFileAndRunsInTheDrawer) {
    Select("it's \"b\".txt");
    NumSelected = 1;
    // An empty answer keeps the prefilled line; so the field shows it.
    intuition::QueueScriptedAnswer({0, "data:tool \"data:Fix/a.txt\""});
    ExecuteCommand(TRUE);
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].size(), 2u);
    EXPECT_EQ(starts[0][0], Host("Fix"));
    EXPECT_EQ(starts[0][1], Host("Fix/a.txt"));
    EXPECT_EQ(std::string(GlobalStringBuffer), "data:tool \"data:Fix/a.txt\"");
}

// The selected file goes into the line quoted: kept as it stands, the line
// starts that very file, however hostile its name, and nothing else.
TEST_F(RecordingProgram, ASelectedFileStartsAsOneWordWhateverItsName) {
    const std::vector<std::string> names = {"to ol;$(touch x)`y`", "say \"hi\" * x", "two\nlines"};
    for (const std::string& name : names) {
        WriteFile("Fix/" + name, "#!/bin/sh\nprintf '%s\\n' \"$0\" --- >> '" + log_ + "'\n");
        ::chmod(Host("Fix/" + name).c_str(), 0755);
    }
    ASSERT_TRUE(Scan("data:Fix"));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        for (struct ContentNode* r : Records()) r->cn_Selected = 0;
        Select(names[i]);
        NumSelected = 1;
        intuition::QueueScriptedAnswer({0, ""});  // the line as the program filled it in
        ExecuteCommand(TRUE);
        EXPECT_EQ(std::string(GlobalStringBuffer), dos::QuoteArgument("data:Fix/" + names[i]));
        ASSERT_EQ(Starts(i + 1).size(), i + 1);
    }
    EXPECT_FALSE(std::filesystem::exists(Host("Fix/x")));
    for (const auto& r : intuition::RecordedRequests()) EXPECT_NE(r.body, "Could not execute command.");
}

TEST_F(RecordingProgram, EmptySelectionsAndUnstartableLinesAreTold) {
    NumSelected = 0;
    intuition::QueueScriptedNumber(0);
    ExecuteCommand(TRUE);
    NumSelected = 1;
    Select("Sub");
    Record("Sub")->cn_EntryType = 2;
    intuition::QueueScriptedNumber(0);
    ExecuteCommand(TRUE);
    intuition::QueueScriptedAnswer({0, " data:tool"});
    intuition::QueueScriptedNumber(0);
    ExecuteCommand(FALSE);
    const auto requests = intuition::RecordedRequests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "No drawers or files selected.");
    EXPECT_EQ(requests[1].body, "No files selected.");
    EXPECT_EQ(requests.back().body, "Could not execute command.");
}

TEST_F(RecordingProgram, AnEmptyLineIsRefusedAndCancelStartsNothing) {
    intuition::QueueScriptedAnswer({0, ""});
    intuition::QueueScriptedNumber(0);
    intuition::QueueScriptedAnswer({0, "", true});
    ExecuteCommand(FALSE);
    const auto requests = intuition::RecordedRequests();
    bool refused = false;
    for (const auto& r : requests) refused |= r.body == "Value can not be empty.";
    EXPECT_TRUE(refused);
}

}  // namespace

namespace {

class ShellWindows : public RecordingProgram {
protected:
    void SetUp() override {
        RecordingProgram::SetUp();
        ::setenv("ORVANE_TERMINAL", Host("tool").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ORVANE_TERMINAL");
        RecordingProgram::TearDown();
    }
};

TEST_F(ShellWindows, AShellHereRunsTheTerminalInThatDrawer) {
    OpenNewShellWindowHere("data:Fix/Sub");
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].at(0), Host("Fix/Sub"));
    EXPECT_EQ(intuition::RecordedRequests().size(), 0u);
}

TEST_F(ShellWindows, TheShellIconsToolTypesAreTakenAndAMissingOneLeavesItsText) {
    ASSERT_TRUE(dos::CreateDir("SYS:System") || Vek_DrawerExists("SYS:System"));
    icon::DiskObject* shell = icon::NewDiskObject(icon::WBTOOL);
    char window[] = "WINDOW=CON:0/0/640/200/Shell", stack[] = "STACK=65536";
    char* types[] = {window, stack, nullptr};
    shell->do_ToolTypes = types;
    ASSERT_TRUE(icon::PutDiskObject("SYS:System/Shell", shell));
    shell->do_ToolTypes = nullptr;
    icon::FreeDiskObject(shell);
    BoundedCopy(ShellFromArg, "S:Shell-Startup", sizeof ShellFromArg);
    GetShellTooltypes();
    EXPECT_STREQ(ShellWindowArg, "CON:0/0/640/200/Shell");
    EXPECT_STREQ(ShellStackArg, "65536");
    EXPECT_STREQ(ShellFromArg, "S:Shell-Startup");
    ShellWindowArg[0] = ShellStackArg[0] = ShellFromArg[0] = '\0';
}

// A Shell opened anywhere starts the terminal and says nothing; one opened
// in a drawer that is gone starts none.
TEST_F(ShellWindows, AShellStartsQuietlyAndNoneInAMissingDrawer) {
    OpenNewShellWindowHere("data:Fix/Gone");
    OpenNewShellWindow();
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].at(0), Host("Fix/Gone"));
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    const BPTR own = dos::GetCurrentDir();
    OpenNewShellWindowHere("data:Fix/Sub");
    EXPECT_EQ(dos::GetCurrentDir(), own);  // the program's own drawer is kept
    EXPECT_EQ(Starts(2).size(), 2u);
}

TEST_F(ShellWindows, AMissingTerminalIsTold) {
    ::setenv("ORVANE_TERMINAL", Host("NoSuchTerminal").c_str(), 1);
    intuition::QueueScriptedNumber(0);
    OpenNewShellWindow();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Could not execute command.");
}

}  // namespace

namespace {

// Lists whose rows are no files (bookmarks, the Computer list) start no
// command from their selection and ask nothing.
TEST_F(RecordingProgram, ListsOfNoFilesStartNoCommandFromTheSelection) {
    Select("a.txt");
    NumSelected = 1;
    for (const LONG kind : {LBL_BOOKMARKS, LBL_COMPUTER}) {
        LBLocation = kind;
        ExecuteCommand(TRUE);
    }
    LBLocation = LBL_CONTENT;
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    EXPECT_TRUE(Starts(0).empty());
}

}  // namespace
