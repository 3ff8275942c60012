// What kind of file an entry is: its datatype group, type text and the
// default icon that stands for it.
#pragma once

#include "listing/records.h"
#include "platform/exec/types.h"

enum DatatypeGroup : ULONG {
    DTG_SYSTEM = 0,
    DTG_TEXT = 1,
    DTG_DOCUMENT = 2,
    DTG_SOUND = 3,
    DTG_INSTRUMENT = 4,
    DTG_MUSIC = 5,
    DTG_PICTURE = 6,
    DTG_ANIMATION = 7,
    DTG_MOVIE = 8,
};
constexpr LONG MSG_DTGROUP_FIRST = 575;  // display names of the groups, in group order

// Group, group name, type text and default icon name (a bare name in
// ENVARC:Sys/) of the entry at the record's path.
void GetFileType(struct ContentNode* entry);
