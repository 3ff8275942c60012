// Stand-in for the parts of the application core not built yet: start-up
// window, main loop, registration, child processes, ARexx, iconify,
// commodity and the other copies. Functions that can fail report failure
// when a test names them in doubles::Failing().
#include "app/app_services.h"
#include "doubles/doubles.h"

BOOL ReloadPrefs = FALSE;
ULONG appID = 0;
BOOL Iconified = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";

void CloseMainWindow() { doubles::Record("CloseMainWindow"); }

void LoadApplicationPrefs() { doubles::Record("LoadApplicationPrefs"); }
BOOL RegisterApp() { return doubles::Succeeds("RegisterApp"); }
void UnregisterApp() { doubles::Record("UnregisterApp"); }
void SaveApplicationPrefs() { doubles::Record("SaveApplicationPrefs"); }

LONG RinghioMessage(CONST_STRPTR title, CONST_STRPTR text, CONST_STRPTR pubScreen, CONST_STRPTR, CONST_STRPTR, ...) {
    doubles::Record("RinghioMessage");
    doubles::LastArguments()["RinghioMessage"] = std::string(title) + "|" + text + "|" + pubScreen;
    return 0;
}

void Uniconify() { doubles::Record("Uniconify"); }
void ShutDownAppMenuItem() { doubles::Record("ShutDownAppMenuItem"); }
void ShutDownCommodity() { doubles::Record("ShutDownCommodity"); }

LONG HowManyPortsOpen() {
    doubles::Record("HowManyPortsOpen");
    auto it = doubles::LastArguments().find("HowManyPortsOpen");
    return it == doubles::LastArguments().end() ? 1 : std::stol(it->second);
}

void OpenNewOrvaneWindow(CONST_STRPTR path) {
    doubles::Record("OpenNewOrvaneWindow");
    doubles::LastArguments()["OpenNewOrvaneWindow"] = path;
}

IPTR AppMsgFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("AppMsgFunc");
    return 0;
}

void PasteStatusAllWindows() { doubles::Record("PasteStatusAllWindows"); }
void OpenMultipleNewOrvaneWindows() { doubles::Record("OpenMultipleNewOrvaneWindows"); }
BOOL StartNewCopy(const std::vector<std::string>& paths) {
    doubles::Record("StartNewCopy");
    std::string joined;
    for (const std::string& p : paths) joined += (joined.empty() ? "" : "|") + p;
    doubles::LastArguments()["StartNewCopy"] = joined;
    return doubles::Succeeds("StartNewCopy");
}
void CloneWindow() { doubles::Record("CloneWindow"); }
void CloseAllButThisWindow() { doubles::Record("CloseAllButThisWindow"); }
void CascadeWindows() { doubles::Record("CascadeWindows"); }
void TileVertically() { doubles::Record("TileVertically"); }
void TileHorizontally() { doubles::Record("TileHorizontally"); }
void FourCorners() { doubles::Record("FourCorners"); }
void MoveWindow(LONG, LONG) { doubles::Record("MoveWindow"); }
void SizeWindow(LONG, LONG) { doubles::Record("SizeWindow"); }
void ChangeWindow(LONG, LONG, LONG, LONG) { doubles::Record("ChangeWindow"); }
void CenterWindow() { doubles::Record("CenterWindow"); }
void ThreeFourthsScreenSize() { doubles::Record("ThreeFourthsScreenSize"); }
void FiveEighthsScreenSize() { doubles::Record("FiveEighthsScreenSize"); }
void OneHalfScreenSize() { doubles::Record("OneHalfScreenSize"); }
void FullScreen() { doubles::Record("FullScreen"); }

// The loop's step after the Preferences window: a test names it in
// doubles::Failing() when the window is to be rebuilt.
BOOL AfterPreferencesWindow() { return !doubles::Succeeds("AfterPreferencesWindow"); }
void ScreenJump() { doubles::Record("ScreenJump"); }
void AboutProgram() { doubles::Record("AboutProgram"); }
void Iconify() { doubles::Record("Iconify"); }
