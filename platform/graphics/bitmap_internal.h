#pragma once

#include <QImage>

#include "platform/graphics/bitmap.h"

namespace graphics {
QImage& BitMapImage(BitMap* bm);
const QImage& BitMapImage(const BitMap* bm);
// Wraps an image (taken over) in a new bitmap record.
BitMap* NewBitMapFromImage(QImage image, UBYTE depth);
}  // namespace graphics
