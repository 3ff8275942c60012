// Recursive discovery: a drawer tree expanded into a flat work list of
// DOSNode records (paste, delete and recursive protection work on it).
#pragma once

#include <string>
#include <vector>

#include "listing/records.h"

// A field added here is blanked in ClearHandedOver (discovery.cpp) too.
struct DOSNode : GenericNode {
    UWORD dn_Action;           // GlobalClipAction: 0 copy, 1 cut
    UWORD dn_UseNewName;       // paste: below a drawer pasted under a new name
    UWORD dn_Created;          // paste: the drawer was made at the destination
    UWORD dn_Deleted;          // delete: the object was deleted
    char dn_Name[128];
    char dn_NewName[128];      // paste: the name chosen in a rename conflict
    char dn_Path[1024];        // full path
    ULONG dn_EntryType;        // EntryType
    ULONG dn_DTGroup;          // paste: DatatypeGroup of a clipboard item
    char dn_TypeText[35];
    char dn_IconName[50];      // "def_project.info" for discovered files
    UQUAD dn_Size;
    char dn_SizeText[15];
    ULONG dn_Protection;
    char dn_ProtectionText[10];
    ULONG dn_Date;             // seconds since 1978
    char dn_DateText[35];
    ULONG dn_CommentSize;      // bytes of dn_Comment with its terminator, 0 when none
    STRPTR dn_Comment;         // own allocation (AllocVec), or nullptr
};

namespace dos {
struct ExamineData;
}

extern struct DOSNode* DOSNode;  // the record made last
extern GenericList* DDFList;     // the list the walk fills; the caller sets it
// Mount points the walks met and left whole (neither recorded nor entered:
// what is mounted there lies outside every selection), in the order met.
// The caller reports them and empties the list.
extern std::vector<std::string> MountPointsLeft;

// A walk whose records are handed over one by one as they are made (a
// search, a size count) sets this: the record is then the walk's own, in no
// list and good until the taker returns (one record serves every entry, so a
// walk of any size allocates none), and FALSE from the taker ends the walk
// (as a failure, so a cancel stops at once). The progress window's count is
// then left to the taker, and so is TotalBytes.
using DiscoverRecordTaker = BOOL (*)(struct DOSNode* record);
extern DiscoverRecordTaker DiscoverTakeRecord;

// A walk whose taker reads only the facts (names, types, sizes, dates in
// seconds, protection bits, comments), such as a search or a size count,
// sets this: its records then carry no date, size or protection texts, and
// only drawers are looked at as mount points (a file mounted over another
// is taken as the file it shows).
extern bool DiscoverFactsOnly;
// The facts read of every entry (dos::EXF_* bits; all unless a walk of
// facts asks for fewer: names and types come from the drawer read alone,
// the rest cost a status and an attribute read per entry). Facts not read
// are zero in the records.
extern ULONG DiscoverFields;
// For a taker: reads every fact of the record it was just handed (its size,
// date, protection and comment, with no texts) with no second status read
// where the walk took one. Answers the entry with all its facts (a soft
// link's target too), good until the taker returns; nullptr when they cannot
// be read.
const dos::ExamineData* DiscoverReadAllFacts(struct DOSNode* record);
// For a taker: the file of the record it was just handed, opened for
// reading by its name in the drawer being read (no path resolved again;
// by its path where the drawer is not the host's). ZERO with IoErr when it
// cannot be opened; the taker closes it.
BPTR DiscoverOpenFile(struct DOSNode* record);

// Walks the tree below path (the drawer itself gets no record) and adds a
// record per drawer, file and link, each at position (0 head, 1 before
// the cursor, 2 after it, 3 tail). Links are recorded, never entered.
// FALSE when a drawer cannot be read to its end or a record cannot be
// made; the records made so far stay in the list.
BOOL DiscoverDrawersFiles(CONST_STRPTR path, LONG position);
// The record of the entry at path (its drawer joined with its name); a soft
// link's relative target is taken from parent.
BOOL DiscoverAddDrawer(CONST_STRPTR path, const dos::ExamineData* entry, LONG position);
BOOL DiscoverAddFile(CONST_STRPTR path, const dos::ExamineData* entry, LONG position);
BOOL DiscoverAddSoftLink(CONST_STRPTR parent, CONST_STRPTR path, const dos::ExamineData* entry, LONG position);
BOOL DiscoverAddHardLink(CONST_STRPTR path, const dos::ExamineData* entry, LONG position);

// Frees a work record's comment (before the record goes with its list).
void FreeDOSNodeComment(struct DOSNode* record);
