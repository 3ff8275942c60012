// Release of the content and navigation rows and of the objects their
// records own: rows off their listbrowser first, then the objects, then the
// rows, and only then (when asked) the records. Every pointer is cleared
// once its object is gone, so releasing twice is harmless.
#pragma once

#include "listing/records.h"

// Disposes the row image and labels of one drawer record (pointers set to
// nullptr); with freeComment also frees its comment (size 0 afterwards).
void FreeContentNode(struct ContentNode* record, BOOL freeComment);

// Releases the content rows and their objects; with clear also empties
// ContentList and LinksList (their headers stay).
void FreeContentList(BOOL clear);

// The objects of every record of ContentList, by list kind.
void FreeBookmarksListObjects();
void FreeFavoritesListObjects();
void FreeWorkbenchListObjects();
void FreeDevicesListObjects();
void FreeAssignsListObjects();
void FreeFTPSitesListObjects();
void FreeOS4DepotListObjects();
void FreeAminetListObjects();
void FreeSearchListObjects(BOOL clear);         // clear: the comments too
void FreeDuplicateFileListObjects(BOOL clear);
void FreeAcrhiveListObjects();
void FreeArchiveListObjects();                  // the same, spelled right
void FreeContentListObjects(BOOL clear);

// The navigation rows and their objects (nothing with the pane off).
void FreeNavigationList();
void FreeNavigationListObjects();
void FreeNavFavoritesListObjects();
void FreeNavDevicesListObjects();
void FreeNavFTPSitesListObjects();
