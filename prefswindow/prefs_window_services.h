// What the Preferences window offers the rest of the program.
#pragma once

#include "platform/exec/types.h"

// Set while the Preferences window is up and until the main window has been
// rebuilt after it.
extern BOOL AtPreferences;
