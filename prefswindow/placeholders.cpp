// The part of the Preferences window not built yet: the colour requester.
#include "prefswindow/prefs_window_services.h"

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR) { return 0; }
