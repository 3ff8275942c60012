// Stand-ins for the parts of the main window that the window library does
// not have yet (each goes when its real code lands).
#include "window/window_services.h"

intuition::Object* MainWindow = nullptr;
intuition::Object* Objects[OBJECTS_COUNT] = {};
