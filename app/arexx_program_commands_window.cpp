// The ARexx commands for the main window and the other copies: placing and
// sizing, arranging, stacking, zooming, starting new copies and closing the
// others (declared in app/arexx_commands.h).
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "app/arexx_navigation_commands_paths.h"
#include "listing/workbench_items.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/file_facts.h"
#include "window/open_main_window.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

// In resident mode a later start hands over to copy 1, so no copy is started.
bool ResidentMode() { return Prefs && Prefs->UseCommodity; }

template <void (*Operation)()>
void OnOpenWindow(ARexxCmd* cmd) {
    if (ARexxWindowIsOpen(cmd)) Operation();
}

template <void (*Operation)()>
void OnOpenWindowOutsideResidentMode(ARexxCmd* cmd) {
    if (ARexxWindowIsOpen(cmd) && !ResidentMode()) Operation();
}

template <void (*Operation)(intuition::Window*)>
void OnIntuitionWindow(ARexxCmd* cmd) {
    if (!ARexxWindowIsOpen(cmd)) return;
    if (intuition::Window* window = OpenMainWindow()) Operation(window);
}

// The numbers of a placing command, all of them given; FALSE otherwise.
template <size_t N>
bool AllNumbers(const ARexxCmd* cmd, LONG (&values)[N]) {
    for (size_t i = 0; i < N; ++i) {
        const LONG* value = ARexxArgNumber(cmd, static_cast<int>(i));
        if (!value) return false;
        values[i] = *value;
    }
    return true;
}

void Zoom(intuition::Window* window) {
    if (!intuition::WindowIsZoomed(window)) intuition::ZipWindow(window);
}

void Unzoom(intuition::Window* window) {
    if (intuition::WindowIsZoomed(window)) intuition::ZipWindow(window);
}

// A drawer named without a volume is the one in the shown drawer, as every
// command that takes a path reads it; the new copy would look for it in the
// program's own current drawer. Anything else (a list name) goes as given.
std::string NewCopyPath(const char* given) {
    std::string path;
    if (std::strchr(given, ':') || !CommandPath(given, path) || !Vek_DrawerExists(path.c_str())) return given;
    return path;
}

}  // namespace

// The resident copy of resident mode stays; its other copies are reached
// with CLOSEALLBUTTHISWINDOW.
void rexx_QuitAll(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    if (ResidentMode()) return;
    CloseAllButThisWindow();
    done = TRUE;
}

// One new copy showing every path given, one argument each; the new copy
// reads them as its start-up paths (special list names included).
void rexx_NewWindow(ARexxCmd* cmd, RexxMsg*) {
    if (!ARexxWindowIsOpen(cmd) || ResidentMode()) return;
    const char* const* paths = ARexxArgList(cmd, 0);
    if (!paths || !*paths) return;
    std::vector<std::string> list;
    for (; *paths; ++paths) list.push_back(NewCopyPath(*paths));
    StartNewCopy(list);
}

void rexx_CloneWindow(ARexxCmd* cmd, RexxMsg*) { OnOpenWindowOutsideResidentMode<CloneWindow>(cmd); }
void rexx_OpenInNewWindow(ARexxCmd* cmd, RexxMsg*) {
    OnOpenWindowOutsideResidentMode<OpenMultipleNewOrvaneWindows>(cmd);
}
void rexx_CloseAllButThisWindow(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<CloseAllButThisWindow>(cmd); }
void rexx_OpenWorkbenchWindow(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<OpenWorkbenchWindow>(cmd); }

void rexx_Cascade(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<CascadeWindows>(cmd); }
void rexx_TileVertically(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<TileVertically>(cmd); }
void rexx_TileHorizontally(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<TileHorizontally>(cmd); }
void rexx_FourCorners(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<FourCorners>(cmd); }
void rexx_CenterWindow(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<CenterWindow>(cmd); }
void rexx_34ScreenSize(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<ThreeFourthsScreenSize>(cmd); }
void rexx_58ScreenSize(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<FiveEighthsScreenSize>(cmd); }
void rexx_12ScreenSize(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<OneHalfScreenSize>(cmd); }
void rexx_FullScreen(ARexxCmd* cmd, RexxMsg*) { OnOpenWindow<FullScreen>(cmd); }

void rexx_MoveWindow(ARexxCmd* cmd, RexxMsg*) {
    LONG v[2];
    if (ARexxWindowIsOpen(cmd) && AllNumbers(cmd, v)) MoveWindow(v[0], v[1]);
}

void rexx_SizeWindow(ARexxCmd* cmd, RexxMsg*) {
    LONG v[2];
    if (ARexxWindowIsOpen(cmd) && AllNumbers(cmd, v)) SizeWindow(v[0], v[1]);
}

void rexx_ChangeWindow(ARexxCmd* cmd, RexxMsg*) {
    LONG v[4];
    if (ARexxWindowIsOpen(cmd) && AllNumbers(cmd, v)) ChangeWindow(v[0], v[1], v[2], v[3]);
}

void rexx_WindowToFront(ARexxCmd* cmd, RexxMsg*) { OnIntuitionWindow<intuition::WindowToFront>(cmd); }
void rexx_WindowToBack(ARexxCmd* cmd, RexxMsg*) { OnIntuitionWindow<intuition::WindowToBack>(cmd); }
void rexx_ActivateWindow(ARexxCmd* cmd, RexxMsg*) { OnIntuitionWindow<intuition::ActivateWindow>(cmd); }
// Each acts only from the size it leaves, so neither ever undoes the other.
void rexx_ZoomWindow(ARexxCmd* cmd, RexxMsg*) { OnIntuitionWindow<Zoom>(cmd); }
void rexx_UnzoomWindow(ARexxCmd* cmd, RexxMsg*) { OnIntuitionWindow<Unzoom>(cmd); }
