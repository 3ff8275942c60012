// The Preferences window as the program links it until it is built.
#include "app/not_available.h"
#include "prefswindow/prefs_window_services.h"

BOOL AtPreferences = FALSE;

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR) { return 0; }
void Preferences(LONG) { ShowNotAvailable(); }
