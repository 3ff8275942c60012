// The desktop commands on the selected entries: open as Workbench windows,
// put left-out icons away, leave icons out. The desktop scripts learn the
// object from two environment variables; no name is put on a command line.
#include <string>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/selection.h"
#include "listing/workbench_items.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/dates.h"
#include "platform/dos/vars.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/windowclass.h"
#include "platform/workbench/control.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Carries out three commands on the records of ContentList: opening entries as Workbench windows,
// and running an ARexx script per object to put icons away or leave them out. LBLocation tells
// which record type the list holds, and each case walks it with that type through ForEachSelected.
// The two script commands share RunDesktopScript, which passes drawer and name in global
// variables, so the objects have to be handled one after another. Putting away ends with a reload,
// because it changes what the list shows.
constexpr LONG MSG_CONTINUE = 32, MSG_NO_WB_WINDOW = 650;

// Calls visit for every record, so the visitor itself must test the selected flag. Record must fit
// the current LBLocation, as the cast is unchecked. The next link is read after the visit, so a
// visitor must not remove or free its record. ContentList must not be null.
template <typename Record, typename Visit>
void ForEachSelected(Visit visit) {
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) visit(reinterpret_cast<Record*>(n));
}

void OpenTarget(CONST_STRPTR target) {
    // Each target that fails brings its own requester, and the walk goes on after it.
    if (workbench::OpenWorkbenchObject(target)) return;
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NO_WB_WINDOW));
}

// The drawer part of path, or its file part when the drawer part is empty
// and useFilePart is set.
std::string IconDrawer(CONST_STRPTR path, bool useFilePart) {
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(path, drawer, file);
    // Callers set useFilePart for entries that can be drawers themselves. For a plain file an
    // empty drawer part is returned as it is.
    if (!drawer[0] && useFilePart) return file;
    return drawer;
}

// Sets the script's two variables and runs it, waiting for its end so that
// the next object's variables never overtake it.
void RunDesktopScript(CONST_STRPTR script, const std::string& drawer, CONST_STRPTR name) {
    // The length -1 tells SetVar that the value ends at its null byte. The variables are global
    // because rx hands the script to the ARexx process, which does not see this process's local
    // ones.
    dos::SetVar("ENV:OVx_IconPath", drawer.c_str(), -1, dos::GVF_GLOBAL_ONLY | dos::GVF_SAVE_VAR);
    dos::SetVar("ENV:OVx_IconName", name, -1, dos::GVF_GLOBAL_ONLY | dos::GVF_SAVE_VAR);
    char path[VEK_PATH_SIZE];
    // When the path does not fit, no script runs, though both variables have been set by then.
    if (!Vek_JoinFilename(path, ProgramDir, script)) return;
    // The program's drawer may have spaces in its name, hence the quoting.
    Vek_SystemTags(("rx " + dos::QuoteArgument(path)).c_str(), FALSE);
}

void BringProgramToFront() {
    if (ActiveScreen) intuition::ScreenToFront(ActiveScreen);
    if (intuition::Window* window = MainWindowWindow()) intuition::ActivateWindow(window);
}

constexpr CONST_STRPTR PUT_AWAY_SCRIPT = "ARexx/OVx/PutAway.rexx";
constexpr CONST_STRPTR LEAVE_OUT_SCRIPT = "ARexx/OVx/LeaveOut.rexx";

}  // namespace

void OpenWorkbenchWindow() {
    SelectContentListItems(lblist2);
    switch (LBLocation) {
    case LBL_CONTENT:
        // With nothing selected the shown drawer itself is opened. With a selection this case
        // continues below, since drawer contents and results share the ContentNode type.
        if (NumConSel == 0) {
            OpenTarget(CurrentPath);
            break;
        }
        [[fallthrough]];
    case LBL_SEARCH:
    case LBL_DUPLICATES:
        ForEachSelected<struct ContentNode>([](auto* r) {
            // Selected files are passed over without a message.
            if (r->cn_Selected && IsDrawerLike(r->cn_EntryType)) OpenTarget(ContentPath(r));
        });
        break;
    case LBL_BOOKMARKS:
        ForEachSelected<struct BookmarksNode>([](auto* r) {
            // bn_Kind holds a list location as an unsigned value, hence the cast. Entries that
            // stand for the Workbench list are passed over.
            if (r->bn_Selected && r->bn_Kind != ULONG(LBL_WORKBENCH)) OpenTarget(r->bn_Path);
        });
        break;
    case LBL_FAVORITES:
        ForEachSelected<struct FavoritesNode>([](auto* r) {
            if (r->fn_Selected && r->fn_Kind != ULONG(LBL_WORKBENCH)) OpenTarget(r->fn_Path);
        });
        break;
    case LBL_WORKBENCH:
        ForEachSelected<struct ContentNode>([](auto* r) {
            // Workbench records keep a WBI_ value in cn_EntryType, so the IsDrawerLike test used
            // for drawer contents does not fit here.
            if (r->cn_Selected && (r->cn_EntryType == WBI_DISK || r->cn_EntryType == WBI_DRAWER))
                OpenTarget(ContentPath(r));
        });
        break;
    case LBL_COMPUTER:
        ForEachSelected<struct DevicesNode>([](auto* r) {
            // A drive without a medium has no window to open.
            if (r->dn_Selected && r->dn_HasMedia) OpenTarget(r->dn_Volume);
        });
        break;
    case LBL_ASSIGNS:
        ForEachSelected<struct AssignsNode>([](auto* r) {
            if (r->an_Selected) OpenTarget(r->an_Name);
        });
        break;
    default: break;
    }
}

void WorkbenchPutAway() {
    if (LBLocation != LBL_WORKBENCH) return;
    ForEachSelected<struct ContentNode>([](auto* r) {
        // Disk icons are not left-out icons, so putting away does not apply to them.
        if (!r->cn_Selected || r->cn_EntryType == WBI_DISK) return;
        RunDesktopScript(PUT_AWAY_SCRIPT, IconDrawer(ContentPath(r), r->cn_EntryType == WBI_DRAWER), r->cn_Name);
    });
    // Ten ticks at 50 per second: a fifth of a second passes between the last script and the
    // reload.
    dos::Delay(10);
    BringProgramToFront();
    ReloadDrawer();
}

void WorkbenchLeaveOut() {
    SelectContentListItems(lblist2);
    switch (LBLocation) {
    case LBL_BOOKMARKS:
        ForEachSelected<struct BookmarksNode>([](auto* r) {
            if (r->bn_Selected) RunDesktopScript(LEAVE_OUT_SCRIPT, IconDrawer(r->bn_Path, true), r->bn_Name);
        });
        break;
    case LBL_FAVORITES:
        ForEachSelected<struct FavoritesNode>([](auto* r) {
            if (r->fn_Selected) RunDesktopScript(LEAVE_OUT_SCRIPT, IconDrawer(r->fn_Path, true), r->fn_Name);
        });
        break;
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_CONTENT:
        ForEachSelected<struct ContentNode>([](auto* r) {
            if (r->cn_Selected)
                RunDesktopScript(LEAVE_OUT_SCRIPT, IconDrawer(ContentPath(r), IsDrawerLike(r->cn_EntryType)), EntryName(r));
        });
        break;
    // Returning here, not breaking, keeps the program's window from being activated in lists where
    // the command does nothing.
    default: return;
    }
    BringProgramToFront();
}
