// The details pane's thumbnail (declared in preview/preview_services.h).
#include <string>

#include "listing/device_kinds.h"
#include "prefs/prefs_record.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

// Shows one picture in the thumbnail gadget and remembers its path for showing it again.
// SetThumbnailImage notes the path in the shared buffers even if the file is missing, but only an
// existing file becomes ThumbnailImageCurrent, which ResetThumbnailImage reloads.
char ThumbnailImageCurrent[1024] = "";

namespace {

bool ThumbnailShown() { return Prefs && Prefs->DetailsPane && Prefs->ThumbnailPane; }

}  // namespace

BOOL SetThumbnailImage(CONST_STRPTR path) {
    // Without a thumbnail pane there is nothing to do, which counts as success.
    if (!ThumbnailShown()) return TRUE;
    if (!path) return FALSE;
    if (path != ImageBuffer) BoundedCopy(ImageBuffer, path, sizeof ImageBuffer);
    if (path != ThumbnailImageBuffer) BoundedCopy(ThumbnailImageBuffer, path, sizeof ThumbnailImageBuffer);
    if (!Vek_FileExists(path)) return FALSE;
    BoundedCopy(ThumbnailImageCurrent, path, sizeof ThumbnailImageCurrent);
    BlankPreviewPicture(OID_THUMBNAIL, -1);
    ShowPreviewPicture(OID_THUMBNAIL, ThumbnailImageCurrent, -1);
    return TRUE;
}

void SetThumbnailImageBlank() {
    if (ThumbnailShown()) BlankPreviewPicture(OID_THUMBNAIL, -1);
}

void ResetThumbnailImage() {
    if (!ThumbnailShown() || !ThumbnailImageCurrent[0] || !Vek_FileExists(ThumbnailImageCurrent)) return;
    // A copy, because the next line empties the buffer that SetThumbnailImage would otherwise read
    // its path from.
    const std::string again = ThumbnailImageCurrent;
    ThumbnailImageCurrent[0] = '\0';
    SetThumbnailImage(again.c_str());
}
