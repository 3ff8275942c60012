// What the drawing code shares between the flat and the 3D styles.
#pragma once

#include "tandrel/geometry.h"
#include "tandrel/instance.h"

namespace tandrel {

struct DrawContext {
    TandrelData* d;
    graphics::RastPort* rp;        // drawn into
    graphics::BitMap* offscreen;   // rp's bitmap when drawing off-screen, else nullptr
    intuition::Screen* screen;     // for preparing pictures; nullptr: none can be
    graphics::BitMap* friendBitMap;
    UWORD compositing;
    Strip strip;
};

// How much of an item's cell shows.
enum class Cut { Whole, Leading, Trailing };

// Draws one item of the 3D style (off-screen only) with its reflection.
// For Cut::Leading, `visible` pixels of the cell show at along position 0.
void Draw3DItem(const DrawContext& c, TandrelItem* item, LONG index, LONG along, LONG visible, Cut cut);

// Places the items of the strip (start, centred or current-only layout).
void DrawItems(const DrawContext& c);

}  // namespace tandrel
