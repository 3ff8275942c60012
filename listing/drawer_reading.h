// Reading drawers from disk into the records of the current tab's
// ContentList (with a LinksNode for every link), examining single objects,
// and reloading whatever the content pane shows.
#pragma once

#include <functional>

#include "platform/exec/types.h"

extern UWORD DoReload;                  // set by a reload: ScanDrawer keeps LBTop
extern UWORD AtFTPMount;                // the shown path lies on FTPMount
extern UWORD AtWHDLoadGamesRootDrawer;  // WHDLoad slaves show their icons
extern UQUAD SelectedBytes;
extern char TotalBytesBuffer[15];       // byte-unit text of TotalBytes
extern ULONG LBTop;                     // first visible content row, kept per tab
extern char Misc1Buffer[1024];
extern char Misc2Buffer[1024];          // the target of the link being read

// Reads, sorts and shows CurrentPath (made to end in ':' or '/'); FALSE,
// with nothing changed, when the drawer does not exist. A drawer that is
// there but cannot be read is shown empty, with the reason told.
BOOL ScanDrawer();
// The reason a drawer cannot be shown, when it is more than its absence (a
// refused login, a server that does not answer, no right to read it): its
// DOS text is shown. FALSE, with nothing shown, for an absent drawer.
BOOL TellDrawerUnreadable(LONG error);
extern LONG DrawerReadError;  // why ListContents could not read a directory, else 0
// Tells DrawerReadError, if any, once the drawer read shows.
void TellDrawerReadError();
// The same for a drawer the user opens, which may be built in turns of the
// main loop (see drawer_turns.h): enter names it as the shown location (the
// path gadget, tab, history, picture) and shown puts the texts after its
// rows. Built in turns, the previous location (CurrentPath included) stays
// shown whole with its rows until the new rows are adopted, and enter runs
// then. When the drawer cannot be read, enter runs before the requester.
BOOL ScanDrawerThen(void (*shown)(), const std::function<void()>& enter = {});
// Re-reads what the content pane shows, keeping the scroll position.
BOOL ReloadDrawer();
// The details and status texts of the shown drawer after it was read again:
// of the selection the read kept, else of the drawer.
void ShowTextsOfReadDrawer();
// Shows CurrentPath as a newly visited drawer; FALSE for an unknown device root.
BOOL ScanDrawerOther();
// Appends the objects of the directory of lock to ContentList and LinksList.
BOOL ListContents(BPTR lock);
// TotalBytes into TotalBytesBuffer.
void ShowTotalBytes();
// Calls function with a shared lock on each directory path names (several
// for a multi-directory assign); FALSE when function answered FALSE or the
// path could not be resolved.
BOOL DoAllAssigns(CONST_STRPTR path, BOOL (*function)(BPTR lock));
// One object into a fresh ExamineSingleNode; TRUE when it was examined.
BOOL ExamineSingleFull(CONST_STRPTR path, BOOL identify);
BOOL ExamineSingle(CONST_STRPTR path);
// Remove one trailing '/' in place.
void CheckLastCharPath();
void CheckLastCharPathOther(STRPTR path);

// The "hspa" / "rwed" text of protection bits into text (at least 9 bytes).
void ProtectionText(ULONG protection, STRPTR text);

struct ContentNode;
extern struct ContentNode* ExamineSingleNode;  // the record of ExamineSingleList
