// New drawers inside the shown drawer: one name whose levels ("a/b/c") are
// made from the top down, or a list of names one per line.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

struct NewDrawerLevel {
    ULONG depth;        // levels below the shown drawer; 0 directly inside it
    std::string path;
};

// The drawers to make for the text, in the order of making: each name's
// levels from the top down, the names of a list last typed first. Empty
// lines are skipped. Empty when a name is refused (a leading "/", an empty
// level, ":" or a path too long): refused then holds that name.
std::vector<NewDrawerLevel> ExpandNewDrawerNames(CONST_STRPTR shownDrawer, const std::string& text, bool multiple,
                                                 std::string* refused);

extern ULONG ND_CreateMultiple, ND_OpenNewDrawer, ND_OpenInNewTab, ND_AddIcon;
// 1 OK (the text in NewDrawerText, the options in the four flags), 0 Cancel, -1 no window.
LONG NewDrawerReq();
extern std::string NewDrawerText;
