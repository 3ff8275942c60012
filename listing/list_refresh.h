// Reading the master data of a list kind again after something outside the
// shown drawer changed. These rebuild records, not rows: the caller shows
// the list afterwards.
#pragma once

#include "platform/exec/types.h"

// Whether UpdateDevicesList frees the navigation rows first (1 at start).
extern UWORD DoFreeNav;

// MasterDevicesList and NavDevicesList again, with the device entries of the
// Go menu and the Paste-to submenu.
void UpdateDevicesList();
// The assigns again, copied into ContentList and sorted.
void UpdateAssignsList();
// The desktop's objects into ContentList, completed and sorted.
void UpdateWorkbenchList();
// Frees the navigation rows, so that the next build starts from fresh records.
void UpdateAllLists();
// Lists that live in memory only: nothing to read again.
void UpdateBookmarksList();
void UpdateFavoritesList();
void UpdateFTPSitesList();
