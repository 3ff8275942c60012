/*
 * Exposes the QRegion behind a Region; changes made through it do not update bounds.
 */
#pragma once

#include <QRegion>

#include "platform/graphics/region.h"

namespace graphics {
QRegion& RegionPixels(Region* region);
const QRegion& RegionPixels(const Region* region);
}  // namespace graphics
