// What the online services and the archive browser offer the rest of the
// program.
#pragma once

#include "platform/exec/types.h"

// TRUE once a volume served by the FTPMount handler was seen.
extern UWORD FoundFTPMount;

// ---- browse state of archives and repository indexes -----------------------
extern LONG ArchiveLevel;    // depth of ArchiveBrowsePath in the archive, 0 at its top (kept per tab)
extern ULONG AminetLevel;    // depth of the repository browse path, 0 at the index's top
extern ULONG OS4DepotLevel;
extern UWORD WhichAminet;    // 0 the recent index is shown, 1 the full index
extern UWORD WhichOS4Depot;
extern UWORD IsLhAArchive;  // the browsed archive is an LhA archive (kept per tab)

// ---- probes at set-up ----------------------------------------------------------
BOOL CheckxadUnFileVersion();    // "<ProgramDir>/Tools/xadunfile" exists and has a version string
void CheckForFTPMount();
