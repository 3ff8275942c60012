// The window's globals that the screen and layout code share.
#include "window/own_screen.h"
#include "window/window_services.h"

intuition::Class* LabelClass = nullptr;
BOOL GoFullScreen = FALSE;
BOOL NewOpenOnOwnScreen = FALSE;
