// The add requester: the archive's path, compression level, update mode
// and further LhA words.
#pragma once

#include <string>

#include "platform/exec/types.h"

extern LONG AA_CompressionLevel;  // index into kLhaCompressionLevels
extern LONG AA_UpdateMode;        // index into kLhaUpdateModes
extern char AX_Parameters[50];

// TRUE for OK with archive set to the chosen path (a relative one lies in
// the shown drawer); FALSE for Cancel or when the window cannot open.
BOOL AddToArchiveReq(std::string& archive);
