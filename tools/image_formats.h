// The picture formats image conversion writes, the names of its output
// files and the width/height proportion of its size fields.
#pragma once

#include <string>

#include "platform/exec/types.h"

struct ImageFormat {
    LONG label;                // chooser message
    CONST_STRPTR datatype;     // the datatype that writes it
    CONST_STRPTR extension;
};
// By output format index: 0 BMP, 1 GIF, 2 ILBM, 3 JPEG, 4 PNG, 5 TIFF.
inline constexpr ImageFormat kImageFormats[] = {
    {1344, "BMP", ".bmp"},  {1345, "GIF", ".gif"}, {1346, "ILBM", ".ilbm"},
    {1347, "JPEG", ".jpg"}, {1348, "PNG", ".png"}, {1349, "TIFF", ".tiff"},
};
constexpr LONG kImageFormatJpeg = 3, kImageFormatGif = 1;

// The format named in a file's type text (the first of BMP, GIF, ILBM, JPEG,
// PNG, TIFF it holds); -1 for none.
LONG ImageFormatOfType(CONST_STRPTR typeText);

// Where a converted picture goes: beside the source (outputDrawer empty) or
// in outputDrawer; with keepFormat the source's name with a picture
// extension normalised, else the name with its extension replaced.
std::string ConvertedImageName(const std::string& sourcePath, const std::string& outputDrawer, bool keepFormat,
                               LONG format);

// The other side of a size kept in proportion (truncated); 0 when the
// picture's side it divides by is 0.
ULONG ProportionalSide(ULONG changed, ULONG pictureChangedSide, ULONG pictureOtherSide);
