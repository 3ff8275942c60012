// The own-screen choice as the Preferences window edits it; the next screen
// opening copies it into the OpenOnOwnScreen preference.
#pragma once

#include "platform/exec/types.h"

extern BOOL NewOpenOnOwnScreen;
