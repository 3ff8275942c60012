// Vek_PreviewImage: a private gadget class that shows one picture (a picture
// file, the image of an icon, or the caller's bitmap) scaled down into its
// box, never enlarged, optionally keeping its aspect, centred with its alpha.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/gadgetclass.h"

constexpr utility::Tag PREVIEWIMAGE_File = intuition::GA_Dummy + 0x101;          // STRPTR: picture or ".info" file
constexpr utility::Tag PREVIEWIMAGE_Screen = intuition::GA_Dummy + 0x102;        // intuition::Screen*
constexpr utility::Tag PREVIEWIMAGE_KeepAspect = intuition::GA_Dummy + 0x103;    // BOOL
constexpr utility::Tag PREVIEWIMAGE_PictureNumber = intuition::GA_Dummy + 0x104; // LONG: picture of the file
constexpr utility::Tag PREVIEWIMAGE_BitMap = intuition::GA_Dummy + 0x105;        // graphics::BitMap* (not owned)
constexpr utility::Tag PREVIEWIMAGE_BitMapWidth = intuition::GA_Dummy + 0x106;   // LONG
constexpr utility::Tag PREVIEWIMAGE_BitMapHeight = intuition::GA_Dummy + 0x107;  // LONG
constexpr utility::Tag PREVIEWIMAGE_BackgroundPen = intuition::GA_Dummy + 0x108; // LONG: -1 the backfill

extern intuition::Class* Vek_PreviewImageClass;  // nullptr until Vek_PreviewImage_Init

// Sizes of the picture last loaded, given, released or drawn by any object
// of the class, for the callers' info lines.
extern LONG Vek_PreviewImageOrigWidth;
extern LONG Vek_PreviewImageOrigHeight;
extern LONG Vek_PreviewImageOrigDepth;
extern LONG Vek_PreviewImagePreviewWidth;
extern LONG Vek_PreviewImagePreviewHeight;
// TRUE: the box is cleared before each drawing (the animation preview turns it off).
extern WORD Vek_ClearPreviewBeforeUpdating;

// Makes the class (superclass "gadgetclass"); FALSE when it cannot be made.
BOOL Vek_PreviewImage_Init();
void Vek_PreviewImage_ShutDown();

