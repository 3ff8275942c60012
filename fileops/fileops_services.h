// What the file operations offer the rest of the program: the shared
// progress window, the paste engine's globals and the link command's paths.
#pragma once

#include "platform/exec/types.h"

// Gauge 1 or the second gauge (any other value), percent clamped to 0..100;
// polls the window for Cancel. Nothing while the window is not open.
void ProgressWindowLevel(LONG gauge, LONG percent);
void ProgressWindowText(LONG line, CONST_STRPTR text);

extern ULONG GlobalClipAction;   // 0 copy, 1 cut
extern UWORD ForPaste;           // set while the paste engine expands drawers
extern UQUAD TotalBytes;         // bytes of the discovered files
extern char Misc3Buffer[1024];   // the pasted item's path with its "[:]" marker
extern char Misc4Buffer[1024];   // the pasted item's path in volume form

extern char MakeLinkName[1024];         // the link about to be made
extern char MakeLinkDestination[1024];  // the object it is to point at

// The device selected in the Computer list: the Format tool started for it,
// or its volume renamed.
void FormatDisk();
void RelabelDisk();

// Set just before the inline edit of a name calls RenameFiles, which clears it.
extern UWORD InlineRename;
// Both texts empty: the selected entries, each through the rename requester.
// Both given: the entry of that name (a full path in the search and duplicate
// lists) renamed without asking. TRUE when an entry was renamed.
BOOL RenameFiles(CONST_STRPTR oldName, CONST_STRPTR newName);
// An empty name asks with the new-drawer requester; a name (ARexx NEWDRAWER)
// is made without asking, with a default icon when addIcon is 1.
void NewDrawer(CONST_STRPTR name, ULONG addIcon);
// Protection bits of the selected entries, each through its requester.
void ProtectFiles();
// Filenotes of the selected entries, each through its requester.
void Filenote();
// A soft (type 0) or hard link at name pointing to destination; two empty
// texts ask with the link requester. 0 when only one text is given or on
// Cancel, -1 without a window, else 1 (also after a reported failure).
LONG MakeLink(CONST_STRPTR name, CONST_STRPTR destination, LONG type);
extern LONG MakeLinkType;  // 0 soft, else hard
// The selected entries renamed by one rule chosen in a requester.
void SmartRenameFiles();
// File dates of the selected entries, each through its requester.
void SetFileDate();
// Default icons given to, or icons taken from, the selected entries.
void AddIcon();
void RemoveIcon();

// ---- the private clipboard at set-up and shutdown ---------------------------
BOOL CCP_CreateClipboard();      // FALSE when the IFF handle cannot be made
void CCP_FreeClipboard();
extern char ClipPath[1024];      // the clipboard unit's file
extern char ClipPathEP[1024];    // its history drawer
extern BOOL ClipExists;          // the private clipboard holds entries
void CheckFormatVersion();       // notes whether the enhanced Format command is installed
// Set just before the inline edit of a name calls RenameFiles, which clears it.
extern UWORD InlineRename;
// Renames the entry oldName of the shown drawer to newName; FALSE when it
// was not renamed (the reason has been shown).
BOOL RenameFiles(CONST_STRPTR oldName, CONST_STRPTR newName);

// The tab's own path while another is put in CurrentPath for a moment.
extern char OrigCurrentPath[1024];
