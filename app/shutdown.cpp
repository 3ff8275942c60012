// MPS_ShutDown: the single way out of a copy. Each step acts only on what
// exists and clears what it frees, so it may follow a set-up that stopped
// anywhere and nothing is freed twice.
#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/hooks.h"
#include "app/libraries.h"
#include "app/screens.h"
#include "app/setup.h"
#include "app/window_open_block.h"
#include "listing/content_fill.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "listing/column_sets.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/asl/asl.h"
#include "platform/exec/exec.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/input.h"
#include "support/memory.h"
#include "support/network.h"
#include "support/notify.h"
#include "support/timer.h"
#include "window/window_services.h"

BOOL done2 = FALSE;
BOOL QuitNoSave = FALSE;

namespace {

void FreePort(exec::MsgPort*& port) {
    exec::DeleteMsgPort(port);
    port = nullptr;
}

void FreeAslRequester(APTR& requester) {
    if (requester) asl::FreeAslRequest(requester);
    requester = nullptr;
}

void DisposeARexxHost() {
    intuition::DisposeObject(ARexxObj);
    ARexxObj = nullptr;
}

void CloseWindowObject() {
    if (!MainWindow) return;
    intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
    intuition::DisposeObject(MainWindow);
    MainWindow = nullptr;
}

void SavePreferencesOnExit() {
    if (Prefs && !QuitNoSave) SavePrefs(Prefs->SavePrefsOnExit);
}

}  // namespace

void MPS_ShutDown() {
    Uniconify();
    Vek_ShutDownNetworkInformation();
    ShutDownAppMenuItem();
    ShutDownCommodity();
    SetPreviewPaneNone();
    ShutDownProcesses();
    SavePreferencesOnExit();
    DisposeARexxHost();
    FreeAslRequester(FileReq);
    FreeAslRequester(FontReq);
    FreeAslRequester(ScreenModeReq);
    Vek_DeleteTimeRequest();
    EndScreenNotification();
    FreePort(ScrNotPort);
    Vek_ShutDownNotify();
    EndContentFill();
    // An iconified copy keeps its closed window object and its tabs; they go
    // as an open window's do (after the preferences took the window's box).
    if (!MainWindow && Iconified) MainWindow = Objects[OID_WINDOW];
    DetachAllLists();
    if (MainWindow) {
        FreeNavigationList();
        FreeAllTabs(TRUE);
    }
    DisposeHiddenChoosers();
    FreeChooserLists();
    FreeColumnInfoAll();
    FreeColumnInfoPreview();
    FreeOtherLists();
    FreeFilmstripList();
    FreeGenericLists();
    CCP_FreeClipboard();
    FreeHooks();
    FreeMainMenuStrip();
    FreeContextMenus();
    CloseWindowObject();
    DisposeBitMapImages();
    ReleaseActiveScreen();
    if (Prefs) FreePrefs();
    UnregisterApp();
    FreePort(AppIconPort);
    FreePort(UserPort);
    FreePublicPort();
    // The public port is gone, so the new copy may take the same number.
    if (done2) OpenNewOrvaneWindow("DO_OPEN_WINDOW");
    CloseScreenLeftToVisitors();
    Vek_LocaleClose();
    Vek_CloseInputDevice();
    Vek_MemoryCleanup();
    CloseLibrariesClasses();
}
