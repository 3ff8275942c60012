// Stand-in for the preview's globals.
#include "preview/sound_volume.h"

LONG SoundVolume = 0;
