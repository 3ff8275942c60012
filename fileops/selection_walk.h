// What the walks over the selected entries share (rename, protection bits,
// filenotes, file dates): the selection, the DOS error question, the
// closing notification and the refresh by list kind.
#pragma once

#include "platform/exec/types.h"

// Carries the rows' selection into the records; FALSE (after the message,
// by default "No drawers or files selected.") when nothing is selected.
bool TakeSelection(LONG nothingMessage = 71);
// Rows selected in the content listbrowser.
LONG SelectedRows();
// The DOS error requester with "_Continue|_Abort"; FALSE on Abort.
bool ContinueAfterDosError(LONG error);
// The same naming the object it concerns.
bool ContinueAfterDosErrorOn(CONST_STRPTR name, LONG error);
// Each mount point a walk left whole (MountPointsLeft) in a DOS error
// requester naming it, "_Continue|_Abort"; the list is emptied. FALSE on Abort.
bool ReportMountPointsLeft();
// A requester with "_Continue" on the main window; image 1 info, 2 warning, 3 error.
// A finished walk's progress window closes first.
void TellUser(ULONG image, CONST_STRPTR text);
// The Ringhio notification of a "%s item(s) ..." message with the count.
void AnnounceCount(LONG message, LONG count);
// The shown list rebuilt after entries changed on disk; in a drawer the
// other tabs showing it are flagged for a rescan.
void RefreshShownList();
// The start of a walk: the main window blocked, Changes and ProgDone
// cleared, the progress window open with label1 above and line2 under it,
// counting to total. FALSE (the window released) when it could not open.
bool OpenWalk(CONST_STRPTR label1, CONST_STRPTR line2, LONG total);
// The progress window closed after its pause, without waiting for it (the
// main window stays blocked).
void CloseWalk();
// The gauge after one more entry of ProgTotal.
void CountProgress();
