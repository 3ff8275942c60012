// The gadgets that show facts about the current entry: the preview pane with
// its ten pages, the thumbnail, the three text columns of the details pane
// and the two texts of the status bar. What they show is filled in by their
// owners; this only makes them in their slots.
#pragma once

#include "platform/exec/types.h"

extern BOOL MP3DataPaneOpen;   // the sound page's tag list exists
extern BOOL EXIFDataPaneOpen;  // the picture page's EXIF list exists

// TRUE when slot 53 was made.
BOOL CreatePreviewPane();
// Slot 84 and slot 91; TRUE when made.
BOOL CreateMP3DataPane();
BOOL CreateEXIFDataPane();
// TRUE when slot 96, slot 95 or slot 102 was made.
BOOL CreateThumbnailPane();
BOOL CreateDetailsPaneGroup();
BOOL CreateStatusBarGroup();
