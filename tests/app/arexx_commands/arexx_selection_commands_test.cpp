// ARexx commands for selection, file operations and tools, sent by rx
// scripts: the file system afterwards for the clipboard, delete, new
// drawer, rename and link commands, the names they refuse, and what the
// selection and tool commands pass on.
#include <sys/stat.h>

#include "arexx_commands_fixture.h"
#include "fileops/fileops_globals.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "platform/dos/namespace.h"
#include "platform/dos/paths.h"

namespace {

using Answers = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Answers queued in advance for requesters: 6 makes the delete requester leave the file alone, and
// 1 dismisses the messages that only report something. They are LONG because that is the type
// given to the enum, not the compiler's choice.
enum : LONG { DELETE_CANCEL = 6, CONTINUE = 1 };

// The gadget hands out its text as a pointer inside an integer. It starts at 0, so a field that
// supplies no text reads as an empty string instead of a null pointer being turned into a
// std::string, and the result is a copy that outlives later changes to the field.
std::string SearchFieldText() {
    IPTR text = 0;
    intuition::GetAttr(gadgets::STRINGA_TextVal, Objects[OID_SEARCH], &text);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The last argument is a switch: for the name commands 0 means drawers and 1 means files, and for
// PATTERN it is 1 only when CASE is given. A command without its name, type or pattern selects
// nothing, even when CASE is there.
TEST_F(ARexxCommandsTest, SelectionCommandsPassTheirNamesPatternsAndSwitches) {
    struct Case {
        const char* command;
        const char* call;       // nullptr: nothing runs
        const char* arguments;  // nullptr: not checked
    } cases[] = {
        {"SELECTDRAWER NAME=L#?", "SelectEntry", "L#?|0"},
        {"SELECTFILE NAME=#?.txt", "SelectEntry", "#?.txt|1"},
        {"SELECTFILE", nullptr, nullptr},
        {"SELECTALL", "SelectAll", nullptr},
        {"SELECTNONE", "SelectNone", nullptr},
        {"TOGGLESELECTION", "ToggleSelection", nullptr},
        {"SELECTBYTYPE TYPE=3", "SelectByType", "3"},
        {"SELECTBYTYPE", nullptr, nullptr},
        {"PATTERN PATTERN=#?.txt", "Pattern", "#?.txt|0"},
        {"PATTERN PATTERN=#?.TXT CASE", "Pattern", "#?.TXT|1"},
        {"PATTERN CASE", nullptr, nullptr},
    };
    for (const Case& c : cases) ExpectSoleCall(c.command, c.call, c.arguments);
}

// The second COPY drops notes.txt, so only readme.txt arrives in Letters. Pasting copies does not
// empty the clipboard: COPYAPPEND then adds notes.txt to the readme.txt still on it, and Other
// receives both.
TEST_F(ARexxCommandsTest, CopyReplacesTheClipboardAndCopyAppendAddsToIt) {
    MakeDrawer("Fix/Other");
    // The list was read before Other was made, so it is shown again before rows are selected.
    Show();
    SelectRows({"notes.txt"});
    SendOne("COPY");
    SelectRows({"readme.txt"});
    SendOne("COPY");
    EXPECT_EQ(SendOne("PASTETO PATH=data:Fix/Letters"), "0 []");
    EXPECT_EQ(Names(Fix("Letters")), Texts{"readme.txt"});

    SelectRows({"notes.txt"});
    SendOne("COPYAPPEND");
    SendOne("PASTETO PATH=\"data:Fix/Other\"");
    EXPECT_EQ(Names(Fix("Other")), (Texts{"notes.txt", "readme.txt"}));
    EXPECT_EQ(Read(Fix("notes.txt")), "Shopping list\n");  // copies leave their sources
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

TEST_F(ARexxCommandsTest, CutAndCutAppendMoveIntoTheShownDrawerOnPaste) {
    SelectRows({"notes.txt"});
    SendOne("CUT");
    SelectRows({"readme.txt"});
    SendOne("CUTAPPEND");
    // PASTE takes its target from the shown path. It is set directly here, because a location
    // change sent as a command would wait for a main loop that this test does not run.
    std::strcpy(CurrentPath, "data:Fix/Letters");
    EXPECT_EQ(SendOne("PASTE"), "0 []");
    EXPECT_EQ(Names(Fix("Letters")), (Texts{"notes.txt", "readme.txt"}));
    EXPECT_FALSE(Exists(Fix("notes.txt")));
    EXPECT_FALSE(Exists(Fix("readme.txt")));
}

TEST_F(ARexxCommandsTest, PasteToWithoutAWholePathPastesNothing) {
    SelectRows({"notes.txt"});
    SendOne("COPY");
    // The last path is 1,116 characters long, 16 for the drawer and 1,100 slashes. All three are
    // refused quietly: RC 0, an empty Letters and no requester.
    EXPECT_EQ(Send({"PASTETO", "PASTETO PATH=\"\"", "PASTETO PATH=data:Fix/Letters" + std::string(1100, '/')}),
              (Answers{"0 []", "0 []", "0 []"}));
    EXPECT_EQ(Names(Fix("Letters")), Texts{});
    EXPECT_TRUE(intuition::RecordedRequests().empty());
}

// Paths without a volume start at the shown drawer, as RENAME's names do;
// with no drawer shown they are refused.
TEST_F(ARexxCommandsTest, RelativePathsStartAtTheShownDrawer) {
    ASSERT_EQ(LBLocation, LBL_CONTENT);
    SelectRows({"notes.txt"});
    SendOne("COPY");
    // A leading slash climbs to the parent, so "/esc" from data:Fix becomes data:esc, and a
    // leading colon starts at the volume's root, so ":Fix/readme.txt" is data:Fix/readme.txt.
    // TYPE=0 makes a soft link and TYPE=1 a hard one.
    EXPECT_EQ(Send({"PASTETO PATH=Letters", "MAKELINK NAME=sl DEST=notes.txt TYPE=0",
                    "MAKELINK NAME=/esc DEST=:Fix/readme.txt TYPE=1"}),
              (Answers(3, "0 []")));
    EXPECT_EQ(Names(Fix("Letters")), Texts{"notes.txt"});
    EXPECT_TRUE(std::filesystem::is_symlink(Fix("sl")));
    EXPECT_EQ(Read(Fix("sl")), "Shopping list\n");
    EXPECT_EQ(Read(Host("esc")), "A small fixture drawer.\n");
    // The operations receive the completed path, never the relative text the script sent:
    // "/Fix/Letters" goes up to data: and down again to data:Fix/Letters.
    ExpectSoleCall("HEXVIEW PATH=notes.txt", "HexView", "data:Fix/notes.txt");
    ExpectSoleCall("INFORMATION PATH=/Fix/Letters", "ShowInformation_ARexx", "data:Fix/Letters");
    EXPECT_TRUE(intuition::RecordedRequests().empty());

    LBLocation = LBL_COMPUTER;  // no drawer shown
    std::string sys;
    ASSERT_TRUE(dos::AmigaToHostPath("SYS:", sys));
    // The contents of SYS: are noted first, so that a relative name resolved there for want of a
    // shown drawer would be noticed as a new entry.
    const auto systemBefore = Names(sys);
    // Clears the HexView call made above, which would otherwise be counted in the check that none
    // happens now.
    doubles::Reset();
    // In the last command the link's name is complete and only its destination is relative; that
    // is enough to refuse the whole link, so sl3 must not appear.
    EXPECT_EQ(Send({"PASTETO PATH=Letters", "MAKELINK NAME=sl2 DEST=notes.txt TYPE=0", "HEXVIEW PATH=notes.txt",
                    "MAKELINK NAME=data:Fix/sl3 DEST=notes.txt TYPE=0"}),
              (Answers(4, "0 []")));
    EXPECT_EQ(Names(Fix("Letters")), Texts{"notes.txt"});
    EXPECT_EQ(Names(sys), systemBefore);
    EXPECT_FALSE(Exists(Fix("sl3")));
    EXPECT_EQ(doubles::CallCount("HexView"), 0);
    LBLocation = LBL_CONTENT;
}

// A path of 1,024 characters does not fit the program's buffers: cut to
// 1,023 it would name the drawer made here, which must stay empty.
TEST_F(ARexxCommandsTest, APathOneCharacterTooLongIsRefusedNeverCut) {
    // The length adds up to exactly 1,023: "Fix" is 3, ten levels of a slash and 99 letters add
    // 1,000, the last slash and 14 letters add 15, and "data:" adds 5. Each name stays short, so
    // only the whole path can be too long.
    std::string rel = "Fix";
    for (int level = 0; level < 10; ++level) rel += "/" + std::string(99, char('a' + level));
    rel += "/" + std::string(14, 'z');
    const std::string drawer = "data:" + rel;
    ASSERT_EQ(drawer.size(), 1023u);
    MakeDrawer(rel);
    SelectRows({"notes.txt"});
    SendOne("COPY");
    // The added x makes 1,024 characters. Had the path been cut, PASTETO would have put notes.txt
    // into the drawer just made, so its staying empty proves the refusal.
    EXPECT_EQ(Send({"PASTETO PATH=\"" + drawer + "x\"", "MAKELINK NAME=\"" + drawer + "x\" DEST=notes.txt TYPE=0"}),
              (Answers(2, "0 []")));
    EXPECT_EQ(Names(Host(rel)), Texts{});
    EXPECT_TRUE(intuition::RecordedRequests().empty());
}

TEST_F(ARexxCommandsTest, DeleteAsksOnlyWhenVerifyIsGiven) {
    SelectRows({"readme.txt"});
    // The answer is queued before the command is sent, because the requester opens while the
    // command runs.
    Answer(DELETE_CANCEL);
    EXPECT_EQ(SendOne("DELETE VERIFY"), "0 []");
    EXPECT_TRUE(Exists(Fix("readme.txt")));
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);

    Show();
    SelectRows({"readme.txt"});
    EXPECT_EQ(SendOne("DELETE"), "0 []");
    EXPECT_FALSE(Exists(Fix("readme.txt")));
    // The requests are not cleared between the two deletes, so a count still at 1 means that the
    // second one asked nothing.
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
}

TEST_F(ARexxCommandsTest, NewDrawerRenameAndMakeLinkChangeTheFileSystem) {
    std::string envarc;
    ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc));
    // ADDICON takes the new drawer's icon from this default, which is why Iconic.info must read
    // "default" afterwards.
    Write(envarc + "/def_drawer.info", "default");
    // The commands build on each other: both links point at memo.txt, which exists only once the
    // RENAME before them has run. NEWDRAWER makes the missing levels of Made/Deeper as well.
    // RENAME without NEW and MAKELINK without TYPE change nothing, though they too answer RC 0.
    EXPECT_EQ(Send({"NEWDRAWER DRAWER=Made/Deeper", "NEWDRAWER DRAWER=Iconic ADDICON", "NEWDRAWER",
                    "RENAME OLD=notes.txt NEW=memo.txt", "RENAME OLD=readme.txt",
                    "MAKELINK NAME=data:Fix/soft DEST=data:Fix/memo.txt TYPE=0",
                    "MAKELINK NAME=data:Fix/hard DEST=data:Fix/memo.txt TYPE=1",
                    "MAKELINK NAME=data:Fix/none DEST=data:Fix/memo.txt"}),
              (Answers(8, "0 []")));
    EXPECT_TRUE(std::filesystem::is_directory(Fix("Made/Deeper")));
    EXPECT_FALSE(Exists(Fix("Made.info")));
    EXPECT_EQ(Read(Fix("Iconic.info")), "default");
    EXPECT_EQ(Read(Fix("memo.txt")), "Shopping list\n");
    EXPECT_FALSE(Exists(Fix("notes.txt")));
    EXPECT_TRUE(Exists(Fix("readme.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(Fix("soft")));
    EXPECT_EQ(Read(Fix("soft")), "Shopping list\n");
    // lstat looks at the link itself. A soft link has an inode of its own, so equal inode numbers
    // show that hard is a second name for the same file.
    struct stat hard {}, memo {};
    ASSERT_EQ(::lstat(Fix("hard").c_str(), &hard), 0);
    ASSERT_EQ(::lstat(Fix("memo.txt").c_str(), &memo), 0);
    EXPECT_EQ(hard.st_ino, memo.st_ino);
    EXPECT_FALSE(Exists(Fix("none")));
}

TEST_F(ARexxCommandsTest, NewNamesThatWouldLeaveTheDrawerOrBeCutAreRefused) {
    const std::string longName(128, 'n');
    const char* commands[] = {"NEWDRAWER DRAWER=a//b", "NEWDRAWER DRAWER=Dev:x", "NEWDRAWER DRAWER=/up",
                              "RENAME OLD=readme.txt NEW=../up", "RENAME OLD=readme.txt NEW=Dev:x",
                              "RENAME OLD=readme.txt NEW=\"\""};
    // One answer for each refusal, six from the array and two for the long names, since every one
    // of these commands reports its refusal in a requester.
    for (size_t i = 0; i < std::size(commands) + 2; ++i) Answer(CONTINUE);
    Send({commands[0], commands[1], commands[2], commands[3], commands[4], commands[5],
          "NEWDRAWER DRAWER=" + longName, "RENAME OLD=readme.txt NEW=" + longName});
    const Texts before{"Letters", "letters-link", "note-link", "notes.txt", "readme.txt"};
    EXPECT_EQ(Names(Fix("")), before);
    // The root of the volume still holds only Fix, so neither "/up" nor "../up" made anything
    // outside the shown drawer.
    EXPECT_EQ(Names(Host("")), Texts{"Fix"});
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 8u);
    // Requests come in the order of the commands, so index 0 belongs to a//b and index 5 to the
    // empty new name. rfind from position 0 tests only whether the text begins with the name.
    EXPECT_EQ(requests[0].body.rfind("a//b\n", 0), 0u) << requests[0].body;
    EXPECT_EQ(requests[5].body, "Value can not be empty.");
}

TEST_F(ARexxCommandsTest, ToolCommandsReachTheirOperations) {
    struct Case {
        const char* command;
        const char* call;
        const char* arguments;  // nullptr: not checked
    } cases[] = {
        {"EDIT", "EditFile", nullptr},
        {"GETDRAWERSIZE", "GetDrawerSize", nullptr},
        {"GETHASH", "GetHash", nullptr},
        {"DUPLICATEFILEFINDER", "DuplicateFileFinder", nullptr},
        {"HEXVIEW PATH=data:Fix/notes.txt", "HexView", "data:Fix/notes.txt"},
        {"HEXVIEW", nullptr, nullptr},
        {"INFORMATION PATH=\"data:Fix/Letters\"", "ShowInformation_ARexx", "data:Fix/Letters"},
        {"INFORMATION", nullptr, nullptr},
        {"LEAVEOUT", "HandleToolbars", "23"},
        {"PUTAWAY", "HandleToolbars", "24"},
        {"DOWNLOAD", nullptr, nullptr},  // only in the OS4Depot and Aminet lists
        {"ARCHIVE", nullptr, nullptr},
    };
    for (const Case& c : cases) ExpectSoleCall(c.command, c.call, c.arguments);
    doubles::Reset();
    // The same command that did nothing in the drawer list above is passed on once the Aminet list
    // is shown.
    LBLocation = LBL_AMINET;
    SendOne("DOWNLOAD");
    EXPECT_EQ(Last("HandleToolbars"), "21");
}

TEST_F(ARexxCommandsTest, SearchesEmptyTheQuickSearchField) {
    for (const char* command : {"SEARCH", "ADVANCEDSEARCH"}) {
        // The field is filled anew for each command, so its being empty afterwards is that
        // command's doing.
        intuition::SetAttrs(Objects[OID_SEARCH], gadgets::STRINGA_TextVal, "query", utility::TAG_END);
        doubles::Reset();
        SendOne(command);
        // The std::string makes this compare the letters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(doubles::Sequence(), Texts{command == std::string("SEARCH") ? "Search" : "AdvancedSearch"});
        EXPECT_EQ(SearchFieldText(), "") << command;
    }
}

// The answer is the text after "$VER: " up to the end of its line. A missing path and a file
// without that mark both give an empty result with RC 0, so a script cannot tell them apart.
TEST_F(ARexxCommandsTest, GetVersionAnswersTheVersionTextOfANamedFileOnly) {
    Write(Fix("tool"), "#!/bin/sh\n# $VER: tool 1.2 (01.01.2020)\n");
    EXPECT_EQ(Send({"GETVERSION PATH=data:Fix/tool", "GETVERSION", "GETVERSION PATH=data:Fix/notes.txt"}),
              (Answers{"0 [tool 1.2 (01.01.2020)]", "0 []", "0 []"}));
    CloseWindow();
    // The same file answered with its version a moment ago; without a window the result is empty,
    // and the other commands reach no operation.
    EXPECT_EQ(Send({"GETVERSION PATH=data:Fix/tool", "ARCHIVE", "DELETE", "SELECTALL"}), (Answers(4, "0 []")));
    EXPECT_TRUE(doubles::Sequence().empty());
    EXPECT_TRUE(Exists(Fix("readme.txt")));
}

// The operations that ask with requesters of their own; with nothing
// selected each says so, and the command still answers RC 0.
TEST_F(ARexxCommandsTest, OperationsOnTheSelectionReportAnEmptySelectionThemselves) {
    const char* commands[] = {"PROTECT", "FILENOTE", "ADDICON", "REMOVEICON", "SMARTRENAME", "SETFILEDATE"};
    for (const char* command : commands) {
        // The recorded requests are cleared for each command, so the count of 1 is its own
        // requester. The text is checked only at "No " and " selected.", which leaves the words
        // between free to differ by command.
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        Answer(CONTINUE);
        EXPECT_EQ(SendOne(command), "0 []") << command;
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), 1u) << command;
        EXPECT_EQ(requests[0].body.rfind("No ", 0), 0u) << requests[0].body;
        EXPECT_NE(requests[0].body.find(" selected."), std::string::npos) << requests[0].body;
    }
}

// Disks are relabelled and formatted by their own operations, which act
// only on a device of the Computer list: elsewhere they ask nothing.
TEST_F(ARexxCommandsTest, DiskCommandsReachTheirOperations) {
    // No answer is queued, since outside the Computer list neither command may open a requester;
    // RC 0 and an empty record are the whole expectation.
    for (const char* command : {"RELABELDISK", "FORMATDISK"}) {
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        doubles::Reset();
        EXPECT_EQ(SendOne(command), "0 []") << command;
        EXPECT_EQ(intuition::RecordedRequests().size(), 0u) << command;
    }
}

}  // namespace
