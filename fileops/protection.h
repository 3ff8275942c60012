// Protection bits: the selected entries one by one through a requester, and
// on request everything inside a drawer.
#pragma once

#include <string>

#include "platform/exec/types.h"

// "hspa" when set, "rwed" when clear: 0 reads "----rwed".
std::string ProtectionText(ULONG word);

// The requester's state: 1 when the property is present (PB_Read: bit 3 clear).
extern ULONG PB_Hold, PB_Script, PB_Pure, PB_Archive, PB_Read, PB_Write, PB_Execute, PB_Delete, PB_Recursive;
// The word the eight PB_ flags describe.
ULONG ProtectionFromFlags();
// 1 OK, 2 All, 3 Skip, 0 Cancel, -1 no window; the choice in the PB_ flags.
LONG ProtectFilesReq(CONST_STRPTR name, ULONG protection);
// Gives word to everything below the drawer except icon files; soft links
// are neither followed nor changed, and drawers keep their owner's read and
// search rights. FALSE when the drawer could not be read completely.
BOOL ProtectRecurseDrawers(CONST_STRPTR path, ULONG word);
// A drawer is never made unreadable or unsearchable for its owner.
ULONG DrawerSafeProtection(ULONG word);
