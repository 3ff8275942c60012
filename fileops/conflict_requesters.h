// The requesters that ask what to do when a pasted file or drawer meets an
// existing one. They only ask: the answer and the sticky options go back to
// the paste engine, which carries them out.
#pragma once

#include <string>
#include <vector>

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

// What the file requester shows of one side of a conflict: its size, date
// and detail lines, and the default icon drawn when it has no icon of its own.
struct ConflictSide {
    std::vector<std::string> lines;
    std::string defaultIcon;
};
// The object at path; record, when given, is the pasted entry and gives the
// size and date texts.
ConflictSide FileConflictSide(CONST_STRPTR path, const struct DOSNode* record);
