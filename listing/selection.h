// Selection between rows and records, removal of selected results, and
// the type-ahead of the content list.
#pragma once

#include "platform/exec/lists.h"
#include "platform/exec/types.h"

extern LONG NumConSel;             // records marked by the latest copy from the rows
extern char JumpToBuffer[128];     // the type-ahead text
extern char FileExtension[128];    // scratch: the extension of the entry looked at

// Clears every record's selected flag and NumConSel.
void ClearSelectedFiles();
// Rows to records: every selected row marks its own record (and, with
// ProcessInfoFiles, the record of its icon file).
void SelectContentListItems(exec::List* rows);
void SelectContentListItemsFiles(exec::List* rows);    // file entries only, no icons
void SelectContentListItemsDrawers(exec::List* rows);  // drawer entries only
// Records to rows: the rows are detached from the listbrowser; the caller
// attaches them again.
void HighlightContentListItems(exec::List* rows);
// How many of the rows are selected.
LONG CountSelectedRows(exec::List* rows);
// The first selected row; nullptr for none.
exec::Node* FirstSelectedRow(exec::List* rows);
// Remove every selected record (with what it owns) from ContentList.
void DeleteSelectedSearchItems();
void DeleteSelectedDuplicateFileItems();
// Type-ahead: jumps to the first entry whose name begins with the text
// typed so far.
void FindFirstNodeByLetter(CONST_STRPTR text);
