/*
 * Does set arithmetic on pixel regions by handing it to a QRegion that a Region owns through its
 * host pointer. The calls that change a region share one path: return early on a null argument,
 * apply the QRegion operation in place, then recompute bounds. That last step keeps bounds in line
 * with the pixel set, so new code that changes the set has to end with it too. A Region from
 * NewRegion goes back through DisposeRegion, which frees the pixel set along with it.
 */
#include "platform/graphics/region.h"

#include <QRegion>

#include "platform/graphics/region_internal.h"

namespace graphics {

namespace {

// A QRect made from two points includes both corners, so MinX 2 and MaxX 5 span 4 pixels. The
// default Rectangle (0 to -1) has width 0 and adds no pixels.
QRect ToQRect(const Rectangle* r) { return QRect(QPoint(r->MinX, r->MinY), QPoint(r->MaxX, r->MaxY)); }

void UpdateBounds(Region* region) {
    QRect b = RegionPixels(region).boundingRect();
    if (b.isEmpty()) {
        // An empty set gets the default corners, 0 to -1, which again read as empty.
        region->bounds = Rectangle{};
    } else {
        region->bounds = Rectangle{static_cast<WORD>(b.left()), static_cast<WORD>(b.top()),
                                   static_cast<WORD>(b.right()), static_cast<WORD>(b.bottom())};
    }
}

}  // namespace

QRegion& RegionPixels(Region* region) { return *static_cast<QRegion*>(region->host); }
const QRegion& RegionPixels(const Region* region) { return *static_cast<const QRegion*>(region->host); }

Region* NewRegion() {
    auto* r = new Region();
    r->host = new QRegion();
    return r;
}

void DisposeRegion(Region* region) {
    if (!region) return;
    delete static_cast<QRegion*>(region->host);
    delete region;
}

BOOL OrRectRegion(Region* region, const Rectangle* rect) {
    if (!region || !rect) return FALSE;
    RegionPixels(region) += ToQRect(rect);
    UpdateBounds(region);
    return TRUE;
}

void AndRectRegion(Region* region, const Rectangle* rect) {
    if (!region || !rect) return;
    RegionPixels(region) &= ToQRect(rect);
    UpdateBounds(region);
}

BOOL XorRectRegion(Region* region, const Rectangle* rect) {
    if (!region || !rect) return FALSE;
    RegionPixels(region) ^= ToQRect(rect);
    UpdateBounds(region);
    return TRUE;
}

BOOL ClearRectRegion(Region* region, const Rectangle* rect) {
    if (!region || !rect) return FALSE;
    RegionPixels(region) -= ToQRect(rect);
    UpdateBounds(region);
    return TRUE;
}

void ClearRegion(Region* region) {
    if (!region) return;
    RegionPixels(region) = QRegion();
    UpdateBounds(region);
}

BOOL OrRegionRegion(const Region* src, Region* dest) {
    if (!src || !dest) return FALSE;
    RegionPixels(dest) += RegionPixels(src);
    UpdateBounds(dest);
    return TRUE;
}

BOOL AndRegionRegion(const Region* src, Region* dest) {
    if (!src || !dest) return FALSE;
    RegionPixels(dest) &= RegionPixels(src);
    UpdateBounds(dest);
    return TRUE;
}

bool RegionContains(const Region* region, LONG x, LONG y) {
    return region && RegionPixels(region).contains(QPoint(x, y));
}

bool RegionIsEmpty(const Region* region) { return !region || RegionPixels(region).isEmpty(); }

}  // namespace graphics
