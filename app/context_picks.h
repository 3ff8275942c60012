// Picks in the window's context menus.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

// The menu of the last context-menu pick and the context it was shown with.
extern intuition::Object* MenuAddress;
extern APTR MenuContext;

// Runs the operation of item id of the context menu (one of the 24 slots);
// FALSE when the picks of that gesture end here (a "Paste to" target, a
// rebuild after the Preferences window) or the menu is none of the slots.
BOOL RunContextMenuPick(intuition::Object* menu, ULONG id);
// Runs every item picked in the menu in one gesture, in id order.
void ServeContextMenuPicks(intuition::Object* menu);
