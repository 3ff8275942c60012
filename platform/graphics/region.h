// Clip regions: sets of pixels built from rectangles.
#pragma once

#include "platform/exec/types.h"

namespace graphics {

// Inclusive corners, as everywhere in graphics.
struct Rectangle {
    WORD MinX = 0;
    WORD MinY = 0;
    WORD MaxX = -1;
    WORD MaxY = -1;
};

struct Region {
    Rectangle bounds;       // the smallest rectangle holding the region
    void* host = nullptr;   // the pixel set (host)
};

Region* NewRegion();
void DisposeRegion(Region* region);
BOOL OrRectRegion(Region* region, const Rectangle* rect);
void AndRectRegion(Region* region, const Rectangle* rect);
BOOL XorRectRegion(Region* region, const Rectangle* rect);
BOOL ClearRectRegion(Region* region, const Rectangle* rect);
void ClearRegion(Region* region);
BOOL OrRegionRegion(const Region* src, Region* dest);
BOOL AndRegionRegion(const Region* src, Region* dest);
// Whether the point lies in the region (host helper for tests and hit tests).
bool RegionContains(const Region* region, LONG x, LONG y);
bool RegionIsEmpty(const Region* region);

}  // namespace graphics
