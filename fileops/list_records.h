// The records of the bookmarks, favorites and FTP-site lists as delete and
// rename change them: in the shown list first, then written back to the
// list they were copied from, with the menus, bars and rows built from it.
#pragma once

#include "platform/exec/types.h"

// Bookmarks, favorites or FTP sites.
bool IsRecordListKind(LONG kind);
// The name of the one selected record ("" when none).
CONST_STRPTR SelectedRecordName();
// Removes the selected records from the shown list (the rows go first);
// the number removed.
LONG RemoveSelectedRecords();
// Each selected record through its edit requester under the progress
// window; every record asked counts, a changed one sets Changes. FALSE when
// the progress window could not be opened.
bool RenameSelectedRecords(LONG* counted);
// The shown list written back to its source list and everything built from
// it made again; FALSE when the bookmarks bar could not be rebuilt (its own
// requester said so).
bool RefreshRecordList();
