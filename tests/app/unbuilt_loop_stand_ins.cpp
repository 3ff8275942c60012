// Stand-ins for the application core's parts the main loop calls and that
// are not built yet: the desktop presences, the window's input dispatch and
// its close before a rebuild. Only the core's own tests take them.
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "doubles/doubles.h"
#include "listing/list_release.h"
#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

commodities::CxObj* broker = nullptr;
exec::MsgPort* CxPort = nullptr;
ULONG CxSignal = 0;
exec::MsgPort* AppMenuPort = nullptr;
ULONG AppMenuSignal = 0;
exec::MsgPort* AppLibPort = nullptr;
BOOL SetUpCommodity() { return doubles::Succeeds("SetUpCommodity"); }
BOOL SetUpAppMenuItem() { return doubles::Succeeds("SetUpAppMenuItem"); }
void Iconify() { doubles::Record("Iconify"); }
BOOL AppIconMsg() {
    doubles::Record("AppIconMsg");
    return FALSE;
}
// Closes the window for real, so a rebuild can open it again.
void CloseMainWindowUpdate() {
    doubles::Record("CloseMainWindowUpdate");
    if (!MainWindow) return;
    intuition::SetAttrs(MainWindow, intuition::WINDOW_MenuStrip, nullptr, utility::TAG_END);
    DetachAllLists();
    FreeNavigationList();
    DisposeHiddenChoosers();
    intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
    intuition::DisposeObject(MainWindow);
    MainWindow = nullptr;
    WindowClosed = TRUE;
    ReleaseActiveScreen();
    NullAllGadgets();
}
