// What the last read of the preferences file held but this version does not
// take: keys it does not know, and list entries it left out (past the cap of
// a list, or refused). Each save writes them back as they were read, so a
// save never loses what the file held without the user removing it.
#pragma once

#include "platform/application/prefsobjects.h"
#include "platform/exec/types.h"

// Keeps the keys of a dictionary just read that name neither a setting nor
// a list; those of an earlier read are forgotten.
void KeepUnknownKeys(const application::PrefsObject* dict);
// Forgets the entries kept for a list, as its records are read anew.
void ForgetKeptEntries(CONST_STRPTR listKey);
// Keeps an entry of a list that the load left out.
void KeepEntry(CONST_STRPTR listKey, application::PrefsObject* entry);
LONG KeptEntryCount(CONST_STRPTR listKey);

// The save's side: the kept entries after the list's records, the unknown
// keys after the known ones.
void AppendKeptEntries(CONST_STRPTR listKey, application::PrefsObject* array);
void StoreUnknownKeys(application::PrefsObject* dict);

// Drops everything kept (at shutdown).
void ForgetAllKept();
