// The parts of the application core not built yet, as the program links
// them: what the user asks for says it is not available; what is called in
// passing does nothing (a set-up step of such a part reports success).
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "listing/list_release.h"
#include "platform/intuition/windowclass.h"
#include "preview/preview_services.h"
#include "window/window_services.h"
#include "app/not_available.h"
#include "app/ringhio_image.h"
#include "platform/application/application.h"
#include "prefs/prefs_file.h"
#include "support/requesters.h"

BOOL ReloadPrefs = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";

