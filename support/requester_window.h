// The window every requester of the program opens in: the program's name as
// its title, centred over the main window (over the screen before there is
// one), close, depth and drag gadgets, and the events of its buttons, keys
// and close gadget.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

struct RequesterWindowLook {
    LONG minWidth = 0;  // 0: as narrow as the layout allows
    bool sizeGadget = false;
};

// The window object around layout; nullptr when it could not be made, and
// the layout is then still the caller's.
intuition::Object* NewRequesterWindow(intuition::Object* layout, RequesterWindowLook look = {});
