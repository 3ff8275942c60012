// The simulated desktop: enumeration through the items hook, leave out and
// put away, and the state file they share.
#include <fstream>
#include <utility>

#include "platform/icon/icon.h"
#include "platform/workbench/control.h"
#include "platform/workbench/desktop.h"
#include "platform/workbench/desktop_tree.h"

using namespace workbench;

namespace {

// Checks what the desktop lists and how leaving out and putting away change it. A test builds
// files under the private tree, and enumerate() passes a hook to WorkbenchControl; collect() then
// runs for an item at a time and stores its name and type here. LeaveOut, PutAway and
// OpenWorkbenchObject change the state file, which a test reads back through ReadDesktopState, as
// raw text, or by its effect on the next enumeration.
struct Collected {
    std::vector<std::pair<std::string, UWORD>> items;
    LONG answer = WBITEM_CONTINUE;
    // The default is a count no listing reaches, so the enumeration runs to its end.
    size_t stopAfter = SIZE_MAX;
};

// The count is compared after the item is stored, so stopAfter = 1 keeps one item and then asks to
// stop. The name is copied into a std::string and does not depend on the message afterwards.
IPTR collect(utility::Hook* hook, APTR, APTR message) {
    auto* c = static_cast<Collected*>(hook->h_Data);
    auto* m = static_cast<WBItemMessage*>(message);
    c->items.emplace_back(m->wbim_Name, m->wbim_Type);
    return c->items.size() >= c->stopAfter ? WBITEM_STOP : WBITEM_CONTINUE;
}

// A null name lists the desktop itself, any other name the objects of that drawer. The hook and
// its result can be locals because the hook calls happen before WorkbenchControl returns.
Collected enumerate(CONST_STRPTR name = nullptr, size_t stopAfter = SIZE_MAX) {
    Collected c;
    c.stopAfter = stopAfter;
    utility::Hook hook;
    hook.h_Entry = &collect;
    hook.h_Data = &c;
    EXPECT_TRUE(WorkbenchControl(name, {{WBCTRLA_ItemsHook, reinterpret_cast<IPTR>(&hook)}}));
    return c;
}

void putIcon(const std::string& name, UBYTE type, const char* tool = nullptr) {
    icon::DiskObject* dob = icon::NewDiskObject(type);
    dob->do_DefaultTool = const_cast<STRPTR>(tool);
    ASSERT_TRUE(icon::PutDiskObject(name.c_str(), dob));
    icon::FreeDiskObject(dob);
}

}  // namespace

using WorkbenchDesktop = DesktopTree;

TEST_F(WorkbenchDesktop, EnumeratesDisksWindowsRootIconsAndLeftOutInThatOrder) {
    std::filesystem::create_directories(desktop_ + "/Projects");
    std::filesystem::create_directories(home_ + "/Work/Sub");
    file(desktop_ + "/notes.txt");
    script(desktop_ + "/run.sh", "true\n");
    file(desktop_ + "/.hidden");
    // A plain file whose icon says WBGARBAGE: the icon's type is expected to win over the file's
    // own kind.
    file(desktop_ + "/Trash");
    putIcon(amiga(desktop_ + "/Trash"), icon::WBGARBAGE);  // its .info is no object of its own
    file(home_ + "/Work/readme");
    ASSERT_TRUE(OpenWorkbenchObject(amiga(home_ + "/Work/Sub").c_str()));
    ASSERT_TRUE(LeaveOut(amiga(home_ + "/Work/readme").c_str()));

    Collected c = enumerate();
    std::vector<std::pair<std::string, UWORD>> rest;
    size_t disks = 0;
    for (auto& item : c.items) {
        // How many disks there are depends on the machine, so the leading ones are merely counted.
        // A disk listed after another kind of item lands in rest and fails the comparison.
        if (item.second == icon::WBDISK && rest.empty()) ++disks;
        else rest.push_back(item);
    }
    EXPECT_GE(disks, 1u);
    // First the open drawer window, then the desktop directory's entries with capitals ahead of
    // small letters (Projects, Trash, notes.txt, run.sh), and the left-out file last. The file
    // .hidden must not appear.
    std::vector<std::pair<std::string, UWORD>> want = {
        {amiga(home_ + "/Work/Sub"), icon::WBDRAWER},
        {amiga(desktop_ + "/Projects"), icon::WBDRAWER},
        {amiga(desktop_ + "/Trash"), icon::WBGARBAGE},
        {amiga(desktop_ + "/notes.txt"), icon::WBPROJECT},
        {amiga(desktop_ + "/run.sh"), icon::WBTOOL},
        {amiga(home_ + "/Work/readme"), icon::WBPROJECT},
    };
    EXPECT_EQ(rest, want);
}

TEST_F(WorkbenchDesktop, DisksAreNamedWithoutColonAndARootWindowIsItsDisk) {
    Collected before = enumerate();
    ASSERT_FALSE(before.items.empty());
    auto [disk, type] = before.items.front();
    EXPECT_EQ(type, icon::WBDISK);
    EXPECT_EQ(disk.find(':'), std::string::npos);
    // The listed name has no colon, so one is added to make it the path of the disk's root.
    ASSERT_TRUE(OpenWorkbenchObject((disk + ":").c_str()));
    EXPECT_EQ(enumerate().items, before.items);  // no second entry for the disk's window
}

TEST_F(WorkbenchDesktop, HookAnswerThreeStopsTheEnumeration) {
    file(desktop_ + "/a");
    file(desktop_ + "/b");
    // The two files ensure there is more to list, so a single item shows that the answer was
    // obeyed.
    EXPECT_EQ(enumerate(nullptr, 1).items.size(), 1u);
}

TEST_F(WorkbenchDesktop, EnumeratesTheObjectsOfANamedDrawer) {
    std::filesystem::create_directories(home_ + "/D/inner");
    file(home_ + "/D/f");
    file(home_ + "/D/f.info");  // not a valid icon: the file's own kind decides
    Collected c = enumerate(amiga(home_ + "/D").c_str());
    std::vector<std::pair<std::string, UWORD>> want = {{amiga(home_ + "/D/f"), icon::WBPROJECT},
                                                       {amiga(home_ + "/D/inner"), icon::WBDRAWER}};
    EXPECT_EQ(c.items, want);

    // A file has no objects to list and fails as the wrong type, which callers can tell from a
    // name that does not exist.
    EXPECT_FALSE(WorkbenchControl(amiga(home_ + "/D/f").c_str(), {}));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_WRONG_TYPE);
    EXPECT_FALSE(WorkbenchControl("Home:missing", {}));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}

TEST_F(WorkbenchDesktop, LeaveOutKeepsEachObjectOnceAndPutAwayTakesItOff) {
    file(home_ + "/a");
    std::string a = amiga(home_ + "/a");
    ASSERT_TRUE(LeaveOut(a.c_str()));
    ASSERT_TRUE(LeaveOut("Home:a"));  // the same object by another name
    DesktopState s;
    ASSERT_TRUE(ReadDesktopState(s));
    // The state holds the full path under which the object was first left out. "Home:a" resolves
    // to that same path, so it adds no second entry.
    EXPECT_EQ(s.leftOut, std::vector<std::string>{a});

    ASSERT_TRUE(PutAway("Home:a"));
    ASSERT_TRUE(ReadDesktopState(s));
    EXPECT_TRUE(s.leftOut.empty());
    EXPECT_FALSE(PutAway("Home:a"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);

    EXPECT_FALSE(LeaveOut("Home:missing"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}

TEST_F(WorkbenchDesktop, AnObjectDeletedAfterLeaveOutIsListedAsOtherAndCanBePutAway) {
    file(home_ + "/gone");
    std::string gone = amiga(home_ + "/gone");
    ASSERT_TRUE(LeaveOut(gone.c_str()));
    std::filesystem::remove(home_ + "/gone");
    Collected c = enumerate();
    ASSERT_FALSE(c.items.empty());
    // Left-out objects come at the end of the listing, so the missing one is last, and type 0
    // marks that it has no kind any more.
    EXPECT_EQ(c.items.back(), std::make_pair(gone, UWORD(0)));
    // PutAway has to work without the object being there, or a stale entry could never be taken
    // off.
    EXPECT_TRUE(PutAway(gone.c_str()));
}

TEST_F(WorkbenchDesktop, StateFileKeepsLinesItDoesNotKnowAndSurvivesAnUnwritableDrawer) {
    std::string state = tmp_ + "/desktop.state";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // LeaveOut reads it.
    std::ofstream(state) << "window Home:\nicon-size 64\nleftout Home:x\n";
    file(home_ + "/y");
    ASSERT_TRUE(LeaveOut("Home:y"));
    std::ifstream in(state);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("icon-size 64\n"), std::string::npos);
    // Home:x does not exist, yet its entry is kept: rewriting the state does not drop entries
    // whose object is missing.
    EXPECT_NE(text.find("leftout Home:x\n"), std::string::npos);
    EXPECT_NE(text.find("leftout " + amiga(home_ + "/y") + "\n"), std::string::npos);

    // A state that cannot be written is reported and left as it was.
    std::string ro = tmp_ + "/ro";
    std::filesystem::create_directories(ro);
    std::ofstream(ro + "/desktop.state") << "leftout Home:x\n";
    ::chmod(ro.c_str(), 0500);
    setenv("ORVANE_DESKTOP_STATE", (ro + "/desktop.state").c_str(), 1);
    // Root may write whatever the mode bits say, so the refusal can be tested for other users
    // alone.
    if (::access((ro + "/probe").c_str(), F_OK) != 0 && ::geteuid() != 0) {
        // Mode 0500 stops new files in the drawer but not writing to the existing state file, so
        // this expects saving to need a new file there.
        EXPECT_FALSE(LeaveOut("Home:y"));
        DesktopState s;
        ASSERT_TRUE(ReadDesktopState(s));
        EXPECT_EQ(s.leftOut, std::vector<std::string>{"Home:x"});
    }
    ::chmod(ro.c_str(), 0700);
}
