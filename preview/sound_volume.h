// The preview's current sound volume (0 to 64); it starts from the
// SoundVolume preference each time the preferences are loaded.
#pragma once

#include "platform/exec/types.h"

extern LONG SoundVolume;
