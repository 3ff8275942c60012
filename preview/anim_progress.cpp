// The animation's loading progress (declared in preview/anim_progress.h).
#include "preview/anim_progress.h"

#include <string>

#include "fileops/progress_window.h"
#include "platform/dos/dates.h"
#include "preview/anim_frames.h"
#include "support/catalog.h"

namespace {

// Shows how far a frame load has come and hands the user's cancel back to the loader. The first
// FrameLoaded call opens the window, further calls move its gauge through the Prog variables
// shared with the progress window, and the destructor closes it only if it was opened.
constexpr LONG MSG_NUMBER_OF_FRAMES = 586;
constexpr LONG MSG_LOADING_ANIMATED_GIF = 587;
constexpr LONG kCloseTicks = 5;

std::string FramesText() {
    char grouped[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(grouped, static_cast<QUAD>(NumPictures));
    return std::string(Vek_LocaleString(MSG_NUMBER_OF_FRAMES)) + " " + grouped;
}

}  // namespace

void AnimLoadProgress::Open() {
    const std::string frames = FramesText();
    // Without its window the load goes on, only without Cancel.
    if (ProgressWindowReq("", "", frames.c_str(), Vek_LocaleString(MSG_LOADING_ANIMATED_GIF), FALSE, FALSE) != 1) {
        // Turns the progress off for the rest of the load, so later frames do not try to open the
        // window again.
        shown_ = FALSE;
        return;
    }
    open_ = true;
    ProgTotal = static_cast<LONG>(NumPictures);
    ProgDone = 0;
    ProgComplete = 0;
}

bool AnimLoadProgress::FrameLoaded() {
    if (!shown_) return true;
    if (!open_) Open();
    if (!open_) return true;
    ++ProgComplete;
    // Multiplied as long long so that a large frame count cannot overflow. Frame 3 of 8 gives 37,
    // and a total of 0 shows a full gauge.
    const long long percent = ProgTotal > 0 ? static_cast<long long>(ProgComplete) * 100 / ProgTotal : 100;
    ProgressWindowLevel(1, static_cast<LONG>(percent));
    return !ProgDone;
}

AnimLoadProgress::~AnimLoadProgress() {
    if (!open_) return;
    dos::Delay(kCloseTicks);
    ProgressWindowClose();
}
