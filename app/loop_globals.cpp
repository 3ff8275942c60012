// The main loop's state that every part of the program reads: the event
// being handled, the reload flag and the quit request.
#include "app/app_services.h"

BOOL ReloadPrefs = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";
