#pragma once

class QScreen;

namespace intuition {
struct Screen;
}

namespace intuition::detail {

// What the host's screen signals lead to (tests call them directly, since
// the offscreen platform cannot add or remove monitors).
void HostScreenRemoved(QScreen* monitor);
void HostScreenAdded(QScreen* monitor);
// A public screen of another process is closing: "about to close" to those
// who asked for that.
void HostScreenClosing(Screen* screen);

}  // namespace intuition::detail
