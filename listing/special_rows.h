// The row builders of the special content lists. Each turns the records of
// the current tab's ContentList into rows of lblist2 and attaches them to
// the content listbrowser; the caller has released the previous rows. A
// row's user data is its record.
#pragma once

#include <unordered_set>

struct ContentNode;

void BuildArchiveList();        // ArchiveNode records, ArchiveViewStyle
void BuildAminetList();         // AminetNode records, FTPSitesViewStyle
void BuildOS4DepotList();       // OS4DepotNode records, FTPSitesViewStyle
void BuildFTPSitesList();       // FTPSitesNode copies; rows only when FTPMount was found
void BuildAssignsList();        // AssignsNode records
void BuildWorkbenchList();      // Workbench items (ContentNode)
void BuildBookmarksList();      // BookmarksNode copies
void BuildFavoritesList();      // FavoritesNode copies
void BuildSearchList();         // search results (ContentNode), one fixed layout
void BuildDuplicateFileList();  // duplicate results (ContentNode), one fixed layout
// Makes the picture and text of the shown result rows of these records
// again (what their files' contents tell came in after the rows were made).
void RefreshResultRows(const std::unordered_set<const struct ContentNode*>& records);

// The label of the "nothing found" row of an empty search or duplicate
// list belongs to no record; it is disposed here (nothing when there is
// none). The next search or duplicate build calls it itself; the release of
// the rows may call it after the rows are gone.
void FreeEmptyResultLabel();
