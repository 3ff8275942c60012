// The parts of the application core not built yet, as the program links
// them: what the user asks for says it is not available; what is called in
// passing does nothing (a set-up step of such a part reports success).
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/not_available.h"
#include "app/ringhio_image.h"
#include "platform/application/application.h"
#include "prefs/prefs_file.h"
#include "support/requesters.h"

BOOL ReloadPrefs = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
char RinghioImageBuffer[1024] = "";
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";

void ScreenJump() {}
BOOL AfterPreferencesWindow() { return FALSE; }
