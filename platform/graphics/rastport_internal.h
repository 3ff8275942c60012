// Where a RastPort's drawing lands: its bitmap's image, the offset of the
// RastPort's origin in it, and the pixels that may be touched.
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/graphics/rastport.h"

namespace graphics {

struct DrawTarget {
    QImage* image = nullptr;
    QPoint origin;  // RastPort (0,0) in the image
    QRegion clip;   // image coordinates
    bool valid() const { return image && !clip.isEmpty(); }
};
DrawTarget TargetOf(RastPort* rp);
ULONG ResolvePen(const RastPort* rp, LONG pen);

}  // namespace graphics
