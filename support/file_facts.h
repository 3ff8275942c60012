// Facts of single objects by name: existence and kind, date, size; and the
// text of a Unix time.
#pragma once

#include "platform/exec/types.h"

extern char Vek_GetFileDateBuffer[35];  // text of the last Vek_GetFileDate(Julian)
extern char Vek_UnixTimeBuffer[35];     // text of the last Vek_UnixTime

BOOL Vek_IsFileOrDrawer(CONST_STRPTR path);  // TRUE for a file, FALSE for anything else
BOOL Vek_FileExists(CONST_STRPTR path);
BOOL Vek_DrawerExists(CONST_STRPTR path);
// A soft link (or a chain of them) to a drawer is replaced in path (of
// VEK_PATH_SIZE bytes) by the drawer it points to; TRUE when it was. A
// broken link, or one to a file, leaves path as it is.
BOOL Vek_FollowDrawerLink(STRPTR path);

// A file's date in seconds since 1978, its text by the locale's date
// formatting with the template in Vek_GetFileDateBuffer. A drawer gives 0
// and ""; anything else 0 with the buffer left as it was.
ULONG Vek_GetFileDate(CONST_STRPTR path, CONST_STRPTR format);
ULONG Vek_GetFileDateJulian(CONST_STRPTR path);  // the day of the year ("%-j")
// A file's size; -1 for a drawer; 0 for anything else or a missing object.
QUAD Vek_GetFileSize(CONST_STRPTR path);

// "DD-MM-YYYY HH:MM:SS" of seconds since 1970 into Vek_UnixTimeBuffer.
void Vek_UnixTime(ULONG seconds);
