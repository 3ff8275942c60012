// The navigation pane's tree: group headers (Favorites, Computer, FTP Sites)
// with their entries, separator rows between the groups, each row an icon
// and a text with its key as user data.
#pragma once

#include "platform/exec/types.h"

// Builds the rows into lblist1 and attaches them to the navigation
// listbrowser; nothing with the navigation pane off. The caller released
// the previous rows.
void BuildNavigationList();

// The slot of the window's image table with the small picture of a device
// kind (navigation rows and the Computer list's small rows).
LONG DeviceKindImageSlot(ULONG deviceKind);
