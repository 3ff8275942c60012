// Recursive discovery: a drawer tree expanded into a flat work list of
// DOSNode records (paste, delete and recursive protection work on it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "listing/records.h"
#include "platform/dos/examine.h"
#include "platform/dos/read_ahead.h"

// A field added here is blanked in BlankRecord (discovery.cpp) too.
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


extern struct DOSNode* DOSNode;  // the record made last
extern GenericList* DDFList;     // the list the walk fills; the caller sets it
// Mount points the walks met and left whole (neither recorded nor entered:
// what is mounted there lies outside every selection), in the order met.
// The caller reports them and empties the list.
extern std::vector<std::string> MountPointsLeft;

// How a walk reads its tree and what it makes of the entries.
struct DiscoverSettings {
    // A walk whose records are handed over one by one as they are made (a
    // search, a size count) sets this: the record is then the walk's own, in
    // no list and good until the taker returns (one record serves every
    // entry, so a walk of any size allocates none), and false from the taker
    // ends the walk (as a failure, so a cancel stops at once). The progress
    // window's count is then left to the taker, and so is TotalBytes.
    std::function<bool(struct DOSNode& record)> take;
    // A walk whose taker reads only the facts (names, types, sizes, dates in
    // seconds, protection bits, comments), such as a search or a size count,
    // sets this: its records then carry no date, size or protection texts,
    // and only drawers are looked at as mount points (a file mounted over
    // another is taken as the file it shows).
    bool factsOnly = false;
    // The facts read of every entry (dos::EXF_* bits; all unless a walk of
    // facts asks for fewer: names and types come from the drawer read alone,
    // the rest cost a status and an attribute read per entry). Facts not
    // read are zero in the records.
    ULONG fields = dos::EXF_ALL;
    // The entries by name whose every fact a taker will read (see
    // DiscoverReadAllFacts): they are read with the drawers read ahead.
    // Called on the reading threads, so it reads nothing that changes.
    dos::EntryNameTest wantsAllFacts;
    // A walk that only reads (a search, a size count) sets this: it goes
    // into the file systems mounted below as it goes into any drawer, and
    // enters each drawer once, so a bind mount of a drawer it is in lists
    // that drawer without walking it again. Walks that change what they
    // find leave mount points whole.
    bool intoMounts = false;
    // A walk whose records' texts are shown for a few of them at most (the
    // paste, whose questions show them) sets this: its records carry no
    // date, size or protection texts, which DiscoverFillTexts makes where
    // they are needed.
    bool textsLater = false;
    // A walk that goes on past a path too long for the 1,024-byte paths (as
    // its record would carry it) sets this: the path is handed over whole,
    // nothing is made of it or below it, and the walk goes on. Without it
    // such a path fails the walk.
    std::function<void(const std::string& path)> tooLong;
};

// The date, size and protection texts of a file or drawer record made
// without them, as the walk makes them; a record that has them keeps them.
void DiscoverFillTexts(struct DOSNode* record);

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
// the cursor, 2 after it, 3 tail), or hands it to the settings' taker.
// Links are recorded, never entered. The drawers the walk goes into next
// are read ahead on a few threads; the records come in the same order as
// from one thread. FALSE when a drawer cannot be read to its end or a
// record cannot be made; the records made so far stay in the list.
BOOL DiscoverDrawersFiles(CONST_STRPTR path, LONG position, const DiscoverSettings& settings = {});

// Frees a work record's comment (before the record goes with its list).
void FreeDOSNodeComment(struct DOSNode* record);
// Empties a work list of DOSNode records (their comments freed). Some
// thousands of the records are kept for the walks that follow, which write
// into them instead of into fresh memory.
void DiscoverEmptyWorkList(GenericList* list);
// Frees the records kept (before the memory pool goes).
void DiscoverFreeKeptRecords();
