// One ARexx script found in the program's ARexx drawer (a record of ARexxList).
#pragma once

#include "support/generic_list.h"

struct ARexxNode : GenericNode {
    char an_Name[128];   // the script's file name
    char an_Path[1024];  // the drawer joined with the file name
};
