// The preferences dictionary: loading and saving the record and the ten
// list-valued settings, and collecting the live window geometry.
#pragma once

#include "platform/application/prefsobjects.h"
#include "platform/exec/types.h"

// The dictionary the current load or save works on; nullptr between them.
extern application::PrefsObject* myPrefsDict;

// Reads the file named by ProgramPrefsFile. A missing or unreadable file
// gives every setting its default and keeps the lists. A malformed one is
// moved aside as "<name>.bad" (reported once) and then treated as missing.
// FALSE only after a failure it reported.
BOOL LoadPrefs();
// Collects the geometry; with write also stores everything and has the
// application write the dictionary. FALSE after a reported failure.
BOOL SavePrefs(BOOL write);
void CollectPrefs();
