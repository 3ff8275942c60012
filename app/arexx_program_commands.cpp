// The ARexx commands that act on the program copy as a whole: identity and
// activation, locking, iconifying, the preferences, quitting and the
// clipboard state other copies report (declared in app/arexx_commands.h).
#include <cstring>

#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "app/arexx_deferred.h"
#include "app/main_loop.h"
#include "app/setup.h"
#include "fileops/fileops_services.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "support/requesters.h"
#include "window/open_main_window.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

constexpr LONG kBlockOnce = 1;
constexpr LONG kReleaseOnce = 0;

}  // namespace

void rexx_Version(ARexxCmd* cmd, RexxMsg*) {
    cmd->ac_RC = 0;
    cmd->ac_Result = VERSION_STRING;
}

void rexx_Activate(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    if (WindowClosed) {
        LoadImages = TRUE;
        SecondRun = TRUE;
        DeferARexxCommand(AREXX_ACTIVATE);
        return;
    }
    if (intuition::Window* window = OpenMainWindow()) {
        intuition::WindowToFront(window);
        intuition::ActivateWindow(window);
    }
}

void rexx_Deactivate(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    done = TRUE;
}

void rexx_LockGUI(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) Vek_BlockWindow(MainWindow, kBlockOnce);
}

void rexx_UnlockGUI(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) Vek_BlockWindow(MainWindow, kReleaseOnce);
}

void rexx_Iconify(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) DeferARexxCommand(AREXX_ICONIFY);
}

void rexx_Uniconify(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    if (Iconified) DeferARexxCommand(AREXX_UNICONIFY);
}

void rexx_Preferences(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) DeferARexxCommand(AREXX_PREFERENCES);
}

void rexx_LoadPrefs(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) return DeferARexxCommand(AREXX_LOADPREFS);
    // An iconified copy takes the settings too, so that it does not write
    // old ones back when it quits; its window is made with them when it opens.
    if (!Iconified) return;
    ReloadPrefs = TRUE;
    LoadWhichPrefs();
    LoadPrefs();
    ReloadPrefs = FALSE;
}

void rexx_SavePrefs(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) SavePrefs(TRUE);
}

// A screen name that does not fit the setting names no screen: it is refused
// rather than cut to the name of another one.
void rexx_JumpToScreen(ARexxCmd* cmd, RexxMsg*) {
    if (!ARexxWindowIsOpen(cmd)) return;
    const char* screen = ARexxArgText(cmd, 0);
    if (!screen || std::strlen(screen) >= sizeof DefaultPubScreenID) return;
    std::strcpy(DefaultPubScreenID, screen);
    DeferARexxCommand(AREXX_JUMPTOSCREEN);
}

void rexx_QuitNoSave(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    QuitNoSave = TRUE;
    done = TRUE;
}

void rexx_Quit(ARexxCmd* cmd, RexxMsg*) {
    ARexxAnswerEmpty(cmd);
    done = TRUE;
}

void rexx_PasteStatus(ARexxCmd* cmd, RexxMsg*) {
    if (!ARexxWindowIsOpen(cmd)) return;
    const LONG* clipExists = ARexxArgNumber(cmd, 0);
    if (!clipExists) return;
    ClipExists = *clipExists != 0;
    SetMenuState();
    SetToolbarState();
}
