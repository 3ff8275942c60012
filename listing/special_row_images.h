// Which of the window's prepared images a special-list row shows.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

// Slots of the window's image table: a small list image, and the 32-pixel
// image followed by those of 64, 128 and 256 pixels.
enum : LONG {
    IMG_LIST_HARDDISK = 44,
    IMG_HARDDISK_32 = 45,
    IMG_LIST_DRAWER = 49,
    IMG_DRAWER_32 = 50,
    IMG_LIST_FILE = 61,
    IMG_FILE_32 = 62,
    IMG_LIST_ASSIGN = 72,
    IMG_ASSIGNS_32 = 73,
    IMG_LIST_ARCHIVE = 77,
    IMG_ARCHIVE_32 = 78,
    IMG_LIST_FTP = 98,
};

// The slot of the Tiles icon: the slot of the 32-pixel image and the three
// after it for 64, 128 and 256 pixels (TilesIconSize); any other size takes
// the small list image's slot.
LONG TilesImageSlot(LONG slot32, LONG smallSlot);

// The slot by view style: List and Details the small image, Content the
// 32-pixel image, Tiles as TilesImageSlot.
LONG StyleImageSlot(LONG viewStyle, LONG slot32, LONG smallSlot);

// The picture of a disk or drawer from its own icon file ownIcon: fitted
// into 20 x 18 (List, Details) or 32 x 32 (Content), never enlarged, or at
// its own size (Tiles). Without that file: a copy of the small image in
// smallSlot (List, Details), else defaultIcon fitted into 32 x 32 (Content)
// or into TilesIconSize, enlarged when smaller (Tiles).
intuition::Object* OwnOrDefaultIcon(LONG viewStyle, CONST_STRPTR ownIcon, LONG smallSlot, CONST_STRPTR defaultIcon);

// The box a loaded row picture is fitted into: 20 x 18 in List and Details,
// 32 x 32 in Content, TilesIconSize in Tiles.
void StylePictureBox(LONG viewStyle, ULONG& width, ULONG& height);

// A square of the TilesIconSize setting when that is 32, 64, 128 or 256,
// else 0.
ULONG TilesIconPixels();
