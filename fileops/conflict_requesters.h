// The requesters that ask what to do when a pasted file or drawer meets an
// existing one. They only ask: the answer and the sticky options go back to
// the paste engine, which carries them out.
#pragma once

#include "listing/discovery.h"
#include "platform/exec/types.h"

// Answers of both requesters.
enum : LONG {
    CONFLICT_NO_WINDOW = -1,
    CONFLICT_CANCEL = 0,
    CONFLICT_REPLACE = 1,  // merge, for drawers
    CONFLICT_SKIP = 2,
    CONFLICT_KEEP_BOTH = 3,
    CONFLICT_RENAME = 4,   // to CCP_RenameAs
};

extern char CCP_RenameAs[128];        // the rename field's text
extern ULONG CCP_AlwaysSkipDestNewer; // skip later file conflicts whose destination is newer
extern ULONG CCP_AlwaysSkipIdentical; // skip later file conflicts of equal size and date
extern ULONG CCP_DoForAll;            // this answer for every later file conflict
extern ULONG CCP_DoForAllDrawers;     // this answer for every later drawer conflict

// source is the work-list entry, destination the existing object's path.
LONG CCP_FileExistsReq(const struct DOSNode* source, CONST_STRPTR destination);
LONG CCP_DrawerExistsReq(const struct DOSNode* source, CONST_STRPTR destination);

// The example line of the keep-both column: "Xyz-Copy (x).ext" for a file
// name with an extension, "Xyz-Copy (n)" otherwise and for drawers.
void KeepBothExample(CONST_STRPTR name, BOOL drawer, STRPTR out /*[128]*/);
