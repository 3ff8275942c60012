// Stand-ins for what the Preferences window's result asks of the copy: the
// other copies, the commodity and the registration with the desktop.
#include "app/app_registration.h"
#include "app/commodity.h"
#include "app/copies.h"
#include "app/main_loop.h"
#include "doubles/doubles.h"

BOOL CancelPrefs = FALSE;
BOOL appShowInAmiDock = TRUE;
exec::MsgPort* CxPort = nullptr;

void LockAllWindows() { doubles::Record("LockAllWindows"); }
void UnlockAllWindows() { doubles::Record("UnlockAllWindows"); }
void CloseAllButThisPort() { doubles::Record("CloseAllButThisPort"); }
void HoldApplicationMessages() { doubles::Record("HoldApplicationMessages"); }
BOOL SetUpCommodity() { return doubles::Succeeds("SetUpCommodity"); }
