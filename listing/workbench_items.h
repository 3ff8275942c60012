// The Workbench list: the desktop's disks, open drawers and left-out icons
// as ContentNode records, and the desktop commands on the selected entries.
#pragma once

#include "listing/records.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

// Item types of a Workbench record (its EntryType field).
enum : ULONG {
    WBI_OTHER = 0,
    WBI_DISK = 1,
    WBI_DRAWER = 2,
    WBI_TOOL = 3,
    WBI_PROJECT = 4,
};

// The desktop enumeration's hook entry (message: workbench::WBItemMessage):
// appends a record for types 0 to 4; answers 2, or 3 when a record cannot
// be made.
IPTR GetWBItemsHookFunc(utility::Hook* hook, APTR object, APTR message);
// Completes every record of ContentList: names, sizes, dates, type texts, keys.
void HandleWorkbenchList();
// A disk item's capacity into its size and size text; FALSE when its path
// names no file system.
BOOL WorkbenchGetDeviceUsage(struct ContentNode* record);

// Opens the selected drawer-like entries of the shown list as Workbench windows.
void OpenWorkbenchWindow();
// Runs the put-away script for each selected left-out icon, then reloads.
void WorkbenchPutAway();
// Runs the leave-out script for each selected entry of a bookmark,
// favorite, search, duplicate or drawer list.
void WorkbenchLeaveOut();
