// Release of the content and navigation rows and of the objects their
// records own: rows off their listbrowser first, then the objects, then the
// rows, and only then (when asked) the records.
#pragma once

#include "listing/records.h"

// Disposes the row image and labels of one drawer record (pointers set to
// nullptr); with freeComment also frees its comment (size 0 afterwards).
void FreeContentNode(struct ContentNode* record, BOOL freeComment);
