// The Shell arguments and the Workbench tooltypes of a new copy.
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/copies.h"
#include "app/copy_identity.h"
#include "app/program_paths.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "browse/tabs_node.h"
#include "listing/lists_setup.h"
#include "prefs/prefs_record.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/readargs.h"
#include "platform/icon/icon.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "platform/intuition/scripted.h"
#include "support/memory.h"

namespace app_test {
namespace {

// Start words and icon tooltypes become global settings here. Parse passes a word list on as the
// program's argv and runs ArgumentParser, which sets globals such as Win_X and DefaultPubScreenID
// and adds a TabsNode to CommandLineTabsList for each path. With wbmsg set, the same parser goes
// by the Workbench start instead. ApplyStartPreferences then carries the parsed values into Prefs,
// so it has to run after the parse. SetUp gives the settings start values that no test passes as
// input, which is how an untouched setting is told from one taken.
class ArgumentsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(SetUpGenericLists());
        PathSpecified = StartIconified = OpenWindowAtStart = FALSE;
        // Zero is a real position, so "not given" needs a value of its own: -1 for the window and
        // -2 for the icon.
        Win_X = Win_Y = Win_W = Win_H = -1;
        Icon_X = Icon_Y = -2;
        DefaultPubScreenID[0] = Vek_PreferredLanguage[0] = '\0';
        std::strcpy(ProgramName, "Orvane");
    }
    void TearDown() override {
        FreeGenericLists();
        Vek_MemoryCleanup();
        // The Workbench tests point wbmsg at a local variable. Left set, it would dangle and turn
        // the next test's parse into a Workbench start.
        wbmsg = nullptr;
        AppTest::TearDown();
    }

    BOOL Parse(std::vector<std::string> words) {
        std::vector<char*> argv;
        // The program name goes in before any pointer is taken, because inserting can move the
        // strings and leave earlier pointers dangling.
        words.insert(words.begin(), "Orvane");
        for (auto& w : words) argv.push_back(w.data());
        // As in C's own argv, a null ends the array but is not counted: three words give a count
        // of 4 with the program name, and five pointers.
        argv.push_back(nullptr);
        dos::SetProgramArguments(static_cast<int>(words.size()), argv.data());
        return ArgumentParser();
    }

    static std::vector<std::string> TabPaths() {
        std::vector<std::string> paths;
        for (auto* n = Vek_FirstGenericListNode(CommandLineTabsList); n; n = Vek_NextGenericListNode(CommandLineTabsList)) {
            paths.push_back(reinterpret_cast<struct TabsNode*>(n)->CurrentPath);
        }
        return paths;
    }
};

TEST_F(ArgumentsTest, PathsBecomeTabsInTheirOrder) {
    // "RAM:b c" is one word of argv, so its space does not split it into two tabs.
    ASSERT_TRUE(Parse({"Work:a", "RAM:b c", "SYS:"}));
    EXPECT_EQ(TabPaths(), (std::vector<std::string>{"Work:a", "RAM:b c", "SYS:"}));
    EXPECT_TRUE(PathSpecified);
    EXPECT_FALSE(OpenWindowAtStart);
}

// A path that cannot be kept (no list to keep it in, as when memory ran
// out) stops the start after saying so, instead of a window without it.
TEST_F(ArgumentsTest, APathThatCannotBeKeptStopsTheStart) {
    // The list is set aside and not freed, then put back below so that TearDown frees it.
    auto* kept = CommandLineTabsList;
    CommandLineTabsList = nullptr;
    intuition::QueueScriptedNumber(0);  // the one requester that says why
    EXPECT_FALSE(Parse({"Work:a", "RAM:b"}));
    EXPECT_FALSE(PathSpecified);
    CommandLineTabsList = kept;
}

TEST_F(ArgumentsTest, KeywordTable) {
    // Both ways of giving a value are covered: WIN_X=0 in one word, and WIN_Y with 20 as the next
    // word.
    ASSERT_TRUE(Parse({"WIN_X=0", "WIN_Y", "20", "WIN_W=640", "WIN_H=480", "ICONIFY", "ICON_X=5", "ICON_Y=6",
                       "PUBSCREEN=Other", "LANGUAGE=deutsch"}));
    EXPECT_EQ(Win_X, 0);  // the screen's left edge, not "not given"
    EXPECT_EQ(Win_Y, 20);
    EXPECT_EQ(Win_W, 640);
    EXPECT_EQ(Win_H, 480);
    EXPECT_TRUE(StartIconified);
    EXPECT_EQ(Icon_X, 5);
    EXPECT_EQ(Icon_Y, 6);
    EXPECT_STREQ(DefaultPubScreenID, "Other");
    EXPECT_STREQ(Vek_PreferredLanguage, "deutsch");
    EXPECT_FALSE(PathSpecified);
    EXPECT_TRUE(TabPaths().empty());
}

// The program gets the words of a new copy's line unchanged (quotes taken
// off), so a path that reads like a keyword must still arrive as a path.
TEST_F(ArgumentsTest, PathsOfANewCopyAreNeverReadAsKeywords) {
    std::strcpy(ProgramComplete, "PROGDIR:Orvane");
    const std::vector<std::string> paths = {"ICONIFY", "WIN_X=5", "PATH", "Work:a b", "", "icon_x", "DO_OPEN_WINDOW2"};
    dos::ParsedCommandLine line;
    ASSERT_TRUE(dos::TokenizeCommandLine(NewCopyLine(paths), line));
    std::vector<std::string> words;
    // Starts at 1 because word 0 is the program from ProgramComplete, and Parse puts in a program
    // name of its own.
    for (size_t i = 1; i < line.words.size(); ++i) words.push_back(line.words[i].text);
    ASSERT_TRUE(Parse(words));
    // All seven come back in order, the empty path included, so none was dropped or taken as a
    // keyword.
    EXPECT_EQ(TabPaths(), paths);
    EXPECT_FALSE(StartIconified);
    EXPECT_EQ(Win_X, -1);
    EXPECT_EQ(Icon_X, -2);
}

TEST_F(ArgumentsTest, AWindowPlaceOfZeroIsTakenAndOneNotGivenIsNot) {
    ASSERT_TRUE(DefaultPrefs());
    Prefs->WindowX = Prefs->WindowY = 100;
    Prefs->WindowWidth = 640;
    // No WIN_W here, so Win_W stays -1 and the stored width of 640 is kept, while the two zeros
    // replace the stored 100.
    ASSERT_TRUE(Parse({"WIN_X=0", "WIN_Y=0"}));
    ApplyStartPreferences();
    EXPECT_EQ(Prefs->WindowX, 0);
    EXPECT_EQ(Prefs->WindowY, 0);
    EXPECT_EQ(Prefs->WindowWidth, 640);
    // Each test that calls DefaultPrefs frees the record itself; this fixture's TearDown does not.
    FreePrefs();
}

// Without resident mode there is no AppIcon to come back by, so the
// preference to iconify to the dock is forced on; the window's size given
// on the line replaces the stored one.
TEST_F(ArgumentsTest, StartPreferencesFollowResidentModeIconifyingAndTheLinesSize) {
    struct Case {
        BOOL resident, startIconified;
        BOOL docky, iconified;
    } const cases[] = {{FALSE, FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE, TRUE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(DefaultPrefs());
        Prefs->UseCommodity = c.resident;
        Prefs->StartIconified = c.startIconified;
        Prefs->IconifyAppDocky = FALSE;
        Prefs->WindowWidth = 640;
        Prefs->WindowHeight = 480;
        // Cleared in each round, so TRUE below can come only from the preference: the line parsed
        // here has no ICONIFY.
        StartIconified = FALSE;
        ASSERT_TRUE(Parse({"WIN_W=500", "WIN_H=300"}));
        ApplyStartPreferences();
        EXPECT_EQ(Prefs->IconifyAppDocky, c.docky) << c.resident << c.startIconified;
        EXPECT_EQ(StartIconified, c.iconified) << c.resident << c.startIconified;
        EXPECT_EQ(Prefs->WindowWidth, 500);
        EXPECT_EQ(Prefs->WindowHeight, 300);
        FreePrefs();
    }
    StartIconified = FALSE;
}

TEST_F(ArgumentsTest, DoOpenWindowInAnyCaseEndsTheParsing) {
    for (const char* word : {"DO_OPEN_WINDOW", "do_open_window", "Do_Open_Window"}) {
        SCOPED_TRACE(word);
        // SetUp runs once for the whole test, so what the round before has set is undone here.
        OpenWindowAtStart = FALSE;
        Win_X = -1;
        // Both words after the keyword would leave a trace, a tab and a Win_X of 10. Neither
        // appears, so the parser stopped at the keyword.
        ASSERT_TRUE(Parse({word, "Work:after", "WIN_X=10"}));
        EXPECT_TRUE(OpenWindowAtStart);
        EXPECT_TRUE(TabPaths().empty());
        EXPECT_FALSE(PathSpecified);
        EXPECT_EQ(Win_X, -1);
    }
}

TEST_F(ArgumentsTest, LongPublicScreenNameKeepsItsFirst139Characters) {
    // Unlike JUMPTOSCREEN, which refuses a name that is too long, the start line cuts it: 200
    // letters become 139.
    ASSERT_TRUE(Parse({"PUBSCREEN=" + std::string(200, 's')}));
    EXPECT_EQ(std::string(DefaultPubScreenID), std::string(139, 's'));
}

TEST_F(ArgumentsTest, BadInputShowsTheUsageAndIsIgnored) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"WIN_X=abc"}, {"WIN_X"}, {"WIN_W=10", "WIN_W=x"}}) {
        testing::internal::CaptureStdout();
        // Bad input does not stop the start: the parser prints the usage and still returns TRUE.
        // The words are a value that is no number, a keyword without its value, and a good value
        // followed by a bad one.
        ASSERT_TRUE(Parse(bad));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("\nUsage: Orvane [PATH <Path>]\n"), std::string::npos) << "[" << out << "]";
        EXPECT_NE(out.find("       Language = Preferred locale strings language\n\n"), std::string::npos);
        EXPECT_EQ(Win_X, -1);
        EXPECT_TRUE(TabPaths().empty());
    }
}

// The stack a start is checked against is the host's limit; an unlimited
// one counts as the usual eight megabytes.
TEST_F(ArgumentsTest, TheStackSizeIsTheHostsLimit) {
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &kept), 0);
    const struct {
        rlim_t limit;
        ULONG size;
    } cases[] = {{1u << 20, 1u << 20}, {3u << 20, 3u << 20}, {RLIM_INFINITY, 8u << 20}};
    for (const auto& c : cases) {
        if (c.limit > kept.rlim_max) continue;  // the host allows no more
        rlimit changed = kept;
        // Only the soft limit is changed. The hard limit stays as it was, because an ordinary
        // process that lowers it cannot raise it again.
        changed.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &changed), 0);
        const ULONG size = CurrentStackSize();
        // Put back before the comparison, so the rest of the test program runs with its own limit
        // whatever the result.
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &kept), 0);
        EXPECT_EQ(size, c.size) << c.limit;
    }
}

TEST_F(ArgumentsTest, WorkbenchStartNeedsEnoughStack) {
    workbench::WBArg args[1] = {};
    workbench::WBStartup startup;
    startup.sm_NumArgs = 1;
    startup.sm_ArgList = args;
    wbmsg = &startup;
    // The host's stack limit decides which branch runs, so one machine exercises only one of them.
    if (CurrentStackSize() >= MINIMUM_STACK) {
        EXPECT_TRUE(ArgumentParser());  // no icon: nothing taken
        EXPECT_TRUE(RequesterBodies().empty());
    } else {
        intuition::QueueScriptedNumber(0);
        EXPECT_FALSE(ArgumentParser());
        ASSERT_EQ(RequesterBodies().size(), 1u);
        EXPECT_NE(RequesterBodies()[0].find("is too low."), std::string::npos);
    }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

TEST_F(ArgumentsTest, WorkbenchStartReadsOnlyPathPubScreenAndLanguageTooltypes) {
    // Below the minimum the parser returns FALSE with a requester, as the test above shows, so
    // there would be no tooltypes to check.
    if (CurrentStackSize() < MINIMUM_STACK) GTEST_SKIP() << "the host's stack is below the minimum";
    icon::DiskObject* tool = icon::NewDiskObject(icon::WBTOOL);
    ASSERT_NE(tool, nullptr);
    char t1[] = "PATH=Work:from icon", t2[] = "PUBSCREEN=Other", t3[] = "LANGUAGE=deutsch", t4[] = "WIN_X=5",
         t5[] = "ICONIFY";
    STRPTR types[] = {t1, t2, t3, t4, t5, nullptr};
    STRPTR* kept = tool->do_ToolTypes;
    // The object borrows a local array, ended by a null pointer, just long enough to be written
    // out. Its own array is put back before FreeDiskObject, which must not be given memory from
    // this function's stack.
    tool->do_ToolTypes = types;
    ASSERT_TRUE(icon::PutDiskObject("PROGDIR:Orvane", tool));
    tool->do_ToolTypes = kept;
    icon::FreeDiskObject(tool);

    char name[] = "Orvane";
    workbench::WBArg args[1] = {};
    args[0].wa_Name = name;
    workbench::WBStartup startup;
    startup.sm_NumArgs = 1;
    startup.sm_ArgList = args;
    wbmsg = &startup;
    ASSERT_TRUE(ArgumentParser());
    EXPECT_EQ(TabPaths(), std::vector<std::string>{"Work:from icon"});
    EXPECT_TRUE(PathSpecified);
    EXPECT_STREQ(DefaultPubScreenID, "Other");
    EXPECT_STREQ(Vek_PreferredLanguage, "deutsch");
    // The icon does carry WIN_X=5 and ICONIFY, so the start values here show that the two
    // tooltypes were passed over.
    EXPECT_EQ(Win_X, -1);
    EXPECT_FALSE(StartIconified);
}

}  // namespace
}  // namespace app_test
