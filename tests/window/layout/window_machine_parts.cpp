/*
 * Sets up and takes down the pieces of a test machine: a temporary directory tree with its mount
 * table, the preferences and lists, and the gadget classes. The calls go tree, lists, classes, and
 * the releasing functions run in the opposite order. A failed ASSERT leaves just the function it
 * stands in, so the caller carries on with the failure recorded.
 */
#include "window/layout/window_machine_parts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "common/prefs_defaults.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/exec/class_library.h"
#include "platform/gadgets/allclasses.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/infodata_class.h"
#include "support/memory.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"
#include "window/image_table.h"
#include "window/window_services.h"

namespace fs = std::filesystem;

namespace {

// A variable set to an empty text counts as unset and gives the fallback.
std::string FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}
std::string ProgramDrawer() { return FromEnvironment("ORVANE_DRAWER", "Orvane"); }

exec::Library* tandrelLibrary = nullptr;

}  // namespace

// Opening the stream empties the file, so a second call replaces the table: two mounts without
// extra, three with it. The directory tree.tmp must exist already.
void WriteMachineMounts(const MachineTree& tree, bool extra) {
    std::ofstream(tree.tmp + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                                              "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
                                           << (extra ? "52 28 8:5 / /extra rw - ext4 /dev/sda5 rw\n" : "");
}

// Drawers are relative to the root, so "data/Fix/Letters" becomes root/data/Fix/Letters, with its
// parents made on the way.
void MakeMachineTree(const char* tag, std::initializer_list<const char*> drawers, MachineTree& out) {
    std::string pattern = std::string("/tmp/orvane-") + tag + "-XXXXXX";
    // mkdtemp writes the chosen name into pattern itself. If it fails, out.tmp keeps its value,
    // and ReleaseMachine removes nothing when that is empty.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    out.tmp = fs::canonical(pattern).string();
    out.root = out.tmp + "/root";
    for (const char* d : {"home/user", "run/user"}) fs::create_directories(out.root + "/" + d);
    for (const char* d : drawers) fs::create_directories(out.root + "/" + d);
    WriteMachineMounts(out, false);
    for (const char* d : {"sysblock", "labels"}) fs::create_directories(out.tmp + "/" + d);
    dos::HostConfig config;
    config.systemDir = out.root + "/home/user/System";
    config.skeletonDir = FromEnvironment("ORVANE_BUILD_DIR", ".") + "/system";  // the default icons
    config.runtimeDir = out.root + "/run/user/orvane";
    config.homeDir = out.root + "/home/user";
    config.progDir = ProgramDrawer();
    config.mountInfo = out.tmp + "/mountinfo";
    config.mountRoot = out.root;
    config.sysBlockDir = out.tmp + "/sysblock";
    config.labelDir = out.tmp + "/labels";
    ASSERT_TRUE(dos::InitNamespace(config));
    // CurrentDir hands back the lock it replaces, which has to be unlocked here or it would be
    // lost.
    dos::UnLock(dos::CurrentDir(ZERO));
}

void MakeMachineLists() {
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ApplyPrefsDefaults();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    ASSERT_TRUE(SetUpChooserLists());
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    LinksList = Vek_CreateGenericList();
}

// Preferences and memory go last because the lists were made after them.
void FreeMachineLists() {
    Vek_DeleteGenericList(LinksList);
    LinksList = nullptr;
    FreeColumnInfoAll();
    FreeChooserLists();
    FreeOtherLists();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
}

void OpenMachineClasses() {
    ActiveScreen = intuition::LockPubScreen(nullptr);
    ASSERT_NE(ActiveScreen, nullptr);
    ASSERT_TRUE(InfoData_Init());
    ASSERT_TRUE(Vek_PreviewImage_Init());
    ASSERT_TRUE(Vek_ProgressBar_Init());
    LabelClass = gadgets::LabelClass();
    ASSERT_TRUE(LoadBitMapImages());
    // Held at file scope so that CloseMachineClasses can close it; TandrelClass comes from this
    // library and is cleared along with it.
    tandrelLibrary = exec::OpenClassLibrary((ProgramDrawer() + "/Tools/tandrel.gadget").c_str(), 1);
    TandrelClass = static_cast<intuition::Class*>(exec::ClassOfLibrary(tandrelLibrary));
}

void CloseMachineClasses() {
    exec::CloseLibrary(tandrelLibrary);
    tandrelLibrary = nullptr;
    TandrelClass = nullptr;
    DisposeBitMapImages();
    LabelClass = nullptr;
    Vek_ProgressBar_ShutDown();
    Vek_PreviewImage_ShutDown();
    InfoData_ShutDown();
}

void ReleaseMachine(const MachineTree& tree) {
    // The screen locked in OpenMachineClasses stays locked until here, past the release of the
    // classes and images.
    intuition::UnlockPubScreen(nullptr, ActiveScreen);
    ActiveScreen = nullptr;
    intuition::EnableScriptedAnswers(false);
    if (!tree.tmp.empty()) fs::remove_all(tree.tmp);
}
