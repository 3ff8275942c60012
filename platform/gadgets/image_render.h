// Image objects drawn into pixmaps for widgets that show them (list cells, menu items).
#pragma once

#include <QPixmap>

#include "platform/intuition/gadgetclass.h"

namespace gadgets {

// Draws an image object (IM_DRAW in `state`, IDS_) into a transparent pixmap
// of its size; a null pixmap for an image without a size.
QPixmap RenderImageObject(intuition::Object* image, ULONG state, intuition::DrawInfo* dri);

}  // namespace gadgets
