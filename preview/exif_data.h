// The EXIF list of the picture page, filled through jhead.
#pragma once

#include "platform/exec/types.h"
#include "preview/preview_services.h"

extern ULONG EXIFRot;          // the clockwise turn the shown JPEG needs: 0, 90, 180 or 270
extern char EXIFRotation[5];   // the same as jhead wrote it
extern BOOL EXIFDataPaneOpen;  // the EXIF list gadget exists (the window's)

// GetEXIFData (preview/preview_services.h) rebuilds PreviewEXIFDataList
// detached (the caller attaches it); when jhead fails it shows its requester
// and "No EXIF data." in the list.
// While the EXIF list exists: its rows replaced by one row showing text.
void ClearEXIFData(CONST_STRPTR text);
