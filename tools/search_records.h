// The search result records of ContentList.
#pragma once

#include "listing/discovery.h"

// Appends the entry as a search result (a link's path becomes linkTarget,
// the target text the walk read, when there is one) and makes it SearchNode;
// FALSE after the requester when the record cannot be made. A file adds its
// size to TotalBytes.
bool AddSearchResult(const struct DOSNode& entry, CONST_STRPTR linkTarget);

// The date texts of one search's hits are made once per second shown: the
// search forgets them as it starts, so a changed format or locale shows.
void ForgetHitDateTexts();
