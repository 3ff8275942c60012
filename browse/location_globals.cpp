// The current tab's path and the state the content list's events leave.
#include "browse/browse_services.h"

char CurrentPath[1024] = "";
LONG ForceRelEvent = -1;
LONG Selected = -1;
LONG RelEvent = 0;
