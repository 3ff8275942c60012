// The preview and media that are not built yet, as the program links them:
// the sound page, the animation page, the audio tag readers and the
// cover-art download show or read nothing.
#include "app/app_services.h"
#include "app/not_available.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"

struct ContentNode* FindFilmstripContentNodeByOffset(LONG) { return nullptr; }
