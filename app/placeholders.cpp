// The parts of the application core not built yet, as the program links
// them: what the user asks for says it is not available; what is called in
// passing does nothing (a set-up step of such a part reports success).
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/not_available.h"
#include "app/ringhio_image.h"
#include "platform/application/application.h"
#include "prefs/prefs_file.h"
#include "support/requesters.h"

BOOL ReloadPrefs = FALSE;
ULONG appID = 0;
BOOL Iconified = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
char RinghioImageBuffer[1024] = "";
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";

void CloseMainWindow() {}
void LoadApplicationPrefs() {}
// Registered only as far as the preferences dictionary needs: no dock icon,
// no messages, no notifications.
BOOL RegisterApp() {
    appID = application::RegisterApplication(
        "Orvane", {{application::REGAPP_PrefsFileName, reinterpret_cast<IPTR>(ProgramPrefsFile)},
                   {application::REGAPP_NoIcon, TRUE}});
    return appID != 0;
}
void UnregisterApp() {
    if (appID) application::UnregisterApplication(appID);
    appID = 0;
}
void SaveApplicationPrefs() {}
LONG RinghioMessage(CONST_STRPTR, CONST_STRPTR, CONST_STRPTR, CONST_STRPTR, CONST_STRPTR, ...) { return 0; }
void Uniconify() {}
void ShutDownAppMenuItem() {}
void ShutDownCommodity() {}
LONG HowManyPortsOpen() { return 1; }
void OpenNewOrvaneWindow(CONST_STRPTR) { ShowNotAvailable(); }
IPTR AppMsgFunc(utility::Hook*, APTR, APTR) { return 0; }
void OpenMultipleNewOrvaneWindows() { ShowNotAvailable(); }
BOOL StartNewCopy(const std::vector<std::string>&) {
    ShowNotAvailable();
    return FALSE;
}
void CloneWindow() { ShowNotAvailable(); }
void CloseAllButThisWindow() {}
void CascadeWindows() { ShowNotAvailable(); }
void TileVertically() { ShowNotAvailable(); }
void TileHorizontally() { ShowNotAvailable(); }
void FourCorners() { ShowNotAvailable(); }
void MoveWindow(LONG, LONG) { ShowNotAvailable(); }
void SizeWindow(LONG, LONG) { ShowNotAvailable(); }
void ChangeWindow(LONG, LONG, LONG, LONG) { ShowNotAvailable(); }
void CenterWindow() { ShowNotAvailable(); }
void ThreeFourthsScreenSize() { ShowNotAvailable(); }
void FiveEighthsScreenSize() { ShowNotAvailable(); }
void OneHalfScreenSize() { ShowNotAvailable(); }
void FullScreen() { ShowNotAvailable(); }
void PasteStatusAllWindows() {}
void ScreenJump() {}
BOOL AfterPreferencesWindow() { return FALSE; }
void AboutProgram() { ShowNotAvailable(); }
void Iconify() { ShowNotAvailable(); }
