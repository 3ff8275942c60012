// The animation page: the frames of an animated picture played in a loop, a
// frame every tenth of a second on the main loop's timer (declared in
// preview/preview_services.h).
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "browse/cursors.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "preview/anim_frames.h"
#include "preview/anim_progress.h"
#include "preview/pane_gadgets.h"
#include "preview/picture_texts.h"
#include "preview/preview_services.h"
#include "preview/selected_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/preview_image_class.h"
#include "support/requesters.h"
#include "support/timer.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

// Loads an animated picture into the animation page and shows one frame per call of
// PreviewAnimRender. SetPreviewAnim resets the pane, loads the frames while the main window is
// blocked, and only then sets AnimPlaying, draws the first frame and requests the timer.
// AnimPlaying gates the drawing: it is cleared before a load, when playback stops and when no
// frame is left. WhichPicture, shared with the loader, holds the next frame to show.
BOOL AnimPlaying = FALSE;

namespace {

constexpr LONG MSG_FRAMES = 1098;
// A tenth of a second in microseconds, used for every animation; no delay is read from the file.
constexpr LONG kFrameMicros = 100000;

LONG PreviewAnimOrigWidth = 0, PreviewAnimOrigHeight = 0;
char animInfoLine[200] = "";  // the label shows it from here

intuition::Gadget* Picture() { return reinterpret_cast<intuition::Gadget*>(Objects[OID_PRE_ANIM_PIC]); }

// Without the picture gadget the frame is skipped, and loading or playing goes on.
void ShowFrame(const AnimFrameNode& frame) {
    if (!Objects[OID_PRE_ANIM_PIC]) return;
    intuition::SetGadgetAttrs(Picture(), MainWindowWindow(), nullptr, PREVIEWIMAGE_BitMap, frame.af_BitMap,
                              PREVIEWIMAGE_BitMapWidth, frame.af_Width, PREVIEWIMAGE_BitMapHeight, frame.af_Height,
                              utility::TAG_END);
}

void ShowInfoLine() {
    // There may be no selected record; its texts are then empty, but the separators stay. The
    // frame count is the file's own, even when fewer frames were kept.
    const struct ContentNode* record = PreviewSelectedRecord();
    std::snprintf(animInfoLine, sizeof animInfoLine, " %s | %s | %s | %lu %s | %s | %lu%% | %lux%lu",
                  record ? record->cn_TypeText : "", record ? record->cn_Dimensions : "",
                  MegapixelText(ULONG(Vek_PreviewImageOrigWidth), ULONG(Vek_PreviewImageOrigHeight)).c_str(),
                  static_cast<unsigned long>(NumPictures), Vek_LocaleString(MSG_FRAMES),
                  record ? record->cn_SizeText : "",
                  static_cast<unsigned long>(ScalePercent(PreviewAnimOrigWidth, PreviewAnimOrigHeight,
                                                          Vek_PreviewImagePreviewWidth,
                                                          Vek_PreviewImagePreviewHeight)),
                  static_cast<unsigned long>(Vek_PreviewImagePreviewWidth),
                  static_cast<unsigned long>(Vek_PreviewImagePreviewHeight));
    // A background pen of -1 becomes pen 0 for the label, while BlankPreviewPicture is given the
    // setting unchanged.
    const LONG background = Prefs->ImageBackgroundPen == -1 ? 0 : Prefs->ImageBackgroundPen;
    SetPreviewLabel(OID_PRE_ANIM_LABEL, animInfoLine, Prefs->ImageDetailsTextPen, background);
}

// Frames appear while they load, so the user sees the load go on.
bool ShowLoadedFrame(const AnimFrameNode& frame) {
    ShowFrame(frame);
    // Each frame overwrites the size, so after the load the last frame's size is what ShowInfoLine
    // scales against.
    PreviewAnimOrigWidth = frame.af_Width;
    PreviewAnimOrigHeight = frame.af_Height;
    return true;
}

BOOL PreviewAnimLoad(CONST_STRPTR path) {
    Vek_BlockWindow(MainWindow, 1);
    BOOL loaded;
    {
        // The inner block ends the progress object's life, so its window is closed before the main
        // window is unblocked.
        AnimLoadProgress progress(Prefs->ShowAnimLoadingProgress);
        // The frame is shown before the progress is asked, so it appears even if the user has just
        // cancelled. A false result makes LoadAnimFrames free all frames and return FALSE.
        loaded = LoadAnimFrames(path, [&progress](const AnimFrameNode& frame) {
            return ShowLoadedFrame(frame) && progress.FrameLoaded();
        });
    }
    Vek_BlockWindow(MainWindow, 0);
    return loaded;
}

}  // namespace

void SetPreviewAnim(CONST_STRPTR path) {
    if (!Prefs || !Prefs->PreviewPane) return;
    SetPreviewPaneNone();
    ShowPreviewPage(PREVIEWPAGE_ANIMATION);
    if (!path || !Vek_FileExists(path)) {
        ShowPreviewPage(PREVIEWPAGE_NONE);
        return;
    }
    AnimPlaying = FALSE;
    // Raised only for the blanking and lowered again before the load, so the frames shown while
    // loading are set with the flag at 0. The failure path below leaves it at 1.
    Vek_ClearPreviewBeforeUpdating = 1;
    BlankPreviewPicture(OID_PRE_ANIM_PIC, Prefs->ImageBackgroundPen);
    if (Prefs->ShowImageDetails) SetPreviewLabel(OID_PRE_ANIM_LABEL, "", Prefs->ImageDetailsTextPen, 0);
    Vek_ClearPreviewBeforeUpdating = 0;
    if (!PreviewAnimLoad(path)) {
        // LoadAnimFrames has already freed the frames shown during the load, so the picture is
        // blanked before the page is left.
        Vek_ClearPreviewBeforeUpdating = 1;
        BlankPreviewPicture(OID_PRE_ANIM_PIC, Prefs->ImageBackgroundPen);
        ShowPreviewPage(PREVIEWPAGE_NONE);
        return;
    }
    // Must come before the render call, which returns at once while this is FALSE. That call shows
    // frame 0 and moves WhichPicture on.
    AnimPlaying = TRUE;
    PreviewAnimRender();
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Micros, kFrameMicros}});
    if (Prefs->ShowImageDetails) ShowInfoLine();
}

void PreviewAnimRender() {
    if (!AnimPlaying || !MainWindow) return;
    const AnimFrameNode* frame = AnimFrameAt(WhichPicture);
    // An index that names no frame falls back to the first; if that is missing as well, playback
    // ends here.
    if (!frame) frame = AnimFrameAt(0);
    if (!frame) {
        AnimPlaying = FALSE;
        Vek_ClearPreviewBeforeUpdating = 1;
        return;
    }
    ShowFrame(*frame);
    // Frames past the memory limit were not loaded: the loop wraps at the frames there are.
    if (++WhichPicture >= AnimFrames) WhichPicture = 0;
}

void PreviewAnimStop() {
    // Nothing was playing, so the clear flag is left as it is and a second stop has no effect.
    if (!AnimPlaying) return;
    AnimPlaying = FALSE;
    Vek_ClearPreviewBeforeUpdating = 1;
}

void PreviewAnimFree() {
    // Stopping comes first, so that PreviewAnimRender does nothing once the frames are gone.
    PreviewAnimStop();
    FreeAnimFrames();
}
