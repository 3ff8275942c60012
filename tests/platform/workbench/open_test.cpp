// Opening objects as a double-click would: drawers, files, programs with
// their arguments and projects through their icons' default tools.
#include "platform/icon/icon.h"
#include "platform/workbench/control.h"
#include "platform/workbench/desktop.h"
#include "platform/workbench/desktop_tree.h"

using namespace workbench;
using Lines = std::vector<std::string>;

namespace {

void putProjectIcon(const std::string& name, const char* tool) {
    icon::DiskObject* dob = icon::NewDiskObject(icon::WBPROJECT);
    dob->do_DefaultTool = const_cast<STRPTR>(tool);
    ASSERT_TRUE(icon::PutDiskObject(name.c_str(), dob));
    icon::FreeDiskObject(dob);
}

}  // namespace

class WorkbenchOpen : public DesktopTree {
protected:
    void SetUp() override {
        DesktopTree::SetUp();
        // A tool that writes down its arguments and where it was started.
        tool_ = script("root/home/tool",
                       "{ echo tool; pwd; for a; do echo \"$a\"; done; } > " + record_ + ".part\n" + Recorded());
    }
    std::string tool_;
};

TEST_F(WorkbenchOpen, ADrawerIsShownByTheOpenerAndRememberedAsAWindow) {
    std::filesystem::create_directories(home_ + "/Docs");
    ASSERT_TRUE(OpenWorkbenchObject("Home:docs"));  // found without regard to case
    EXPECT_EQ(recorded(), (Lines{"opener", home_ + "/Docs"}));
    DesktopState s;
    ASSERT_TRUE(ReadDesktopState(s));
    EXPECT_EQ(s.windows, Lines{amiga(home_ + "/Docs")});

    ASSERT_TRUE(OpenWorkbenchObject("Home:Docs"));  // a second open keeps one window
    recorded();
    ASSERT_TRUE(ReadDesktopState(s));
    EXPECT_EQ(s.windows.size(), 1u);

    ASSERT_TRUE(CloseWorkbenchObject("Home:Docs"));
    ASSERT_TRUE(ReadDesktopState(s));
    EXPECT_TRUE(s.windows.empty());
    EXPECT_TRUE(CloseWorkbenchObject("Home:Docs"));  // not open: nothing to close
}

TEST_F(WorkbenchOpen, AFileWithoutToolGoesToTheOpenerAndANameWithBlanksStaysOneArgument) {
    file(home_ + "/my notes.txt");
    ASSERT_TRUE(OpenWorkbenchObject("Home:my notes.txt"));
    EXPECT_EQ(recorded(), (Lines{"opener", home_ + "/my notes.txt"}));
}

TEST_F(WorkbenchOpen, AProgramGetsItsArgumentsAsHostPathsOrTextsAndStartsInTheArgumentDrawer) {
    std::filesystem::create_directories(home_ + "/In");
    file(home_ + "/In/-dash");
    BPTR in = dos::Lock("Home:In", dos::SHARED_LOCK);
    ASSERT_NE(in, ZERO);
    // A lock alone is the drawer itself; names after a lock are in that drawer.
    ASSERT_TRUE(OpenWorkbenchObjectA("Home:tool", utility::TagList{{WBOPENA_ArgLock, in},
                                                                   {WBOPENA_ArgName, "-dash"},
                                                                   {WBOPENA_ArgName, "WINDOW=CON:0/0/640/200/x"}}));
    EXPECT_EQ(recorded(), (Lines{"tool", home_ + "/In", home_ + "/In/-dash", "WINDOW=CON:0/0/640/200/x"}));

    ASSERT_TRUE(OpenWorkbenchObject("Home:tool", {{WBOPENA_ArgLock, in}}));
    EXPECT_EQ(recorded(), (Lines{"tool", home_ + "/In", home_ + "/In"}));
    dos::UnLock(in);

    // Without a lock the program starts in the caller's current drawer.
    BPTR home = dos::Lock("Home:", dos::SHARED_LOCK);
    BPTR old = dos::CurrentDir(home);
    ASSERT_TRUE(OpenWorkbenchObject("Home:tool"));
    EXPECT_EQ(recorded(), (Lines{"tool", home_}));
    dos::UnLock(dos::CurrentDir(old));
}

TEST_F(WorkbenchOpen, AProjectStartsItsIconsDefaultToolAlsoWhenOnlyTheIconExists) {
    file(home_ + "/letter");
    putProjectIcon("Home:letter", "Home:tool");
    ASSERT_TRUE(OpenWorkbenchObject("Home:letter"));
    EXPECT_EQ(recorded()[2], home_ + "/letter");

    // A game's icon beside a drawer of the same name's missing file.
    putProjectIcon("Home:Game", "Home:tool");
    ASSERT_TRUE(OpenWorkbenchObject("Home:Game"));
    Lines got = recorded();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], home_ + "/Game");
}

TEST_F(WorkbenchOpen, FailuresAreReportedWithTheirReason) {
    EXPECT_FALSE(OpenWorkbenchObject("Home:nothing"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(OpenWorkbenchObject(""));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_REQUIRED_ARG_MISSING);

    file(home_ + "/data");
    EXPECT_FALSE(OpenWorkbenchObject("Home:data", {{WBOPENA_ArgName, "x"}}));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_WRONG_TYPE);

    putProjectIcon("Home:orphan", "Home:no-such-tool");
    EXPECT_FALSE(OpenWorkbenchObject("Home:orphan"));

    // The opener failing (no handler for the file) is a failure, and a drawer
    // the desktop could not show is not remembered as a window.
    std::string failing = script("failing", "exit 4\n");
    setenv("ORVANE_OPENER", failing.c_str(), 1);
    EXPECT_FALSE(OpenWorkbenchObject("Home:data"));
    std::filesystem::create_directories(home_ + "/D");
    EXPECT_FALSE(OpenWorkbenchObject("Home:D"));
    DesktopState s;
    ASSERT_TRUE(ReadDesktopState(s));
    EXPECT_TRUE(s.windows.empty());
}
