// The texts of the picture page's info line: megapixels, the scale of the
// drawn picture and the whole line.
#pragma once

#include <string>

#include "platform/exec/types.h"

// "2.07 MP" for 1920 x 1080, with the locale's decimal point.
std::string MegapixelText(ULONG width, ULONG height);
// The drawn picture's size as a percentage of the picture's own size.
ULONG ScalePercent(LONG ownWidth, LONG ownHeight, LONG drawnWidth, LONG drawnHeight);

struct PictureFacts {
    const char* typeText;  // the datatype name
    LONG width, height, depth;
    const char* sizeText;
    LONG drawnWidth, drawnHeight;
    ULONG rotation;  // degrees
};
// " JPEG | 1920x1080x24 | 2.07 MP | 1.2 MB | Scale: 50% 960x540 | Rotation: 90°",
// ending in the degree sign.
std::string PictureInfoLine(const PictureFacts& facts);
