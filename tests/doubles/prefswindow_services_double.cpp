// Stand-in for the Preferences window's globals.
#include "prefswindow/prefs_window_services.h"

// Holds the window's state flags and records its palette hook and preference reload, neither of
// which changes anything here.
BOOL AtPreferences = FALSE;

#include "doubles/doubles.h"

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("PaletteReqHookFunc");
    return 0;
}
void PrePreferencesReloadPrefs() { doubles::Record("PrePreferencesReloadPrefs"); }
BOOL SaveAfterRebuild = FALSE;
