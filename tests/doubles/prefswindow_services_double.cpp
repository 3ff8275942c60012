// Stand-in for the Preferences window's globals.
#include "prefswindow/prefs_window_services.h"

BOOL AtPreferences = FALSE;
