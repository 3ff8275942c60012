// The plain pictures of drawer rows (a file, a drawer, a link, ghosted or
// not) are one picture shown by every row of its kind: a copy per row cost
// a bitmap and an image object for each of a hundred thousand rows. Each
// shared copy goes when the last row showing it is released.
#pragma once

#include "platform/intuition/boopsi.h"
#include "platform/exec/types.h"

// A new building of rows: the window's images are copied afresh, as they
// may have changed since the last.
void BeginSharedRowPictures();
// The copy of the window's image in slot that the rows of this building
// share; nullptr when the slot is empty.
intuition::Object* SharedRowPicture(LONG slot);
// Releases a row's picture: a shared one when no other row shows it, any
// other at once. image becomes nullptr.
void DropRowPicture(intuition::Object*& image);
