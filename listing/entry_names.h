// The name of a drawer entry: a record holds at most 127 bytes of it, a host
// name goes to 255, and every action that reaches the object needs it whole.
#pragma once

#include "listing/records.h"

// The name as a record shows it: whole when it fits, else cut before a
// character and ending in "…", so that it is never spelt as another entry's.
void CopyEntryName(char (&out)[kContentNameWidth], CONST_STRPTR name);
// The record's shown name made from name as CopyEntryName does.
void SetEntryName(struct ContentNode* record, CONST_STRPTR name);

// The whole name of the record's object: its shown name, or for a name shown
// cut, the last part of its path. Valid while the record keeps its path.
CONST_STRPTR EntryName(const struct ContentNode* record);
