// Stand-ins for the window's input (its dispatch, hook and keys), which the
// application core's own tests do not link.
#include <string>

#include "app/app_services.h"
#include "app/window_dispatch.h"
#include "doubles/doubles.h"

void DispatchWindowResult(ULONG result) {
    doubles::Record("DispatchWindowResult");
    doubles::LastArguments()["DispatchWindowResult"] = std::to_string(result);
}
void GoToCurrentPath() { doubles::Record("GoToCurrentPath"); }
IPTR IDCMPFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("IDCMPFunc");
    return 0;
}
void HandleRawKeys() { doubles::Record("HandleRawKeys"); }
