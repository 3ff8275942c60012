// The plain pictures of drawer rows (a file, a drawer, a link, ghosted or
// not, and the default icons of each type) are one picture shown by every
// row of its kind: a copy per row cost a bitmap and an image object for each
// of a hundred thousand rows, and a default icon read and scaled per row
// seconds in a large drawer. Each shared picture goes when the last row
// showing it is released.
#pragma once

#include "platform/intuition/boopsi.h"
#include "platform/exec/types.h"

// A new building of rows: the window's images are copied and the files
// loaded afresh, as they may have changed since the last.
void BeginSharedRowPictures();
// The copy of the window's image in slot that the rows of this building
// share; nullptr when the slot is empty.
intuition::Object* SharedRowPicture(LONG slot);
// The picture loaded from file at this size that the rows of this building
// share; nullptr when it cannot be loaded (not tried again this building).
intuition::Object* SharedLoadedPicture(CONST_STRPTR file, ULONG width, ULONG height, bool ghosted);
// Releases a row's picture: a shared one when no other row shows it, any
// other at once. image becomes nullptr.
void DropRowPicture(intuition::Object*& image);
