#include "platform/gadgets/image_render.h"

#include "platform/gadgets/bitmap.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/rastport.h"

namespace gadgets {

QPixmap RenderImageObject(intuition::Object* image, ULONG state, intuition::DrawInfo* dri) {
    if (!image) return {};
    // A bitmap image gives its picture as it is, with no round trip through a RastPort.
    QImage direct = BitMapImagePicture(image, state);
    if (!direct.isNull()) return QPixmap::fromImage(direct);
    auto* im = reinterpret_cast<intuition::Image*>(image);
    if (im->Width <= 0 || im->Height <= 0) return {};
    graphics::BitMap* bm = graphics::AllocBitMap(im->Width, im->Height, 32, graphics::BMF_CLEAR, nullptr);
    if (!bm) return {};
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    rp.BitMap = bm;
    // The image's own offset is undone so that it lands at the pixmap's corner.
    intuition::DrawImageState(&rp, im, -im->LeftEdge, -im->TopEdge, state, dri);
    QPixmap pm = QPixmap::fromImage(graphics::BitMapImage(bm).copy());
    graphics::FreeBitMap(bm);
    return pm;
}

}  // namespace gadgets
