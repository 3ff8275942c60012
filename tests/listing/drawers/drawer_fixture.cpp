/*
 * Gives each test a directory tree of its own, with the preferences, lists, images and listbrowser
 * gadget that a scan works on, and takes everything down again. Tests put files into the tree with
 * the helpers, call Scan, then read the records from ContentList and the rows from lblist2. Nearly
 * all of this state lives in the program's globals, so SetUp has to build it in order of
 * dependence, and TearDown has to release the rows before the gadget, images and lists they were
 * made with.
 */
#include "drawer_fixture.h"

#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>

#include "browse/browse_services.h"
#include "common/prefs_defaults.h"
#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
// The label images measure their texts with the GUI's fonts.
#include "support/gui/gui_env.h"
#include "support/images.h"
#include "support/memory.h"
#include "preview/filmstrip_list.h"
#include "window/window_services.h"

namespace fs = std::filesystem;

// Works because SetUp makes the image in slot n exactly n pixels wide: an unscaled copy of slot 66
// still reports 66. A missing image gives -1, which is no slot.
LONG ImageSlot(intuition::Object* image) {
    if (!image) return -1;
    IPTR width = 0;
    intuition::GetAttr(intuition::IA_Width, image, &width);
    return LONG(width);
}

void DrawerTest::SetUp() {
    char pattern[] = "/tmp/orvane-drawers-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user", "data", "run/user"}) fs::create_directories(root_ + "/" + d);
    {
        std::ofstream out(tmp_ + "/mountinfo");
        // Two mounts in the format of Linux's mountinfo: 28 is the root, and 47, with 28 as its
        // parent, puts /data on a device of its own.
        out << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
               "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n";
    }
    fs::create_directories(tmp_ + "/sysblock");
    fs::create_directories(tmp_ + "/labels");
    fs::create_directories(tmp_ + "/skeleton/Prefs/Env-Archive/Sys");
    const dos::HostConfig config = MachineTreeConfig(tmp_);
    fs::create_directories(config.progDir);
    ASSERT_TRUE(dos::InitNamespace(config));
    // CurrentDir hands back the previous lock, which then belongs to the caller and has to be
    // unlocked.
    dos::UnLock(dos::CurrentDir(ZERO));

    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ApplyPrefsDefaults();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    // The pens all differ, so a colour found in a cell tells which preference it came from.
    Prefs->Background1Pen = 11;
    Prefs->Background2Pen = 12;
    Prefs->DrawersPen = 21;
    Prefs->FilesPen = 22;
    Prefs->LinksPen = 23;
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_NONE;
    LabelClass = gadgets::LabelClass();
    for (LONG slot = 37; slot < 100; ++slot) ImgObjects[slot] = Vek_CreateEmptyImage(ULONG(slot), 4);
    Objects[OID_CONTENT] = intuition::NewObject(gadgets::ListBrowserClass(), nullptr, utility::TAG_END);
    // Clears the calls counted during the setup, so tests can expect exact numbers.
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    MakeDrawer("Fix");
}

void DrawerTest::TearDown() {
    FreeContentList(TRUE);
    // The gadget still refers to lblist2 and the column layouts, so it goes before either is
    // freed.
    intuition::DisposeObject(Objects[OID_CONTENT]);
    Objects[OID_CONTENT] = nullptr;
    FreeFilmstripList();
    LabelClass = nullptr;
    gadgets::FreeListBrowserList(lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    lblist2 = nullptr;
    for (auto*& image : ImgObjects) {
        if (!image) continue;
        IPTR bitmap = 0;
        // The bitmap is a separate object: its pointer must be read while the image exists, and it
        // is freed once the image is gone.
        intuition::GetAttr(gadgets::BITMAP_BitMap, image, &bitmap);
        intuition::DisposeObject(image);
        graphics::FreeBitMap(reinterpret_cast<graphics::BitMap*>(bitmap));
        image = nullptr;
    }
    Vek_DeleteGenericList(ContentList);
    Vek_DeleteGenericList(LinksList);
    ContentList = LinksList = nullptr;
    FreeColumnInfoAll();
    FreeOtherLists();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
    intuition::EnableScriptedAnswers(false);
    fs::remove_all(tmp_);
}

void DrawerTest::WriteFile(const std::string& rel, const std::string& text) {
    std::ofstream out(Host(rel));
    out << text;
}

void DrawerTest::MakeDrawer(const std::string& rel) { fs::create_directories(Host(rel)); }

void DrawerTest::MakeSymlink(const std::string& target, const std::string& rel) {
    // The target is stored as written, not turned into a host path, so a relative one is resolved
    // from the link's own drawer.
    fs::create_symlink(target, Host(rel));
}

BOOL DrawerTest::Scan(const std::string& path) {
    // ScanDrawer takes no argument and reads the drawer named in CurrentPath.
    BoundedCopy(CurrentPath, path.c_str(), sizeof CurrentPath);
    return ScanDrawer();
}

// Counts nth from 0 among records of the same name; nth drops only when a name matches, so 1 finds
// the second. Null means there are too few.
struct ContentNode* DrawerTest::Record(const std::string& name, int nth) {
    for (struct ContentNode* r : Records())
        if (name == r->cn_Name && nth-- == 0) return r;
    return nullptr;
}

std::vector<struct ContentNode*> DrawerTest::Records() const {
    std::vector<struct ContentNode*> out;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        out.push_back(reinterpret_cast<struct ContentNode*>(n));
    return out;
}

std::vector<exec::Node*> DrawerTest::Rows() const {
    std::vector<exec::Node*> out;
    for (exec::Node* n = lblist2->lh_Head; n->ln_Succ; n = n->ln_Succ) out.push_back(n);
    return out;
}
