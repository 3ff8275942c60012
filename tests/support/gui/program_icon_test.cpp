// The program's own tool icon: where it is looked for when started from a
// Shell or from the Workbench, and icons of other types passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "platform/dos/locks.h"
#include "platform/icon/icon.h"
#include "support/images.h"
#include "system_tree_fixture.h"

namespace fs = std::filesystem;

namespace {

// Checks where the program looks for its own tool icon. Each case places icons whose stack sizes
// serve as marks, sets or clears the global start message, and asks for the icon; the stack size
// that comes back tells which one was found, and 0 means none. The current directory is DH1:work
// throughout, and its name is compared before and after the search.
constexpr const char* kProgram = "Orvane";
// The path of the drawer is also the name of the icon beside it, so "Orvane" placed in DH1:Apps/
// is the icon this path leads to.
constexpr const char* kProgramDir = "DH1:Apps/Orvane";

// An icon to place: a drawer ("DH1:work/", the current directory;
// "PROGDIR:"; "DH1:Apps/", beside the program's drawer), its name, its
// type, and a stack size that tells which icon was found.
struct Placed {
    const char* drawer;
    const char* name;
    UBYTE type;
    LONG stack;
};

class ProgramIcon : public SystemTree {
protected:
    void SetUp() override {
        // The base class goes first, as it sets up the tree in which the directories are made and
        // locked.
        SystemTree::SetUp();
        for (const char* d : {"data/work", "data/Apps"}) MakeHostDir(d);
        BPTR work = dos::Lock("DH1:work", dos::SHARED_LOCK);
        ASSERT_NE(work, ZERO);
        // CurrentDir takes over the new lock and returns the old one, which is what gets unlocked.
        // The lock on DH1:work must stay, because it is now the current directory.
        dos::UnLock(dos::CurrentDir(work));
    }
    void TearDown() override {
        // The global points into this fixture, so it is cleared before the fixture goes away.
        wbmsg = nullptr;
        SystemTree::TearDown();
    }

    void Place(const Placed& p) {
        icon::DiskObject* dob = icon::NewDiskObject(p.type);
        ASSERT_NE(dob, nullptr);
        dob->do_StackSize = p.stack;
        ASSERT_TRUE(icon::PutDiskObject((std::string(p.drawer) + p.name).c_str(), dob)) << p.drawer << p.name;
        icon::FreeDiskObject(dob);
    }
    // Clears the three places where Place puts icons, so that one case cannot find what an earlier
    // one left. Other files are kept.
    void RemoveIcons() {
        for (const char* d : {"data/work", "data/Apps", "home/user/Orvane"})
            for (const auto& e : fs::directory_iterator(Host(d)))
                if (e.path().extension() == ".info") fs::remove(e.path());
    }
    // As the Workbench starts us: the first argument names our icon.
    void StartedFromWorkbench(const char* iconName) {
        // Only the pointer to the name is kept, so the text has to outlive the search.
        arg_ = {ZERO, const_cast<STRPTR>(iconName)};
        startup_.sm_NumArgs = 1;
        startup_.sm_ArgList = &arg_;
        wbmsg = &startup_;
    }
    // The stack size of the icon found, 0 for none; the icon is freed.
    static LONG Found() {
        icon::DiskObject* dob = Vek_GetProgramIcon(kProgram, kProgramDir);
        if (!dob) return 0;
        EXPECT_EQ(dob->do_Type, icon::WBTOOL);
        // Read before the icon is freed, since the value lives inside it.
        LONG stack = dob->do_StackSize;
        icon::FreeDiskObject(dob);
        return stack;
    }
    static std::string CurrentDirName() {
        char name[1024] = "";
        dos::NameFromLock(dos::GetCurrentDir(), name, sizeof name);
        return name;
    }

    workbench::WBArg arg_;
    workbench::WBStartup startup_;
};

TEST_F(ProgramIcon, LooksWhereTheStartTells) {
    // Example, "the program's name in PROGDIR:": OrvaneBeta in DH1:work is a project and is passed
    // over, PROGDIR: has no OrvaneBeta, so Orvane in PROGDIR: is taken and gives 1. A result of 9
    // would mean that the type was not looked at.
    struct Case {
        const char* what;
        const char* startIcon;  // nullptr: started from a Shell
        std::vector<Placed> icons;
        LONG found;
    } cases[] = {
        {"shell: the program's name", nullptr, {{"DH1:work/", "Orvane", icon::WBTOOL, 1}}, 1},
        {"shell: a project icon is passed over for the drawer's path",
         nullptr,
         {{"DH1:work/", "Orvane", icon::WBPROJECT, 1}, {"DH1:Apps/", "Orvane", icon::WBTOOL, 2}},
         2},
        {"shell: PROGDIR: is not searched", nullptr, {{"PROGDIR:", "Orvane", icon::WBTOOL, 1}}, 0},
        {"shell: the drawer's own icon is no tool", nullptr, {{"DH1:Apps/", "Orvane", icon::WBDRAWER, 2}}, 0},
        {"workbench: the start icon in the current directory first",
         "OrvaneBeta",
         {{"DH1:work/", "OrvaneBeta", icon::WBTOOL, 1}, {"DH1:work/", "Orvane", icon::WBTOOL, 2}},
         1},
        {"workbench: the start icon in PROGDIR: before the program's name",
         "OrvaneBeta",
         {{"PROGDIR:", "OrvaneBeta", icon::WBTOOL, 1}, {"DH1:work/", "Orvane", icon::WBTOOL, 2}},
         1},
        {"workbench: the program's name in PROGDIR:",
         "OrvaneBeta",
         {{"DH1:work/", "OrvaneBeta", icon::WBPROJECT, 9}, {"PROGDIR:", "Orvane", icon::WBTOOL, 1}},
         1},
        {"workbench: then as from a Shell", "OrvaneBeta", {{"DH1:work/", "Orvane", icon::WBTOOL, 2}}, 2},
        {"workbench: no tool icon anywhere", "OrvaneBeta", {{"PROGDIR:", "OrvaneBeta", icon::WBPROJECT, 1}}, 0},
    };
    const std::string before = CurrentDirName();
    for (const Case& c : cases) {
        // Back to a Shell start; only cases with a start icon set the message again.
        wbmsg = nullptr;
        if (c.startIcon) StartedFromWorkbench(c.startIcon);
        for (const Placed& p : c.icons) Place(p);
        EXPECT_EQ(Found(), c.found) << c.what;
        // The search must leave the current directory as it was, whether it found an icon or not.
        EXPECT_EQ(CurrentDirName(), before) << c.what;
        RemoveIcons();
    }
}

TEST_F(ProgramIcon, AStartMessageWithoutANameCountsAsAShell) {
    // A bait: only a start from the Workbench looks in PROGDIR:, so 1 would mean that the message
    // was taken as valid. The Shell search finds the icon with 2.
    Place({"PROGDIR:", "Orvane", icon::WBTOOL, 1});
    Place({"DH1:Apps/", "Orvane", icon::WBTOOL, 2});
    StartedFromWorkbench(nullptr);
    EXPECT_EQ(Found(), 2);
    StartedFromWorkbench("");
    EXPECT_EQ(Found(), 2);
    StartedFromWorkbench("Orvane");
    // Has to follow the call above, which sets the count to 1. Here the name is good but the
    // message claims no arguments.
    startup_.sm_NumArgs = 0;
    EXPECT_EQ(Found(), 2);
}

TEST_F(ProgramIcon, WithoutPROGDIRTheSearchGoesOnAsFromAShell) {
    // Takes away the directory behind PROGDIR:, so the search cannot go there and has to carry on
    // with the program's name in the current directory.
    fs::remove_all(Host("home/user/Orvane"));
    Place({"DH1:work/", "Orvane", icon::WBTOOL, 2});
    StartedFromWorkbench("OrvaneBeta");
    const std::string before = CurrentDirName();
    EXPECT_EQ(Found(), 2);
    EXPECT_EQ(CurrentDirName(), before);
}

}  // namespace
