// Records of a list made many at a time and freed as a whole (a search's
// hits): they share large blocks that go back to the system with their last
// record, so thousands cost a few page faults and a freed list keeps nothing.
#pragma once

#include "listing/records.h"

// As NewContentNode, freed the same way.
struct ContentNode* NewContentNodeBulk(CONST_STRPTR name);
