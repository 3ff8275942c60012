// The intuition window of the main window object while it is open.
#pragma once

#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

// nullptr while the window is closed.
inline intuition::Window* OpenMainWindow() {
    IPTR window = 0;
    if (MainWindow) intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}
