// Image objects drawn into pixmaps for widgets that show them (list cells, menu items).
#pragma once

#include <QPixmap>

#include "platform/intuition/gadgetclass.h"

namespace gadgets {

// The one place image objects become pixmaps: a bitmap image's own picture,
// any other image drawn (IM_DRAW in `state`, IDS_) into a transparent pixmap
// of its size; a null pixmap for no image or one without a size.
QPixmap RenderImageObject(intuition::Object* image, ULONG state, intuition::DrawInfo* dri);

}  // namespace gadgets
