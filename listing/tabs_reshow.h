// Showing a tab's kept rows again after a tab switch: the column set, sort
// arrow, view-style state and window state of the tab's list kind, with no
// reading, no sorting and no row built. The tab switch has restored the
// tab's ContentList, lblist2, LBTop, LBLocation and path beforehand.
#pragma once

void BuildBookmarksList_Tabs();
void BuildFavoritesList_Tabs();
void BuildWorkbenchList_Tabs();
void BuildComputerList_Tabs();
void BuildAssignsList_Tabs();
void BuildFTPSitesList_Tabs();
void BuildOS4DepotList_Tabs();
void BuildAminetList_Tabs();
void BuildSearchList_Tabs();
void BuildDuplicateFileList_Tabs();
void BuildArchiveList_Tabs();
void BuildContentList_Tabs();
