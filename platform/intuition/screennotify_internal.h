#pragma once

class QScreen;

namespace intuition::detail {

// What the host's screen signals lead to (tests call them directly, since
// the offscreen platform cannot add or remove monitors).
void HostScreenRemoved(QScreen* monitor);
void HostScreenAdded(QScreen* monitor);

}  // namespace intuition::detail
