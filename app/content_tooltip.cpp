// The content list's tooltips are not built yet: no row shows one.
#include "app/hooks.h"

IPTR ContentListBrowserHintInfoHookFunc(utility::Hook*, APTR, APTR) { return 0; }
