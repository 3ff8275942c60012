// The main window asks for ticks only while something counts them (the pause
// that ends a type-ahead), so an idle window does not wake ten times a second.
#pragma once

#include "platform/intuition/idcmp.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

inline void WantWindowTicks(bool wanted) {
    intuition::Object* window = Objects[OID_WINDOW];
    IPTR open = 0;
    if (!window || !intuition::GetAttr(intuition::WINDOW_Window, window, &open) || !open) return;
    const ULONG now = reinterpret_cast<intuition::Window*>(open)->IDCMPFlags;
    const ULONG flags = wanted ? now | intuition::IDCMP_INTUITICKS : now & ~intuition::IDCMP_INTUITICKS;
    if (flags != now) intuition::SetAttrs(window, intuition::WA_IDCMP, flags, utility::TAG_END);
}
