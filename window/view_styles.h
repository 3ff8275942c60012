// The seven view styles of the content list: stored per list kind (one
// value for FTP sites, OS4Depot and Aminet), fixed for chosen drawers by
// the per-path styles, offered in the View-style popup; and the View menu's
// switches for thumbnails, actual icons, ".info" files and drawer order.
#pragma once

#include "platform/exec/types.h"

extern LONG ContentPage;  // the content page's page as last read: 0 list, 1 filmstrip

// The preference holding the stored style of a list kind; nullptr for search
// results and duplicate files, which have none.
LONG* StoredViewStyle(LONG listKind);

// Refreshes the View menu's marks and the popup; with refreshOnly FALSE
// also rebuilds the current kind's rows.
void SetViewStyle(BOOL refreshOnly);
void UpdateGadgets_ViewStyle();

void ShowThumbnail();
void ShowActualIcons();
void ProcessInfoFiles();
