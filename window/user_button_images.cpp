/*
 * Gives the user buttons that name a picture file their image and later disposes of it, with
 * ub_Image as the state both passes share.
 */
#include "listing/global_lists.h"
#include "support/images.h"
#include "window/bar_groups.h"
#include "window/record_walk.h"
#include "window/window_services.h"

namespace {

// The 24 by 1 transparent blank that stands in for a picture that cannot be read.
constexpr LONG IMG_USERBUTTON_BLANK = 145;
constexpr ULONG NO_LIMIT = 999999;

}  // namespace

void LoadUserButtonsImages() {
    ForEachRecord<UserButtonsNode>(UserButtonsList, [](UserButtonsNode* b) {
        if (!b->ub_ImagePath[0]) return;
        b->ub_Image = Vek_LoadImage(b->ub_ImagePath, NO_LIMIT, NO_LIMIT, FALSE, TRUE, FALSE);
        // A copy, because FreeUserButtonsImages disposes of whatever ub_Image holds and must not
        // take the shared ImgObjects picture with it.
        if (!b->ub_Image) b->ub_Image = Vek_CopyImage(ImgObjects[IMG_USERBUTTON_BLANK]);
    });
}

void FreeUserButtonsImages() {
    ForEachRecord<UserButtonsNode>(UserButtonsList, [](UserButtonsNode* b) {
        if (!b->ub_Image) return;
        DisposeImage(b->ub_Image);
        b->ub_Image = nullptr;
    });
}
