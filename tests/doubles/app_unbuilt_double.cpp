// Stand-in for the parts of the application core not built yet: start-up
// window, main loop, registration, child processes, ARexx, iconify,
// commodity and the other copies. Functions that can fail report failure
// when a test names them in doubles::Failing().
#include "app/app_services.h"
#include "doubles/doubles.h"

BOOL ReloadPrefs = FALSE;
UWORD Changes = 0;
UWORD Code = 0;
UWORD Qualifier = 0;
BOOL done = FALSE;
char GlobalStringBuffer[1024] = "";

