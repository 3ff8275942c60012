// Creating, deleting, renaming and linking objects, and their metadata:
// protection bits, filenotes and dates.
#pragma once

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

namespace dos {

// A new drawer; returns an exclusive lock on it (the caller unlocks it).
BPTR CreateDir(CONST_STRPTR name);
// The same, entered by its owner alone until its protection is set: a copy
// of a private drawer is not open to others while it is being filled.
BPTR CreatePrivateDir(CONST_STRPTR name);
// Fails on a non-empty drawer (216) and a delete-protected object (222).
BOOL DeleteFile(CONST_STRPTR name);
// Never replaces: an existing target is refused with 203 and nothing changes.
// A rename that only changes the case of the name is allowed.
BOOL Rename(CONST_STRPTR oldName, CONST_STRPTR newName);

constexpr LONG LINK_HARD = 0;
constexpr LONG LINK_SOFT = 1;
// Soft: dest is the target path text (CONST_STRPTR). Hard: dest is a lock
// on an existing file (drawers cannot be hard-linked here: 212).
BOOL MakeLink(CONST_STRPTR name, IPTR dest, LONG mode);

// hsparwed: r, w, e and d forbid when set; h, s, p, a mark when set.
BOOL SetProtection(CONST_STRPTR name, ULONG protect);
// The bits of a host drawer's mode no protection word holds: set-group-id
// (what is made inside takes the drawer's group) and sticky (only an
// entry's owner may delete or rename it). A copy of a drawer keeps them.
// 0 for anything but a host drawer.
ULONG DrawerModeBits(CONST_STRPTR name);
// Adds those of bits to a drawer's mode (what it has stays).
BOOL AddDrawerModeBits(CONST_STRPTR name, ULONG bits);
// At most 79 characters (220 otherwise); an empty text removes the filenote.
BOOL SetComment(CONST_STRPTR name, CONST_STRPTR comment);
BOOL SetDate(CONST_STRPTR name, const struct DateStamp* date);
BOOL SetFileDate(CONST_STRPTR name, const struct DateStamp* date);

}  // namespace dos
