// The part of the Preferences window not built yet: the colour requester.
#include "prefswindow/prefs_window_services.h"

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR) { return 0; }

#include "prefswindow/palette_requester.h"

char PaletteHTMLColor[10] = "";
BOOL PaletteIsTransparent = FALSE;

LONG PaletteColorWheelReq(intuition::Screen*, intuition::Window*, CONST_STRPTR, BOOL) { return 0; }
