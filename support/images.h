// Pictures for gadgets as bitmap.image objects: from picture files, icons,
// memory, other images or empty; the half-transparent white picture that
// ghosts images; PNG saving. Images made from our own 32-bit ARGB bitmaps
// carry the ownership mark (BITMAP_OwnsBitMap), so that DisposeImage frees
// the bitmap with the image.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/bitmap.h"
#include "platform/intuition/boopsi.h"
#include "support/program_error.h"

namespace icon {
struct DiskObject;
}

// Width and height both VEK_OWN_SIZE keep a picture at its own size.
constexpr ULONG VEK_OWN_SIZE = 999999;

// A picture file or an icon (".info"), fitted into width x height: never
// enlarged unless enlarge is set; keepAspect keeps its proportions; ghosted
// lays HalfAlphaBM over it. nullptr when it cannot be read.
intuition::Object* Vek_LoadImage(CONST_STRPTR file, ULONG width, ULONG height, BOOL enlarge, BOOL keepAspect,
                                 BOOL ghosted);
// The normal (which 1) or selected image of an icon file ending in ".info".
intuition::Object* Vek_LoadImageIcon(CONST_STRPTR file, LONG which, ULONG width, ULONG height, BOOL enlarge,
                                     BOOL keepAspect);
// A picture file held in memory, made width x height (its own header is not read).
intuition::Object* Vek_LoadImageInternal(CONST_APTR data, ULONG size, ULONG width, ULONG height);
// A box of a picture file, read by bitmap.image itself.
intuition::Object* Vek_LoadImageClipped(CONST_STRPTR file, LONG left, LONG top, LONG width, LONG height);
// Normal, selected and disabled pictures read by bitmap.image itself.
intuition::Object* Vek_LoadImageGadget(CONST_STRPTR normal, CONST_STRPTR selected, CONST_STRPTR disabled);
intuition::Object* Vek_LoadImageGadgetClipped(CONST_STRPTR normal, CONST_STRPTR selected, CONST_STRPTR disabled,
                                              LONG left, LONG top, LONG width, LONG height);
// 256 x 256 pixels of white at half opacity (freed with graphics::FreeBitMap).
graphics::BitMap* Vek_CreateHalfAlphaImage();
// A new image with its own copy of the picture.
intuition::Object* Vek_CopyImage(intuition::Object* image);
// A fully transparent image; nullptr for a width or height of 0.
intuition::Object* Vek_CreateEmptyImage(ULONG width, ULONG height);
// Writes the image's picture as a PNG file; `error` gets the DOS error code.
BOOL Vek_SaveBitMap(intuition::Object* image, CONST_STRPTR file);
// The program's own tool icon (freed with icon::FreeDiskObject): when started
// from the Workbench the icon it was opened by, in the current directory,
// then in PROGDIR: (also under the program's name); then the program's name
// and its drawer's path. Icons of other types are passed over; nullptr when
// no tool icon is found.
icon::DiskObject* Vek_GetProgramIcon(CONST_STRPTR programName, CONST_STRPTR programDir);
