#pragma once

#include <QFont>
#include <QFontMetrics>

#include "platform/graphics/text.h"

namespace graphics {
// The host font of a TextFont (nullptr: the default font) with soft styles.
QFont HostFont(const TextFont* font, UBYTE softStyle);
}  // namespace graphics
