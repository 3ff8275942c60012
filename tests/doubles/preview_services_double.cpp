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
LONG PreviewPage = 0;
BOOL SoundMute = FALSE, SoundLoop = FALSE;
char ThumbnailImageCurrent[1024] = "";
char EXIFDataPath[1024] = "";
void ResetThumbnailImage() { doubles::Record("ResetThumbnailImage"); }
void PreviewSoundShowTags(struct ContentNode*) { doubles::Record("PreviewSoundShowTags"); }
BOOL GetEXIFData(CONST_STRPTR) {
    doubles::Record("GetEXIFData");
    return TRUE;
}

#include "platform/gadgets/page.h"
#include "platform/intuition/boopsi.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

// As the preview does: the page the pane's page gadget shows.
LONG ShownPreviewPage() {
    IPTR page = PREVIEWPAGE_NONE;
    if (Objects[OID_PREVIEWPAGES]) intuition::GetAttr(gadgets::PAGE_Current, Objects[OID_PREVIEWPAGES], &page);
    return static_cast<LONG>(page);
}
