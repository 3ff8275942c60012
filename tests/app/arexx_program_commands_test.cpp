// The ARexx commands for the program copy, sent by real scripts through rx:
// what each answers, what it leaves for the main loop, and that with no
// window they answer RC 0 and change nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "app/arexx_command_table.h"
#include "arexx_host_fixture.h"
#include "fileops/fileops_services.h"
#include "support/requesters.h"

namespace app_test {
namespace {

using Lines = std::vector<std::string>;

// Commands go out as rx scripts through Ask, and each answer comes back as text: "0 <2.4>" is the
// return code with a result, "10 -" a command refused or unknown. A command either changes globals
// such as ClipExists or done at once, or leaves an id for the main loop, which Deferred returns.
// The tests check answers, ids and globals together. Deferred hands out each id once, so a second
// call in a test shows only what came after the first.
class ARexxProgramCommands : public ARexxHostTest {};

TEST_F(ARexxProgramCommands, WithoutAWindowOnlyTheRowsThatSaySoAct) {
    Iconified = FALSE;
    ClipExists = FALSE;
    std::strcpy(DefaultPubScreenID, "");
    const Lines commands = {"VERSION",     "LOCKGUI",     "UNLOCKGUI",    "ICONIFY",
                            "UNICONIFY",   "PREFERENCES", "LOADPREFS",    "SAVEPREFS",
                            "JUMPTOSCREEN SCREEN=Work",   "PASTESTATUS CE=1"};
    Lines expected(commands.size(), "0 <>");
    // VERSION, the first command of the list, is the one row here that answers with a result.
    expected[0] = "0 <2.4>";
    EXPECT_EQ(Ask(commands), expected);
    EXPECT_EQ(Deferred(), std::vector<LONG> {});
    EXPECT_FALSE(ClipExists);
    EXPECT_STREQ(DefaultPubScreenID, "");
    EXPECT_EQ(doubles::CallCount("SetMenuState"), 0);
    EXPECT_FALSE(std::filesystem::exists(paths_.envarc + "/Orvane/Orvane.xml"));
    EXPECT_FALSE(done);

    // ACTIVATE reopens the closed window through the loop.
    LoadImages = FALSE;
    // Both flags are cleared first, so finding them TRUE below shows that ACTIVATE set them.
    SecondRun = FALSE;
    EXPECT_EQ(Ask("ACTIVATE"), "0 <>");
    EXPECT_EQ(Deferred(), std::vector<LONG> {AREXX_ACTIVATE});
    EXPECT_TRUE(LoadImages);
    EXPECT_TRUE(SecondRun);
}

TEST_F(ARexxProgramCommands, DeferredWorkReachesTheLoopInArrivalOrder) {
    OpenWindow();
    EXPECT_EQ(Ask(Lines {"ICONIFY", "PREFERENCES", "LOADPREFS", "JUMPTOSCREEN SCREEN=Work", "UNICONIFY",
                         "ACTIVATE"}),
              Lines(6, "0 <>"));
    // UNICONIFY acts only on an iconified copy, ACTIVATE defers only with the window closed.
    EXPECT_EQ(Deferred(), (std::vector<LONG> {AREXX_ICONIFY, AREXX_PREFERENCES, AREXX_LOADPREFS, AREXX_JUMPTOSCREEN}));
    EXPECT_STREQ(DefaultPubScreenID, "Work");

    // The test sets the flag itself: ICONIFY above only left its id, and no loop has run to carry
    // it out.
    Iconified = TRUE;
    EXPECT_EQ(Ask("UNICONIFY"), "0 <>");
    Iconified = FALSE;
    EXPECT_EQ(Deferred(), std::vector<LONG> {AREXX_UNICONIFY});
}

TEST_F(ARexxProgramCommands, JumpToScreenNeedsANameThatFits) {
    OpenWindow();
    std::strcpy(DefaultPubScreenID, "Before");
    // 140 letters are one too many, and JUMPTOSCREEN refuses such a name whole instead of cutting
    // it: the old name stays and no id is left. The same name less one letter, 139, fits and is
    // stored.
    const std::string tooLong(140, 'S');
    EXPECT_EQ(Ask(Lines {"JUMPTOSCREEN", "JUMPTOSCREEN SCREEN=" + tooLong}), Lines(2, "0 <>"));
    EXPECT_STREQ(DefaultPubScreenID, "Before");
    EXPECT_EQ(Deferred(), std::vector<LONG> {});
    EXPECT_EQ(Ask("JUMPTOSCREEN SCREEN \"" + tooLong.substr(1) + "\""), "0 <>");
    EXPECT_EQ(std::string(DefaultPubScreenID), tooLong.substr(1));
    EXPECT_EQ(Deferred(), std::vector<LONG> {AREXX_JUMPTOSCREEN});
}

TEST_F(ARexxProgramCommands, LockGuiCountsItsBlocks) {
    OpenWindow();
    // The number of blocks is read back from the window's WINDOW_UserData.
    auto blocks = [this] {
        IPTR count = 0;
        intuition::GetAttr(intuition::WINDOW_UserData, window_, &count);
        return count;
    };
    // Two locks less one unlock leave 2 - 1 = 1 block.
    EXPECT_EQ(Ask(Lines {"LOCKGUI", "LOCKGUI", "UNLOCKGUI"}), Lines(3, "0 <>"));
    EXPECT_EQ(blocks(), 1u);
    // One unlock more than there are blocks: the count goes from 1 to 0 and stays there, where an
    // unsigned count would otherwise wrap to a huge number.
    EXPECT_EQ(Ask(Lines {"UNLOCKGUI", "UNLOCKGUI"}), Lines(2, "0 <>"));
    EXPECT_EQ(blocks(), 0u);
}

TEST_F(ARexxProgramCommands, PasteStatusSetsTheClipboardStateAndRecomputesTheStates) {
    OpenWindow();
    struct Case {
        const char* command;
        const char* answer;
        BOOL clipExists;  // before: the opposite
        int stateComputations;
    };
    const Case cases[] = {
        {"PASTESTATUS CE=1", "0 <>", TRUE, 1},
        {"PASTESTATUS CE=0", "0 <>", FALSE, 1},
        {"PASTESTATUS CE 7", "0 <>", TRUE, 1},
        {"PASTESTATUS", "0 <>", FALSE, 0},           // nothing to store: nothing changes
        {"PASTESTATUS CE=yes", "10 -", FALSE, 0},    // the template refuses it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A row that stores a value starts from the opposite one, so the command must really
        // change it. A row that stores nothing starts from the expected value, which must survive.
        ClipExists = !c.clipExists;
        if (!c.stateComputations) ClipExists = c.clipExists;
        // The call counts start again for each row; otherwise the second row would see 2 calls
        // instead of 1.
        doubles::Reset();
        EXPECT_EQ(Ask(c.command), c.answer);
        EXPECT_EQ(ClipExists, c.clipExists);
        EXPECT_EQ(doubles::CallCount("SetMenuState"), c.stateComputations);
        EXPECT_EQ(doubles::CallCount("SetToolbarState"), c.stateComputations);
    }
}

TEST_F(ARexxProgramCommands, TheQuitCommandsEndTheCopy) {
    struct Case {
        const char* command;
        BOOL quitNoSave;
    };
    for (const Case& c : {Case {"QUIT", FALSE}, Case {"DEACTIVATE", FALSE}, Case {"QUITNOSAVE", TRUE}}) {
        SCOPED_TRACE(c.command);
        // Both flags are cleared in each round, since the round before has left done TRUE.
        done = FALSE;
        QuitNoSave = FALSE;
        EXPECT_EQ(Ask(c.command), "0 <>");  // with no window too
        EXPECT_TRUE(done);
        EXPECT_EQ(QuitNoSave, c.quitNoSave);
    }
}

TEST_F(ARexxProgramCommands, SavePrefsWritesThePreferencesWhileTheWindowIsOpen) {
    const std::string file = paths_.envarc + "/Orvane/Orvane.xml";
    // A file left from before would satisfy the check below without SAVEPREFS writing anything.
    std::filesystem::remove(file);
    OpenWindow();
    EXPECT_EQ(Ask("SAVEPREFS"), "0 <>");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ARexxProgramCommands, WordsInAnyCaseAndUnknownWords) {
    EXPECT_EQ(Ask(Lines {"version", "NOSUCHCOMMAND"}), (Lines {"0 <2.4>", "10 -"}));
}

}  // namespace
}  // namespace app_test
