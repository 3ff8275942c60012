// What the last read of the preferences file held but this version does not
// take: keys it does not know, list entries it left out (past the cap of a
// list, or refused), and the elements of an entry past those it knows (a
// later version's). Each save writes them back as they were read, so a save
// never loses what the file held without the user removing it.
//
// What one read keeps is bounded. A file that holds more than that is left
// as it is: nothing of it is kept, and no save may write over it.
#pragma once

#include "platform/application/prefsobjects.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

// The bound of what one read keeps: entries and keys, and their bytes (texts
// and keys, and a few bytes an object). Ten times a list's cap: a list a user
// made longer than the program shows, or a later version's keys, are kept
// whole; a damaged or hostile file cannot fill the memory or slow every save.
constexpr ULONG kMaxKeptItems = 100000;
constexpr ULONG kMaxKeptBytes = 16u << 20;

// Starts what the read of file keeps; the file is no longer left as it is.
void BeginKeeping(CONST_STRPTR file);
// TRUE once the read begun last kept more than the bound: all it kept is
// dropped, and its file is left as it is.
BOOL KeptPastBound();
// TRUE when file is one whose read passed the bound: a save would lose what
// it holds.
BOOL FileLeftAsItIs(CONST_STRPTR file);

// Keeps the keys of a dictionary just read that name neither a setting nor
// a list; those of an earlier read are forgotten.
void KeepUnknownKeys(const application::PrefsObject* dict);
// Forgets the entries kept for a list, as its records are read anew.
void ForgetKeptEntries(CONST_STRPTR listKey);
// Keeps an entry of a list that the load left out.
void KeepEntry(CONST_STRPTR listKey, application::PrefsObject* entry);
LONG KeptEntryCount(CONST_STRPTR listKey);
// Keeps the elements of entry from position first on with the record read
// from it; they go with the record until it is freed.
void KeepLaterElements(GenericNode* record, const application::PrefsObject* entry, LONG first);
// A record whose fields move to another record's place takes its kept
// elements along (the list editors move entries by swapping their fields).
void SwapLaterElements(GenericNode* a, GenericNode* b);

// The save's side: the kept entries after the list's records, a record's
// kept elements after its known ones, the unknown keys after the known ones.
void AppendKeptEntries(CONST_STRPTR listKey, application::PrefsObject* array);
void AppendLaterElements(GenericNode* record, application::PrefsObject* entry);
void StoreUnknownKeys(application::PrefsObject* dict);

// Drops everything kept (at shutdown).
void ForgetAllKept();
