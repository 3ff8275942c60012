// The preview pane's page model: emptying, pausing and the clean-up after
// the window comes back (declared in preview/preview_services.h).
#include <initializer_list>

#include "app/main_loop.h"
#include "listing/content_gadget.h"
#include "listing/lists_setup.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "preview/text_page.h"
#include "support/catalog.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

// Moves the preview pane between showing a page, pausing it and being empty. SetPreviewPaneNone
// stops playback, switches to the empty page and then strips the pages of their pictures, rows and
// texts, while SetPreviewPanePause leaves the page in place and only halts it. Both take the
// current page from the gadget and store it in PreviewPage, which ClearPreviewPaneAfterUniconify
// later relies on without asking the gadget.
LONG PreviewPage = PREVIEWPAGE_NONE;
BOOL ClearPreviewWhenUniconfy = FALSE;

namespace {

constexpr LONG MSG_PLAY = 338;

// Also guards the Prefs reads further down, which have no null check of their own.
bool PaneActs() { return !WindowClosed && Prefs && Prefs->PreviewPane; }

// Holds the address of the list pointer, not the list, so the table sees whichever list is current
// when the pages are emptied.
struct InfoPage {
    LONG picture, list;
    exec::List** rows;
};
// clang-format off
const InfoPage kInfoPages[] = {
    {OID_PRE_COMPUTER_PIC,   OID_PRE_COMPUTER_LIST,   &PreviewComputerInfoList},
    {OID_PRE_DEVICE_PIC,     OID_PRE_DEVICE_LIST,     &PreviewDeviceInfoList},
    {OID_PRE_ASSIGN_PIC,     OID_PRE_ASSIGN_LIST,     &PreviewAssignInfoList},
    {OID_PRE_DRAWERFILE_PIC, OID_PRE_DRAWERFILE_LIST, &PreviewDrawerFileInfoList},
};
// clang-format on

void ReleasePlayToggle(LONG slot) {
    // The button goes back to its unpressed state and its hint to the play text, so that it does
    // not look as if something were still playing.
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[slot]), MainWindowWindow(), nullptr,
                              intuition::GA_Selected, FALSE, intuition::GA_HintInfo, Vek_LocaleString(MSG_PLAY),
                              utility::TAG_END);
}

void EmptyInfoPages() {
    for (const InfoPage& p : kInfoPages) {
        BlankPreviewPicture(p.picture, -1);
        DetachInfoList(p.list, *p.rows);
    }
    if (MultiAssignLBList) gadgets::FreeListBrowserList(MultiAssignLBList);
}

void EmptySoundPage() {
    SoundLoop = FALSE;  // the toggle shown off must not loop the next sound
    if (Objects[OID_PRE_SOUND_LOOP])
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PRE_SOUND_LOOP]),
                                  MainWindowWindow(), nullptr, intuition::GA_Selected, FALSE, utility::TAG_END);
    ReleasePlayToggle(OID_PRE_SOUND_PLAY);
    BlankPreviewPicture(OID_PRE_SOUND_COVER, -1);
    DetachInfoList(OID_PRE_SOUND_MP3LIST, PreviewSoundTagsList);
    ReleasePlayToggle(OID_PRE_PLAY_BUTTON);
}

}  // namespace

void PreviewStopAll() {
    PreviewSoundFree();
    PreviewAnimStop();
}

void SetPreviewPaneNone() {
    if (!PaneActs()) return;
    // Done before the page is looked at, so playback ends even when the empty page is already
    // shown.
    PreviewStopAll();
    PreviewPage = ShownPreviewPage();
    // With the empty page already up, the clean-up below is skipped; calling this repeatedly costs
    // little.
    if (PreviewPage == PREVIEWPAGE_NONE) return;
    // The empty page goes up first, so the user does not watch the others being cleared one by
    // one.
    ShowPreviewPage(PREVIEWPAGE_NONE);
    EmptyInfoPages();
    ClearPreviewText();
    EmptySoundPage();
    for (LONG slot : {OID_PRE_PICTURE_PIC, OID_PRE_ANIM_PIC}) BlankPreviewPicture(slot, Prefs->ImageBackgroundPen);
    EnableMetadataMenuItem(FALSE);
}

void SetPreviewPanePause() {
    if (!PaneActs()) return;
    PreviewPage = ShownPreviewPage();
    if (PreviewPage == PREVIEWPAGE_NONE) return;
    // The sound may be resumable afterwards, whereas the animation is stopped; both play buttons
    // are released to match.
    PreviewSoundPauseStop();
    ReleasePlayToggle(OID_PRE_SOUND_PLAY);
    ReleasePlayToggle(OID_PRE_PLAY_BUTTON);
    PreviewAnimStop();
}

void ClearPreviewPaneAfterUniconify() {
    // The sound survives only on the play page, and animation frames are freed only when the
    // animation page was the one shown.
    if (PreviewPage != PREVIEWPAGE_PLAY) PreviewSoundFree();
    if (PreviewPage == PREVIEWPAGE_ANIMATION) PreviewAnimFree();
    ClearPreviewWhenUniconfy = FALSE;
}
