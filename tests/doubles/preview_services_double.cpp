// Stand-in for the preview's globals.
#include "preview/sound_volume.h"

LONG SoundVolume = 0;

#include <string>

#include "doubles/doubles.h"
#include "platform/dos/dos.h"
#include "preview/preview_services.h"

BOOL FoundEnhancerSoundDatatype = FALSE;
LONG SoundPercent = 0;

// As the preview does with both panes shown: a missing file is refused.
BOOL SetThumbnailImage(CONST_STRPTR path) {
    doubles::Record("SetThumbnailImage");
    auto& shown = doubles::LastArguments()["SetThumbnailImage"];
    BPTR lock = dos::Lock(path, dos::SHARED_LOCK);
    if (!lock) return FALSE;
    dos::UnLock(lock);
    shown = path;
    return TRUE;
}
void SetThumbnailImageBlank() {
    doubles::Record("SetThumbnailImageBlank");
    doubles::LastArguments()["SetThumbnailImage"] = "";
}
