// Stand-in for the main window's own-screen choice.
#include "window/own_screen.h"

BOOL NewOpenOnOwnScreen = FALSE;
