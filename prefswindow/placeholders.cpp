// The Preferences window as the program links it until it is built.
#include "app/main_loop.h"
#include "app/not_available.h"
#include "prefswindow/prefs_window_services.h"

BOOL AtPreferences = FALSE;

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR) { return 0; }
// Not there: as if left with Cancel, so the window is not rebuilt for nothing.
void Preferences(LONG) {
    ShowNotAvailable();
    CancelPrefs = TRUE;
}
void PrePreferencesReloadPrefs() {}
