// The ordered set-up failing at each step in turn, and the shutdown that
// follows it: the step's message, everything made before it freed, nothing
// freed twice.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/hooks.h"
#include "app/program_entry.h"
#include "app/program_paths.h"
#include "app/setup.h"
#include "app_fixture.h"
#include "listing/lists_setup.h"
#include "platform/dos/dates.h"
#include "platform/exec/ports.h"
#include "platform/application/application.h"
#include "fileops/fileops_services.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/input.h"
#include "support/memory.h"
#include "support/network.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "support/timer.h"

namespace app_test {
namespace {

// Takes the place of one step's run function, so that step makes nothing and reports failure while
// the steps around it stay real.
BOOL Fails() { return FALSE; }

// Nothing the set-up makes is left after the shutdown.
void ExpectAllFreed() {
    // These are EXPECTs rather than ASSERTs, so one call reports each global left over and a
    // caller's loop still goes on to its next case.
    EXPECT_EQ(Vek_TimerMP, nullptr);
    EXPECT_FALSE(Vek_InputDeviceOpen);
    EXPECT_EQ(Vek_MemoryPool, nullptr);
    EXPECT_EQ(MasterDevicesList, nullptr);
    EXPECT_EQ(BookmarksSpeedBarList, nullptr);
    EXPECT_EQ(SelectByTypeChooserList, nullptr);
    EXPECT_EQ(UserPort, nullptr);
    EXPECT_EQ(AppIconPort, nullptr);
    EXPECT_EQ(ScrNotPort, nullptr);
    EXPECT_EQ(FileReq, nullptr);
    EXPECT_EQ(FontReq, nullptr);
    EXPECT_EQ(ScreenModeReq, nullptr);
    EXPECT_EQ(Vek_NReq, nullptr);
    EXPECT_EQ(DNSServerList, nullptr);
    // The two hooks are checked by their entry, not as pointers: a null h_Entry is what shows that
    // the hook was taken down.
    EXPECT_EQ(putCharHook.h_Entry, nullptr);
    EXPECT_EQ(idcmpHook.h_Entry, nullptr);
    EXPECT_EQ(ARexxObj, nullptr);
}

// Gives the tests a known ARexx port name, which one of them occupies beforehand to make the
// set-up fail, and undoes a setting that a successful set-up leaves behind.
class SetUpTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::strcpy(ARexxPortBuffer, "ORVANE.1");
    }
    void TearDown() override {
        // A successful set-up turns this on, and ExpectAllFreed does not look at it, so it is
        // cleared here to keep one test's set-up out of the next.
        Vek_AutoLockWindow = FALSE;
        AppTest::TearDown();
    }
};

TEST_F(SetUpTest, EveryStepSucceedsAndTheShutdownFreesAll) {
    ASSERT_TRUE(MPS_SetUp());
    EXPECT_TRUE(RequesterBodies().empty());
    EXPECT_STREQ(VERSION_STRING, "2.4");
    EXPECT_STRNE(DATE_STRING, "");
    EXPECT_STREQ(ProgramPrefsFile, "ENVARC:Orvane/Orvane.xml");
    EXPECT_NE(Vek_TimerMP, nullptr);
    EXPECT_NE(Vek_MemoryPool, nullptr);
    EXPECT_NE(UserPort, nullptr);
    EXPECT_NE(FileReq, nullptr);
    // Compares addresses, not text: the hook must write into LocaleFormatBuffer itself.
    EXPECT_EQ(putCharHook.h_Data, LocaleFormatBuffer);
    EXPECT_TRUE(Vek_AutoLockWindow);
    MPS_ShutDown();
    ExpectAllFreed();
    MPS_ShutDown();  // a second shutdown finds nothing to free
    ExpectAllFreed();
}

// The Paste items start enabled when the clipboard kept entries from an
// earlier copy: its file or its history drawer.
TEST_F(SetUpTest, TheClipboardLeftByAnotherCopyIsNoted) {
    BoundedCopy(ClipPath, "Home:clip", sizeof ClipPath);
    BoundedCopy(ClipPathEP, "Home:history", sizeof ClipPathEP);
    // Each row names what lies in the home directory and the answer expected. The last row puts a
    // drawer where the clip file belongs, and the answer is FALSE: the name alone is not enough,
    // it has to be a file.
    const struct {
        const char* made;  // nullptr: none
        bool drawer;
        BOOL exists;
    } cases[] = {{nullptr, false, FALSE}, {"clip", false, TRUE}, {"history", true, TRUE}, {"clip", true, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made ? c.made : "none");
        // Both names go before each case, since what the row before made would otherwise still
        // count.
        std::filesystem::remove_all(paths_.home + "/clip");
        std::filesystem::remove_all(paths_.home + "/history");
        if (c.made && c.drawer) std::filesystem::create_directory(paths_.home + "/" + c.made);
        if (c.made && !c.drawer) std::ofstream(paths_.home + "/" + c.made) << "entry\n";
        // Starts from the opposite of the expected answer, so the check passes only if the set-up
        // writes the flag in both directions.
        ClipExists = !c.exists;
        ASSERT_TRUE(MPS_SetUp());
        EXPECT_EQ(ClipExists, c.exists);
        MPS_ShutDown();
    }
    ClipPath[0] = ClipPathEP[0] = '\0';
    ClipExists = FALSE;
}

TEST_F(SetUpTest, EachStepFailingInTurnShowsItsMessageAndFreesWhatWasMade) {
    // Works from a copy of the real table, so the order and the other steps are those the program
    // uses.
    std::vector<SetUpStep> steps(SetUpSteps().begin(), SetUpSteps().end());
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        // A step without a message has no requester text to compare, so it is passed over.
        if (!steps[failing].failureMessage) continue;
        SCOPED_TRACE(steps[failing].name);
        // A fresh copy for each round keeps the failure to one step; changing the shared list
        // would leave the earlier steps failing too, and the first of them would stop every later
        // round.
        std::vector<SetUpStep> run = steps;
        run[failing].run = Fails;
        ResetRequests();
        // The answer has to be queued before the steps run, because the requester opens inside
        // RunSetUpSteps.
        intuition::QueueScriptedNumber(0);
        doubles::Reset();
        EXPECT_FALSE(RunSetUpSteps(run));
        auto requests = intuition::RecordedRequests();
        // Has to be an ASSERT, as the lines after it index the first request. Exactly one also
        // shows that no later step ran on to a message of its own.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, Vek_LocaleString(steps[failing].failureMessage));
        EXPECT_EQ(requests[0].buttons, std::vector<std::string>{"Terminate"});
        // RunSetUpSteps leaves what the earlier steps made, so the shutdown has to cope with any
        // prefix of the list: with the third step failing, only the first two have made anything.
        // It also gives the next round an empty start.
        MPS_ShutDown();
        ExpectAllFreed();
    }
}

TEST_F(SetUpTest, FailuresOfOtherSubsystemsStepsShowThePartsMessages) {
    struct Case {
        const char* standIn;
        const char* message;
    };
    const Case cases[] = {
        {"CCP_CreateClipboard", "AllocIFF() failed."},
        {"CheckxadUnFileVersion", "Failed to check xadunfile."},
        {"CheckForjhead", "Failed to check Tools/jhead."},
        {"CheckForjpegtran", "Failed to check Tools/jpegtran."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standIn);
        doubles::Reset();
        doubles::Failing().insert(c.standIn);
        ResetRequests();
        intuition::QueueScriptedNumber(0);
        EXPECT_FALSE(MPS_SetUp());
        ASSERT_EQ(RequesterBodies().size(), 1u);
        EXPECT_EQ(RequesterBodies()[0], c.message);
        MPS_ShutDown();
        ExpectAllFreed();
    }
}

// A runtime directory others can change or enter is refused before any step
// needs it, and the message names it rather than the first step to stumble.
TEST_F(SetUpTest, ARefusedRuntimeDirectoryStopsTheSetUpNamingIt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* variable;
        fs::perms mode;
        const char* why;
    };
    // The modes are 0777 and 0755. The first lets others write and gives the "changed" message;
    // the second lets them only read and enter, and gives the "entered" one.
    const Case cases[] = {
        {"XDG_RUNTIME_DIR", fs::perms::all, " can be changed by every user; it is not used."},
        {"ORVANE_RUNTIME_DIR", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec,
         " can be entered by other users; it is not used."},
    };
    // The values are copied into strings because setenv and unsetenv may invalidate what getenv
    // returned. Afterwards the pointers serve only to tell a variable that was unset from one that
    // was empty.
    const char* savedRuntime = std::getenv("ORVANE_RUNTIME_DIR");
    const std::string savedRuntimeValue = savedRuntime ? savedRuntime : "";
    const char* savedXdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedXdgValue = savedXdg ? savedXdg : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // The process id in the name keeps test runs going on at the same time from sharing the
        // directory.
        const fs::path open = fs::temp_directory_path() / ("orvane-open-runtime-" + std::to_string(::getpid()));
        fs::create_directories(open);
        // The mode is set explicitly because the umask would take bits away from a newly made
        // directory.
        fs::permissions(open, c.mode);
        ::unsetenv("ORVANE_RUNTIME_DIR");
        ::setenv(c.variable, open.c_str(), 1);
        ResetRequests();
        intuition::QueueScriptedNumber(0);
        const BOOL started = MPS_SetUp();
        // The environment and the directory are put back before the first check, so a failing
        // ASSERT, which returns at once, leaves neither changed for later tests.
        if (savedRuntime) ::setenv("ORVANE_RUNTIME_DIR", savedRuntimeValue.c_str(), 1);
        else ::unsetenv("ORVANE_RUNTIME_DIR");
        if (savedXdg) ::setenv("XDG_RUNTIME_DIR", savedXdgValue.c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(open);
        EXPECT_FALSE(started);
        ASSERT_EQ(RequesterBodies().size(), 1u);
        EXPECT_EQ(RequesterBodies()[0], "The runtime directory " + open.string() + c.why);
        MPS_ShutDown();
        ExpectAllFreed();
    }
}

TEST_F(SetUpTest, AnARexxHostOfTheSameNameStopsTheSetUp) {
    exec::MsgPort* other = exec::CreateMsgPort();
    char name[] = "ORVANE.1";
    // The port points at this local array, so it has to be off the public list before the test
    // returns.
    other->mp_Node.ln_Name = name;
    exec::AddPort(other);
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(MPS_SetUp());
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Failed to set up ARexx interface."});
    MPS_ShutDown();
    ExpectAllFreed();
    // The foreign port is still the test's own to remove: the failed set-up and its shutdown must
    // have left it alone. With the name free again, the same set-up succeeds.
    exec::RemPort(other);
    exec::DeleteMsgPort(other);
    ASSERT_TRUE(MPS_SetUp());
    EXPECT_NE(ARexxSignal, 0u);
    EXPECT_NE(exec::FindPort("ORVANE.1"), nullptr);
    MPS_ShutDown();
    EXPECT_EQ(exec::FindPort("ORVANE.1"), nullptr);
}

TEST_F(SetUpTest, MissingNamedDictionaryFallsBackToTheDefault) {
    std::filesystem::create_directories(paths_.envarc + "/Orvane");
    // The prefs file names a dictionary that is not created here, so the name leads nowhere and
    // the default has to be chosen.
    std::ofstream(paths_.envarc + "/Orvane/prefs") << "Other.xml\n";
    ASSERT_TRUE(MPS_SetUp());
    EXPECT_STREQ(ProgramPrefsFile, "ENVARC:Orvane/Orvane.xml");
    MPS_ShutDown();
}

TEST_F(SetUpTest, RestartStartsOneNewCopyAfterThePortIsGone) {
    // The program file is a script that keeps its arguments.
    const std::filesystem::path program = progDir_ / "Orvane";
    const std::filesystem::path arguments = std::filesystem::path(paths_.tmp) / "arguments";
    // The script writes to a ".part" file and then renames it, so the waiting loop below cannot
    // find the file half written.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments.string() << ".part'\nmv '"
                           << arguments.string() << ".part' '" << arguments.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_EQ(TakeCopyNumber(), CopyNumber::Taken);
    ASSERT_TRUE(MPS_SetUp());
    std::snprintf(ProgramComplete, sizeof ProgramComplete, "PROGDIR:Orvane");
    // With done2 set, the shutdown starts the program named in ProgramComplete. It is cleared
    // straight afterwards so that a later shutdown does not start another.
    done2 = TRUE;
    MPS_ShutDown();
    done2 = FALSE;
    EXPECT_EQ(exec::FindPort("Orvane_1.port"), nullptr);
    // The new copy runs on its own, so its file may come late. At AmigaDOS's 50 ticks a second,
    // 200 rounds wait about four seconds at most.
    for (int i = 0; i < 200 && !std::filesystem::exists(arguments); ++i) dos::Delay(1);
    std::ifstream written(arguments);
    std::string line, all;
    while (std::getline(written, line)) all += line + "|";
    EXPECT_EQ(all, "PATH|DO_OPEN_WINDOW|") << "the marker as the one path";
}

TEST_F(SetUpTest, AFailedStartUpEndsTheCopyWithZeroAndGivesItsNumberBack) {
    doubles::Failing().insert("CheckForjhead");
    intuition::QueueScriptedNumber(0);
    char name[] = "Orvane";
    char* argv[] = {name, nullptr};
    // No MPS_ShutDown is called in this test: ProgramEntry has to clean up by itself after the
    // failed set-up, and the checks below depend on that.
    EXPECT_EQ(ProgramEntry(1, argv), 0);
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Failed to check Tools/jhead."});
    EXPECT_EQ(exec::FindPort("Orvane_1.port"), nullptr);
    ExpectAllFreed();
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// The shutdown saves the preferences as the record and QuitNoSave say.
TEST_F(SetUpTest, PreferencesAreSavedOnlyWhenAskedAndNeverAfterQuitNoSave) {
    struct Case {
        BOOL savePrefsOnExit, quitNoSave;
        bool written;
    };
    // The third row asks for saving and also sets QuitNoSave, which wins.
    const Case cases[] = {{TRUE, FALSE, true}, {FALSE, FALSE, false}, {TRUE, TRUE, false}};
    std::string dictionary = paths_.envarc + "/Orvane/Orvane.xml";
    std::filesystem::create_directories(paths_.envarc + "/Orvane");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        // The first row writes this file; left there, it would make the second row look as if it
        // had saved.
        std::filesystem::remove(dictionary);
        // The start registers the copy with its preferences file; the shutdown lets it go.
        ASSERT_TRUE(MPS_SetUp());
        ASSERT_NE(appID, 0u);
        // The record is made anew in each round because the shutdown frees it, and only after the
        // set-up can its fields be changed for this case.
        ASSERT_TRUE(DefaultPrefs());
        Prefs->SavePrefsOnExit = c.savePrefsOnExit;
        QuitNoSave = c.quitNoSave;
        MPS_ShutDown();
        EXPECT_EQ(appID, 0u);
        QuitNoSave = FALSE;
        EXPECT_EQ(Prefs, nullptr);
        EXPECT_EQ(std::filesystem::exists(dictionary), c.written);
        EXPECT_TRUE(RequesterBodies().empty());
    }
}

}  // namespace
}  // namespace app_test
