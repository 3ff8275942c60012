// The parts of the main window not built yet, as the program links them:
// their globals, and every call doing nothing. Built into the window's
// library; each goes when it is built.
#include "window/own_screen.h"
#include "window/window_services.h"

intuition::Class* LabelClass = nullptr;
BOOL GoFullScreen = FALSE;
BOOL NewOpenOnOwnScreen = FALSE;
