// Stand-in for the state children: the request is computed at once, on the
// calling thread.
#include "app/app_services.h"
#include "doubles/doubles.h"
#include "window/enable_state.h"

BOOL RequestMenuState(const EnableRequest& request) {
    doubles::Record("RequestMenuState");
    DoSetMenuState(request);
    return TRUE;
}
BOOL RequestToolbarState(const EnableRequest& request) {
    doubles::Record("RequestToolbarState");
    DoSetToolbarState(request);
    return TRUE;
}
