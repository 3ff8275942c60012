// The two ways the main window closes: for good in resident mode (the copy
// stays), and before a rebuild (tabs, preferences and notification kept).
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "app/window_geometry.h"
#include "browse/browse_services.h"
#include "listing/list_release.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/notify.h"
#include "window/window_services.h"

namespace {

void TakeOffMenuStrip() {
    if (!MenuStripObj) return;
    if (intuition::Window* win = MainWindowRecord()) intuition::ClearMenuStrip(win);
}

// Lists come off their gadgets before the gadgets go.
void DisposeWindowObject() {
    DisposeHiddenChoosers();
    intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
    intuition::DisposeObject(MainWindow);
    MainWindow = nullptr;
    WindowClosed = TRUE;
    ReleaseActiveScreen();
    NullAllGadgets();
}

}  // namespace

void CloseMainWindow() {
    if (WindowClosed || !MainWindow) return;
    if (!QuitNoSave && Prefs) SavePrefs(Prefs->SavePrefsOnExit);
    SetPreviewPaneNone();
    Vek_StopNotify();
    FreeNavigationList();
    FreeAllTabs(TRUE);
    TakeOffMenuStrip();
    DetachAllLists();
    FreeNavigationList();
    if (ScrNotChange) DisposeBitMapImages();
    DisposeWindowObject();
}

void CloseMainWindowUpdate() {
    if (!MainWindow) return;
    SetPreviewPaneNone();
    TakeOffMenuStrip();
    DetachAllLists();
    FreeNavigationList();
    DisposeWindowObject();
}
