// Which picture the details pane's thumbnail shows for the current entry of
// each list kind: candidate files tried in turn (built in
// ThumbnailImageBuffer), the thumbnail blanked when the last one fails.
// SetContentImage, SetAssignsImage, SetDevicesImage and SetFTPSitesImage are
// declared in window_services.h.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"

void SetAminetImage(BOOL isFile);
void SetOS4DepotImage(BOOL isFile);
void SetFavoritesImage(CONST_STRPTR path);
void SetBookmarksImage(CONST_STRPTR path);
// type: the item's Workbench icon type (1 disk, 2 drawer, 3 tool, 4 project).
void SetWorkbenchImage(CONST_STRPTR path, LONG type, CONST_STRPTR defaultIconName);

// Shows the first candidate that can be shown; with none, the thumbnail is
// blanked when blankOnFailure is set and else left as it was.
BOOL ShowThumbnail(std::initializer_list<CONST_STRPTR> candidates, BOOL blankOnFailure = TRUE);
