// Vek_PreviewImage's instance data and its picture handling (loading,
// release, scaling), shared by the files of the class.
#pragma once

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/intuition/screen.h"
#include "support/preview_image_class.h"

namespace previewimage {

struct Data {
    intuition::Screen* screen;
    WORD keepAspect;
    LONG pictureNumber;
    utility::Hook* backFill;
    LONG backgroundPen;
    CONST_STRPTR fileName;          // the caller's, while loading
    WORD callersBitMap;             // the source is the caller's bitmap (not owned)
    graphics::BitMap* givenBitMap;
    LONG givenWidth, givenHeight;
    graphics::BitMap* source;
    LONG sourceWidth, sourceHeight;
    graphics::BitMap* scaled;
    LONG scaledWidth, scaledHeight;
    LONG ownWidth, ownHeight;       // the file's picture, which may be read smaller
    LONG boxWidth, boxHeight;       // the box last laid out; 0 before the first layout
};

// How a source of sw x sh is drawn into w x h: the output size and the
// scale factors in 16.16 fixed point.
struct Scale {
    LONG width;
    LONG height;
    ULONG factorX;
    ULONG factorY;
};
Scale ScaleFor(LONG sw, LONG sh, LONG w, LONG h, bool keepAspect);

void ReleasePictures(Data* d);
// Shows the file's picture (or icon image); nothing when it cannot be read.
void LoadFile(Data* d, CONST_STRPTR file);
void ShowCallersBitMap(Data* d);
// Makes the scaled picture for the box; none without a source or on failure.
void ScaleTo(Data* d, LONG w, LONG h);

}  // namespace previewimage
