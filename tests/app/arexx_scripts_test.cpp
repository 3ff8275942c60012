// The user's scripts: which files of the program's ARexx drawer and REXX:
// become scripts, in what order and under what names, what the chooser
// offers, and scripts run by rx with names full of shell syntax.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_node.h"
#include "app/setup.h"
#include "app_fixture.h"
#include "common/prefs_defaults.h"
#include "listing/lists_setup.h"
#include "platform/asl/asl.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/chooser.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "support/label_lists.h"
#include "support/memory.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Scripts are found, listed and run here from real drawers in a temporary tree.
// DiscoverARexxScripts fills ARexxList with ARexxNode records and builds ExecuteScriptChooserList,
// and Records and ChooserLabels turn the two into plain strings to compare. The tests that run
// scripts write small ones that report through a file, and AwaitLine polls that file because the
// script may still be running when the call returns. The lists and preferences are globals, so
// SetUp makes them anew for each test and TearDown frees them.
class ARexxScriptsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The Vek_ memory comes before the preferences and the lists, and TearDown cleans it up
        // only after both are freed.
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(DefaultPrefs());
        ApplyPrefsDefaults();
        ARexxList = Vek_CreateGenericList();
        std::strcpy(ProgramDir, "PROGDIR:");
        rexxDrawer_ = fs::path(paths_.tmp) / "root" / "System" / "S";
        fs::create_directories(rexxDrawer_);
        // The tree was made before its S drawer, so REXX: is assigned here.
        ASSERT_TRUE(dos::AssignLock("REXX", dos::Lock("SYS:S", dos::SHARED_LOCK)));
        ::setenv("ORVANE_COMMANDS", RX_DRAWER, 1);
    }
    void TearDown() override {
        Vek_FreeChooserLabels(ExecuteScriptChooserList);
        ExecuteScriptChooserList = nullptr;
        Vek_DeleteGenericList(ARexxList);
        ARexxList = nullptr;
        FreePrefs();
        Vek_MemoryCleanup();
        AppTest::TearDown();
    }

    static void Touch(const fs::path& file) {
        // Makes missing parent drawers too, so a name like "Sub/inner.rexx" also creates the
        // sub-drawer Sub.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "/* */\n";
    }

    // Name and path of every record, in list order.
    static std::vector<std::string> Records() {
        std::vector<std::string> out;
        // The call for the next node gets the list and not the node, so the position is kept
        // outside this loop; a nested walk of the same list would disturb it.
        for (auto* n = reinterpret_cast<ARexxNode*>(Vek_FirstGenericListNode(ARexxList)); n;
             n = reinterpret_cast<ARexxNode*>(Vek_NextGenericListNode(ARexxList)))
            out.push_back(std::string(n->an_Name) + " @ " + n->an_Path);
        return out;
    }

    // The chooser's labels; "---" for a separator.
    static std::vector<std::string> ChooserLabels() {
        std::vector<std::string> out;
        if (!ExecuteScriptChooserList) return out;
        // An Exec list ends in a tail node whose ln_Succ is null. The loop therefore tests
        // n->ln_Succ and not n, which keeps the tail from being read as a label and gives no
        // rounds for an empty list.
        for (exec::Node* n = ExecuteScriptChooserList->lh_Head; n->ln_Succ; n = n->ln_Succ) {
            IPTR text = 0, separator = 0;
            gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Text, &text, gadgets::CNA_Separator, &separator,
                                         utility::TAG_END);
            out.push_back(separator ? "---" : reinterpret_cast<const char*>(text));
        }
        return out;
    }

    fs::path rexxDrawer_;
};

TEST_F(ARexxScriptsTest, DiscoveryTakesThePlainFilesOfTheDrawersInNameOrder) {
    // Three letters more than the 127 that a list name keeps; the path in the same record must
    // still carry all 130, or the script could not be found.
    const std::string longName(130, 'x');
    struct Case {
        const char* what;
        bool includeRexx;
        std::vector<std::string> programFiles, rexxFiles;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"sub-drawers skipped, sorted by name", false, {"b.rexx", "Sub/inner.rexx", "a.rexx"}, {"c.rexx"},
         {"a.rexx @ PROGDIR:ARexx/a.rexx", "b.rexx @ PROGDIR:ARexx/b.rexx"}},
        {"REXX: joins the list, a name in both drawers twice", true, {"b.rexx", "same.rexx"}, {"a.rexx", "same.rexx"},
         {"a.rexx @ REXX:a.rexx", "b.rexx @ PROGDIR:ARexx/b.rexx", "same.rexx @ PROGDIR:ARexx/same.rexx",
          "same.rexx @ REXX:same.rexx"}},
        {"a long name is cut in the list, its path stays whole", false, {longName}, {},
         {longName.substr(0, 127) + " @ PROGDIR:ARexx/" + longName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(progDir_ / "ARexx");
        fs::create_directories(progDir_ / "ARexx");
        // Only the contents are removed: SetUp assigned REXX: through a lock on this very drawer,
        // so the drawer itself has to stay.
        for (const auto& old : fs::directory_iterator(rexxDrawer_)) fs::remove_all(old.path());
        for (const auto& f : c.programFiles) Touch(progDir_ / "ARexx" / f);
        for (const auto& f : c.rexxFiles) Touch(rexxDrawer_ / f);
        Prefs->IncludeREXX = c.includeRexx;
        // A new list for each case, so the records compared are this case's own.
        Vek_DeleteGenericList(ARexxList);
        ARexxList = Vek_CreateGenericList();

        EXPECT_TRUE(DiscoverARexxScripts());
        EXPECT_EQ(Records(), c.expected);
        // The chooser starts with its title and a separator, then repeats the records in list
        // order under the names as cut.
        std::vector<std::string> labels {"Execute script...", "---"};
        for (auto* n = reinterpret_cast<ARexxNode*>(Vek_FirstGenericListNode(ARexxList)); n;
             n = reinterpret_cast<ARexxNode*>(Vek_NextGenericListNode(ARexxList)))
            labels.push_back(n->an_Name);
        EXPECT_EQ(ChooserLabels(), labels);
        EXPECT_TRUE(RequesterBodies().empty());
    }
}

TEST_F(ARexxScriptsTest, AMissingDrawerIsReportedAndTheChooserIsStillBuilt) {
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(DiscoverARexxScripts());  // no PROGDIR:ARexx
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Error scanning for ARexx scripts."});
    EXPECT_EQ(ChooserLabels(), (std::vector<std::string>{"Execute script...", "---"}));

    // The second drawer read to its end makes the whole discovery a success.
    ResetRequests();
    // PROGDIR:ARexx is still missing, so the second run opens its requester again and needs an
    // answer, although it returns TRUE.
    intuition::QueueScriptedNumber(0);
    Prefs->IncludeREXX = TRUE;
    Touch(rexxDrawer_ / "only.rexx");
    EXPECT_TRUE(DiscoverARexxScripts());
    EXPECT_EQ(RequesterBodies().size(), 1u);
    EXPECT_EQ(ChooserLabels(), (std::vector<std::string>{"Execute script...", "---", "only.rexx"}));
}

// Waits up to five seconds for the file to hold a full line.
std::string AwaitLine(const fs::path& file) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The closing newline shows that the line is complete; a file caught half written is read
        // again. Just that last newline is taken off, so a script name with a newline inside comes
        // back whole.
        if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(nothing)";
}

TEST_F(ARexxScriptsTest, RxGetsTheScriptPathAsOneArgumentWhateverItsName) {
    const std::string names[] = {
        "plain.rexx",
        "with space and \"quotes\".rexx",
        "dollar $(touch pwned1).rexx",
        "tick `touch pwned2`; touch pwned3.rexx",
        "new\nline.rexx",
        "star *N and * alone.rexx",
    };
    fs::create_directories(progDir_ / "ARexx");
    const fs::path out = fs::path(paths_.tmp) / "received";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Without this, AwaitLine would return the line left by the script before.
        fs::remove(out);
        // The two dots skip the first two words of the source string, and "me" takes all the rest,
        // so a path with spaces is reported whole.
        std::ofstream(progDir_ / "ARexx" / name)
            << "parse source . . me\ncall lineout '" << out.string() << "', me\n";
        ExecuteARexxScript(("PROGDIR:ARexx/" + name).c_str());
        // The script was named through PROGDIR: but sees its host path.
        EXPECT_EQ(AwaitLine(out), (progDir_ / "ARexx" / name).string());
    }
    // These files would exist if a shell had read the names as commands. Both drawers are
    // searched, since touch would write to whichever was current.
    for (const char* marker : {"pwned1", "pwned2", "pwned3"}) {
        EXPECT_FALSE(fs::exists(progDir_ / "ARexx" / marker));
        EXPECT_FALSE(fs::exists(fs::current_path() / marker));
    }
}

TEST_F(ARexxScriptsTest, TheScriptChosenInTheRequesterRunsAndCancelRunsNothing) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    fs::create_directories(progDir_ / "ARexx");
    const fs::path out = fs::path(paths_.tmp) / "received";
    std::ofstream(progDir_ / "ARexx" / "chosen.rexx") << "call lineout '" << out.string() << "', 'ran'\n";

    // The first requester is cancelled, the second answered with a path. Two recorded requests and
    // the line "ran" show that the cancel did not stop the next choice from working.
    intuition::QueueScriptedAnswer({0, "", true});
    ExecuteARexxScriptSelect();
    intuition::QueueScriptedAnswer({0, "PROGDIR:ARexx/chosen.rexx", false});
    ExecuteARexxScriptSelect();
    EXPECT_EQ(AwaitLine(out), "ran");
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Select ARexx script to execute");
    EXPECT_EQ(requests[0].body, "open file in \"REXX:\" file \"\"");
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;

    ExecuteARexxScript("");  // nothing to start, nothing asked
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
}

}  // namespace
}  // namespace app_test
